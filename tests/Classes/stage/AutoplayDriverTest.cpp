// The autoplay driver on a fake machine: it asks a spin only once the machine is ready and the
// pause after the last spin has passed, settles every spin it asked for with that spin's win,
// stops on a limit, on the last spin, on a refused spin and on the pop-ups that need the
// player, and shows every change on the AUTO button.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/AutoplayDriver.h"

namespace {

using slotmath::AutoplayStop;

// A machine whose spins take no time: a spin asked is at rest at the next step, with the win
// and balance the test set; ready unless the test says otherwise.
struct FakeMachine {
    bool ready = true;
    bool acceptsSpins = true;
    int spinsAsked = 0;
    double nextWin = 0.0;
    double win = 0.0;
    double balance = 1000.0;
    std::vector<std::string> shown;

    AutoplayDriver::Hooks hooks() {
        AutoplayDriver::Hooks h;
        h.ready = [this] { return ready; };
        h.spin = [this] {
            if (!acceptsSpins) {
                return false;
            }
            ++spinsAsked;
            balance -= 10.0;
            win = nextWin;
            balance += win;
            return true;
        };
        h.win = [this] { return win; };
        h.balance = [this] { return balance; };
        h.totalBet = [] { return 10.0; };
        h.show = [this](bool running, int remaining) {
            shown.push_back(running ? std::to_string(remaining) : "AUTO");
        };
        return h;
    }
};

class AutoplayDriverTest : public ::testing::Test {
  protected:
    FakeMachine machine;
    AutoplayDriver driver{machine.hooks()};

    void steps(int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i) {
            driver.step(dt);
        }
    }
};

TEST_F(AutoplayDriverTest, SpinsAtOnceThenWaitsThePauseOfEachSpinsResult) {
    ASSERT_TRUE(driver.start(10, 0, 0));
    driver.step(0.0f);
    EXPECT_EQ(machine.spinsAsked, 1) << "the first spin is asked at the first ready frame";
    driver.step(0.0f);  // settles it (no win): the short pause begins
    steps(4);           // 0.2 s
    EXPECT_EQ(machine.spinsAsked, 1);
    machine.nextWin = 25.0;
    driver.step(0.05f);  // 0.25 s
    EXPECT_EQ(machine.spinsAsked, 2) << "a spin without a win hardly waits";
    driver.step(0.0f);  // settles the win: the long pause begins
    steps(19);          // 0.95 s
    EXPECT_EQ(machine.spinsAsked, 2);
    driver.step(0.05f);  // 1.0 s
    EXPECT_EQ(machine.spinsAsked, 3) << "a win shows a while";
}

TEST_F(AutoplayDriverTest, WaitsWhileTheMachineIsNotReadyAndTheIdleTimeStartsAgain) {
    ASSERT_TRUE(driver.start(10, 0, 0));
    driver.step(0.0f);
    driver.step(0.0f);  // settled: a pause of kPauseAfterLoss begins
    steps(4);           // 0.2 s of it
    machine.ready = false;
    steps(20);
    EXPECT_EQ(machine.spinsAsked, 1) << "nothing while the machine is busy";
    machine.ready = true;
    steps(4);
    EXPECT_EQ(machine.spinsAsked, 1) << "the pause counts from the machine ready again";
    steps(1);
    EXPECT_EQ(machine.spinsAsked, 2);
}

TEST_F(AutoplayDriverTest, TheOrderEndsOnItsLastSpinALimitOrARefusedSpin) {
    struct Case {
        const char* name;
        int spins, winLimit, lossLimit;
        double win;
        bool refuses;
        int spinsAsked;
        AutoplayStop stop;
    };
    for (const Case& c : {
             Case{"last spin", 10, 0, 0, 0.0, false, 10, AutoplayStop::Finished},
             Case{"a win of 15 total bets", 25, 15, 0, 150.0, false, 1, AutoplayStop::WinLimit},
             Case{"a loss of 50 total bets", 100, 0, 50, 0.0, false, 50, AutoplayStop::LossLimit},
             Case{"a refused spin", 10, 0, 0, 0.0, true, 0, AutoplayStop::Refused},
         }) {
        FakeMachine m;
        m.nextWin = c.win;
        m.acceptsSpins = !c.refuses;
        AutoplayDriver d{m.hooks()};
        ASSERT_TRUE(d.start(c.spins, c.winLimit, c.lossLimit)) << c.name;
        for (int i = 0; i < 5000 && d.running(); ++i) {
            d.step(0.05f);
        }
        EXPECT_FALSE(d.running()) << c.name;
        EXPECT_EQ(m.spinsAsked, c.spinsAsked) << c.name;
        EXPECT_EQ(d.order().lastStop(), c.stop) << c.name;
        EXPECT_EQ(m.shown.back(), "AUTO") << c.name;
    }
}

TEST_F(AutoplayDriverTest, PopUpsThatNeedThePlayerStopItAndTheRoundsOwnDoNot) {
    struct Case {
        PopupKind kind;
        AutoplayStop stop;  // None: it goes on
    };
    for (const Case& c : {Case{PopupKind::FreeSpinsWon, AutoplayStop::FreeSpins},
                          Case{PopupKind::BonusWheel, AutoplayStop::BonusWheel},
                          Case{PopupKind::NoMoney, AutoplayStop::NoMoney},
                          Case{PopupKind::NoBoosters, AutoplayStop::NoBooster},
                          Case{PopupKind::LevelUp, AutoplayStop::LevelUp},
                          Case{PopupKind::RatePrompt, AutoplayStop::RatePrompt},
                          Case{PopupKind::DoubleUp, AutoplayStop::Player},
                          Case{PopupKind::Settings, AutoplayStop::Menu},
                          Case{PopupKind::CoinStore, AutoplayStop::Menu},
                          Case{PopupKind::BigWin, AutoplayStop::None},
                          Case{PopupKind::BoostersWon, AutoplayStop::None},
                          Case{PopupKind::FreeSpinsLeft, AutoplayStop::None}}) {
        FakeMachine m;
        AutoplayDriver d{m.hooks()};
        ASSERT_TRUE(d.start(10, 0, 0));
        d.stopFor(c.kind);
        EXPECT_EQ(d.running(), c.stop == AutoplayStop::None) << static_cast<int>(c.kind);
        EXPECT_EQ(d.order().lastStop(), c.stop) << static_cast<int>(c.kind);
    }
}

TEST_F(AutoplayDriverTest, AChoiceThePanelDoesNotOfferIsRefusedAndAStopOfNothingChangesNothing) {
    EXPECT_FALSE(driver.start(7, 0, 0));
    EXPECT_FALSE(driver.running());
    driver.stop(AutoplayStop::Player);
    EXPECT_EQ(driver.order().lastStop(), AutoplayStop::None);
    steps(10);
    EXPECT_EQ(machine.spinsAsked, 0);
    EXPECT_TRUE(machine.shown.empty());

    ASSERT_TRUE(driver.start(10, 0, 0));
    EXPECT_EQ(machine.shown, std::vector<std::string>{"10"});
    driver.step(0.0f);
    EXPECT_EQ(machine.shown.back(), "9") << "the button counts the spin taken";
    driver.stop(AutoplayStop::Player);
    driver.stop(AutoplayStop::Home);
    EXPECT_EQ(driver.order().lastStop(), AutoplayStop::Player) << "the first reason is kept";
}

}  // namespace
