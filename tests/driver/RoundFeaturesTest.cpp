// The features of a spin played through the real program on machine 4 (25 lines, line bet 1):
// forced windows start free spins, retriggers, boosters, a level-up, the prompts of a spin that
// cannot be paid with their stores, and the rate prompt; every pop-up is followed and closed by
// the buttons the state report names, and the money is checked against quorrel-sim's pricing.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DriverTestSupport.h"

namespace {

using namespace drivertest;

constexpr const char* kLose = "0,1,2,3,4,5,6,7,0,1,2,3,4,5,6";           // no win
constexpr const char* kThreeScatters = "8,8,8,3,4,5,6,7,0,1,2,3,4,5,6";  // free spins, no coins
constexpr const char* kFourScatters = "8,8,8,8,4,5,6,7,0,1,2,3,4,5,6";
// Three scatters and a line win (a retrigger that also pays), and a plain line win.
constexpr const char* kScattersAndLine = "8,8,8,4,5,0,0,0,1,2,3,4,5,6,7";
constexpr const char* kLine = "0,0,0,1,2,3,4,5,6,7,1,2,3,4,5";
constexpr const char* kThreeBoosters = "11,11,11,3,4,5,6,7,0,1,2,3,4,5,6";
constexpr const char* kThreeBonus = "10,1,2,3,4,5,10,6,7,0,1,2,10,3,4";  // the wheel

// A scratch folder of these tests (named apart from the other suites' folders: the suites run
// side by side).
fs::path folder(const std::string& name) {
    return scratch("features_" + name);
}

// A scratch folder with a profile of the given keys ("balance" -> "10.000000" ...) on top of
// the shipped one.
fs::path folderWithProfile(const std::string& name,
                           const std::vector<std::pair<std::string, std::string>>& keys) {
    const fs::path dir = folder(name);
    fs::create_directories(dir / "data");
    std::string text = slurp(fs::path(QUORREL_SOURCE_DIR) / "res" / "GameInfo.plist");
    for (const auto& [key, value] : keys) {
        const std::string entry = "<key>" + key + "</key>";
        const size_t at = text.find(entry);
        const std::string item = "\t" + entry + "\n\t<string>" + value + "</string>\n";
        if (at == std::string::npos) {
            text.insert(text.find("</dict>"), item);
        } else {
            const size_t open = text.find("<string>", at);
            const size_t close = text.find("</string>", open);
            text.replace(open + 8, close - open - 8, value);
        }
    }
    std::ofstream(dir / "data" / "GameInfo.plist") << text;
    return dir;
}

Result play(const fs::path& dir, const std::string& script) {
    return runProgram(QUORREL_EXE, "--headless --script - --data-dir data --seed 5 --stage 4",
                      script, dir);
}

std::string force(const char* window, int times = 1) {
    std::string lines;
    for (int i = 0; i < times; ++i) {
        lines += std::string("force ") + window + "\n";
    }
    return lines;
}

double simAmount(const std::string& window, const std::string& options = "") {
    // A folder of this test's own: the tests run side by side.
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const Result r = runProgram(QUORREL_SIM_EXE, "eval --stage 4 " + options + " " + window, "",
                                folder("sim_" + test));
    EXPECT_EQ(r.status, 0) << r.err;
    return jsonNumber(r.out, "amount");
}

TEST(RoundFeaturesTest, ThreeScattersPlayExactlyFiveFreeSpinsWithoutAStakeThenTheStageIsIdle) {
    const std::string script = "wait 0.2\nstate\n" + force(kThreeScatters) +
                               "tap spin\nwait 12\nstate\n" + force(kLose, 6) +
                               "tap FreeSpinWonLayer.close\nwait 0.1\nstate\nwait 80\nstate\n";
    const Result r = play(folder("free_spins"), script);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> s = stateLines(r.out);
    ASSERT_EQ(s.size(), 4u) << r.out;
    const double before = jsonNumber(s[0], "balance");

    EXPECT_EQ(jsonValue(s[1], "popups"), "[\"FreeSpinWonLayer\"]");
    EXPECT_EQ(jsonValue(s[1], "FreeSpinWonLayer.freeSpins", "labels"), "\"5\"");
    EXPECT_EQ(jsonValue(s[1], "idle"), "false");

    // The first free spin starts at once; the counter shows the spins left after it.
    EXPECT_EQ(jsonValue(s[2], "freeSpinMode"), "true");
    EXPECT_EQ(jsonValue(s[2], "spinning"), "true");
    EXPECT_EQ(jsonValue(s[2], "RemainFreeSpinLayer.remaining", "labels"), "\"4\"");

    // Five free spins, one stake, and no spin the player did not ask for.
    EXPECT_EQ(jsonValue(s[3], "idle"), "true");
    EXPECT_EQ(jsonValue(s[3], "freeSpinMode"), "false");
    // What the free spins won, announced after the last (here nothing).
    EXPECT_EQ(jsonValue(s[3], "popups"), "[\"FreeSpinsTotalLayer\"]");
    EXPECT_EQ(jsonValue(s[3], "total", "FreeSpinsTotalLayer"), "0");
    EXPECT_EQ(jsonValue(s[3], "spinsThisVisit"), "6");
    EXPECT_EQ(jsonValue(s[3], "forcedQueued"), "1");
    EXPECT_DOUBLE_EQ(jsonNumber(s[3], "balance"), before - 25);
}

TEST(RoundFeaturesTest, ARetriggerAddsSpinsAndKeepsTheFourScatterPay) {
    const std::string script = "wait 0.2\nstate\n" + force(kFourScatters) +
                               "tap spin\nwait 12\nstate\n" + force(kScattersAndLine) +
                               force(kLine) + force(kLose, 14) +
                               "tap FreeSpinWonLayer.close\nwait 12\nstate\n"
                               "tap FreeSpinWonLayer.close\nwait 0.1\nstate\nwait 200\nstate\n";
    const Result r = play(folder("retrigger"), script);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> s = stateLines(r.out);
    ASSERT_EQ(s.size(), 5u) << r.out;
    EXPECT_EQ(jsonValue(s[1], "FreeSpinWonLayer.freeSpins", "labels"), "\"10\"");
    // The first free spin retriggers: 9 left after it, and 5 more.
    EXPECT_EQ(jsonValue(s[2], "FreeSpinWonLayer.freeSpins", "labels"), "\"5\"");
    EXPECT_EQ(jsonValue(s[2], "freeSpinsRemaining"), "9");
    EXPECT_EQ(jsonValue(s[3], "freeSpinsRemaining"), "13");

    // 1 paid spin and 15 free ones; both wins paid at 1.5 x the line bet, as the simulator
    // prices a free spin started by four scatters.
    const double first = simAmount(kScattersAndLine, "--free-spin-scatters 4");
    const double second = simAmount(kLine, "--free-spin-scatters 4");
    EXPECT_DOUBLE_EQ(first, 1.5 * simAmount(kScattersAndLine));
    EXPECT_EQ(jsonValue(s[4], "idle"), "true");
    EXPECT_EQ(jsonValue(s[4], "spinsThisVisit"), "16");
    EXPECT_EQ(jsonValue(s[4], "forcedQueued"), "1");
    EXPECT_DOUBLE_EQ(jsonNumber(s[4], "balance"),
                     jsonNumber(s[0], "balance") - 25 + first + second);
}

TEST(RoundFeaturesTest, ThreeBoostersGrantTenWhenThePopupCloses) {
    const fs::path dir = folder("boosters");
    const std::string script = "wait 0.2\nstate\n" + force(kThreeBoosters) +
                               "tap spin\nwait 5\nstate\ntap BoosterWonLayer.close\nwait 0.1\n"
                               "state\n" +
                               force(kThreeBoosters) +
                               "tap spin\nwait 5\ntap BoosterWonLayer.setting\nwait 0.3\nstate\n"
                               "tap SettingLayer.close\nwait 0.1\nstate\n";
    const Result r = play(dir, script);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> s = stateLines(r.out);
    ASSERT_EQ(s.size(), 5u) << r.out;
    const double boosters = jsonNumber(s[0], "boosters");
    EXPECT_EQ(jsonValue(s[1], "popups"), "[\"BoosterWonLayer\"]");
    EXPECT_EQ(jsonValue(s[1], "BoosterWonLayer.boosters", "labels"), "\"10\"");
    EXPECT_DOUBLE_EQ(jsonNumber(s[1], "boosters"), boosters);  // not before the close
    EXPECT_DOUBLE_EQ(jsonNumber(s[2], "boosters"), boosters + 10);
    EXPECT_EQ(jsonValue(s[2], "idle"), "true");
    // The settings button grants them too, then opens the settings screen over the stage.
    EXPECT_DOUBLE_EQ(jsonNumber(s[3], "boosters"), boosters + 20);
    EXPECT_EQ(jsonValue(s[3], "popups"), "[\"SettingLayer\"]");
    EXPECT_EQ(jsonValue(s[3], "idle"), "false");
    EXPECT_EQ(jsonValue(s[4], "idle"), "true");
    EXPECT_EQ(std::stoi(profileValue(dir / "data" / "GameInfo.plist", "booster")),
              static_cast<int>(boosters) + 20);
}

TEST(RoundFeaturesTest, SettingsOpenedFromBoostersWonInFreeSpinsHoldTheSpinsUntilClosed) {
    // The free spins wait while the settings screen is open (the free-spins counter stays up
    // and takes no touch); its close button carries them on to an idle stage.
    const std::string script = "wait 0.2\n" + force(kThreeScatters) + force(kThreeBoosters) +
                               force(kLose, 4) +
                               "tap spin\nwait 12\ntap FreeSpinWonLayer.close\nwait 6\n"
                               "tap BoosterWonLayer.setting\nwait 5\nstate\n"
                               "tap SettingLayer.close\nwait 80\nstate\n";
    const Result r = play(scratch("settings_in_free_spins"), script);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> s = stateLines(r.out);
    ASSERT_EQ(s.size(), 2u) << r.out;
    const std::string popups = jsonValue(s[0], "popups");
    EXPECT_NE(popups.find("\"SettingLayer\""), std::string::npos) << popups;
    EXPECT_NE(popups.find("\"RemainFreeSpinLayer\""), std::string::npos) << popups;
    EXPECT_EQ(jsonValue(s[0], "freeSpinsRemaining"), "4");  // held while the screen is open
    EXPECT_EQ(jsonValue(s[0], "spinsThisVisit"), "2");
    EXPECT_EQ(jsonValue(s[0], "enabled", "SettingLayer.close"), "true");
    EXPECT_EQ(jsonValue(s[1], "idle"), "true");
    EXPECT_EQ(jsonValue(s[1], "popups"), "[\"FreeSpinsTotalLayer\"]");
    EXPECT_EQ(jsonValue(s[1], "spinsThisVisit"), "6");
}

TEST(RoundFeaturesTest, ALevelUpAtItsThresholdPaysItsGiftWhenDismissed) {
    const fs::path dir = folderWithProfile("level_up", {{"sumofTotalBet", "2490.000000"}});
    const std::string script = "wait 0.2\nstate\n" + force(kLose) +
                               "tap spin\nwait 5\nstate\ntap LevelComplete.next\nwait 0.1\nstate\n";
    const Result r = play(dir, script);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> s = stateLines(r.out);
    ASSERT_EQ(s.size(), 3u) << r.out;
    EXPECT_EQ(jsonValue(s[0], "level"), "1");
    EXPECT_EQ(jsonValue(s[1], "popups"), "[\"LevelComplete\"]");
    EXPECT_EQ(jsonValue(s[1], "level"), "2");
    EXPECT_EQ(jsonValue(s[1], "LevelComplete.level", "labels"), "\"2\"");
    EXPECT_EQ(jsonValue(s[1], "LevelComplete.gift", "labels"), "\"250\"");
    EXPECT_EQ(jsonValue(s[1], "LevelComplete.maxBet", "labels"), "\"40.0\"");
    EXPECT_DOUBLE_EQ(jsonNumber(s[1], "experience"), 0);
    EXPECT_DOUBLE_EQ(jsonNumber(s[1], "lineBet"), 40);
    const double afterStake = jsonNumber(s[0], "balance") - 25;
    EXPECT_DOUBLE_EQ(jsonNumber(s[1], "balance"), afterStake);
    EXPECT_DOUBLE_EQ(jsonNumber(s[2], "balance"), afterStake + 250);
    EXPECT_EQ(jsonValue(s[2], "idle"), "true");
    EXPECT_DOUBLE_EQ(std::stod(profileValue(dir / "data" / "GameInfo.plist", "balance")),
                     afterStake + 250);
}

TEST(RoundFeaturesTest, AWheelWonOnTheSpinThatLevelsUpPaysThatSpinsLineBet) {
    // The level-up raises the line bet to 40 before the wheel turns; the prize is the spin's.
    const fs::path dir = folderWithProfile("level_up_wheel", {{"sumofTotalBet", "2490.000000"}});
    const std::string script = "wait 0.2\nstate\n" + force(kThreeBonus) +
                               "tap spin\nwait 7\nstate\ntap LevelComplete.next\nwait 6\n"
                               "tap BonusWheelLayer.spin\nwait 0.5\ntap BonusWheelLayer.stop\n"
                               "wait 10.8\nstate\ntap BonusWinLayer.collect\nwait 0.2\nstate\n";
    const Result r = play(dir, script);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> s = stateLines(r.out);
    ASSERT_EQ(s.size(), 4u) << r.out;
    EXPECT_EQ(jsonValue(s[1], "popups"), "[\"LevelComplete\"]");
    EXPECT_DOUBLE_EQ(jsonNumber(s[1], "lineBet"), 40);
    EXPECT_EQ(jsonValue(s[2], "popups"), "[\"BonusWinLayer\"]");
    const double prize = jsonNumber(s[2], "bonusAmount");
    EXPECT_GT(prize, 0);
    EXPECT_DOUBLE_EQ(jsonNumber(s[2], "win"), prize);  // 1 x the spin's line bet of 1
    EXPECT_DOUBLE_EQ(jsonNumber(s[3], "balance"), jsonNumber(s[2], "balance") + prize);
    EXPECT_EQ(jsonValue(s[3], "idle"), "true");
}

TEST(RoundFeaturesTest, ASpinThatCannotBePaidLeadsThroughItsPromptToAStoreThatSellsNothing) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> profile;
        const char* prompt;
        const char* store;
    };
    const Case cases[] = {
        {"no_money", {{"balance", "10.000000"}}, "NoMoneyLayer", "CoinStoreLayer"},
        {"no_booster",
         {{"booster", "0"}, {"curbooster", "1"}},
         "NoBoosterLayer",
         "BoosterStoreLayer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = folderWithProfile(c.name, c.profile);
        const std::string p = c.prompt;
        const std::string st = c.store;
        const std::string script = "wait 0.2\nstate\ntap spin\nwait 0.5\nstate\ntap " + p +
                                   ".buy\nwait 0.1\nstate\nwait 0.2\ntap " + st +
                                   ".buy\nwait 0.1\nstate\ntap " + st + ".close\nwait 0.1\nstate\n";
        const Result r = play(dir, script);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<std::string> s = stateLines(r.out);
        ASSERT_EQ(s.size(), 5u) << r.out;
        EXPECT_EQ(jsonValue(s[1], "popups"), "[\"" + p + "\"]");
        EXPECT_EQ(jsonValue(s[1], "spinning"), "false");
        EXPECT_EQ(jsonValue(s[1], "spinsThisVisit"), "0");
        // The store slides down from above.
        EXPECT_EQ(jsonValue(s[2], "popups"), "[\"" + st + "\"]");
        EXPECT_GT(jsonNumber(s[2], "y", st + ".close"), 250.0);
        // Its buy button answers with its notice and changes nothing.
        EXPECT_EQ(jsonValue(s[2], "noticeShown", st), "false");
        EXPECT_EQ(jsonValue(s[3], "noticeShown", st), "true");
        EXPECT_NE(jsonValue(s[3], st + ".notice", "labels").find("cannot be bought"),
                  std::string::npos)
            << s[3];
        EXPECT_EQ(jsonValue(s[3], "balance"), jsonValue(s[0], "balance"));
        EXPECT_EQ(jsonValue(s[3], "boosters"), jsonValue(s[0], "boosters"));
        EXPECT_EQ(jsonValue(s[4], "popups"), "[]");
        EXPECT_EQ(jsonValue(s[4], "idle"), "true");
    }
}

