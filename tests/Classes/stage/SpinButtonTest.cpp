// The spin button: a press released inside spins at release; a press held 1.6 s spins then;
// every touch is claimed, so one that starts elsewhere and ends on the button spins.

#include <gtest/gtest.h>

#include <fstream>

#include "Classes/stage/GameTestSupport.h"
#include "engine/director/EventDispatcher.h"
#include "engine/io/Plist.h"
#include "engine/scene/Sprite.h"
#include "stage/BaseStage.h"

namespace {

using engine::TouchPhase;
using gametest::GameTest;
using gametest::writePngHeader;

class SpinButtonTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // 120 x 100 pixels: a 60 x 50 point button centred on (444, 40).
        writePngHeader(assetFile("BT_spinhold01_stage1-hd.png"), 120, 100);
        writePngHeader(assetFile("BT_spinhold02_stage1-hd.png"), 120, 100);
        const engine::ValueMap spin{{"x", engine::Value("400")}, {"y", engine::Value("40")}};
        std::ofstream(assetFile("stage1_pts.plist"))
            << engine::serializePlist(engine::Value(engine::ValueMap{{"btSpin", spin}}));
        director()->runWithScene(BaseStage::scene());
        director()->stepFrame(0.0f);
        stage = BaseStage::instance();
        ASSERT_NE(stage, nullptr);
    }

    void touch(TouchPhase phase, float x, float y) {
        director()->getEventDispatcher()->dispatchTouch(phase, 0, x, y);
    }
    // Steps whole 0.1 s frames; counts the spins that start meanwhile.
    int wait(float seconds) {
        int started = 0;
        for (int i = 0; i < static_cast<int>(seconds * 10.0f + 0.5f); ++i) {
            const bool before = stage->isSpinning();
            director()->stepFrame(0.1f);
            started += (!before && stage->isSpinning()) ? 1 : 0;
        }
        return started;
    }
    int spinsNow(TouchPhase phase, float x, float y) {
        const bool before = stage->isSpinning();
        touch(phase, x, y);
        return (!before && stage->isSpinning()) ? 1 : 0;
    }

    BaseStage* stage = nullptr;
};

TEST_F(SpinButtonTest, SitsAtTheTablePositionWithTheShift) {
    EXPECT_EQ(stage->hud().getSpinButton()->getPosition(), engine::Vec2(444, 40));
}

TEST_F(SpinButtonTest, ReleaseInsideBeforeTheHoldSpinsOnceAtRelease) {
    EXPECT_EQ(spinsNow(TouchPhase::Began, 444, 40), 0);
    EXPECT_EQ(wait(1.0f), 0);
    EXPECT_EQ(spinsNow(TouchPhase::Ended, 470, 60), 1);  // inside: x 414..474, y 15..65
    EXPECT_EQ(stage->hud().getHoldCounter(), 0);
    EXPECT_EQ(wait(2.0f), 0);  // the hold tick is gone
}

TEST_F(SpinButtonTest, HoldingSpinsAtOnePointSixSecondsAndTheLateReleaseIsTurnedAway) {
    touch(TouchPhase::Began, 444, 40);
    EXPECT_EQ(wait(1.5f), 0);
    EXPECT_EQ(wait(0.1f), 1);  // the 8th tick of 0.2 s
    EXPECT_EQ(stage->hud().getHoldCounter(), 0);
    EXPECT_EQ(spinsNow(TouchPhase::Ended, 444, 40), 0);  // the reels still turn
}

TEST_F(SpinButtonTest, ATouchFromElsewhereReleasedOnTheButtonSpins) {
    touch(TouchPhase::Began, 100, 200);
    EXPECT_EQ(wait(2.0f), 0);  // no hold tick: the press was not on the button
    EXPECT_EQ(spinsNow(TouchPhase::Ended, 444, 40), 1);
}

TEST_F(SpinButtonTest, APressReleasedOutsideStillSpinsAfterTheHold) {
    touch(TouchPhase::Began, 444, 40);
    EXPECT_EQ(wait(0.5f), 0);
    EXPECT_EQ(spinsNow(TouchPhase::Ended, 100, 200), 0);
    EXPECT_EQ(wait(1.1f), 1);  // 1.6 s after the press
}

TEST_F(SpinButtonTest, TheEdgeOfTheRectangleFollowsTheTruncatedHalfSize) {
    // 60 x 50 points: the rectangle spans x 414..474 and y 15..65 around (444, 40).
    EXPECT_EQ(spinsNow(TouchPhase::Began, 413, 40) + spinsNow(TouchPhase::Ended, 413, 40), 0);
    EXPECT_EQ(spinsNow(TouchPhase::Began, 444, 66) + spinsNow(TouchPhase::Ended, 444, 66), 0);
    EXPECT_EQ(spinsNow(TouchPhase::Began, 414, 15) + spinsNow(TouchPhase::Ended, 414, 15), 1);
}

}  // namespace
