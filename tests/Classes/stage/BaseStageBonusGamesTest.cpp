// The stage's bonus games as a round shows them: each one over the stage at z-order 15, growing
// from 0.7 to 1.0 over 0.15 s, with its sound and (the big win) the shade, its flag set and the
// stage no longer idle; a second request while it shows is ignored; its answer takes it away
// and clears what it set.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/stage/GameTestSupport.h"
#include "bonus/BigWinLayer.h"
#include "bonus/BonusWheelLayer.h"
#include "bonus/DoubleUpLayer.h"
#include "engine/director/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "stage/BaseStage.h"
#include "ui/PopupLayer.h"

namespace {

using gametest::GameTest;

std::vector<PopupLayer*> popupsOf(BaseStage* stage) {
    std::vector<PopupLayer*> popups;
    for (engine::Node* child : stage->getChildren()) {
        if (auto* popup = dynamic_cast<PopupLayer*>(child)) {
            popups.push_back(popup);
        }
    }
    return popups;
}

class BaseStageBonusGamesTest : public GameTest {};

TEST_F(BaseStageBonusGamesTest, EachShowsOverTheStageAndItsAnswerTakesItAway) {
    struct Case {
        const char* popup;
        const char* sound;
        bool shade;
        bool slotmath::RoundFlags::*flag;
        std::function<void(BaseStage*)> show;
        std::function<void(BaseStage*)> answer;  // the player's way out
        bool flagAfter;                 // the wheel's flag waits for its prize to be collected
        const char* follows = nullptr;  // the pop-up that comes next (the wheel's total)
    };
    const auto frames = [this](int n) {
        for (int i = 0; i < n; ++i) {
            director()->stepFrame(1.0f / 60.0f);
        }
    };
    const Case cases[] = {
        {"BigWinLayer", "bigwin.mp3", true, &slotmath::RoundFlags::bigWinShown,
         [](BaseStage* stage) { stage->dispBigWinLayer(); },
         [this, frames](BaseStage*) {
             frames(2);  // a count of 0 has landed at once
             director()->getEventDispatcher()->dispatchTouch(engine::TouchPhase::Began, 0, 284,
                                                             160);
         },
         false},
        {"BonusWheelLayer", "opening_bonus_wheel.mp3", false, &slotmath::RoundFlags::bonusGameShown,
         [](BaseStage* stage) { stage->dispBonusLayer(); },
         [frames](BaseStage* stage) {
             stage->returnBonusLayer()->spin();
             stage->returnBonusLayer()->stop();
             frames(570 + 61);  // to rest, and the second after it
         },
         true, "BonusWinLayer"},
        {"DoubleUpLayer", nullptr, false, &slotmath::RoundFlags::modalPopupShown,
         [](BaseStage* stage) { stage->dispDoubleUpLayer(); },
         [](BaseStage* stage) { stage->getDoubleUpLayer()->onBtnTake(nullptr); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        director()->runWithScene(BaseStage::scene());
        BaseStage* stage = BaseStage::instance();
        ASSERT_NE(stage, nullptr);
        frames(1);
        audio().clear();

        c.show(stage);
        c.show(stage);  // already up: ignored
        std::vector<PopupLayer*> popups = popupsOf(stage);
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_STREQ(popups[0]->className(), c.popup);
        EXPECT_EQ(popups[0]->getLocalZOrder(), 15);
        EXPECT_FLOAT_EQ(popups[0]->getScale(), 0.7f);
        EXPECT_EQ(stage->getMask()->isVisible(), c.shade);
        if (c.sound != nullptr) {
            EXPECT_EQ(audioLinesWith(c.sound).size(), 1u);
        }
        EXPECT_TRUE(stage->getFlags().*c.flag);
        EXPECT_FALSE(stage->isContinueProcess());
        frames(9);
        EXPECT_FLOAT_EQ(popups[0]->getScale(), 1.0f);

        c.answer(stage);
        popups = popupsOf(stage);
        if (c.follows == nullptr) {
            EXPECT_TRUE(popups.empty());
        } else {
            ASSERT_EQ(popups.size(), 1u);
            EXPECT_STREQ(popups[0]->className(), c.follows);
        }
        EXPECT_EQ(stage->getFlags().*c.flag, c.flagAfter);
        EXPECT_FALSE(stage->getMask()->isVisible());
        EXPECT_EQ(stage->returnBonusLayer(), nullptr);
        EXPECT_EQ(stage->getBigWinLayer(), nullptr);
        EXPECT_EQ(stage->getDoubleUpLayer(), nullptr);
    }
}

TEST_F(BaseStageBonusGamesTest, NoDoubleUpOverAnotherFeature) {
    director()->runWithScene(BaseStage::scene());
    BaseStage* stage = BaseStage::instance();
    ASSERT_NE(stage, nullptr);
    stage->dispBtnDoubleUpGame();
    stage->dispBonusLayer();
    stage->onBtnDoubleGame(nullptr);  // the button, pressed over the wheel
    stage->dispDoubleUpLayer();
    EXPECT_EQ(stage->getDoubleUpLayer(), nullptr);
    EXPECT_FALSE(stage->getFlags().modalPopupShown);
    EXPECT_TRUE(stage->getFlags().doubleUpOffered);  // still offered for the idle stage
    ASSERT_EQ(popupsOf(stage).size(), 1u);
    EXPECT_STREQ(popupsOf(stage)[0]->className(), "BonusWheelLayer");
}

}  // namespace
