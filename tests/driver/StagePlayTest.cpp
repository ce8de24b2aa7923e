// A machine played through the real program: a script opens machine 4, sets the stake with the
// buttons the state report names, forces windows and reads every spin back from "state", the
// log and the saved profile; quorrel-sim prices the same windows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverTestSupport.h"

namespace {

using namespace drivertest;

Result playMachine4(const std::string& name, const std::string& script) {
    return runProgram(QUORREL_EXE, "--headless --script - --data-dir data --seed 5 --stage 4",
                      script, scratch(name));
}

// quorrel-sim's evaluation of a window on machine 4.
std::string simEval(const std::string& cells, const std::string& options) {
    const Result r = runProgram(QUORREL_SIM_EXE, "eval --stage 4 " + options + " " + cells, "",
                                scratch("sim_eval"));
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
}

constexpr const char* kWinningWindow = "0,0,0,0,0,1,1,2,3,4,5,6,7,7,7";
constexpr const char* kLosingWindow = "0,1,2,3,4,5,6,7,0,1,2,3,4,5,6";

TEST(StagePlayTest, APaidSpinTakesTheStakeAndBoostersSavesThemAndPaysWhatTheSimulatorPrices) {
    const std::string script = std::string("wait 0.2\ntap boosterPlus\nstate\nforce ") +
                               kWinningWindow +
                               "\nstate\ntap spin\nwait 0.1\nstate\nwait 8\nstate\n";
    const Result r = playMachine4("paid_spin", script);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> s = stateLines(r.out);
    ASSERT_EQ(s.size(), 4u) << r.out;
    EXPECT_EQ(jsonValue(s[0], "stage"), "3");
    EXPECT_EQ(jsonValue(s[0], "maxLines"), "25");
    EXPECT_EQ(jsonValue(s[0], "boosterPerSpin"), "1");
    EXPECT_EQ(jsonValue(s[0], "totalBet"), "25");
    EXPECT_EQ(jsonValue(s[1], "forcedQueued"), "1");
    const double before = jsonNumber(s[0], "balance");
    const double boostersBefore = jsonNumber(s[0], "boosters");

    // Staked at once: 25 coins (1 x 25 lines) and 1 booster, and saved.
    EXPECT_EQ(jsonValue(s[2], "spinning"), "true");
    EXPECT_EQ(jsonValue(s[2], "forcedQueued"), "0");
    EXPECT_DOUBLE_EQ(jsonNumber(s[2], "balance"), before - 25);
    EXPECT_DOUBLE_EQ(jsonNumber(s[2], "boosters"), boostersBefore - 1);
    EXPECT_DOUBLE_EQ(jsonNumber(s[2], "experience"), 25);

    // Stopped on the forced window, priced as quorrel-sim prices it with one booster per spin.
    const std::string sim = simEval(kWinningWindow, "--boosters 1");
    const double amount = jsonNumber(sim, "amount");
    EXPECT_GT(amount, 0);
    EXPECT_EQ(jsonValue(s[3], "window"), "[0, 0, 0, 0, 0, 1, 1, 2, 3, 4, 5, 6, 7, 7, 7]");
    EXPECT_EQ(jsonValue(s[3], "wins"), jsonValue(sim, "wins"));
    EXPECT_DOUBLE_EQ(jsonNumber(s[3], "win"), amount);
    EXPECT_DOUBLE_EQ(jsonNumber(s[3], "balance"), before - 25 + amount);
    EXPECT_EQ(jsonValue(s[3], "win", "labels"), "\"" + jsonValue(sim, "amount") + "\"");
    EXPECT_EQ(jsonValue(s[3], "visible", "doubleUp"), "true") << "a win offers the double-up";
    EXPECT_EQ(jsonValue(s[3], "doubleUpOffered", "flags"), "true");
    EXPECT_EQ(jsonValue(s[3], "spinsThisVisit"), "1");
    EXPECT_EQ(jsonValue(s[3], "winningSpinsThisVisit"), "1");

    // The profile holds what the state shows.
    const fs::path profile =
        fs::path(QUORREL_BINARY_DIR) / "driver_scratch" / "paid_spin" / "data" / "GameInfo.plist";
    EXPECT_DOUBLE_EQ(std::stod(profileValue(profile, "balance")), before - 25 + amount);
    EXPECT_EQ(std::stoi(profileValue(profile, "booster")), boostersBefore - 1);
    EXPECT_DOUBLE_EQ(std::stod(profileValue(profile, "sumofTotalBet")), 25);
}

TEST(StagePlayTest, ALosingWindowPaysNothingAndOffersNoDoubleUp) {
    ASSERT_EQ(jsonValue(simEval(kLosingWindow, ""), "wins"), "[]");
    const Result r = playMachine4("losing_spin", std::string("wait 0.2\nstate\nforce ") +
                                                     kLosingWindow + "\ntap spin\nwait 8\nstate\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> s = stateLines(r.out);
    ASSERT_EQ(s.size(), 2u) << r.out;
    EXPECT_DOUBLE_EQ(jsonNumber(s[1], "balance"), jsonNumber(s[0], "balance") - 25);
    EXPECT_EQ(jsonValue(s[1], "win"), "0");
    EXPECT_EQ(jsonValue(s[1], "wins"), "[]");
    EXPECT_EQ(jsonValue(s[1], "visible", "doubleUp"), "false");
    EXPECT_EQ(jsonValue(s[1], "idle"), "true");
    EXPECT_EQ(jsonValue(s[1], "spinsThisVisit"), "1");
    EXPECT_EQ(jsonValue(s[1], "winningSpinsThisVisit"), "0");
}

TEST(StagePlayTest, BadForceAndTapLinesStopTheScriptNamingTheLine) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"force 0,1,2",
         "<stdin>:2: force K0,K1,...,K14: a window has 15 symbol kinds (top row "
         "first), not 3"},
        {"force 0,1,2,3,4,5,6,7,8,9,10,11,12,0,1", "symbol kind 12 is outside 0-11"},
        {"force 0,1,2,3,4,5,6,7,8,9,10,11,x,0,1", "\"x\" is not a symbol kind (0-11)"},
        {"tap noSuchButton", "<stdin>:2: tap: no button named \"noSuchButton\" on the screen"},
        {"tap doubleUp", "<stdin>:2: tap: the button \"doubleUp\" is hidden"},
    };
    for (const auto& c : cases) {
        const Result r =
            playMachine4("bad_lines", std::string("wait 0.1\n") + c.line + "\nstate\n");
        EXPECT_EQ(r.status, 2) << c.line;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.line << "\n" << r.err;
        EXPECT_TRUE(stateLines(r.out).empty()) << c.line;
    }
}

}  // namespace
