// The back key on every pop-up that carries coins or boosters pays exactly what the pop-up's
// own way out pays: each case is played twice on a fresh machine, once closed by its button
// (or a touch) and once by the back key, and both must give the expected amounts.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Classes/stage/GameTestSupport.h"
#include "app/DesktopKeys.h"
#include "bonus/DoubleUpLayer.h"
#include "data/GameGlobals.h"
#include "engine/director/EventDispatcher.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "lobby/DailyBonusLayer.h"
#include "lobby/StageSelectLayer.h"
#include "math/Levels.h"
#include "stage/BaseStage.h"
#include "ui/PopupLayer.h"

namespace {

using gametest::GameTest;

class BackKeyPaysTest : public GameTest {
  public:
    void SetUp() override {
        GameTest::SetUp();
        useRandom(std::make_unique<gametest::PlannedRandom>());  // every card drawn is 1
        DesktopKeys::install();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            director()->stepFrame(1.0f / 60.0f);
        }
    }
    void backKey() {
        director()->getEventDispatcher()->dispatchKey(engine::KeyCode::KEY_BACK, true);
        director()->getEventDispatcher()->dispatchKey(engine::KeyCode::KEY_BACK, false);
    }
    static void press(PopupLayer* popup, const char* button) {
        auto* item =
            dynamic_cast<engine::MenuItem*>(popup != nullptr ? popup->getButton(button) : nullptr);
        ASSERT_NE(item, nullptr) << button;
        item->activate();
    }
    void touch() {
        director()->getEventDispatcher()->dispatchTouch(engine::TouchPhase::Began, 0, 284, 160);
        director()->getEventDispatcher()->dispatchTouch(engine::TouchPhase::Ended, 0, 284, 160);
    }
    // A double-up with one right guess behind it: 25 at stake became 50.
    void doubleUpWithAGain(BaseStage* stage) {
        stage->dispBonusWinLayer(25);  // the simplest way to a win of 25 on the stage
        stage->removeBonusWinLayer();
        frames(10);
        stage->dispDoubleUpLayer();
        frames(10);
        stage->getDoubleUpLayer()->onBtnBlack_2X(nullptr);  // the test's draws give card 1
        frames(90);                                         // flip, hold and count-up
        ASSERT_EQ(stage->getDoubleUpLayer()->getCurrentWin(), 50);
    }
};

TEST_F(BackKeyPaysTest, EveryPopupThatCarriesMoneyPaysTheSameWhenClosedByTheBackKey) {
    struct Case {
        const char* popup;
        bool lobby;  // shown on the lobby rather than on a machine
        std::function<void(BackKeyPaysTest&)> show;
        std::function<void(BackKeyPaysTest&)> close;  // the pop-up's own way out
        double coins;                                 // what closing pays
        int boosters;
    };
    auto stage = [] { return BaseStage::instance(); };
    auto front = [stage](const char* name) -> PopupLayer* {
        for (engine::Node* child : stage()->getChildren()) {
            auto* popup = dynamic_cast<PopupLayer*>(child);
            if (popup != nullptr && std::string(popup->className()) == name) {
                return popup;
            }
        }
        return nullptr;
    };
    const Case cases[] = {
        {"BoosterWonLayer", false, [stage](BackKeyPaysTest&) { stage()->dispBoosterWonLayer(3); },
         [front](BackKeyPaysTest&) { press(front("BoosterWonLayer"), "close"); }, 0.0, 10},
        {"BonusWinLayer", false, [stage](BackKeyPaysTest&) { stage()->dispBonusWinLayer(25); },
         [](BackKeyPaysTest& t) { t.touch(); }, 25.0, 0},
        {"LevelComplete", false, [stage](BackKeyPaysTest&) { stage()->dispLevelComplete(); },
         [front](BackKeyPaysTest&) { press(front("LevelComplete"), "next"); },
         static_cast<double>(slotmath::levelCompleteBonus(g_nLevel)), 0},
        {"DoubleUpLayer", false, [stage](BackKeyPaysTest& t) { t.doubleUpWithAGain(stage()); },
         [stage](BackKeyPaysTest&) { stage()->getDoubleUpLayer()->onBtnTake(nullptr); }, 25.0, 0},
        {"LimitRateLayer", false, [stage](BackKeyPaysTest&) { stage()->dispLimitRateLayer(); },
         [stage](BackKeyPaysTest&) { stage()->removeLimitRateLayer(); }, 0.0, 0},
        {"DailyBonusLayer", true,
         [](BackKeyPaysTest&) { StageSelectLayer::instance()->dispDailyBonusLayer(1); },
         [](BackKeyPaysTest&) {
             StageSelectLayer::instance()->getDailyBonusLayer()->getCloseButton()->activate();
         },
         0.0, 0},
    };
    for (const Case& c : cases) {
        for (const bool byBackKey : {false, true}) {
            SCOPED_TRACE(std::string(c.popup) + (byBackKey ? " by the back key" : " by its close"));
            director()->runWithScene(c.lobby ? StageSelectLayer::scene() : BaseStage::scene());
            frames(2);
            c.show(*this);
            frames(20);
            const double coins = g_rMyBalance;
            const int boosters = g_nBoostNum;
            if (byBackKey) {
                backKey();
            } else {
                c.close(*this);
            }
            frames(20);
            EXPECT_DOUBLE_EQ(g_rMyBalance - coins, c.coins);
            EXPECT_EQ(g_nBoostNum - boosters, c.boosters);
            if (c.lobby) {
                EXPECT_EQ(StageSelectLayer::instance()->getDailyBonusLayer(), nullptr);
            } else {
                const PopupLayer* left = front(c.popup);
                EXPECT_TRUE(left == nullptr || !left->isVisible()) << "it closed";
            }
            director()->reset();
            director()->setBackend(backend.get());
            DesktopKeys::install();
        }
    }
}

TEST_F(BackKeyPaysTest, TheDoubleUpIgnoresTheBackKeyWhileACardTurns) {
    director()->runWithScene(BaseStage::scene());
    frames(2);
    BaseStage* stage = BaseStage::instance();
    doubleUpWithAGain(stage);
    DoubleUpLayer* game = stage->getDoubleUpLayer();
    game->onBtnBlack_2X(nullptr);
    frames(5);
    ASSERT_TRUE(game->isFlipping());
    const double before = g_rMyBalance;
    backKey();
    frames(1);
    EXPECT_EQ(stage->getDoubleUpLayer(), game) << "still open while the card turns";
    EXPECT_EQ(g_rMyBalance, before);
    frames(90);  // the second guess wins too: 100 at stake
    backKey();
    frames(2);
    EXPECT_EQ(stage->getDoubleUpLayer(), nullptr);
    EXPECT_DOUBLE_EQ(g_rMyBalance - before, 75.0) << "the gain above the spin's win of 25";
}

}  // namespace
