/*
 * Gives screens their common start-up and back-key handling. A released back key goes to
 * onBackKeyPress, while closeByBackKey is a separate route that finds the layer's close button and
 * presses it as a tap would, provided the button could be used at that moment.
 */
#include "ui/BaseLayer.h"

#include "engine/base/Log.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "ui/Tools.h"

namespace {

// Whether node and every ancestor are visible.
bool shown(const engine::Node* node) {
    // A node can be visible itself yet sit under a hidden parent, so the walk goes up to the root.
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

engine::MenuItem* findCloseItem(engine::Node* node) {
    for (engine::Node* child : node->getChildren()) {
        auto* item = dynamic_cast<engine::MenuItem*>(child);
        if (item != nullptr && item->getName() == "close") {
            return item;
        }
        // The search is depth first: everything below one child is tried before its next sibling,
        // and the first match wins.
        if (engine::MenuItem* found = findCloseItem(child)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

bool BaseLayer::init() {
    bool result = Layer::init();
    const engine::Size screen = Tools::getVisibleSize();
    engine::logDebug("Visible Size: %f,%f", static_cast<double>(screen.width),
                     static_cast<double>(screen.height));
    setKeyboardEnabled(true);
    return result;
}

void BaseLayer::onBackKeyPress() {
    engine::logDebug("onBackKeyPress");
}

void BaseLayer::keyPressed(engine::KeyCode code, engine::Event* /*event*/) {
    if (code == engine::KeyCode::KEY_BACK) {
        engine::logDebug("onBackKeyPress");
        onBackKeyPress();
    }
}

engine::MenuItem* BaseLayer::backKeyButton() {
    return findCloseItem(this);
}

bool BaseLayer::closeByBackKey() {
    engine::MenuItem* close = backKeyButton();
    if (close == nullptr || !close->isEnabled() || !shown(close)) {
        return false;
    }
    // A disabled menu blocks its items although they still report themselves enabled, so the
    // parent is asked too.
    const auto* menu = dynamic_cast<const engine::Menu*>(close->getParent());
    if (menu != nullptr && !menu->isEnabled()) {
        return false;
    }
    close->activate();
    return true;
}

void BaseLayer::onKeyReleased(engine::KeyCode code, engine::Event* /*event*/) {
    engine::logDebug("onKeyReleased");
    if (code == engine::KeyCode::KEY_BACK) {
        onBackKeyPress();
    }
}

void BaseLayer::reportState(StateReport& /*report*/) const {}
