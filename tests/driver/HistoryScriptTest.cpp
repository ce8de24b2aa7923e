// The play options and the round history as a player meets them, by script on the real game:
// both options off on a fresh profile and kept across a restart once switched on; the spins
// just played in the history, newest first; a damaged ledger shown as far as it reads, with
// one line for what was left out. Screenshots land in the scratch folders.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DriverTestSupport.h"

namespace {

using drivertest::jsonValue;
using drivertest::scratch;
namespace fs = std::filesystem;

std::vector<std::string> play(const fs::path& dir, const std::string& script,
                              const std::string& more = "") {
    return drivertest::playStates(dir, "--seed 3 --clock '2026-12-25 16:40:00'" + more, script);
}

constexpr const char* kOpenSettings =
    "wait 0.6\ntap DailyBonusLayer.close\nwait 0.3\ntap settings\nwait 0.3\n";
// A later launch the same day: the gift was seen already.
constexpr const char* kOpenSettingsAgain = "wait 0.6\ntap settings\nwait 0.3\n";

TEST(HistoryScriptTest, TheOptionsAreOffOnAFreshProfileAndKeptOnceSwitchedOn) {
    const fs::path dir = scratch("options_fresh");
    std::vector<std::string> s =
        play(dir, std::string("state\n") + kOpenSettings +
                      "state\ntap SettingLayer.quickStop\ntap SettingLayer.turbo\nstate\n");
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(jsonValue(s[0], "options"), "{\"quickStop\": false, \"turbo\": false}");
    EXPECT_EQ(jsonValue(s[1], "quickStop", "SettingLayer"), "false");
    EXPECT_EQ(jsonValue(s[1], "visible", "SettingLayer.turbo"), "true");
    EXPECT_EQ(jsonValue(s[2], "options"), "{\"quickStop\": true, \"turbo\": true}");
    EXPECT_EQ(drivertest::profileValue(dir / "data" / "GameInfo.plist", "quickStop"), "1");

    s = play(dir, std::string(kOpenSettingsAgain) + "state\ntap SettingLayer.turbo\nstate\n");
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(jsonValue(s[0], "options"), "{\"quickStop\": true, \"turbo\": true}");
    EXPECT_EQ(jsonValue(s[0], "turbo", "SettingLayer"), "true");
    EXPECT_EQ(jsonValue(s[1], "options"), "{\"quickStop\": true, \"turbo\": false}");
}

// Two paid spins on machine 1 (9 lines at 1): a win of three 7s on the middle line, then a
// loss; then home, Settings, HISTORY.
constexpr const char* kTwoSpinsThenHistory =
    "force 1,2,3,4,5,0,0,0,6,7,2,3,4,5,6\ntap spin\nwait 8\n"
    "force 1,2,3,4,5,6,7,1,2,3,4,5,6,7,1\ntap spin\nwait 8\n"
    "key 6\nwait 1\n";

TEST(HistoryScriptTest, TheHistoryShowsTheSpinsJustPlayedNewestFirst) {
    const fs::path dir = scratch("history_played");
    const std::vector<std::string> s =
        play(dir,
             std::string(kTwoSpinsThenHistory) + "wait 0.6\ntap DailyBonusLayer.close\n" +
                 "wait 0.3\ntap settings\nwait 0.3\ntap SettingLayer.history\nwait 0.5\nstate\n" +
                 "screenshot history.png\nkey 6\nwait 0.3\nstate\n",
             " --stage 1");
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(jsonValue(s[0], "popups"), "[\"SettingLayer\", \"HistoryLayer\"]");
    const std::string rows = jsonValue(s[0], "rows", "HistoryLayer");
    EXPECT_EQ(rows,
              "[{\"seq\": 4, \"time\": \"2026-12-25 16:40\", \"machine\": 1, \"window\": [1, 2, "
              "3, 4, 5, 6, 7, 1, 2, 3, 4, 5, 6, 7, 1], \"free\": false, \"stake\": 9, \"win\": 0, "
              "\"features\": \"\"}, {\"seq\": 2, \"time\": \"2026-12-25 16:40\", \"machine\": 1, "
              "\"window\": [1, 2, 3, 4, 5, 0, 0, 0, 6, 7, 2, 3, 4, 5, 6], \"free\": false, "
              "\"stake\": 9, \"win\": 50, \"features\": \"\"}]");
    EXPECT_EQ(jsonValue(s[0], "skipped", "HistoryLayer"), "\"\"");
    for (const char* button : {"HistoryLayer.close", "HistoryLayer.older", "HistoryLayer.newer"}) {
        EXPECT_EQ(jsonValue(s[0], "visible", button), "true") << button;
    }
    EXPECT_EQ(jsonValue(s[1], "popups"), "[\"SettingLayer\"]") << "the back key closes it";
    EXPECT_TRUE(fs::exists(dir / "history.png"));
}

TEST(HistoryScriptTest, ADamagedLedgerShowsWhatItCanWithOneLineForWhatWasLeftOut) {
    const fs::path dir = scratch("history_damaged");
    play(dir, kTwoSpinsThenHistory, " --stage 1");
    const fs::path ledger = dir / "data" / "CoinLedger.txt";
    std::string text = drivertest::slurp(ledger);
    ASSERT_FALSE(text.empty());
    // A damaged line in the middle and a line torn at the end; an older rotated file in the
    // format before windows were recorded.
    const size_t second = text.find("seq=3 ");
    ASSERT_NE(second, std::string::npos);
    text.insert(second, "seq=x what=win coins=12 garbage\n");
    std::ofstream(ledger, std::ios::trunc) << text << "seq=5 what=sta";
    std::ofstream(dir / "data" / "CoinLedger.1.txt")
        << "seq=0 what=stake coins=-9 boosters=0 balance=100000 boosterCount=100 machine=1\n";

    const std::vector<std::string> s =
        play(dir, std::string(kOpenSettingsAgain) + "tap SettingLayer.history\nwait 0.5\nstate\n" +
                      "screenshot history.png\n");
    ASSERT_EQ(s.size(), 1u);
    const std::string& state = s[0];
    EXPECT_NE(jsonValue(state, "rows", "HistoryLayer").find("\"seq\": 4"), std::string::npos);
    EXPECT_NE(jsonValue(state, "rows", "HistoryLayer").find("\"seq\": 2"), std::string::npos);
    EXPECT_EQ(jsonValue(state, "skipped", "HistoryLayer"), "\"2 damaged ledger lines left out\"");
    EXPECT_EQ(jsonValue(state, "HistoryLayer.skipped", "labels"),
              "\"2 damaged ledger lines left out\"");
    EXPECT_EQ(jsonValue(state, "balance"), "100032") << "the ledger is never read for money";
}

}  // namespace
