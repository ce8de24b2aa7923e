// The back key on every pop-up that carries coins or boosters pays exactly what the pop-up's
// own way out pays: each case is played twice on a fresh machine, reached by the spins that
// bring it, once closed by its button (or a touch) and once by the back key, and both must
// give the expected amounts.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Classes/stage/GameTestSupport.h"
#include "Classes/stage/RowsMachine.h"
#include "app/DesktopHost.h"
#include "app/DesktopKeys.h"
#include "bonus/BonusWheelLayer.h"
#include "bonus/DoubleUpLayer.h"
#include "data/AppSettings.h"
#include "data/GameGlobals.h"
#include "engine/director/EventDispatcher.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "host/GameUtils.h"
#include "lobby/DailyBonusLayer.h"
#include "lobby/StageSelectLayer.h"
#include "math/Features.h"
#include "math/Levels.h"
#include "math/StakeRules.h"
#include "meta/LimitRateLayer.h"
#include "stage/BaseStage.h"
#include "ui/PopupLayer.h"

namespace {

using gametest::GameTest;

// Each case must start from the same state and differ only in how the pop-up is closed, so planned
// draws, the forced windows and the back key handler are set up here and the loop below restores
// whatever a run has changed.
class BackKeyPaysTest : public gametest::RowsMachineTest {
  public:
    void SetUp() override {
        RowsMachineTest::SetUp();
        useRandom(std::make_unique<gametest::PlannedRandom>());  // every card drawn is 1
        DesktopKeys::install();
    }
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) {
            director()->stepFrame(dt);
        }
    }
    // Sends the press and the release together, so the key is up again before the next frame runs.
    void backKey() {
        director()->getEventDispatcher()->dispatchKey(engine::KeyCode::KEY_BACK, true);
        director()->getEventDispatcher()->dispatchKey(engine::KeyCode::KEY_BACK, false);
    }
    // A null popup and an unknown button both end at the same assertion, which names the button.
    // ASSERT_NE returns from press only, so a caller that has to stop must check HasFatalFailure
    // itself.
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
    static BaseStage* stage() { return BaseStage::instance(); }
    // Plays a spin of `window` and waits, as the player would, until the pop-up of kind shows.
    void spinUntil(const slotmath::Window& window, PopupKind kind) {
        // The window has to be queued before onSpin, because the spin takes its result from the
        // queue.
        forced.push(window);
        stage()->onSpin(0.0f);
        // Steps of 0.04 s match the reels' tick; 2000 of them allow 80 s of game time before the
        // wait counts as failed.
        ASSERT_TRUE(
            gametest::stepUntil([kind] { return stage()->isPopupShown(kind); }, 2000, 0.04f));
    }
    // A spin's line win W, then a double-up with one right guess behind it: 2 W at stake.
    void doubleUpWithAGain() {
        forced.push(gametest::rows::kLineWin);
        stage()->onSpin(0.0f);
        ASSERT_TRUE(gametest::stepUntil([] { return stage()->isContinueProcess(); }, 2000, 0.04f));
        // Read while the stage is idle and before the double-up opens, since the stake shown there
        // grows with each right guess while the expected amounts stay multiples of the spin's own
        // win.
        m_spinWin = stage()->getWinValue();
        ASSERT_GT(m_spinWin, 0.0);
        stage()->onBtnDoubleGame(nullptr);
        // Ten frames of 1/60 s outlast the 0.15 s, or nine frames, in which a pop-up grows to full
        // size.
        frames(10);
        ASSERT_NE(stage()->popups().get<DoubleUpLayer>(PopupKind::DoubleUp), nullptr);
        stage()
            ->popups()
            .get<DoubleUpLayer>(PopupKind::DoubleUp)
            ->onBtnBlack2X(nullptr);  // the test's draws give card 1
        frames(90);                   // flip, hold and count-up
        ASSERT_EQ(stage()->popups().get<DoubleUpLayer>(PopupKind::DoubleUp)->getCurrentWin(),
                  2 * m_spinWin);
    }
    // The rate prompt comes at the visit's 50th spin.
    void spinsUntilTheRatePrompt() {
        // Runs one spin fewer than the period: with a period of 50, spins 1 to 49 end here on an
        // idle stage and the 50th is left to spinUntil, which waits for the prompt instead.
        for (int spin = 1; spin < slotmath::kRatePromptFirstPeriod; ++spin) {
            forced.push(gametest::rows::kNoWin);
            stage()->onSpin(0.0f);
            // An advert may come up between spins, so an idle stage alone is not enough; the next
            // spin waits until the advert has gone too.
            ASSERT_TRUE(gametest::stepUntil(
                [] { return stage()->isContinueProcess() && !stage()->round().advertShowing(); },
                2000, 0.04f));
        }
        spinUntil(gametest::rows::kNoWin, PopupKind::RatePrompt);
    }
    // Set by doubleUpWithAGain and read afterwards as the unit W of the expected double-up
    // payments.
    double m_spinWin = 0.0;
};

