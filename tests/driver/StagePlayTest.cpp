// A machine played through the real program: a script opens machine 4, sets the stake with the
// buttons the state report names, forces windows and reads every spin back from "state", the
// log and the saved profile; quorrel-sim prices the same windows.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "DriverTestSupport.h"

namespace {

using namespace drivertest;

// Starts a new process for each call: the script goes in as standard input (the "-" of --script),
// the seed is fixed at 5 so that runs repeat, and "data" lies inside the scratch folder called
// name. The paid-spin test relies on that layout when it opens the profile by path.
Result playMachine4(const std::string& name, const std::string& script) {
    return runProgram(QUORREL_EXE, "--headless --script - --data-dir data --seed 5 --stage 4",
                      script, scratch(name));
}

// quorrel-sim's evaluation of a window on machine 4.
std::string simEval(const std::string& cells, const std::string& options) {
    // A folder of this test's own: the tests run side by side.
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // The options stand before the cells, and an empty string is allowed: the losing-window test
    // passes one and so prices without a --boosters option.
    const Result r = runProgram(QUORREL_SIM_EXE, "eval --stage 4 " + options + " " + cells, "",
                                scratch("sim_eval_" + test));
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value. After a failure the output is still returned, and the caller's own checks
    // then run on it.
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
}

// Fifteen kinds, each within the 0-11 that "force" accepts. Beyond winning, the window has to win
// a different amount with one booster than with none; the booster test checks this before it
// relies on it.
constexpr const char* kWinningWindow = "0,0,0,0,0,1,1,2,3,4,5,6,7,7,7";
// No two neighbours in this list are equal. The losing-window test asks the simulator to confirm
// that nothing is won before it plays the window.
constexpr const char* kLosingWindow = "0,1,2,3,4,5,6,7,0,1,2,3,4,5,6";

// Four reports are compared: s[0] after the booster is added, s[1] with the window queued, s[2]
// 0.1 s into the spin and s[3] once 8 s more have passed. The stake is therefore checked apart
// from the payout.
TEST(StagePlayTest, APaidSpinTakesTheStakeAndBoostersSavesThemAndPaysWhatTheSimulatorPrices) {
    const std::string script = std::string("wait 0.2\ntap boosterPlus\nstate\nforce ") +
                               kWinningWindow +
                               "\nstate\ntap spin\nwait 0.1\nstate\nwait 8\nstate\n";
    const Result r = playMachine4("paid_spin", script);
    // Fatal, as is the size check below: the rest of the test indexes s[0] to s[3], which would be
    // out of bounds if the script had stopped early.
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> s = stateLines(r.out);
    ASSERT_EQ(s.size(), 4u) << r.out;
    // The report counts machines from 0, so --stage 4 reads back as 3.
    EXPECT_EQ(jsonValue(s[0], "stage"), "3");
    EXPECT_EQ(jsonValue(s[0], "maxLines"), "25");
    EXPECT_EQ(jsonValue(s[0], "boosterPerSpin"), "1");
    EXPECT_EQ(jsonValue(s[0], "totalBet"), "25");
    // A forced window waits in a queue until a spin takes it: 1 here, and 0 as soon as the reels
    // turn.
    EXPECT_EQ(jsonValue(s[1], "forcedQueued"), "1");
    // Balances and boosters are compared with what this run reported first, so the test doesn't
    // depend on what a new profile starts with.
    const double before = jsonNumber(s[0], "balance");
    const double boostersBefore = jsonNumber(s[0], "boosters");

    // Staked at once: 25 coins (1 x 25 lines) and 1 booster, and saved.
    EXPECT_EQ(jsonValue(s[2], "spinning"), "true");
    EXPECT_EQ(jsonValue(s[2], "forcedQueued"), "0");
    EXPECT_DOUBLE_EQ(jsonNumber(s[2], "balance"), before - 25);
    EXPECT_DOUBLE_EQ(jsonNumber(s[2], "boosters"), boostersBefore - 1);
    // Experience grows by the 25 coins staked; the booster adds nothing to it. Unlike the balance
    // this is an absolute figure, so the run has to begin with no experience.
    EXPECT_DOUBLE_EQ(jsonNumber(s[2], "experience"), 25);

    // Stopped on the forced window, priced as quorrel-sim prices it with one booster per spin.
    const std::string sim = simEval(kWinningWindow, "--boosters 1");
    const double amount = jsonNumber(sim, "amount");
    // Without this the comparisons below could pass with both programs paying 0.
    EXPECT_GT(amount, 0);
    EXPECT_EQ(jsonValue(s[3], "window"), "[0, 0, 0, 0, 0, 1, 1, 2, 3, 4, 5, 6, 7, 7, 7]");
    // Compared as raw JSON text, so the order and the number format of the wins have to agree
    // between the two programs, not just their total.
    EXPECT_EQ(jsonValue(s[3], "wins"), jsonValue(sim, "wins"));
    EXPECT_DOUBLE_EQ(jsonNumber(s[3], "win"), amount);
    EXPECT_DOUBLE_EQ(jsonNumber(s[3], "balance"), before - 25 + amount);
    // jsonValue hands back a string with its quotes on, so the simulator's bare number is wrapped
    // in quotes to match. The third argument names the object to look in, here "labels".
    EXPECT_EQ(jsonValue(s[3], "win", "labels"), "\"" + jsonValue(sim, "amount") + "\"");
    EXPECT_EQ(jsonValue(s[3], "visible", "doubleUp"), "true") << "a win offers the double-up";
    EXPECT_EQ(jsonValue(s[3], "doubleUpOffered", "round"), "true");
    EXPECT_EQ(jsonValue(s[3], "spinsThisVisit"), "1");
    EXPECT_EQ(jsonValue(s[3], "winningSpinsThisVisit"), "1");

    // The profile holds what the state shows.
    const fs::path profile =
        fs::path(QUORREL_BINARY_DIR) / "driver_scratch" / "paid_spin" / "data" / "GameInfo.plist";
    // The plist stores numbers as strings, so they are parsed before comparing and the test
    // doesn't depend on how the game formats them.
    EXPECT_DOUBLE_EQ(std::stod(profileValue(profile, "balance")), before - 25 + amount);
    EXPECT_EQ(std::stoi(profileValue(profile, "booster")), boostersBefore - 1);
    EXPECT_DOUBLE_EQ(std::stod(profileValue(profile, "sumofTotalBet")), 25);
}

// The price of a spin is fixed when it starts. In "plus_during_spin" the spin starts with 0
// boosters and a tap makes it 1: the win must be the simulator's price for 0, while boosterPerSpin
// already reads 1 for the next spin. The other case is the reverse.
TEST(StagePlayTest, BoostersChangedDuringASpinDoNotRepriceItButStakeTheNextOne) {
    const struct {
        const char* name;
        const char* before;  // taps before the spin
        const char* during;  // taps while the reels turn
        int staked;          // boosters per spin of the spin
        int next;            // boosters per spin afterwards
    } cases[] = {
        {"plus_during_spin", "", "tap boosterPlus\n", 0, 1},
        {"minus_during_spin", "tap boosterPlus\n", "tap boosterMinus\n", 1, 0},
    };
    for (const auto& c : cases) {
        const std::string script = std::string("wait 0.2\n") + c.before + "state\nforce " +
                                   kWinningWindow + "\ntap spin\nwait 0.1\n" + c.during +
                                   "state\nwait 8\nstate\n";
        const Result r = playMachine4(std::string("booster_") + c.name, script);
        ASSERT_EQ(r.status, 0) << c.name << "\n" << r.err;
        const std::vector<std::string> s = stateLines(r.out);
        ASSERT_EQ(s.size(), 3u) << c.name << "\n" << r.out;
        EXPECT_EQ(jsonValue(s[1], "spinning"), "true") << c.name;
        // This report comes after the tap, so it also shows that changing the setting neither
        // takes nor returns boosters for the spin under way.
        EXPECT_DOUBLE_EQ(jsonNumber(s[1], "boosters"), jsonNumber(s[0], "boosters") - c.staked)
            << c.name;
        const double amount =
            jsonNumber(simEval(kWinningWindow, "--boosters " + std::to_string(c.staked)), "amount");
        // A precondition of the test: if both settings paid the same, a spin wrongly repriced by
        // the tap would go unnoticed in the win checked next.
        EXPECT_NE(
            amount,
            jsonNumber(simEval(kWinningWindow, "--boosters " + std::to_string(c.next)), "amount"))
            << "the window must tell the two stakes apart";
        EXPECT_DOUBLE_EQ(jsonNumber(s[2], "win"), amount) << c.name;
        EXPECT_DOUBLE_EQ(jsonNumber(s[2], "balance"), jsonNumber(s[0], "balance") - 25 + amount)
            << c.name;
        EXPECT_EQ(jsonValue(s[2], "boosterPerSpin"), std::to_string(c.next)) << c.name;
    }
}

TEST(StagePlayTest, ALosingWindowPaysNothingAndOffersNoDoubleUp) {
    // Fatal, since the remaining checks mean nothing if the simulator finds a win in this window.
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
    // The losing spin counts as a spin of the visit, but not as a winning one.
    EXPECT_EQ(jsonValue(s[1], "spinsThisVisit"), "1");
    EXPECT_EQ(jsonValue(s[1], "winningSpinsThisVisit"), "0");
}

// Each bad line is the script's second, after the wait, which is why the messages say "<stdin>:2".
// The two lists with a bad kind still have fifteen entries, so they pass the count check and fail
// on the kind itself. The double-up button exists but is hidden, as nothing has been won yet.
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
        // The "state" after the bad line must print nothing: the script ends at the error instead
        // of skipping the line.
        EXPECT_TRUE(stateLines(r.out).empty()) << c.line;
    }
}

}  // namespace

