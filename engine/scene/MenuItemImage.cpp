/*
 * Turns picture file names into sprites and hands them to the image slots inherited from
 * MenuItemSprite, which own the layout and decide what is visible. The shorter create() overloads
 * funnel into the one with four arguments.
 */
#include "engine/scene/MenuItemImage.h"

#include <new>

#include "engine/scene/Sprite.h"

namespace engine {

namespace {
// An empty name gives nullptr without trying to load anything, and the slot setters read nullptr
// as "no image for this state".
Node* spriteOrNull(const std::string& filename) {
    return filename.empty() ? nullptr : Sprite::create(filename);
}
}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected) {
    return create(normal, selected, "", nullptr);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const MenuCallback& callback) {
    return create(normal, selected, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const MenuCallback& callback) {
    auto* item = new (std::nothrow) MenuItemImage();
    if (item == nullptr) {
        return nullptr;
    }
    // The three sprites become children of the item during this call, so the item's child list
    // keeps them alive once it returns.
    if (!item->initWithImages(spriteOrNull(normal), spriteOrNull(selected), spriteOrNull(disabled),
                              callback)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

void MenuItemImage::setNormalImageFile(const std::string& filename) {
    // The new sprite replaces and removes the old one, and the item's content size follows it; an
    // empty name leaves the size at zero.
    setNormalImage(spriteOrNull(filename));
}

void MenuItemImage::setSelectedImageFile(const std::string& filename) {
    setSelectedImage(spriteOrNull(filename));
}

void MenuItemImage::setDisabledImageFile(const std::string& filename) {
    setDisabledImage(spriteOrNull(filename));
}

}  // namespace engine