TEST_F(BackKeyPaysTest, EveryPopupThatCarriesMoneyPaysTheSameWhenClosedByTheBackKey) {
    struct Case {
        const char* popup;
        bool lobby;  // shown on the lobby rather than on a machine
        // Runs as a lambda, so a failed ASSERT inside ends only the lambda; the loop checks for
        // that straight after the call.
        std::function<void(BackKeyPaysTest&)> show;
        std::function<void(BackKeyPaysTest&)> close;    // the pop-up's own way out
        // Called after show and before the close, while the round, the level and the spin's win
        // still hold the values the payment is based on.
        std::function<double(BackKeyPaysTest&)> coins;  // what closing pays
        int boosters;
    };
    // Finds a pop-up by its class name among the stage's direct children and gives nullptr when
    // none matches. The name is wrapped in std::string so that the text is compared and not the
    // pointers.
    auto front = [](const char* name) -> PopupLayer* {
        for (engine::Node* child : stage()->getChildren()) {
            auto* popup = dynamic_cast<PopupLayer*>(child);
            if (popup != nullptr && std::string(popup->className()) == name) {
                return popup;
            }
        }
        return nullptr;
    };
    auto none = [](BackKeyPaysTest&) { return 0.0; };
    const Case cases[] = {
        {"BoosterWonLayer", false,
         [](BackKeyPaysTest& t) { t.spinUntil(gametest::rows::kBoosters, PopupKind::BoostersWon); },
         [front](BackKeyPaysTest&) { press(front("BoosterWonLayer"), "close"); }, none, 10},
        {"BonusWinLayer", false,
         [](BackKeyPaysTest& t) {
             t.spinUntil(gametest::rows::kWheel, PopupKind::BonusWheel);
             t.frames(10);
             // Spin and stop follow each other at once; the wheel still needs time to run down, so
             // the wait after them is for the total's pop-up, the one that is closed in this case.
             stage()->popups().get<BonusWheelLayer>(PopupKind::BonusWheel)->spin();
             stage()->popups().get<BonusWheelLayer>(PopupKind::BonusWheel)->stop();
             ASSERT_TRUE(gametest::stepUntil(
                 [] { return stage()->isPopupShown(PopupKind::BonusTotal); }, 2000));
         },
         [](BackKeyPaysTest& t) { t.touch(); },
         [](BackKeyPaysTest&) {
             // The expected prize is worked out again from the round's wheel prize, the line bet
             // of the spin's stake and the number of bonus symbols, not read from the pop-up.
             const slotmath::RoundMachine& round = stage()->round();
             return slotmath::bonusWheelPay(round.bonusPrize(), round.spinStake().lineBet,
                                            round.spin().counts.bonus);
         },
         0},
        {"LevelComplete", false,
         [](BackKeyPaysTest& t) {
             // A machine opened 3 points short of level 2: one spin of 3 reaches it.
             AppSettings::setSumTotalBets(slotmath::levelPointThreshold(1) - 3.0);
             // The loop has already opened a machine with the old sum of bets, so another is
             // opened now that the sum has changed.
             engine::Director::getInstance()->runWithScene(BaseStage::scene());
             t.frames(2);
             t.spinUntil(gametest::rows::kNoWin, PopupKind::LevelUp);
         },
         [front](BackKeyPaysTest&) { press(front("LevelComplete"), "next"); },
         [](BackKeyPaysTest&) {
             return static_cast<double>(slotmath::levelCompleteBonus(g_nLevel));
         },
         0},
        {"DoubleUpLayer", false, [](BackKeyPaysTest& t) { t.doubleUpWithAGain(); },
         [](BackKeyPaysTest&) {
             // The spin has already put W into the balance, so taking a stake of 2 W adds only W;
             // with a win of 30 the stake is 60 and the balance rises by 30.
             stage()->popups().get<DoubleUpLayer>(PopupKind::DoubleUp)->onBtnTake(nullptr);
         },
         [](BackKeyPaysTest& t) { return t.m_spinWin; }, 0},
        {"LimitRateLayer", false, [](BackKeyPaysTest& t) { t.spinsUntilTheRatePrompt(); },
         [](BackKeyPaysTest&) { stage()->closePopup(PopupKind::RatePrompt); }, none, 0},
        {"DailyBonusLayer", true,
         [](BackKeyPaysTest&) { StageSelectLayer::instance()->dispDailyBonusLayer(1); },
         [](BackKeyPaysTest&) {
             StageSelectLayer::instance()->getDailyBonusLayer()->getCloseButton()->activate();
         },
         none, 0},
    };
    for (const Case& c : cases) {
        for (const bool byBackKey : {false, true}) {
            SCOPED_TRACE(std::string(c.popup) + (byBackKey ? " by the back key" : " by its close"));
            director()->runWithScene(c.lobby ? StageSelectLayer::scene() : BaseStage::scene());
            frames(2);
            c.show(*this);
            // Without the pop-up on screen the amounts below would mean nothing, so the whole test
            // ends here.
            if (HasFatalFailure()) {
                return;
            }
            // The pop-up gets 20 frames to settle before the balance and boosters are noted, which
            // keeps the spin's own bet and win out of the differences.
            frames(20);
            const double coins = g_rMyBalance;
            const int boosters = g_nBoostNum;
            const double expected = c.coins(*this);
            if (byBackKey) {
                backKey();
            } else {
                c.close(*this);
            }
            frames(20);
            EXPECT_DOUBLE_EQ(g_rMyBalance - coins, expected);
            EXPECT_EQ(g_nBoostNum - boosters, c.boosters);
            if (c.lobby) {
                EXPECT_EQ(StageSelectLayer::instance()->getDailyBonusLayer(), nullptr);
            } else {
                // A closed pop-up may have left the stage or may only be hidden, and both count as
                // closed.
                const PopupLayer* left = front(c.popup);
                EXPECT_TRUE(left == nullptr || !left->isVisible()) << "it closed";
            }
            // The reset comes first and the backend and key handler are set again after it, so the
            // next run starts on a fresh director that still answers the back key.
            director()->reset();
            director()->setBackend(backend.get());
            DesktopKeys::install();
            // Level, bets and balance live outside the director and outlast its reset. The
            // boosters are not put back, which does no harm because only their difference is
            // compared.
            g_nLevel = 1;
            AppSettings::setLevel(1);
            AppSettings::setSumTotalBets(0.0);
            AppSettings::setLineBet(1.0);  // a level-up raised it
            g_rMyBalance = 1000.0;
            // The flag would otherwise carry over from the run closed by its own way out, and the
            // second run needs the prompt to come again.
            engine::UserDefault::getInstance()->setBoolForKey(LimitRateLayer::kShowedKey, false);
        }
    }
}

