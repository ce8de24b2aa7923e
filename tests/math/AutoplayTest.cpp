#include "math/Autoplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace slotmath {
namespace {

constexpr double kTotalBet = 25.0;
constexpr double kStart = 10000.0;

// One autoplay run: its choices and the pay of each spin it takes (each spin stakes kTotalBet
// and pays its win); the spins it takes before it stops and why.
struct AutoplayRun {
    const char* name;
    int spins, winLimit, lossLimit;
    std::vector<double> wins;  // pay of spin 1, 2 ...; later spins pay 0
    int played;
    AutoplayStop stop;
};

TEST(Autoplay, PlaysItsCountOrStopsAtTheFirstLimitReached) {
    const AutoplayRun runs[] = {
        {"ten_spins_no_limits", 10, 0, 0, {}, 10, AutoplayStop::Finished},
        {"hundred_spins", 100, 0, 0, {}, 100, AutoplayStop::Finished},
        // 15 x 25 = 375: a win of exactly the limit stops, one just below does not.
        {"win_limit_reached_exactly", 25, 15, 0, {0, 374, 375, 0}, 3, AutoplayStop::WinLimit},
        {"win_limit_50x", 25, 50, 0, {1000, 1249, 1250}, 3, AutoplayStop::WinLimit},
        {"win_limit_on_the_last_spin",
         10,
         15,
         0,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 400},
         10,
         AutoplayStop::WinLimit},
        // 50 x 25 = 1250 lost after 50 losing spins of 25.
        {"loss_limit_50x", 100, 0, 50, {}, 50, AutoplayStop::LossLimit},
        {"loss_limit_not_reached_in_time", 25, 0, 50, {}, 25, AutoplayStop::Finished},
        // A win pushes the loss back: 10 spins of 25 lost, one pays 250, so 60 in all.
        {"loss_limit_after_a_win",
         100,
         0,
         50,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 250},
         60,
         AutoplayStop::LossLimit},
        {"loss_limit_500x_not_reached", 100, 0, 500, {}, 100, AutoplayStop::Finished},
        // A win below the win limit while the loss limit is reached: the loss stops it.
        {"both_limits", 100, 50, 50, {100}, 54, AutoplayStop::LossLimit},
    };
    for (const AutoplayRun& run : runs) {
        Autoplay autoplay;
        ASSERT_TRUE(autoplay.start(run.spins, run.winLimit, run.lossLimit, kTotalBet, kStart))
            << run.name;
        EXPECT_EQ(autoplay.remaining(), run.spins) << run.name;
        EXPECT_EQ(autoplay.lastStop(), AutoplayStop::None) << run.name;
        double balance = kStart;
        int played = 0;
        while (autoplay.takeSpin()) {
            ASSERT_LE(++played, run.spins) << run.name;
            const double win =
                static_cast<size_t>(played - 1) < run.wins.size() ? run.wins[played - 1] : 0.0;
            balance += win - kTotalBet;
            EXPECT_TRUE(autoplay.running()) << run.name;
            EXPECT_EQ(autoplay.remaining(), run.spins - played) << run.name;
            autoplay.spinSettled(win, balance);
        }
        EXPECT_EQ(played, run.played) << run.name;
        EXPECT_FALSE(autoplay.running()) << run.name;
        EXPECT_EQ(autoplay.remaining(), 0) << run.name;
        EXPECT_EQ(autoplay.lastStop(), run.stop) << run.name;
        EXPECT_FALSE(autoplay.takeSpin()) << run.name << ": stopped takes no spin";
    }
}

TEST(Autoplay, RefusesChoicesThePanelDoesNotOffer) {
    const struct {
        int spins, winLimit, lossLimit;
    } refused[] = {{0, 0, 0},   {-10, 0, 0},  {11, 0, 0},  {1000, 0, 0},
                   {10, 20, 0}, {10, -15, 0}, {10, 0, 75}, {10, 0, -50}};
    for (const auto& c : refused) {
        Autoplay autoplay;
        EXPECT_FALSE(autoplay.start(c.spins, c.winLimit, c.lossLimit, kTotalBet, kStart))
            << c.spins << " " << c.winLimit << " " << c.lossLimit;
        EXPECT_FALSE(autoplay.running());
        EXPECT_FALSE(autoplay.takeSpin());
    }
    for (int spins : kAutoplaySpins) {
        for (int win : kAutoplayWinLimits) {
            for (int loss : kAutoplayLossLimits) {
                Autoplay autoplay;
                EXPECT_TRUE(autoplay.start(spins, win, loss, kTotalBet, kStart));
                EXPECT_EQ(autoplay.winLimit(), win);
                EXPECT_EQ(autoplay.lossLimit(), loss);
            }
        }
    }
}

TEST(Autoplay, AStopEndsItAtOnceAndKeepsTheFirstReason) {
    Autoplay autoplay;
    ASSERT_TRUE(autoplay.start(25, 15, 50, kTotalBet, kStart));
    ASSERT_TRUE(autoplay.takeSpin());
    autoplay.stop(AutoplayStop::FreeSpins);
    EXPECT_FALSE(autoplay.running());
    EXPECT_EQ(autoplay.remaining(), 0);
    autoplay.stop(AutoplayStop::Home);
    autoplay.spinSettled(10000.0, 0.0);  // the spin under way plays out; nothing changes
    EXPECT_EQ(autoplay.lastStop(), AutoplayStop::FreeSpins);
    EXPECT_FALSE(autoplay.takeSpin());
    // Starting again clears the reason; the limits count from the new start.
    ASSERT_TRUE(autoplay.start(10, 0, 50, kTotalBet, 5000.0));
    EXPECT_EQ(autoplay.lastStop(), AutoplayStop::None);
    ASSERT_TRUE(autoplay.takeSpin());
    autoplay.spinSettled(0.0, 5000.0 - 1249.0);
    EXPECT_TRUE(autoplay.running());
    ASSERT_TRUE(autoplay.takeSpin());
    autoplay.spinSettled(0.0, 5000.0 - 1250.0);
    EXPECT_EQ(autoplay.lastStop(), AutoplayStop::LossLimit);
}

TEST(Autoplay, EveryStopReasonHasItsOwnName) {
    const AutoplayStop all[] = {
        AutoplayStop::None,       AutoplayStop::Finished,   AutoplayStop::Player,
        AutoplayStop::WinLimit,   AutoplayStop::LossLimit,  AutoplayStop::FreeSpins,
        AutoplayStop::BonusWheel, AutoplayStop::NoMoney,    AutoplayStop::NoBooster,
        AutoplayStop::LevelUp,    AutoplayStop::RatePrompt, AutoplayStop::Menu,
        AutoplayStop::Home,       AutoplayStop::Background, AutoplayStop::Refused};
    std::vector<std::string> names;
    for (AutoplayStop reason : all) {
        const std::string name = autoplayStopName(reason);
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 0) << name;
        names.push_back(name);
    }
    EXPECT_EQ(std::string(autoplayStopName(AutoplayStop::None)), "none");
    EXPECT_EQ(std::string(autoplayStopName(AutoplayStop::LossLimit)), "lossLimit");
}

}  // namespace
}  // namespace slotmath
