// The stage's bonus games as a round brings them: each one over the stage at z-order 15,
// growing from 0.7 to 1.0 over 0.15 s (from the frame it comes up in), with its sound and (the big
// win) the shade, the stage no longer idle; its answer takes it away and carries the round on.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/stage/GameTestSupport.h"
#include "Classes/stage/RowsMachine.h"
#include "app/DesktopHost.h"
#include "bonus/BigWinLayer.h"
#include "bonus/BonusWheelLayer.h"
#include "bonus/DoubleUpLayer.h"
#include "data/AppSettings.h"
#include "engine/director/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "host/GameUtils.h"
#include "stage/BaseStage.h"
#include "ui/PopupLayer.h"

namespace {

using gametest::GameTest;
using gametest::stepUntil;

std::vector<PopupLayer*> popupsOf(BaseStage* stage) {
    std::vector<PopupLayer*> popups;
    for (engine::Node* child : stage->getChildren()) {
        if (auto* popup = dynamic_cast<PopupLayer*>(child)) {
            popups.push_back(popup);
        }
    }
    return popups;
}

class BaseStageBonusGamesTest : public gametest::RowsMachineTest {
  protected:
    BaseStage* openStage() {
        director()->runWithScene(BaseStage::scene());
        director()->stepFrame(0.0f);
        return BaseStage::instance();
    }
    // Spins `window` and steps until the round rests or a pop-up of kind is up.
    static bool spinUntil(BaseStage* stage, PopupKind kind) {
        stage->onSpin(0.0f);
        return stepUntil([stage, kind] { return stage->isPopupShown(kind); }, 2000, 0.04f);
    }
};

TEST_F(BaseStageBonusGamesTest, EachShowsOverTheStageAndItsAnswerTakesItAway) {
    struct Case {
        const char* popup;
        const char* sound;
        bool shade;
        std::function<bool(GameTest&, BaseStage*)> reach;  // the spins and taps that bring it
        std::function<void(BaseStage*)> answer;            // the player's way out
        const char* follows = nullptr;  // the pop-up that comes next (the wheel's total)
    };
    const auto frames = [this](int n) {
        for (int i = 0; i < n; ++i) {
            director()->stepFrame(1.0f / 60.0f);
        }
    };
    const Case cases[] = {
        {"BigWinLayer", "bigwin.mp3", true,
         [](GameTest&, BaseStage* stage) { return spinUntil(stage, PopupKind::BigWin); },
         [this, frames](BaseStage* stage) {
             stepUntil(
                 [stage] {
                     return stage->popups().get<BigWinLayer>(PopupKind::BigWin)->isClosable();
                 },
                 2000);
             director()->getEventDispatcher()->dispatchTouch(engine::TouchPhase::Began, 0, 284,
                                                             160);
             frames(2);
         }},
        {"BonusWheelLayer", "opening_bonus_wheel.mp3", false,
         [](GameTest&, BaseStage* stage) { return spinUntil(stage, PopupKind::BonusWheel); },
         [frames](BaseStage* stage) {
             stage->popups().get<BonusWheelLayer>(PopupKind::BonusWheel)->spin();
             stage->popups().get<BonusWheelLayer>(PopupKind::BonusWheel)->stop();
             frames(570 + 61);  // to rest, and the second after it
         },
         "BonusWinLayer"},
        {"DoubleUpLayer", nullptr, false,
         [](GameTest&, BaseStage* stage) {
             stage->onSpin(0.0f);
             if (!stepUntil([stage] { return stage->isContinueProcess(); }, 2000, 0.04f)) {
                 return false;
             }
             stage->onBtnDoubleGame(nullptr);
             return stage->isPopupShown(PopupKind::DoubleUp);
         },
         [](BaseStage* stage) {
             stage->popups().get<DoubleUpLayer>(PopupKind::DoubleUp)->onBtnTake(nullptr);
         }},
    };
    const slotmath::Window windows[] = {gametest::rows::kBigWin, gametest::rows::kWheel,
                                        gametest::rows::kLineWin};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.popup);
        BaseStage* stage = openStage();
        ASSERT_NE(stage, nullptr);
        forced.push(windows[i]);
        audio().clear();
        ASSERT_TRUE(c.reach(*this, stage));

        std::vector<PopupLayer*> popups = popupsOf(stage);
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_STREQ(popups[0]->className(), c.popup);
        EXPECT_EQ(popups[0]->getLocalZOrder(), 15);
        EXPECT_GE(popups[0]->getScale(), 0.7f) << "it grows from 0.7";
        EXPECT_LT(popups[0]->getScale(), 0.8f);
        EXPECT_EQ(stage->hud().getMask()->isVisible(), c.shade);
        if (c.sound != nullptr) {
            EXPECT_EQ(audioLinesWith(c.sound).size(), 1u);
        }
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
            // The round ends with the total's close: one left open would go on at the next
            // opening of the machine.
            stage->closePopup(PopupKind::BonusTotal);
        }
        EXPECT_FALSE(stage->hud().getMask()->isVisible());
        EXPECT_EQ(stage->popups().get<BonusWheelLayer>(PopupKind::BonusWheel), nullptr);
        EXPECT_EQ(stage->popups().get<BigWinLayer>(PopupKind::BigWin), nullptr);
        EXPECT_EQ(stage->popups().get<DoubleUpLayer>(PopupKind::DoubleUp), nullptr);
    }
}

TEST_F(BaseStageBonusGamesTest, NoDoubleUpOverAnotherFeature) {
    BaseStage* stage = openStage();
    ASSERT_NE(stage, nullptr);
    // A small line win on the middle row and three bonus symbols on the top one.
    forced.push({10, 10, 10, 0, 1, 7, 7, 7, 4, 5, 0, 6, 5, 4, 3});
    ASSERT_TRUE(spinUntil(stage, PopupKind::BonusWheel));
    ASSERT_TRUE(stage->round().doubleUpOffered());
    stage->onBtnDoubleGame(nullptr);  // the button, pressed over the wheel
    EXPECT_EQ(stage->popups().get<DoubleUpLayer>(PopupKind::DoubleUp), nullptr);
    EXPECT_EQ(stage->round().overlay(), slotmath::Popup::None);
    EXPECT_TRUE(stage->round().doubleUpOffered()) << "still offered for the idle stage";
    ASSERT_EQ(popupsOf(stage).size(), 1u);
    EXPECT_STREQ(popupsOf(stage)[0]->className(), "BonusWheelLayer");
}

}  // namespace