namespace {

using namespace drivertest;

// A profile for machine 4's tests: the template's keys with the given balance, level and line
// bet, written into dir/data before the game starts.
void writeProfile(const fs::path& dir, const std::string& balance, int level,
                  const std::string& lineBet) {
    // An ofstream doesn't create missing folders; without this the open would fail silently and no
    // profile would be written.
    fs::create_directories(dir / "data");
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before the caller starts the game.
    std::ofstream(dir / "data" / "GameInfo.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        << "<key>appLoad</key><string>1</string>\n"
        << "<key>balance</key><string>" << balance << "</string>\n"
        << "<key>booster</key><string>100</string>\n"
        << "<key>level</key><string>" << level << "</string>\n"
        << "<key>lineBet</key><string>" << lineBet << "</string>\n"
        << "<key>sumofTotalBet</key><string>0</string>\n</dict>\n</plist>\n";
}

// Takes the folder itself rather than a name, so that a test can put a profile in it first.
Result playIn(const fs::path& dir, const std::string& script) {
    return runProgram(QUORREL_EXE, "--headless --script - --data-dir data --seed 5 --stage 4",
                      script, dir);
}

// The stored 0.1 shares index 0 with the step of 1, so the first plus goes to index 1, a bet of 2,
// and 1 is passed over. Of the next three taps two reach index 3, a bet of 10, and the third is
// refused. Three minus taps then lead to 1, not back to 0.1, and one more changes nothing.
TEST(StagePlayTest, TheBetStopsAtTheLevelsLimitAndAtTheFirstStepAndIsSaved) {
    const fs::path dir = scratch("bet_limits");
    writeProfile(dir, "100000", 1, "0");  // a stored 0 opens at 0.1
    std::string script = "wait 0.1\nstate\ntap betPlus\nstate\n";
    script += "tap betPlus\ntap betPlus\ntap betPlus\nstate\ntap betPlus\nstate\n";
    script += "tap betMinus\ntap betMinus\ntap betMinus\nstate\ntap betMinus\nstate\n";
    const Result r = playIn(dir, script);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> s = stateLines(r.out);
    ASSERT_EQ(s.size(), 6u) << r.out;
    const struct {
        const char* lineBet;
        const char* betIdx;
        const char* label;
        const char* totalLabel;
    } expected[] = {{"0.1", "0", "\"0.1\"", "\"2.5\""}, {"2", "1", "\"2\"", "\"50\""},
                    {"10", "3", "\"10\"", "\"250\""},   {"10", "3", "\"10\"", "\"250\""},
                    {"1", "0", "\"1\"", "\"25\""},      {"1", "0", "\"1\"", "\"25\""}};
    for (size_t i = 0; i < s.size(); ++i) {
        EXPECT_EQ(jsonValue(s[i], "lineBet"), expected[i].lineBet) << i;
        EXPECT_EQ(jsonValue(s[i], "betIdx"), expected[i].betIdx) << i;
        EXPECT_EQ(jsonValue(s[i], "lineBet", "labels"), expected[i].label) << i;
        // The total is the line bet times all 25 lines: 0.1 gives 2.5 and 10 gives 250.
        EXPECT_EQ(jsonValue(s[i], "totalBet", "labels"), expected[i].totalLabel) << i;
    }
    EXPECT_EQ(jsonValue(s[0], "maxBetIdx"), "3") << "level 1 bets at most 10 a line";
    EXPECT_DOUBLE_EQ(std::stod(profileValue(dir / "data" / "GameInfo.plist", "lineBet")), 1.0);
}

TEST(StagePlayTest, LinesStepBetweenOneAndAllTheSideButtonsFollowAndMaxLinesSpinsAtOnce) {
    std::string script = "wait 0.1\n";
    // The machine opens with 25 lines, so 24 taps reach 1 and the last one shows that it goes no
    // lower.
    for (int i = 0; i < 25; ++i) {
        script += "tap linesMinus\n";
    }
    script +=
        "state\ntap linesPlus\nstate\ntap sideRight2\nstate\ntap maxLines\nstate\n"
        "wait 0.02\nstate\n";
    const Result r = playMachine4("lines", script);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> s = stateLines(r.out);
    ASSERT_EQ(s.size(), 5u) << r.out;
    EXPECT_EQ(jsonValue(s[0], "lines"), "1");
    EXPECT_EQ(jsonValue(s[0], "totalBet"), "1");
    EXPECT_EQ(jsonValue(s[1], "lines"), "2");
    // Machine 4's side buttons select 1, 5 and 10 on the left, 15, 20 and 25 on the right.
    EXPECT_EQ(jsonValue(s[2], "lines"), "20");
    EXPECT_EQ(jsonValue(s[2], "lines", "labels"), "\"20\"");
    EXPECT_EQ(jsonValue(s[3], "lines"), "25");
    EXPECT_EQ(jsonValue(s[3], "spinning"), "false") << "max lines spins on the next frame";
    EXPECT_EQ(jsonValue(s[4], "spinning"), "true");
    // The stake is 25 although s[0] was reported with one line chosen: the spin is charged for the
    // lines that "maxLines" has just set, and stepping the lines costs nothing.
    EXPECT_DOUBLE_EQ(jsonNumber(s[4], "balance"), jsonNumber(s[0], "balance") - 25);
}

// The hold-to-spin button: each case presses and releases at the given points (a point off
// the button is the window's centre) with the given waits, and counts the spins that start.
TEST(StagePlayTest, TheSpinButtonSpinsOnReleaseOrAfterAHoldOfOnePointSixSeconds) {
    // A first run reads the button's position from the state report, so the presses below follow
    // the layout instead of fixed coordinates.
    const Result probe = playMachine4("hold_probe", "wait 0.1\nstate\n");
    ASSERT_EQ(probe.status, 0) << probe.err;
    // The first lookup yields the button's own JSON object, from which x and y are then read. The
    // at(0) throws if no state was printed, where an index would be undefined.
    const std::string spin = jsonValue(stateLines(probe.out).at(0), "spin", "buttons");
    const std::string at = jsonValue(spin, "x") + " " + jsonValue(spin, "y");
    const std::string off = "284 200";
    // A hold spins after 1.6 s, so 1.7 s has the reels turning before the release and 1.0 s does
    // not. A press begun elsewhere never counts as a hold, even after 2.0 s, yet releasing it on
    // the button spins. Leaving the button doesn't cancel a hold: in the last case nothing spins
    // at 0.5 s, but the spin is on 1.2 s later, at 1.7 s.
    const struct {
        const char* name;
        std::string script;
        const char* spinningBeforeRelease;
        const char* spinningAfterRelease;
    } cases[] = {
        {"held 1.7 s, released inside", "press " + at + "\nwait 1.7\nstate\nrelease " + at, "true",
         "true"},
        {"released inside before the hold", "press " + at + "\nwait 1.0\nstate\nrelease " + at,
         "false", "true"},
        {"begun elsewhere, released inside", "press " + off + "\nwait 2.0\nstate\nrelease " + at,
         "false", "true"},
        {"begun inside, released outside", "press " + at + "\nwait 0.5\nstate\nrelease " + off,
         "false", "false"},
    };
    for (const auto& c : cases) {
        const Result r = playMachine4(
            "hold", "wait 0.1\n" + c.script + "\nstate\nwait 1.2\nstate\nwait 8\nstate\n");
        ASSERT_EQ(r.status, 0) << c.name << r.err;
        const std::vector<std::string> s = stateLines(r.out);
        ASSERT_EQ(s.size(), 4u) << c.name << r.out;
        EXPECT_EQ(jsonValue(s[0], "spinning"), c.spinningBeforeRelease) << c.name;
        EXPECT_EQ(jsonValue(s[1], "spinning"), c.spinningAfterRelease) << c.name;
        EXPECT_EQ(jsonValue(s[2], "spinning"), "true") << c.name << ": a spin is on by now";
        // Guards above all the first case, where the release comes after the hold has already spun
        // and must not start a second spin.
        EXPECT_EQ(jsonValue(s[3], "spinsThisVisit"), "1") << c.name << ": exactly one spin";
    }
}

TEST(StagePlayTest, TheBalanceLabelShowsTheMillionThatAWinCrosses) {
    const fs::path dir = scratch("million");
    // The balance falls to 999965 with the stake and rises to 1000029 with the win, so it passes
    // the million only when the win is paid.
    writeProfile(dir, "999990", 1, "1");  // a spin of 25 that wins 64
    const Result r = playIn(dir,
                            "wait 0.1\nstate\nforce 0,0,0,4,5,6,1,2,3,7,6,5,7,3,1\n"
                            "tap spin\nwait 8\nstate\nscreenshot million.png\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> s = stateLines(r.out);
    ASSERT_EQ(s.size(), 2u) << r.out;
    EXPECT_EQ(jsonValue(s[0], "balance", "labels"), "\"999990\"");
    const double balance = jsonNumber(s[1], "balance");
    EXPECT_GE(balance, 1000000.0);
    // Going through a whole number spells out every digit, so a label in exponent form, such as
    // 1e+06, would fail.
    EXPECT_EQ(jsonValue(s[1], "balance", "labels"),
              "\"" + std::to_string(static_cast<long>(balance)) + "\"");
}

}  // namespace
