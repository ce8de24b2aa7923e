// The bonus wheel screen: Spin and Stop in their steps, the wheel's motion and prize as the
// game's rules compute them, the two stop sounds, the one-second hand-over and the wheel track.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Classes/bonus/BonusTestSupport.h"
#include "Classes/ui/PopupTestSupport.h"
#include "bonus/BonusWheel.h"
#include "bonus/BonusWheelLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "math/WheelMotion.h"

namespace {

using bonustest::BonusGameTest;

class BonusWheelLayerTest : public BonusGameTest {
  protected:
    BonusWheelLayer* openWheel(long startDraw) {
        auto* random = useRandom(std::make_unique<gametest::PlannedRandom>());
        random->lrandValue = startDraw;
        g_fMusic = true;
        g_fSound = true;
        BonusWheelLayer* layer = show(BonusWheelLayer::create());
        audio().clear();
        return layer;
    }
    // Frames until the score label shows a prize; -1 if it never does.
    int framesUntilPrize(BonusWheelLayer* layer) {
        for (int i = 1; i <= 2000; ++i) {
            frames(1);
            if (layer->getScore() != 0) {
                return i;
            }
        }
        return -1;
    }
};

TEST_F(BonusWheelLayerTest, SpinStopRestAndHandOverTheRulesPrizeOneSecondLater) {
    BonusWheelLayer* layer = openWheel(25);  // 25 mod 20: sector 5, 90 degrees
    BonusWheel* wheel = layer->getWheel();
    EXPECT_EQ(wheel->getAngle(), 90.0f);
    EXPECT_EQ(layer->getSpinStep(), 0);
    EXPECT_TRUE(layer->getSpinButton()->isEnabled());
    EXPECT_FALSE(layer->getStopButton()->isEnabled());
    EXPECT_EQ(layer->getScoreLabel()->getString(), "0");

    tap(layer->getSpinButton());
    EXPECT_EQ(layer->getSpinStep(), 1);
    EXPECT_FALSE(layer->getSpinButton()->isEnabled());
    EXPECT_TRUE(layer->getStopButton()->isEnabled());
    EXPECT_EQ(audioLinesWith("bonuswheelspin.mp3").size(), 1u);
    EXPECT_EQ(audioLinesWith("button_press.mp3").size(), 1u);

    frames(7);
    EXPECT_EQ(wheel->getAngle(), 90.0f + 7 * 17.0f);  // whole degrees at 1000 per second
    tap(layer->getStopButton());
    EXPECT_EQ(layer->getSpinStep(), 2);
    EXPECT_FALSE(layer->getSpinButton()->isEnabled());
    EXPECT_FALSE(layer->getStopButton()->isEnabled());
    EXPECT_EQ(audioLinesWith("bonuswheelstop.mp3").size(), 1u);

    // The same stop, by the rules alone.
    slotmath::WheelMotion motion;
    motion.alpha = wheel->getAngle();
    int ruleFrames = 1;
    while (!slotmath::turnWheel(motion, true, kFrame).stopped) {
        ++ruleFrames;
    }
    const int prize = slotmath::wheelPrizeForAngle(motion.alpha);
    EXPECT_EQ(prize, 20);  // sector 5 stopped after 7 frames rests at 18 degrees

    EXPECT_EQ(framesUntilPrize(layer), ruleFrames);
    EXPECT_EQ(wheel->getResult(), prize);
    EXPECT_EQ(layer->getScoreLabel()->getString(), "20");
    EXPECT_EQ(audioLinesWith("bonuswheelstop.mp3").size(), 2u);  // at the press and at the rest
    EXPECT_TRUE(layer->getSpinButton()->isVisible());
    EXPECT_FALSE(layer->getStopButton()->isEnabled());
    EXPECT_TRUE(calls.empty());

    frames(10);  // the snap eases the picture onto the sector edge within 0.1 s
    EXPECT_EQ(std::fmod(wheel->getWheelSprite()->getRotation(), 18.0f), 0.0f);
    EXPECT_EQ(wheel->getWheelSprite()->getRotation(), motion.alpha);
    seconds(0.75f);
    EXPECT_TRUE(calls.empty());
    seconds(0.1f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], "removeBonusLayer 20");
    EXPECT_EQ(audioLinesWith("stopMusic").size(), 1u);
    EXPECT_EQ(scene->getChildrenCount(), 0u);  // the host took the screen away
}

TEST_F(BonusWheelLayerTest, StopAtOnceStillRunsTheWholeDeceleration) {
    BonusWheelLayer* layer = openWheel(0);
    tap(layer->getSpinButton());
    tap(layer->getStopButton());
    const int frames = framesUntilPrize(layer);
    EXPECT_EQ(frames, 570);  // 9.5 s from 1000 degrees per second
    EXPECT_EQ(layer->getScore(), slotmath::wheelPrizeForAngle(layer->getWheel()->getAngle()));
    EXPECT_GT(layer->getScore(), 0);
}

TEST_F(BonusWheelLayerTest, CoversTheScreenBelowFromTouches) {
    popuptest::TouchRecorder* below = popuptest::TouchRecorder::create();
    scene->addChild(below);
    BonusWheelLayer* layer = openWheel(0);
    tapAt(engine::Vec2(508, 79));  // where the stage offers its double-up
    tapAt(engine::Vec2(40, 300));
    EXPECT_EQ(below->touches, 0);
    tap(layer->getSpinButton());  // the wheel's own buttons still answer
    EXPECT_EQ(layer->getSpinStep(), 1);
}

}  // namespace
