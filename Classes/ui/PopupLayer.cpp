/*
 * Shows a pop-up on its host and lets one choice of the player through per showing. Buttons and
 * touch zones go into one named list, in the order they are added, and a choice passes through
 * answer(), which sets m_dismissed before it runs the handler. Both ways of arriving, popIn and
 * slideInOn, clear that flag, so the same object can be shown and answered again.
 */
#include "ui/PopupLayer.h"

#include "engine/action/MoveActions.h"
#include "engine/action/TransformActions.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"

void PopupLayer::showOn(engine::Node* host, int z, float from, float to) {
    host->addChild(this, z);
    popIn(from, to);
}

void PopupLayer::popIn(float from, float to) {
    m_dismissed = false;
    setVisible(true);
    setScale(from);
    runAction(engine::ScaleTo::create(kPopInSeconds, to));
}

void PopupLayer::slideInOn(engine::Node* host, int z) {
    m_dismissed = false;
    setPosition(0.0f, kSlideFromY);
    host->addChild(this, z);
    runAction(engine::MoveTo::create(kSlideSeconds, engine::Vec2(0.0f, 0.0f)));
}

bool PopupLayer::Button::isEnabled() const {
    return item == nullptr || item->isEnabled();
}

engine::Node* PopupLayer::getButton(const std::string& name) const {
    for (const Button& button : m_buttons) {
        if (button.name == name) {
            return button.node;
        }
    }
    return nullptr;
}

bool PopupLayer::closeByBackKey() {
    if (m_dismissed) {
        return false;
    }
    // The base class gets the key first; the close handler is the fallback when it reports the key
    // unused.
    if (BaseLayer::closeByBackKey()) {
        return true;
    }
    // answer() sets m_dismissed even for an empty handler, so without this test the back key would
    // use up the showing.
    if (!m_onClose) {
        return false;
    }
    requestClose();
    return true;
}

void PopupLayer::addTouchZone(const std::string& name, engine::Node* node) {
    m_buttons.push_back(Button{name, node, nullptr});
}

void PopupLayer::answer(const Handler& handler) {
    if (m_dismissed) {
        return;
    }
    // Set before the handler runs, so a second choice made from inside it finds the showing spent.
    m_dismissed = true;
    if (!handler) {
        return;
    }
    // The host's answer removes the pop-up: keep it, and the answer, alive until it returns.
    const engine::RefPtr<PopupLayer> keep(this);
    // requestClose passes m_onClose by reference, and the handler may replace it while it runs;
    // the copy is not affected.
    const Handler run = handler;
    run();
}

engine::MenuItemImage* PopupLayer::addButton(engine::Menu* menu, const std::string& name,
                                             const std::string& normal, const std::string& selected,
                                             const engine::Vec2& position,
                                             const std::function<void(engine::Ref*)>& callback,
                                             const engine::Vec2& anchor) {
    engine::MenuItemImage* item = engine::MenuItemImage::create(normal, selected, callback);
    item->setName(name);
    item->setAnchorPoint(anchor);
    item->setPosition(position);
    menu->addChild(item);
    // The item is stored both as node and as item, so isEnabled follows the menu item's own state.
    m_buttons.push_back(Button{name, item, item});
    return item;
}
