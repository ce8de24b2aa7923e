/*
 * Turns keyboard input on for a layer and routes the back key to onBackKeyPress, which here just
 * logs.
 */
#include "app/BaseLayer.h"

#include "app/GameConfiguration.h"
#include "engine/base/Log.h"

bool BaseLayer::init() {
    bool result = Layer::init();
    const engine::Size& screen = GameConfiguration::getInstance()->getScreenSize();
    engine::log("Visible Size: %f,%f", static_cast<double>(screen.width),
                static_cast<double>(screen.height));
    // Runs even if the parent's init failed; the caller learns of that from the returned value.
    setKeyboardEnabled(true);
    return result;
}

void BaseLayer::onBackKeyPress() {
    engine::log("onBackKeyPress");
}

void BaseLayer::keyPressed(engine::KeyCode code, engine::Event* /*event*/) {
    if (code == engine::KeyCode::KEY_BACK) {
        engine::log("onBackKeyPress");
        onBackKeyPress();
    }
}

void BaseLayer::onKeyReleased(engine::KeyCode code, engine::Event* /*event*/) {
    engine::log("onKeyReleased");
    if (code == engine::KeyCode::KEY_BACK) {
        onBackKeyPress();
    }
}

// Empty, so a layer without state adds nothing.
void BaseLayer::reportState(StateReport& /*report*/) const {}
