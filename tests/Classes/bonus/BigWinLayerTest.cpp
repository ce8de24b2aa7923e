// The big win: the count-up with its snap, closable only once the count has landed (for every
// amount, large ones included), the rays, the coins with their clean-up, the big-win sound.

#include <gtest/gtest.h>

#include <string>

#include "Classes/bonus/BonusTestSupport.h"
#include "bonus/BigWinLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "sound/SoundManager.h"

namespace {

using bonustest::BonusGameTest;

class BigWinLayerTest : public BonusGameTest {
  protected:
    BigWinLayer* open(float amount) {
        g_fSound = true;
        SoundManager::sharedSoundManager()->playBigWinSound();  // the stage starts it
        return show(BigWinLayer::create(amount));
    }
    // Frames until the layer is closable; -1 if it never is.
    int framesUntilClosable(BigWinLayer* layer, int limit = 5000) {
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (layer->isClosable()) {
                return i;
            }
        }
        return -1;
    }
};

TEST_F(BigWinLayerTest, CountsATwentiethOfTheWayAndClosesOnlyOnceLanded) {
    BigWinLayer* layer = open(100.0f);
    frames(1);
    EXPECT_EQ(layer->getWinLabel()->getString(), "5.0");
    frames(1);
    EXPECT_EQ(layer->getShownWin(), 9.75f);
    EXPECT_EQ(layer->getWinLabel()->getString(), "9.8");
    EXPECT_TRUE(layer->isCounting());

    tapAt(engine::Vec2(284, 160));  // during the count: nothing
    EXPECT_TRUE(calls.empty());
    const std::string bigWinId = audioLinesWith("bigwin.mp3")
                                     .at(0)
                                     .substr(audioLinesWith("bigwin.mp3").at(0).rfind(' ') + 1);
    EXPECT_GT(framesUntilClosable(layer), 0);
    EXPECT_EQ(layer->getShownWin(), 100.0f);
    EXPECT_EQ(layer->getWinLabel()->getString(), "100.0");
    EXPECT_FALSE(layer->isCounting());
    EXPECT_EQ(audioLinesWith("stopEffect " + bigWinId).size(), 1u);

    tapAt(engine::Vec2(10, 10));
    EXPECT_EQ(calls, (std::vector<std::string>{"removeBigWinLayer"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(BigWinLayerTest, EveryAmountLandsExactlyAndBecomesClosable) {
    // Beyond 2^24 a step of under a coin no longer moves a float: the count snaps there too.
    for (float amount : {100.0f, 0.4f, 16777217.0f, 1.2e8f, 2.1e9f, 0.0f}) {
        SCOPED_TRACE(amount);
        calls.clear();
        BigWinLayer* layer = open(amount);
        EXPECT_GT(framesUntilClosable(layer), 0);
        EXPECT_EQ(layer->getShownWin(), layer->getTargetWin());
        tapAt(engine::Vec2(284, 160));
        EXPECT_EQ(calls, (std::vector<std::string>{"removeBigWinLayer"}));
    }
}

TEST_F(BigWinLayerTest, RaysTurnAndCoinsStopOnceLandedAndFallAway) {
    BigWinLayer* layer = open(1000.0f);
    const size_t dressing = layer->getChildrenCount();  // background, rays, title, label
    seconds(0.5f);
    EXPECT_NEAR(layer->getRays()->getRotation(), 15.0f, 0.01f);
    EXPECT_EQ(layer->getChildrenCount() - dressing, 6u);  // three coins every 0.2 s
    EXPECT_EQ(layer->getFlyingCoinCount(), 6u);
    ASSERT_GT(framesUntilClosable(layer), 0);
    const size_t thrown = layer->getChildrenCount() - dressing;
    seconds(1.0f);
    EXPECT_EQ(layer->getChildrenCount() - dressing, thrown);  // no new coins
    seconds(2.0f);  // a coin's jump lasts 2 s and ends at y = -300
    EXPECT_EQ(layer->getFlyingCoinCount(), 0u);
    EXPECT_EQ(layer->getChildrenCount() - dressing, thrown);  // they stay until the layer goes
}

}  // namespace
