/*
 * Holds the state of one pressable node: a callback, an enabled flag and a selected flag. The
 * flags are plain state here; activate() reads m_enabled, and subclasses extend the virtual
 * setters to change the look.
 */
#include "engine/scene/MenuItem.h"

#include <new>

#include "engine/base/RefPtr.h"

namespace engine {

MenuItem* MenuItem::create() {
    return create(nullptr);
}

MenuItem* MenuItem::create(const MenuCallback& callback) {
    auto* item = new (std::nothrow) MenuItem();
    if (item == nullptr) {
        return nullptr;
    }
    if (!item->initWithCallback(callback)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItem::initWithCallback(const MenuCallback& callback) {
    // Centres the item on its position, which the menu's align methods count on.
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_callback = callback;
    m_enabled = true;
    m_selected = false;
    return true;
}

void MenuItem::activate() {
    if (!m_enabled || !m_callback) {
        return;
    }
    // The callback may remove this item (or its menu) and even replace the callback.
    RefPtr<MenuItem> self(this);
    // Runs a copy, since replacing m_callback during the call would destroy the function being
    // executed.
    MenuCallback callback = m_callback;
    callback(this);
}

void MenuItem::selected() {
    m_selected = true;
}

void MenuItem::unselected() {
    m_selected = false;
}

void MenuItem::setEnabled(bool enabled) {
    m_enabled = enabled;
}

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const {
    // Testing in the item's own space lets the plain box test hold for rotated, scaled or nested
    // items.
    const Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

}  // namespace engine
