// The reel switches played through the real program: a quick stop lands the window already
// drawn and pays it as the spin left to run does, to the coin and the ledger line; turbo plays
// the same spin in at most 40 % of the game time. The spin's length is the stage's
// "spinSeconds": game time (the driver's 1/60 s frames) from the tap to the fifth reel at rest.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "DriverTestSupport.h"

namespace {

using namespace drivertest;

// Two scatters on reels 1 and 2 (anticipation lengthens reels 3-5 by 25, 50 and 75) and a
// line of symbol 0 in the middle row.
constexpr const char* kAnticipationWin = "8,8,0,0,0,0,0,0,0,0,5,6,7,7,7";
constexpr const char* kLine = "0,0,0,0,0,1,1,2,3,4,5,6,7,7,7";
constexpr const char* kLose = "0,1,2,3,4,5,6,7,0,1,2,3,4,5,6";

struct Switches {
    bool quickStop = false;
    bool turbo = false;
};

// Machine 4 on a profile of its own with the given switches, the script on standard input.
Result playWith(const std::string& name, Switches on, const std::string& script) {
    const fs::path dir = scratch(name);
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "GameInfo.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        << "<key>appLoad</key><string>1</string>\n"
        << "<key>balance</key><string>100000</string>\n"
        << "<key>booster</key><string>100</string>\n"
        << "<key>level</key><string>1</string>\n"
        << "<key>lineBet</key><string>1</string>\n"
        << "<key>quickStop</key><string>" << (on.quickStop ? 1 : 0) << "</string>\n"
        << "<key>turbo</key><string>" << (on.turbo ? 1 : 0) << "</string>\n"
        << "<key>sumofTotalBet</key><string>0</string>\n</dict>\n</plist>\n";
    return runProgram(QUORREL_EXE, "--headless --script - --data-dir data --seed 5 --stage 4",
                      script, dir);
}

std::string ledgerOf(const std::string& name) {
    return slurp(fs::path(QUORREL_BINARY_DIR) / "driver_scratch" / name / "data" /
                 "CoinLedger.txt");
}

std::string windowJson(const std::string& cells) {
    std::string json = "[";
    for (const char c : cells) {
        json += c == ',' ? std::string(", ") : std::string(1, c);
    }
    return json + "]";
}

TEST(ReelPaceTest, AQuickStopLandsTheDrawnWindowAtOnceAndPaysExactlyAsTheSpinLeftToRun) {
    for (const char* window : {kAnticipationWin, kLine, kLose}) {
        // The second tap comes while every reel still turns; without the switch it does
        // nothing, with it the reels stop.
        const std::string script = std::string("wait 0.2\nforce ") + window +
                                   "\ntap spin\nwait 0.5\ntap spin\nwait 0.35\nstate\nwait 12\n"
                                   "state\n";
        const std::string tag = std::string("quick_stop_") + window;
        const Result left = playWith(tag + "_off", {}, script);
        const Result quick = playWith(tag + "_on", {true, false}, script);
        ASSERT_EQ(left.status, 0) << left.err;
        ASSERT_EQ(quick.status, 0) << quick.err;
        const std::vector<std::string> l = stateLines(left.out);
        const std::vector<std::string> q = stateLines(quick.out);
        ASSERT_EQ(l.size(), 2u) << left.out;
        ASSERT_EQ(q.size(), 2u) << quick.out;

        EXPECT_EQ(jsonValue(l[0], "spinning"), "true") << window;
        EXPECT_EQ(jsonValue(q[0], "spinning"), "false") << window << ": stopped within 0.35 s";
        EXPECT_EQ(jsonValue(q[0], "window"), windowJson(window)) << window;
        EXPECT_LE(jsonNumber(q[0], "spinSeconds"), 0.85) << window;
        EXPECT_GT(jsonNumber(l[1], "spinSeconds"), 2.0) << window;
        std::printf("quick stop %s: at rest %.3f s after the tap (the spin left to run: %.3f s)\n",
                    window, jsonNumber(q[0], "spinSeconds") - 0.5, jsonNumber(l[1], "spinSeconds"));

        for (const char* key :
             {"window", "wins", "win", "balance", "boosters", "experience", "ledgerSequence"}) {
            EXPECT_EQ(jsonValue(q[1], key), jsonValue(l[1], key)) << window << ": " << key;
        }
        EXPECT_EQ(jsonValue(q[1], "win", "labels"), jsonValue(l[1], "win", "labels")) << window;
        const std::string ledger = ledgerOf(tag + "_off");
        EXPECT_NE(ledger.find("what=stake"), std::string::npos) << ledger;
        EXPECT_EQ(ledgerOf(tag + "_on"), ledger) << window;
    }
}

TEST(ReelPaceTest, TurboPlaysTheSameSpinInAtMostFortyPercentOfTheTime) {
    for (const char* window : {kAnticipationWin, kLose}) {
        const std::string script =
            std::string("wait 0.2\nforce ") + window + "\ntap spin\nwait 12\nstate\n";
        const std::string tag = std::string("turbo_") + window;
        const Result normal = playWith(tag + "_off", {}, script);
        const Result turbo = playWith(tag + "_on", {false, true}, script);
        ASSERT_EQ(normal.status, 0) << normal.err;
        ASSERT_EQ(turbo.status, 0) << turbo.err;
        const std::vector<std::string> n = stateLines(normal.out);
        const std::vector<std::string> t = stateLines(turbo.out);
        ASSERT_EQ(n.size(), 1u) << normal.out;
        ASSERT_EQ(t.size(), 1u) << turbo.out;
        const double normalSeconds = jsonNumber(n[0], "spinSeconds");
        const double turboSeconds = jsonNumber(t[0], "spinSeconds");
        EXPECT_GT(normalSeconds, 2.0) << window;
        EXPECT_GT(turboSeconds, 0.0) << window;
        EXPECT_LE(turboSeconds, 0.4 * normalSeconds) << window;
        for (const char* key : {"window", "wins", "win", "balance"}) {
            EXPECT_EQ(jsonValue(t[0], key), jsonValue(n[0], key)) << window << ": " << key;
        }
        std::printf("spin length %s: normal %.3f s, turbo %.3f s\n", window, normalSeconds,
                    turboSeconds);
    }
}

}  // namespace
