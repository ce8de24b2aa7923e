// The screen base: its start-up log line and the back key.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/CoreTestSupport.h"
#include "engine/director/Director.h"
#include "engine/director/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "ui/BaseLayer.h"

namespace {

using Lines = std::vector<std::string>;

// Fixture for a bare screen on the test director. Tests send keys through the dispatcher and
// compare the complete list of logged lines, so an extra line fails as surely as a missing one.
class BaseLayerTest : public coretest::DirectorTest {
  protected:
    // The scene owns the layer, so the pointer returned stays valid only while that scene lives.
    BaseLayer* runLayer() {
        engine::Scene* scene = engine::Scene::create();
        BaseLayer* layer = BaseLayer::create();
        scene->addChild(layer);
        engine::Director::getInstance()->runWithScene(scene);
        return layer;
    }
    // Sends a full key stroke, the press with true and then the release with false.
    void release(engine::KeyCode code) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchKey(code, true);
        engine::Director::getInstance()->getEventDispatcher()->dispatchKey(code, false);
    }
};

// A screen that counts its back-key hook.
class CountingLayer : public BaseLayer {
  public:
    ENGINE_CREATE_FUNC(CountingLayer)
    void onBackKeyPress() override {
        // Counts first and then calls the base, so the base's own handling still takes place.
        ++backPresses;
        BaseLayer::onBackKeyPress();
    }
    int backPresses = 0;
};

TEST_F(BaseLayerTest, InitLogsTheScreenTheLayoutsFill) {
    // Set before the layer is created, because its init reads the size and logs it at once.
    engine::Director::getInstance()->setDesignResolutionSize(568, 320,
                                                             engine::ResolutionPolicy::ExactFit);
    engine::LogCapture log;
    ASSERT_NE(BaseLayer::create(), nullptr);
    EXPECT_EQ(log.lines(), Lines{"Visible Size: 568.000000,320.000000"});
}

TEST_F(BaseLayerTest, ReleasingTheBackKeyLogsTheTwoLinesOnly) {
    runLayer();
    // Capturing starts after the layer is running, which keeps the line logged by its init out of
    // the list.
    engine::LogCapture log;
    release(engine::KeyCode::KEY_BACK);
    EXPECT_EQ(log.lines(), (Lines{"onKeyReleased", "onBackKeyPress"}));
}

TEST_F(BaseLayerTest, ReleasingAnyOtherKeyLogsOnlyTheRelease) {
    runLayer();
    for (engine::KeyCode code : {engine::KeyCode::KEY_SPACE, engine::KeyCode::KEY_RETURN,
                                 engine::KeyCode::KEY_BACKSPACE}) {
        // A new capture for each key, so the lines of the key before are not counted again.
        // Backspace is among the keys that must not act as the back key.
        engine::LogCapture log;
        release(code);
        EXPECT_EQ(log.lines(), Lines{"onKeyReleased"}) << static_cast<int>(code);
    }
}

TEST_F(BaseLayerTest, BackKeyReachesTheScreensOwnHookAndPressesAreNotRouted) {
    engine::Scene* scene = engine::Scene::create();
    CountingLayer* layer = CountingLayer::create();
    scene->addChild(layer);
    engine::Director::getInstance()->runWithScene(scene);
    // Escape counts as the back key too.
    release(engine::KeyCode::KEY_ESCAPE);
    EXPECT_EQ(layer->backPresses, 1);  // once: the press itself does nothing
    engine::LogCapture log;
    // Calls the handler directly, without the dispatcher. The hook runs once more, yet its line is
    // logged twice on this path, where a release logs it once.
    layer->keyPressed(engine::KeyCode::KEY_BACK, nullptr);
    EXPECT_EQ(layer->backPresses, 2);
    EXPECT_EQ(log.lines(), (Lines{"onBackKeyPress", "onBackKeyPress"}));
}

}  // namespace
