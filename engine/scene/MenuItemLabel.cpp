/*
 * Wraps any node as the visible part of a menu item and changes that node's colour and the item's
 * scale to show state. The original scale and colour are saved on the way into a state and put
 * back on the way out, so the saves must happen only on a real change of state.
 */
#include "engine/scene/MenuItemLabel.h"

#include <new>

namespace engine {

namespace {
constexpr float kPressedZoom = 1.2f;
}

MenuItemLabel* MenuItemLabel::create(Node* label, const MenuCallback& callback) {
    auto* item = new (std::nothrow) MenuItemLabel();
    if (item == nullptr) {
        return nullptr;
    }
    if (!item->initWithCallback(callback)) {
        delete item;
        return nullptr;
    }
    item->setLabel(label);
    item->autorelease();
    return item;
}

void MenuItemLabel::setLabel(Node* label) {
    if (label == m_label) {
        return;
    }
    if (label != nullptr) {
        addChild(label);
        // With anchor and position at zero the label fills the item's box from its lower left
        // corner, the box that touches are tested against.
        label->setAnchorPoint(Vec2(0, 0));
        label->setPosition(Vec2(0, 0));
        setContentSize(label->getContentSize());
        m_colorBackup = label->getColor();
    } else {
        setContentSize(Size(0, 0));
    }
    if (m_label != nullptr) {
        removeChild(m_label, true);
    }
    m_label = label;
}

void MenuItemLabel::selected() {
    if (!m_enabled) {
        return;
    }
    // Saves the scale only on the first press: a repeated call would store 1.2 as the original and
    // grow the item to 1.44.
    if (!m_selected) {
        m_scaleBackup = getScaleX();
        setScale(m_scaleBackup * kPressedZoom);
    }
    MenuItem::selected();
}

void MenuItemLabel::unselected() {
    // Does not look at m_enabled, so an item disabled while pressed still shrinks back.
    if (m_selected) {
        setScale(m_scaleBackup);
    }
    MenuItem::unselected();
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Acts only on a change: disabling twice would otherwise save the disabled colour as the
    // label's own.
    if (m_enabled != enabled && m_label != nullptr) {
        if (!enabled) {
            m_colorBackup = m_label->getColor();
            m_label->setColor(m_disabledColor);
        } else {
            m_label->setColor(m_colorBackup);
        }
    }
    MenuItem::setEnabled(enabled);
}

}  // namespace engine
