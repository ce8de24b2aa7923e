/*
 * Builds an autoreleased layer of menu items and turns one touch into press feedback and at most
 * one activation. onTouchBegan claims a touch that hits an item and sets m_tracking; the move, end
 * and cancel handlers do nothing without that flag. setSelectedItem is where m_selectedItem
 * changes, which keeps the retain and the selected()/unselected() calls in step, and resetTracking
 * ends the press.
 */
#include "engine/scene/Menu.h"

#include <new>

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/event/Touch.h"

namespace engine {

Menu* Menu::create() {
    return createWithArray({});
}

Menu* Menu::createWithItem(MenuItem* item) {
    return createWithArray(item ? std::vector<MenuItem*>{item} : std::vector<MenuItem*>{});
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new (std::nothrow) Menu();
    if (menu == nullptr) {
        return nullptr;
    }
    if (!menu->initWithArray(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

Menu::~Menu() {
    if (m_selectedItem) {
        m_selectedItem->release();
    }
}

bool Menu::init() {
    return initWithArray({});
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) {
        return false;
    }
    const Size size = Director::getInstance()->getWinSize();
    // Items are placed relative to the menu's origin, which sits at the screen centre.
    setPosition(Vec2(size.width / 2, size.height / 2));
    int z = 0;
    for (MenuItem* item : items) {
        // Rising z puts later items in front: where two overlap, the second is drawn last and
        // itemForTouch finds it first.
        addChild(item, z);
        ++z;
    }
    m_enabled = true;
    setTouchEnabled(true);
    return true;
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    const Vec2 point = touch->getLocation();
    const auto& children = getChildren();
    // Front-most first: the reverse of draw order.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        // Children that are not menu items are passed over, so they neither take a touch nor block
        // an item behind them.
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item != nullptr && item->isVisible() && item->isEnabled() &&
            item->containsWorldPoint(point)) {
            return item;
        }
    }
    return nullptr;
}

void Menu::setSelectedItem(MenuItem* item) {
    if (item == m_selectedItem) {
        return;
    }
    // The new item is retained before the old one is released, and m_selectedItem is switched
    // before unselected() runs, so a handler that asks the menu already meets the new state.
    if (item) {
        item->retain();
    }
    MenuItem* old = m_selectedItem;
    m_selectedItem = item;
    if (old) {
        old->unselected();
        old->release();
    }
    if (item) {
        item->selected();
    }
}

void Menu::resetTracking() {
    setSelectedItem(nullptr);
    m_tracking = false;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    if (m_tracking || !m_enabled || !isVisible()) {
        return false;
    }
    MenuItem* item = itemForTouch(touch);
    if (item == nullptr) {
        return false;
    }
    m_tracking = true;
    setSelectedItem(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (!m_tracking) {
        return;
    }
    // Off the items this selects nullptr, but m_tracking stays set, so sliding back onto an item
    // presses it again.
    setSelectedItem(itemForTouch(touch));
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    if (!m_tracking) {
        return;
    }
    // Take the item out of the tracking state first: its callback may remove this menu.
    RefPtr<MenuItem> item(itemForTouch(touch) == m_selectedItem ? m_selectedItem : nullptr);
    RefPtr<Menu> self(this);
    resetTracking();
    // Checked after the reset because unselected() is virtual and may have changed the tree. A
    // menu disabled during the press ends it here without activating.
    if (item && m_enabled && item->getParent() == this) {
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch*, Event*) {
    if (m_tracking) {
        resetTracking();
    }
}

void Menu::onExit() {
    // Drops the selection and its retain, so a menu that leaves mid-press does not come back still
    // tracking and refusing touches.
    if (m_tracking) {
        resetTracking();
    }
    Layer::onExit();
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    // Starting at -padding cancels the one gap too many that the loop adds. Two items 100 wide
    // with padding 10 give 210, so x starts at -105 and the centres land at -55 and 55.
    float width = -padding;
    for (Node* child : getChildren()) {
        width += child->getContentSize().width * child->getScaleX() + padding;
    }
    float x = -width / 2.0f;
    for (Node* child : getChildren()) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(Vec2(x + w / 2.0f, 0));
        x += w + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    float height = -padding;
    for (Node* child : getChildren()) {
        height += child->getContentSize().height * child->getScaleY() + padding;
    }
    // Starts at the top edge and works down, as y points up: two items 40 high with padding 10
    // give 90, so the centres are 25 and -25.
    float y = height / 2.0f;
    for (Node* child : getChildren()) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(Vec2(0, y - h / 2.0f));
        y -= h + padding;
    }
}

}  // namespace engine