TEST(RoundFeaturesTest, TheRatePromptComesAtTheFiftiethSpinAndOnceSeenAtTheHundredAndFiftieth) {
    // A high level keeps level-ups (and their pop-ups) out of these 150 spins.
    const fs::path dir = folderWithProfile("rate_prompt", {{"level", "50"}});
    std::string script = "wait 0.2\n";
    for (int spin = 1; spin <= 150; ++spin) {
        script += force(kLose) + "tap spin\nwait 5\n";
        if (spin == 50) {
            script += "state\ntap LimitRateLayer.close\nwait 0.1\nstate\n";
        }
        if (spin == 100 || spin == 149) {
            script += "state\n";
        }
    }
    script += "state\ntap LimitRateLayer.rate\nwait 0.1\nstate\n";
    const Result r = play(dir, script);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> s = stateLines(r.out);
    ASSERT_EQ(s.size(), 6u) << r.out;
    EXPECT_EQ(jsonValue(s[0], "popups"), "[\"LimitRateLayer\"]");
    EXPECT_EQ(jsonValue(s[0], "spinsThisVisit"), "50");
    EXPECT_EQ(jsonValue(s[1], "popups"), "[]");
    EXPECT_EQ(jsonValue(s[2], "spinsThisVisit"), "100");
    EXPECT_EQ(jsonValue(s[2], "popups"), "[]");
    EXPECT_EQ(jsonValue(s[3], "popups"), "[]");
    EXPECT_EQ(jsonValue(s[4], "spinsThisVisit"), "150");
    EXPECT_EQ(jsonValue(s[4], "popups"), "[\"LimitRateLayer\"]");
    EXPECT_DOUBLE_EQ(jsonNumber(s[5], "balance"), jsonNumber(s[4], "balance") + 5000);
    EXPECT_EQ(jsonValue(s[5], "idle"), "true");
    const std::string store = slurp(dir / "data" / "UserDefault.plist");
    EXPECT_NE(store.find("<key>isShowedLimitRate</key>"), std::string::npos) << store;
    EXPECT_NE(store.find("<key>isRated</key>"), std::string::npos) << store;
    // The coin ledger tells the gift from the host's own grants.
    const std::string ledger = slurp(dir / "data" / "CoinLedger.txt");
    EXPECT_NE(ledger.find("rateGrant"), std::string::npos) << ledger.substr(ledger.size() - 200);
}

