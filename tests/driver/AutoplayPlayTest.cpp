// Autoplay played through the real program on machine 4 (25 lines at line bet 1: a total bet
// of 25): the AUTO button and its panel, the count played out, each limit, and the features
// and menus that need the player stopping it. Forced windows make every spin's result known.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "DriverTestSupport.h"

namespace {

using namespace drivertest;

constexpr const char* kLose = "0,1,2,3,4,5,6,7,0,1,2,3,4,5,6";           // no win
constexpr const char* kThreeScatters = "8,8,8,3,4,5,6,7,0,1,2,3,4,5,6";  // free spins
constexpr const char* kThreeBonus = "10,1,2,3,4,5,10,6,7,0,1,2,10,3,4";  // the wheel
constexpr const char* kBigLine = "0,0,0,0,0,1,1,2,3,4,5,6,7,7,7";        // 1229: 49 x 25
constexpr const char* kSmallWin = "7,7,7,7,7,1,2,3,4,5,6,0,1,2,3";       // 50

std::string force(const char* window, int times = 1) {
    std::string lines;
    for (int i = 0; i < times; ++i) {
        lines += std::string("force ") + window + "\n";
    }
    return lines;
}

// A profile of the given keys over the few a machine needs (balance 100000, 100 boosters,
// level 1, line bet 1, no experience).
void writeProfile(const fs::path& dir, std::vector<std::pair<std::string, std::string>> keys) {
    for (const auto& [key, value] :
         std::vector<std::pair<std::string, std::string>>{{"appLoad", "1"},
                                                          {"balance", "100000"},
                                                          {"booster", "100"},
                                                          {"level", "1"},
                                                          {"lineBet", "1"},
                                                          {"sumofTotalBet", "0"}}) {
        bool given = false;
        for (const auto& k : keys) {
            given = given || k.first == key;
        }
        if (!given) {
            keys.emplace_back(key, value);
        }
    }
    std::ofstream out(dir / "data" / "GameInfo.plist");
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : keys) {
        out << "<key>" << key << "</key><string>" << value << "</string>\n";
    }
    out << "</dict>\n</plist>\n";
}

// A fresh folder. long: for runs of many spins, the game rated already (so the rate prompt
// of the 50th spin does not come up) and turbo on (the spins take less game time).
fs::path folder(const std::string& name, bool longRun = false) {
    const fs::path dir = scratch("autoplay_" + name);
    fs::create_directories(dir / "data");
    if (longRun) {
        const char* head =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
        std::ofstream(dir / "data" / "UserDefault.plist")
            << head << "<key>isRated</key><true/>\n</dict>\n</plist>\n";
        writeProfile(dir, {{"turbo", "1"}});
    }
    return dir;
}

Result play(const fs::path& dir, const std::string& script) {
    return runProgram(QUORREL_EXE, "--headless --script - --data-dir data --seed 5 --stage 4",
                      script, dir);
}

// Opens the panel, picks the choices by button name and starts.
std::string startAutoplay(const std::string& spins, const std::string& win = "winOff",
                          const std::string& loss = "lossOff") {
    return "tap auto\nwait 0.3\ntap AutoplayLayer." + spins + "\ntap AutoplayLayer." + win +
           "\ntap AutoplayLayer." + loss + "\ntap AutoplayLayer.start\n";
}

int stakeLines(const fs::path& dir) {
    const std::string ledger = slurp(dir / "data" / "CoinLedger.txt");
    int count = 0;
    for (size_t at = ledger.find("what=stake"); at != std::string::npos;
         at = ledger.find("what=stake", at + 1)) {
        ++count;
    }
    return count;
}

TEST(AutoplayPlayTest, OffByDefaultThenPlaysTenSpinsAndStops) {
    const fs::path dir = folder("ten");
    const std::string script = "wait 0.2\nstate\n" + force(kLose, 10) + startAutoplay("spins10") +
                               "wait 1\nstate\nwait 60\nstate\n";
    const Result r = play(dir, script);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> s = stateLines(r.out);
    ASSERT_EQ(s.size(), 3u) << r.out;
    EXPECT_EQ(jsonValue(s[0], "autoplay"),
              "{\"running\": false, \"remaining\": 0, \"winLimit\": 0, \"lossLimit\": 0, "
              "\"lastStop\": \"none\"}");
    EXPECT_EQ(jsonValue(s[0], "auto", "labels"), "\"AUTO\"");
    EXPECT_EQ(jsonValue(s[0], "visible", "auto"), "true");

    EXPECT_EQ(jsonValue(s[1], "running", "autoplay"), "true");
    EXPECT_EQ(jsonValue(s[1], "remaining", "autoplay"), "9");
    EXPECT_EQ(jsonValue(s[1], "auto", "labels"), "\"STOP 9\"");
    EXPECT_EQ(jsonValue(s[1], "popups"), "[]");

    EXPECT_EQ(jsonValue(s[2], "autoplay"),
              "{\"running\": false, \"remaining\": 0, \"winLimit\": 0, \"lossLimit\": 0, "
              "\"lastStop\": \"finished\"}");
    EXPECT_EQ(jsonValue(s[2], "spinsThisVisit"), "10");
    EXPECT_EQ(jsonValue(s[2], "idle"), "true");
    EXPECT_EQ(jsonValue(s[2], "auto", "labels"), "\"AUTO\"");
    EXPECT_DOUBLE_EQ(jsonNumber(s[2], "balance"), jsonNumber(s[0], "balance") - 10 * 25);
    EXPECT_EQ(stakeLines(dir), 10);
}

