/*
 * Cycles through a retained list of sub-items, with the one at m_selectedIndex attached as the
 * visible child. The menu sees just the toggle: presses are forwarded to the shown sub-item, while
 * activation advances the index and calls the toggle's own callback, not the sub-item's.
 * showSelected does the swapping and takes over the new sub-item's size.
 */
#include "engine/scene/MenuItemToggle.h"

#include <new>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"

namespace engine {

MenuItemToggle* MenuItemToggle::createWithCallback(const MenuCallback& callback,
                                                   const std::vector<MenuItem*>& items) {
    auto* toggle = new (std::nothrow) MenuItemToggle();
    if (toggle == nullptr) {
        return nullptr;
    }
    if (!toggle->initWithCallback(callback)) {
        delete toggle;
        return nullptr;
    }
    for (MenuItem* item : items) {
        toggle->addSubItem(item);
    }
    toggle->m_selectedIndex = 0;
    toggle->showSelected();
    toggle->autorelease();
    return toggle;
}

MenuItemToggle* MenuItemToggle::create(MenuItem* item) {
    return createWithCallback(nullptr, std::vector<MenuItem*>{item});
}

MenuItemToggle::~MenuItemToggle() {
    for (MenuItem* item : m_subItems) {
        // Balances the retain in addSubItem. The shown sub-item also has a reference as a child,
        // which the Node destructor gives back.
        item->release();
    }
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (item == nullptr) {
        return;
    }
    item->retain();
    m_subItems.push_back(item);
    // A sub-item added to a disabled toggle has to start out disabled too.
    item->setEnabled(m_enabled);
    if (m_subItems.size() == 1) {
        showSelected();
    }
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return m_selectedIndex < m_subItems.size() ? m_subItems[m_selectedIndex] : nullptr;
}

void MenuItemToggle::setSelectedIndex(size_t index) {
    if (index >= m_subItems.size()) {
        logWarning("MenuItemToggle::setSelectedIndex: %zu out of range (%zu sub-items)", index,
                   m_subItems.size());
        return;
    }
    // The same index is skipped only if its sub-item is really attached; otherwise showSelected
    // runs to attach it again.
    if (index == m_selectedIndex && getSelectedItem() && getSelectedItem()->getParent() == this) {
        return;
    }
    m_selectedIndex = index;
    showSelected();
}

void MenuItemToggle::showSelected() {
    // Only the selected sub-item is a child; the toggle takes its size and centres it.
    for (MenuItem* item : m_subItems) {
        if (item->getParent() == this) {
            // No cleanup, so a hidden sub-item keeps its actions and schedules for its next turn;
            // m_subItems keeps it alive.
            removeChild(item, false);
        }
    }
    MenuItem* item = getSelectedItem();
    if (item == nullptr) {
        return;
    }
    // addChild refuses a node that has a parent, so a sub-item placed elsewhere is taken out
    // first.
    if (item->getParent() != nullptr) {
        item->removeFromParentAndCleanup(false);
    }
    addChild(item);
    const Size size = item->getContentSize();
    setContentSize(size);
    // Puts the anchor where the sub-item covers the toggle's box: 80 by 40 with a centred anchor
    // goes to (40, 20).
    item->setPosition(
        Vec2(size.width * item->getAnchorPoint().x, size.height * item->getAnchorPoint().y));
}

void MenuItemToggle::activate() {
    if (!m_enabled) {
        return;
    }
    // Held from here because swapping sub-items runs their exit and enter handlers before
    // MenuItem::activate takes its own hold.
    RefPtr<MenuItemToggle> self(this);
    if (!m_subItems.empty()) {
        // Advances before the callback, which therefore reads the new index. With three sub-items,
        // 2 becomes (2 + 1) % 3 = 0.
        setSelectedIndex((m_selectedIndex + 1) % m_subItems.size());
    }
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) {
        item->selected();
    }
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) {
        item->unselected();
    }
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (MenuItem* item : m_subItems) {
        item->setEnabled(enabled);
    }
}

}  // namespace engine