TEST_F(BackKeyPaysTest, TheDoubleUpIgnoresTheBackKeyWhileACardTurns) {
    director()->runWithScene(BaseStage::scene());
    frames(2);
    doubleUpWithAGain();
    DoubleUpLayer* game = stage()->popups().get<DoubleUpLayer>(PopupKind::DoubleUp);
    // Black wins again because the planned draws keep giving card 1.
    game->onBtnBlack2X(nullptr);
    frames(5);
    ASSERT_TRUE(game->isFlipping());
    // Noted after the spin has paid W. The ignored key must leave it unchanged, and the later take
    // of 4 W must raise it by 3 W.
    const double before = g_rMyBalance;
    backKey();
    frames(1);
    EXPECT_EQ(stage()->popups().get<DoubleUpLayer>(PopupKind::DoubleUp), game)
        << "still open while the card turns";
    EXPECT_EQ(g_rMyBalance, before);
    frames(90);  // the second guess wins too: 4 W at stake
    backKey();
    frames(2);
    EXPECT_EQ(stage()->popups().get<DoubleUpLayer>(PopupKind::DoubleUp), nullptr);
    EXPECT_DOUBLE_EQ(g_rMyBalance - before, 3 * m_spinWin) << "the gain above the spin's win";
}

}  // namespace
