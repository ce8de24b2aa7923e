// A round the game ended in the middle of (a quit, or the system killing the app) goes on at
// the next opening of its machine from what the profile holds, and pays what it owed once:
// the boosters-won pop-up and the wheel show again, free spins carry on from their count. A
// saved round this machine cannot carry on is dropped with a line.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Classes/stage/GameTestSupport.h"
#include "Classes/stage/RowsMachine.h"
#include "app/DesktopHost.h"
#include "data/AppSettings.h"
#include "data/CoinLedger.h"
#include "data/GameGlobals.h"
#include "data/RoundSnapshotText.h"
#include "engine/base/Log.h"
#include "host/GameUtils.h"
#include "math/RoundMachine.h"
#include "stage/BaseStage.h"

namespace {

using gametest::GameTest;
using slotmath::RoundPhase;

class StageResumeTest : public gametest::RowsMachineTest {
  protected:
    void SetUp() override {
        RowsMachineTest::SetUp();
        AppSettings::setLineBet(10.0);
        g_rMyBalance = 1000.0;
        g_nBoostNum = 50;
        AppSettings::setBalanceAndBooster(g_rMyBalance, g_nBoostNum);
    }

    BaseStage* open() {
        director()->replaceScene(BaseStage::scene());
        director()->stepFrame(0.0f);
        return BaseStage::instance();
    }
    // The game ends here: what was only in memory is gone; a new run reads the profile.
    BaseStage* killAndOpenAgain() {
        AppSettings::forgetKeptProfile();
        CoinLedger::forget();
        g_rMyBalance = AppSettings::getBalance();
        g_nBoostNum = AppSettings::getBooster();
        g_nLevel = AppSettings::getLevel();
        return open();
    }
    bool stepUntil(const std::function<bool()>& done, int frames = 3000) {
        for (int i = 0; i < frames && !done(); ++i) {
            director()->stepFrame(0.04f);
        }
        return done();
    }
};

TEST_F(StageResumeTest, EachOwedStateComesBackAtTheNextOpeningAndPaysOnce) {
    struct Case {
        const char* name;
        slotmath::Window window;
        PopupKind shown;  // what is up when the game ends, and up again after
    };
    const Case cases[] = {
        {"boosters won", gametest::rows::kBoosters, PopupKind::BoostersWon},
        {"free spins won", gametest::rows::kScatters, PopupKind::FreeSpinsWon},
        {"the wheel", gametest::rows::kWheel, PopupKind::BonusWheel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseStage* stage = open();
        forced.clear();
        forced.push(c.window);
        for (int i = 0; i < 5; ++i) {
            forced.push(gametest::rows::kNoWin);  // the free spins, if any
        }
        stage->onSpin(0.0f);
        ASSERT_TRUE(stepUntil([&] { return stage->isPopupShown(c.shown); }));
        const double balance = g_rMyBalance;
        const int boosters = g_nBoostNum;

        stage = killAndOpenAgain();
        EXPECT_EQ(g_rMyBalance, balance) << "the stake was saved, and nothing more was paid";
        ASSERT_TRUE(stepUntil([&] { return stage->isPopupShown(c.shown); }))
            << "the round goes on where it stood";
        EXPECT_FALSE(stage->isContinueProcess());
        if (c.shown == PopupKind::BonusWheel) {
            // The wheel is the player's to turn (its total comes back too: the soak's kills).
            EXPECT_EQ(stage->round().phase(), RoundPhase::Wheel);
            ASSERT_TRUE(AppSettings::getRoundOwed(0));
            EXPECT_EQ(parseRoundSnapshot(*AppSettings::getRoundOwed(0))->phase, RoundPhase::Wheel);
            continue;
        }
        stage->closePopup(c.shown);
        ASSERT_TRUE(stepUntil([&] { return stage->isContinueProcess(); }, 20000));
        if (c.shown == PopupKind::BoostersWon) {
            EXPECT_EQ(g_nBoostNum, boosters + 10) << "granted once";
        }
        EXPECT_FALSE(AppSettings::getRoundOwed(0)) << "nothing is owed any more";

        // And a further opening finds nothing to carry on.
        const double settled = g_rMyBalance;
        stage = killAndOpenAgain();
        director()->stepFrame(0.04f);
        EXPECT_TRUE(stage->isContinueProcess());
        EXPECT_EQ(g_rMyBalance, settled);
        EXPECT_EQ(g_nBoostNum, c.shown == PopupKind::BoostersWon ? boosters + 10 : boosters);
    }
}

TEST_F(StageResumeTest, FreeSpinsCarryOnFromTheirSavedCountAndPlayAsManyAsAwardedInAll) {
    BaseStage* stage = open();
    forced.push(gametest::rows::kScatters);
    for (int i = 0; i < 5; ++i) {
        forced.push(gametest::rows::kNoWin);
    }
    stage->onSpin(0.0f);
    ASSERT_TRUE(stepUntil([&] { return stage->isPopupShown(PopupKind::FreeSpinsWon); }));
    stage->closePopup(PopupKind::FreeSpinsWon);
    ASSERT_TRUE(stepUntil([&] { return stage->round().freeSpinsRemaining() == 3; }))
        << "two free spins started";
    const double balance = g_rMyBalance;

    stage = killAndOpenAgain();
    EXPECT_TRUE(stage->round().freeSpinMode());
    EXPECT_EQ(stage->round().freeSpinsRemaining(), 3) << "the empty spin it ended in is not owed";
    int spins = 0;
    bool was = stage->isSpinning();
    ASSERT_TRUE(stepUntil(
        [&] {
            spins += !was && stage->isSpinning() ? 1 : 0;
            was = stage->isSpinning();
            return stage->isContinueProcess();
        },
        20000));
    EXPECT_EQ(spins, 3) << "the rest of the five";
    EXPECT_EQ(g_rMyBalance, balance) << "free spins stake nothing and these won nothing";
    EXPECT_FALSE(stage->round().freeSpinMode());
}

TEST_F(StageResumeTest, ASavedRoundThisMachineCannotCarryOnIsDroppedWithALine) {
    slotmath::RoundSnapshot s;
    s.phase = RoundPhase::Presenting;
    s.showing = slotmath::Popup::BoostersWon;
    s.owed = 1u << slotmath::RoundMachine::kNextFreeSpin;
    s.stake.lineBet = 10.0;
    s.lines = 25;  // the rows machine has three
    s.window = gametest::rows::kBoosters;
    s.boostersOwed = 10;
    AppSettings::keepRoundOwed(0, formatRoundSnapshot(s));
    AppSettings::setBalance(1000.0);
    engine::LogCapture capture;
    BaseStage* stage = killAndOpenAgain();
    EXPECT_TRUE(
        capture.contains("round: the saved round cannot go on (another number of lines "
                         "than this machine has); dropped"));
    EXPECT_TRUE(stage->isContinueProcess());
    EXPECT_FALSE(stage->isPopupShown(PopupKind::BoostersWon));
    EXPECT_EQ(g_nBoostNum, 50);
    forced.push(gametest::rows::kNoWin);
    stage->onSpin(0.0f);  // the spin's save drops it from the file
    EXPECT_FALSE(AppSettings::getRoundOwed(0));
}

}  // namespace
