#include "app/DesktopKeys.h"

#include <optional>
#include <string>

#include "app/BaseLayer.h"
#include "app/GameStateReport.h"
#include "data/AppSettings.h"
#include "data/GameGlobals.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/Event.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/KeyCode.h"
#include "sound/SoundManager.h"
#include "stage/BaseStage.h"

namespace {

using engine::KeyCode;

// Key taps use a finger of their own, so a mouse button held down is not cancelled.
constexpr int kKeyFinger = 7;
// Ahead of every screen's keyboard listener (those follow the scene graph).
constexpr int kKeyPriority = -10;

engine::EventListenerKeyboard* s_listener = nullptr;

// Taps the centre of a button the state report names, when it is shown and enabled.
bool tapButton(const std::string& name) {
    const std::optional<StateReport::Button> button = findReportedButton(name);
    if (!button || !button->visible || !button->enabled) {
        return false;
    }
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    events->dispatchTouch(engine::TouchPhase::Began, kKeyFinger, button->x, button->y);
    events->dispatchTouch(engine::TouchPhase::Ended, kKeyFinger, button->x, button->y);
    return true;
}

// Music and sound both off, or both on again when both are off.
void toggleSound() {
    const bool on = !g_fMusic && !g_fSound;
    g_fMusic = on;
    g_fSound = on;
    AppSettings::setMusicState(on);
    AppSettings::setSoundState(on);
    SoundManager* sound = SoundManager::sharedSoundManager();
    BaseStage* stage = BaseStage::instance();
    const bool onStage = stage != nullptr && stage->isRunning();
    if (!on) {
        sound->stopBackgroundMusic();
    } else if (!onStage) {
        sound->playLobbyMusic();
    } else if (stage->isSpinning()) {
        sound->playBackgroundMusic();  // the spin music plays while the reels turn
    }
    engine::log("DesktopKeys: music and sound %s", on ? "on" : "off");
}

// The back key: the pop-up in front closes, or a machine goes home.
bool backKey(const ShownLayers& shown) {
    if (!shown.popups.empty()) {
        return shown.popups.back()->closeByBackKey();
    }
    if (dynamic_cast<BaseStage*>(shown.screen) != nullptr) {
        return tapButton("home");
    }
    return false;
}

bool onKey(KeyCode code, bool pressed) {
    if (code == KeyCode::KEY_M) {
        if (pressed) {
            toggleSound();
        }
        return true;
    }
    if (code == KeyCode::KEY_A) {
        // The AUTO button: opens the autoplay panel, or stops autoplay.
        const ShownLayers shown = shownLayers();
        if (!pressed || !shown.popups.empty() ||
            dynamic_cast<BaseStage*>(shown.screen) == nullptr) {
            return false;
        }
        return tapButton("auto");
    }
    const bool release = code == KeyCode::KEY_SPACE || code == KeyCode::KEY_BACK;
    const bool arrow = code == KeyCode::KEY_UP_ARROW || code == KeyCode::KEY_DOWN_ARROW ||
                       code == KeyCode::KEY_LEFT_ARROW || code == KeyCode::KEY_RIGHT_ARROW;
    if (!release && !arrow) {
        return false;  // not ours: the screens' own listeners get it
    }
    if (pressed == release) {
        return false;  // the other half of a key we act on; harmless to pass on
    }
    const ShownLayers shown = shownLayers();
    if (code == KeyCode::KEY_BACK) {
        return backKey(shown);
    }
    if (!shown.popups.empty() || dynamic_cast<BaseStage*>(shown.screen) == nullptr) {
        return false;
    }
    switch (code) {
        case KeyCode::KEY_SPACE:
            return tapButton("spin");
        case KeyCode::KEY_UP_ARROW:
            return tapButton("betPlus");
        case KeyCode::KEY_DOWN_ARROW:
            return tapButton("betMinus");
        case KeyCode::KEY_LEFT_ARROW:
            return tapButton("linesMinus");
        case KeyCode::KEY_RIGHT_ARROW:
            return tapButton("linesPlus");
        default:
            return false;
    }
}

}  // namespace

void DesktopKeys::install() {
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    if (s_listener != nullptr && s_listener->isRegistered()) {
        return;
    }
    if (s_listener != nullptr) {
        s_listener->release();
    }
    s_listener = engine::EventListenerKeyboard::create();
    s_listener->retain();
    s_listener->onKeyPressed = [](KeyCode code, engine::Event* event) {
        if (onKey(code, true)) {
            event->stopPropagation();
        }
    };
    s_listener->onKeyReleased = [](KeyCode code, engine::Event* event) {
        if (onKey(code, false)) {
            event->stopPropagation();
        }
    };
    events->addEventListenerWithFixedPriority(s_listener, kKeyPriority);
}
