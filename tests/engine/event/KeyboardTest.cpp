// Keys: the back key and Escape are code 6, and key events reach running nodes' listeners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/director/CoreTestSupport.h"
#include "engine/director/Director.h"
#include "engine/director/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Checked at compile time because the tests below feed and expect the raw number 6.
static_assert(static_cast<int>(KeyCode::KEY_BACK) == 6);
static_assert(KeyCode::KEY_ESCAPE == KeyCode::KEY_BACK);

// Writes down the key events it receives as "pressed 6" or "released 6", in order of arrival.
class KeyLayer : public Layer {
  public:
    ENGINE_CREATE_FUNC(KeyLayer)
    void onKeyPressed(KeyCode code, Event*) override { seen.push_back("pressed " + name(code)); }
    void onKeyReleased(KeyCode code, Event*) override { seen.push_back("released " + name(code)); }
    static std::string name(KeyCode code) { return std::to_string(static_cast<int>(code)); }
    std::vector<std::string> seen;
};

using Keyboard = coretest::BackendTest;

TEST_F(Keyboard, TheBackKeyReachesAKeyboardEnabledLayerAsCodeSix) {
    Scene* scene = Scene::create();
    director()->runWithScene(scene);
    KeyLayer* layer = KeyLayer::create();
    layer->setKeyboardEnabled(true);
    scene->addChild(layer);
    InputEvent release;
    release.kind = InputEvent::Kind::KeyReleased;
    release.keyCode = 6;
    // Copies the key code from the release event, so the two differ just in kind.
    InputEvent press = release;
    press.kind = InputEvent::Kind::KeyPressed;
    // Pushed events sit in the backend until pollAndDispatchInput hands them on, in the order they
    // were pushed.
    backend->pushEvent(press);
    backend->pushEvent(release);
    director()->pollAndDispatchInput();
    EXPECT_EQ(layer->seen, (std::vector<std::string>{"pressed 6", "released 6"}));

    layer->setKeyboardEnabled(false);
    // The direct dispatch skips the backend; false means a release. The count staying at 2 shows
    // that the disabled layer no longer listens.
    director()->getEventDispatcher()->dispatchKey(KeyCode::KEY_ESCAPE, false);
    EXPECT_EQ(layer->seen.size(), 2u);
}

TEST_F(Keyboard, KeysGoToHiddenButNotToOffStageListeners) {
    Scene* scene = Scene::create();
    director()->runWithScene(scene);
    KeyLayer* hidden = KeyLayer::create();
    hidden->setKeyboardEnabled(true);
    hidden->setVisible(false);
    scene->addChild(hidden);
    // The RefPtr keeps this layer alive, since no scene owns it. Its listener is switched on but
    // its node is not running.
    RefPtr<KeyLayer> offStage(KeyLayer::create());
    offStage->setKeyboardEnabled(true);
    int fixedCalls = 0;
    // A fixed-priority listener belongs to no node, so neither visibility nor being on stage
    // matters to it.
    auto* fixed = EventListenerKeyboard::create();
    fixed->onKeyReleased = [&fixedCalls](KeyCode, Event*) { ++fixedCalls; };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(fixed, 1);

    director()->getEventDispatcher()->dispatchKey(KeyCode::KEY_BACK, false);
    // Hidden nodes still get keys, unlike touches, so a key handler that should rest while its
    // layer is invisible must be switched off itself.
    EXPECT_EQ(hidden->seen, (std::vector<std::string>{"released 6"}));
    EXPECT_TRUE(offStage->seen.empty());
    EXPECT_EQ(fixedCalls, 1);
}

}  // namespace
