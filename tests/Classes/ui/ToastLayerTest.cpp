/*
 * Asks for notices with ToastLayer::show, steps frames by hand and reads the result back through
 * ToastLayer::current and the scene. The first test follows a notice through fade-in, replacement
 * and removal. The other two ask for one during a scene change: if the next scene exists, the
 * notice goes straight onto it; if there is only a function to build it, show returns null and the
 * notice appears after the next frame.
 */
#include "ui/ToastLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "Classes/stage/GameTestSupport.h"
#include "app/GameStateReport.h"
#include "engine/scene/Scene.h"

namespace {

using gametest::GameTest;

class ToastLayerTest : public GameTest {
  protected:
    void frames(float seconds) {
        // Whole steps, so the time is rounded up: 0.12 gives three steps.
        for (float t = 0; t < seconds; t += 0.05f) {
            director()->stepFrame(0.05f);
        }
    }
};

TEST_F(ToastLayerTest, ANoticeShowsOverTheScreenThenGoesAway) {
    EXPECT_EQ(ToastLayer::show("nobody sees this"), nullptr) << "no scene runs";
    engine::Scene* scene = engine::Scene::create();
    director()->runWithScene(scene);

    ToastLayer* toast = ToastLayer::show("+1000 free coins");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getParent(), scene);
    EXPECT_EQ(toast->getLocalZOrder(), ToastLayer::kZOrder);
    EXPECT_NE(gameStateJson().find("\"notice\": \"+1000 free coins\""), std::string::npos);

    frames(ToastLayer::kFadeIn + 0.1f);
    EXPECT_EQ(toast->getOpacity(), 255);
    ToastLayer* second = ToastLayer::show("+20 free boosters");
    EXPECT_EQ(ToastLayer::current(), second) << "a second notice replaces the first";
    // The replaced notice has left the scene too, not just current().
    EXPECT_EQ(scene->getChildrenCount(), 1u);

    // The extra 0.1 carries the clock past the last fade, so the removal has happened.
    frames(ToastLayer::kFadeIn + ToastLayer::kHold + ToastLayer::kFadeOut + 0.1f);
    EXPECT_EQ(ToastLayer::current(), nullptr);
    EXPECT_EQ(gameStateJson().find("notice"), std::string::npos);
}

TEST_F(ToastLayerTest, ANoticeGivenWhileTheScreenChangesIsShownOnTheNewScreen) {
    director()->runWithScene(engine::Scene::create());
    engine::Scene* next = engine::Scene::create();
    director()->replaceScene(next);
    ToastLayer* toast = ToastLayer::show("+1000 free coins");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getParent(), next);
    director()->stepFrame(0.05f);
    EXPECT_EQ(ToastLayer::current(), toast);
}

TEST_F(ToastLayerTest, ANoticeGivenBeforeTheNextScreenIsBuiltGoesUpOnItOnceBuilt) {
    director()->runWithScene(engine::Scene::create());
    engine::Scene* built = nullptr;
    // The function writes to built when the director calls it, which lets the test compare the
    // notice's parent with that scene.
    director()->replaceScene([&built] { return built = engine::Scene::create(); });
    EXPECT_EQ(ToastLayer::show("+20 free boosters"), nullptr) << "nothing to show it on yet";
    director()->stepFrame(0.05f);
    ASSERT_NE(ToastLayer::current(), nullptr);
    EXPECT_EQ(ToastLayer::current()->getParent(), built);
}

}  // namespace
