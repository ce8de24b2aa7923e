/*
 * Keeps up to three image nodes as children and shows at most one of them, chosen from the enabled
 * and selected flags. The image setters go through replaceImage, and each change of image or flag
 * ends in updateImagesVisibility, so the picture follows the state. The slots are plain pointers;
 * the child list holds the references.
 */
#include "engine/scene/MenuItemSprite.h"

#include <new>

namespace engine {

namespace {
constexpr int kNormalTag = 0x1;
constexpr int kSelectedTag = 0x2;
constexpr int kDisabledTag = 0x3;
}  // namespace

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const MenuCallback& callback) {
    // Passes nullptr for the disabled image, so a disabled item keeps showing its normal one.
    return create(normal, selected, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       const MenuCallback& callback) {
    auto* item = new (std::nothrow) MenuItemSprite();
    if (item == nullptr) {
        return nullptr;
    }
    if (!item->initWithImages(normal, selected, disabled, callback)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled,
                                    const MenuCallback& callback) {
    if (!initWithCallback(callback)) {
        return false;
    }
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// The slot is taken by reference so that one routine serves all three members. Passing nullptr
// empties the slot.
void MenuItemSprite::replaceImage(Node*& slot, Node* image, int tag) {
    if (slot == image) {
        return;
    }
    if (image != nullptr) {
        addChild(image, 0, tag);
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(Vec2(0, 0));
    }
    if (slot != nullptr) {
        // Removal drops the child list's reference and may destroy the old image, so the slot must
        // be overwritten right after.
        removeChild(slot, true);
    }
    slot = image;
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(m_normal, image, kNormalTag);
    // Only the normal image sets the size, so the touch area stays the same while another image is
    // shown.
    setContentSize(m_normal ? m_normal->getContentSize() : Size(0, 0));
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(m_selectedImage, image, kSelectedTag);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(m_disabled, image, kDisabledTag);
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    // The base call comes first because updateImagesVisibility reads the flag it sets.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = m_normal;
    // Disabled wins over selected: an item disabled while pressed shows its disabled image, or the
    // normal one if it has none, but not the selected one.
    if (!m_enabled) {
        if (m_disabled) {
            shown = m_disabled;
        }
    } else if (m_selected && m_selectedImage) {
        shown = m_selectedImage;
    }
    for (Node* image : {m_normal, m_selectedImage, m_disabled}) {
        if (image) {
            // With no normal image, shown can be nullptr, and then the images that do exist are
            // all hidden.
            image->setVisible(image == shown);
        }
    }
}

}  // namespace engine