TEST(AutoplayPlayTest, ATapOnAutoOrTheAKeyStopsItAfterTheSpinUnderWay) {
    // Key code 65 is A: it opens the panel as the AUTO button does, and stops autoplay.
    for (const char* stop : {"tap auto\n", "key 65\n"}) {
        const fs::path dir = folder(std::string("player_") + (stop[0] == 't' ? "tap" : "key"));
        const std::string script =
            "wait 0.2\n" + force(kLose, 3) + "key 65\nwait 0.3\nstate\n" +
            "tap AutoplayLayer.spins25\ntap AutoplayLayer.start\nwait 0.5\n" + stop +
            "state\nwait 10\nstate\n";
        const Result r = play(dir, script);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<std::string> s = stateLines(r.out);
        ASSERT_EQ(s.size(), 3u) << r.out;
        EXPECT_EQ(jsonValue(s[0], "popups"), "[\"AutoplayLayer\"]") << stop;
        EXPECT_EQ(jsonValue(s[1], "spinning"), "true") << stop << ": the spin under way goes on";
        EXPECT_EQ(jsonValue(s[1], "lastStop", "autoplay"), "\"player\"") << stop;
        EXPECT_EQ(jsonValue(s[2], "spinsThisVisit"), "1") << stop;
        EXPECT_EQ(jsonValue(s[2], "idle"), "true") << stop;
        EXPECT_EQ(stakeLines(dir), 1) << stop;
    }
}

TEST(AutoplayPlayTest, StopsWhereTheRoundNeedsThePlayer) {
    const struct {
        const char* name;
        std::string windows;                                       // forced, in order
        std::vector<std::pair<std::string, std::string>> profile;  // keys changed, if any
        int spins;                                                 // spins staked when it stopped
        const char* lastStop;
        const char* popup;  // the pop-up then in front
    } cases[] = {
        // The free spins then play as usual, once their pop-up is dismissed.
        {"free_spins",
         force(kLose, 2) + force(kThreeScatters),
         {},
         3,
         "freeSpins",
         "FreeSpinWonLayer"},
        {"wheel", force(kLose) + force(kThreeBonus), {}, 2, "bonusWheel", "BonusWheelLayer"},
        // 30 coins pay one spin of 25; the second is refused.
        {"no_money", "", {{"balance", "30"}}, 1, "noMoney", "NoMoneyLayer"},
        {"no_booster",
         "",
         {{"booster", "1"}, {"curbooster", "1"}},
         1,
         "noBooster",
         "NoBoosterLayer"},
        // 25 coins staked more reach level 2.
        {"level_up", "", {{"sumofTotalBet", "2490"}}, 1, "levelUp", "LevelComplete"},
    };
    for (const auto& c : cases) {
        const fs::path dir = folder(c.name);
        if (!c.profile.empty()) {
            writeProfile(dir, c.profile);
        }
        const std::string script = "wait 0.2\n" + c.windows + force(kLose, 5) +
                                   startAutoplay("spins25") + "wait 40\nstate\n";
        const Result r = play(dir, script);
        ASSERT_EQ(r.status, 0) << c.name << "\n" << r.err;
        const std::vector<std::string> s = stateLines(r.out);
        ASSERT_EQ(s.size(), 1u) << r.out;
        EXPECT_EQ(jsonValue(s[0], "running", "autoplay"), "false") << c.name;
        EXPECT_EQ(jsonValue(s[0], "lastStop", "autoplay"), std::string("\"") + c.lastStop + "\"")
            << c.name;
        EXPECT_EQ(jsonValue(s[0], "spinsThisVisit"), std::to_string(c.spins)) << c.name;
        EXPECT_NE(jsonValue(s[0], "popups").find(c.popup), std::string::npos)
            << c.name << ": " << jsonValue(s[0], "popups");
        EXPECT_EQ(stakeLines(dir), c.spins) << c.name;
    }
}