TEST(RoundFeaturesTest, ABoosterWinWaitsForItsBigWinAndIsGrantedAfterIt) {
    // Three boosters and lines that pay 1214 coins: 15 x the total bet of 25 or more.
    constexpr const char* kBoostersAndBigWin = "11,11,11,3,4,0,0,0,0,0,2,3,4,5,6";
    const std::string script = "wait 0.2\nstate\n" + force(kBoostersAndBigWin) +
                               "tap spin\nwait 5\nstate\nwait 30\nstate\n"
                               "tap BigWinLayer.close\nwait 0.3\nstate\n"
                               "tap BoosterWonLayer.close\nwait 0.1\nstate\n";
    const Result r = play(folder("boosters_big_win"), script);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> s = stateLines(r.out);
    ASSERT_EQ(s.size(), 5u) << r.out;
    const double amount = simAmount(kBoostersAndBigWin);
    ASSERT_GE(amount, 15 * 25);
    EXPECT_EQ(jsonValue(s[1], "popups"), "[\"BigWinLayer\"]");
    EXPECT_EQ(jsonValue(s[1], "owed", "round"),
              "[\"boosters\", \"rateOrAdvert\", \"nextFreeSpin\"]");
    EXPECT_EQ(jsonValue(s[2], "popups"), "[\"BigWinLayer\"]");  // still counting or waiting
    EXPECT_EQ(jsonValue(s[2], "closable", "BigWinLayer"), "true");
    EXPECT_EQ(jsonValue(s[3], "popups"), "[\"BoosterWonLayer\"]");
    EXPECT_EQ(jsonValue(s[3], "BoosterWonLayer.boosters", "labels"), "\"10\"");
    EXPECT_DOUBLE_EQ(jsonNumber(s[3], "boosters"), jsonNumber(s[0], "boosters"));
    EXPECT_DOUBLE_EQ(jsonNumber(s[4], "boosters"), jsonNumber(s[0], "boosters") + 10);
    EXPECT_DOUBLE_EQ(jsonNumber(s[4], "balance"), jsonNumber(s[0], "balance") - 25 + amount);
    EXPECT_EQ(jsonValue(s[4], "idle"), "true");
}