TEST(AutoplayPlayTest, AWinOfTheWinLimitStopsItAndALowerLimitIsNeededForThat) {
    // The big line pays 1229: at least 15 x 25 (375), less than 50 x 25 (1250). Its big-win
    // celebration waits for a tap; autoplay waits with it.
    const struct {
        const char* win;
        int spinsAfter;  // spins played by the end
        const char* lastStop;
    } cases[] = {{"win15", 2, "winLimit"}, {"win50", 10, "finished"}, {"winOff", 10, "finished"}};
    for (const auto& c : cases) {
        const fs::path dir = folder(c.win);
        const std::string script = "wait 0.2\n" + force(kLose) + force(kBigLine) + force(kLose, 8) +
                                   startAutoplay("spins10", c.win) +
                                   "wait 12\ntap BigWinLayer.close\nwait 40\nstate\n";
        const Result r = play(dir, script);
        ASSERT_EQ(r.status, 0) << c.win << "\n" << r.err;
        const std::vector<std::string> s = stateLines(r.out);
        ASSERT_EQ(s.size(), 1u) << r.out;
        EXPECT_EQ(jsonValue(s[0], "lastStop", "autoplay"), std::string("\"") + c.lastStop + "\"")
            << c.win;
        EXPECT_EQ(jsonValue(s[0], "spinsThisVisit"), std::to_string(c.spinsAfter)) << c.win;
        EXPECT_EQ(jsonValue(s[0], "popups"), "[]") << c.win << ": autoplay opens no double-up";
    }
}

TEST(AutoplayPlayTest, ALossOfTheLossLimitSinceTheStartStopsIt) {
    // 50 x 25 = 1250 is lost in 50 losing spins; a first spin paying 50 puts it off by two.
    const struct {
        const char* name;
        std::string windows;
        int spins;
    } cases[] = {
        {"loss50", force(kLose, 60), 50},
        {"loss50_after_a_win", force(kSmallWin) + force(kLose, 60), 52},
    };
    for (const auto& c : cases) {
        const fs::path dir = folder(c.name, true);
        const std::string script = "wait 0.2\nstate\n" + c.windows +
                                   startAutoplay("spins100", "winOff", "loss50") +
                                   "wait 300\nstate\n";
        const Result r = play(dir, script);
        ASSERT_EQ(r.status, 0) << c.name << "\n" << r.err;
        const std::vector<std::string> s = stateLines(r.out);
        ASSERT_EQ(s.size(), 2u) << r.out;
        EXPECT_EQ(jsonValue(s[1], "lastStop", "autoplay"), "\"lossLimit\"") << c.name;
        EXPECT_EQ(jsonValue(s[1], "spinsThisVisit"), std::to_string(c.spins)) << c.name;
        EXPECT_EQ(jsonValue(s[1], "lossLimit", "autoplay"), "50") << c.name;
        EXPECT_LE(jsonNumber(s[1], "balance"), jsonNumber(s[0], "balance") - 1250) << c.name;
        EXPECT_GT(jsonNumber(s[1], "balance"), jsonNumber(s[0], "balance") - 1275) << c.name;
    }
}

TEST(AutoplayPlayTest, AMenuTheDoubleUpOrTheBackgroundStopsIt) {
    const struct {
        const char* name;
        const char* action;
        const char* lastStop;
    } cases[] = {{"paytable", "tap paytable\n", "menu"},
                 {"background", "background\n", "background"},
                 // Autoplay never opens the double-up; the player opening it stops autoplay.
                 {"double_up", "tap doubleUp\n", "player"}};
    for (const auto& c : cases) {
        const fs::path dir = folder(c.name);
        // The paytable opens only on an idle machine: the first spin wins, and autoplay leaves
        // it a second on show.
        const std::string script = "wait 0.2\n" + force(kSmallWin) + force(kLose, 5) +
                                   startAutoplay("spins25") + "wait 3.9\n" + c.action +
                                   "wait 0.1\nstate\n";
        const Result r = play(dir, script);
        ASSERT_EQ(r.status, 0) << c.name << "\n" << r.err;
        const std::vector<std::string> s = stateLines(r.out);
        ASSERT_EQ(s.size(), 1u) << r.out;
        EXPECT_EQ(jsonValue(s[0], "lastStop", "autoplay"), std::string("\"") + c.lastStop + "\"")
            << c.name;
        EXPECT_EQ(jsonValue(s[0], "running", "autoplay"), "false") << c.name;
        EXPECT_EQ(jsonValue(s[0], "spinsThisVisit"), "1") << c.name;
    }
}

}  // namespace