TEST(RoundFeaturesTest, TheWheelsPrizeIsPaidAtOneTwoOrThreeLineBetsWhenItsTotalIsTouchedAway) {
    struct Case {
        const char* window;
        int factor;
    };
    const Case cases[] = {
        {"10,10,10,3,4,5,6,7,0,1,2,3,4,5,6", 1},
        {"10,10,10,10,4,5,6,7,0,1,2,3,4,5,6", 2},
        {"10,10,10,10,10,5,6,7,0,1,2,3,4,5,6", 3},
    };
    const int prizes[] = {20, 50, 100, 200, 400, 600, 650, 800, 1000};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        ASSERT_EQ(simAmount(c.window), 0);
        // Line bet 2 (one step up), so the factor and the line bet both show in the pay.
        const std::string script = "wait 0.2\ntap betPlus\nstate\n" + force(c.window) +
                                   "tap spin\nwait 8\nstate\ntap BonusWheelLayer.spin\nwait 1\n"
                                   "tap BonusWheelLayer.stop\nwait 15\nstate\n"
                                   "tap BonusWinLayer.collect\nwait 0.2\nstate\n";
        const Result r = play(folder("bonus_wheel"), script);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<std::string> s = stateLines(r.out);
        ASSERT_EQ(s.size(), 4u) << r.out;
        EXPECT_EQ(jsonValue(s[0], "lineBet"), "2");
        EXPECT_EQ(jsonValue(s[1], "popups"), "[\"BonusWheelLayer\"]");
        EXPECT_EQ(jsonValue(s[2], "popups"), "[\"BonusWinLayer\"]");
        const int prize = static_cast<int>(jsonNumber(s[2], "bonusAmount"));
        EXPECT_NE(std::find(std::begin(prizes), std::end(prizes), prize), std::end(prizes))
            << prize;
        const double pay = prize * 2.0 * c.factor;
        EXPECT_EQ(jsonValue(s[2], "BonusWinLayer.amount", "labels"),
                  "\"" + std::to_string(static_cast<int>(pay)) + "\"");
        EXPECT_DOUBLE_EQ(jsonNumber(s[2], "balance"), jsonNumber(s[0], "balance") - 50);
        EXPECT_DOUBLE_EQ(jsonNumber(s[3], "balance"), jsonNumber(s[0], "balance") - 50 + pay);
        EXPECT_EQ(jsonValue(s[3], "phase", "round"), "\"idle\"");
        EXPECT_EQ(jsonValue(s[3], "idle"), "true");
    }
}

}  // namespace
