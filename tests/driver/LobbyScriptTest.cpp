// The lobby as a player meets it, by script on the real game: a fresh start, paging, the
// collect bonus across background periods, the daily gift from one day to the next, the
// settings switches across a restart, a machine and the way home. Screenshots land in the
// scratch folders.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DriverTestSupport.h"

namespace {

using drivertest::jsonNumber;
using drivertest::jsonValue;
using drivertest::scratch;
using drivertest::stateLines;
namespace fs = std::filesystem;

// Plays scripted lobby sessions on the built game and compares the state lines, screenshots and
// saved files with what a player should get. Each test takes one scratch folder, and play launches
// the game in it with a fixed seed and a chosen wall clock. Launches that share a folder share the
// profile in dir/data, so their order matters: a later one sees the coins, gifts and switches the
// earlier ones left. Time passes through "wait" commands inside a launch and through the clock
// argument between launches. State values are compared as raw JSON text, quotes included.
constexpr const char* kMorning = "2026-12-23 08:00:00";

// Runs a script on the game in dir (its profile in dir/data) with the wall clock at `clock`;
// the state lines it printed.
std::vector<std::string> play(const fs::path& dir, const std::string& clock,
                              const std::string& script, const std::string& more = "") {
    // The arguments go through a shell, so the clock needs its quotes to keep date and time
    // together. more is appended as it stands and must begin with a space.
    const drivertest::Result r = drivertest::runProgram(
        QUORREL_EXE,
        "--headless --script - --data-dir data --seed 3 --clock '" + clock + "'" + more, script,
        dir);
    // A fatal assertion cannot be used in a function that returns a value, so a failed run is only
    // recorded here; the callers' ASSERT_EQ on the number of states stops the test before it
    // indexes missing lines.
    EXPECT_EQ(r.status, 0) << r.err;
    return stateLines(r.out);
}

// The fresh start's gift is raised half a second in; this closes it.
constexpr const char* kCloseGift = "wait 0.6\ntap DailyBonusLayer.close\nwait 0.1\n";

TEST(LobbyScriptTest, AFreshStartOpensTheLobbyWithMachineOneTheGiftAndTheCollectButton) {
    const fs::path dir = scratch("lobby_fresh");
    const std::vector<std::string> s =
        play(dir, kMorning, "wait 0.6\nstate\nscreenshot daily_bonus.png\n");
    ASSERT_EQ(s.size(), 1u);
    const std::string& state = s[0];
    EXPECT_EQ(jsonValue(state, "screen"), "\"StageSelectLayer\"");
    EXPECT_EQ(jsonValue(state, "popups"), "[\"DailyBonusLayer\"]");
    EXPECT_EQ(jsonValue(state, "page"), "0");
    EXPECT_EQ(jsonValue(state, "unlocked"), "[1]");
    EXPECT_EQ(jsonValue(state, "collectState"), "\"available\"");
    EXPECT_EQ(jsonValue(state, "card", "DailyBonusLayer"), "1");
    EXPECT_EQ(jsonValue(state, "DailyBonusLayer.amount1", "labels"), "\"250\"");
    // Each button name is an enclosing key here: jsonValue finds that object first and then reads
    // "visible" inside it.
    for (const char* button : {"collect", "freeCoins", "freeBoosters", "settings", "tile1"}) {
        EXPECT_EQ(jsonValue(state, "visible", button), "true") << button;
    }
    EXPECT_TRUE(fs::exists(dir / "daily_bonus.png"));
}

TEST(LobbyScriptTest, PagesTurnByDragAndByFlingAndStopAtBothEnds) {
    const fs::path dir = scratch("lobby_paging");
    std::string script = std::string(kCloseGift) + "screenshot page1.png\n";
    // Rightward from the first page: nothing to go to.
    script += "drag 150 160 450 160 0.5\nwait 0.4\nstate\n";
    // A slow drag, then quick flings, leftward to the end and one past it.
    script += "drag 450 160 150 160 0.5\nwait 0.4\nstate\nscreenshot page2.png\n";
    // Pages are counted from 1 here but from 0 in the state, so the fling to page 3 should report
    // "2". The last round, page 7, is the fling past the end and takes no screenshot.
    for (int page = 3; page <= 7; ++page) {
        script += "drag 420 160 260 160 0.05\nwait 0.4\nstate\n";
        if (page <= 6) {
            script += "screenshot page" + std::to_string(page) + ".png\n";
        }
    }
    // A short drag snaps back; a rightward fling goes back one.
    script += "drag 300 160 240 160 0.2\nwait 0.4\nstate\n";
    // This covers 180 points in 0.05 seconds, while the drag before it covers 60 in 0.2 and is
    // expected to stay on its page.
    script += "drag 200 160 380 160 0.05\nwait 0.4\nstate\n";
    const std::vector<std::string> s = play(dir, kMorning, script);
    // One entry per state: the drag at the first page (0), the slow drag (1), five flings (2, 3,
    // 4, 5, 5), the short drag (5) and the fling back (4).
    const std::vector<std::string> pages = {"0", "1", "2", "3", "4", "5", "5", "5", "4"};
    ASSERT_EQ(s.size(), pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(jsonValue(s[i], "page"), pages[i]) << "step " << i;
        EXPECT_EQ(jsonValue(s[i], "screen"), "\"StageSelectLayer\"") << "no drag opens a machine";
    }
    for (int page = 1; page <= 6; ++page) {
        EXPECT_TRUE(fs::exists(dir / ("page" + std::to_string(page) + ".png"))) << page;
    }
}

TEST(LobbyScriptTest, CollectThenTheCountdownRunsOnWhileAwayAndPaysAgainAfterThePeriod) {
    const fs::path dir = scratch("lobby_collect");
    // The waits add up against a period of 3600 seconds counted from the first collect, so
    // changing one of them shifts the countdown texts expected below.
    const std::string script = std::string(kCloseGift) +
                               "state\n"
                               "tap collect\nwait 1\nstate\n"
                               "background\nwait 600\nforeground\nwait 0.5\nstate\n"
                               "wait 2\nstate\n"
                               "background\nwait 3000\nforeground\nwait 1\nstate\n"
                               "tap collect\nwait 3\nstate\n";
    const std::vector<std::string> s = play(dir, kMorning, script);
    ASSERT_EQ(s.size(), 6u);
    const double start = jsonNumber(s[0], "balance");
    EXPECT_DOUBLE_EQ(jsonNumber(s[1], "balance"), start + 1000.0);
    EXPECT_EQ(jsonValue(s[1], "collectState"), "\"counting\"");
    // One second after the collect, 3600 - 1 = 3599 seconds are left.
    EXPECT_EQ(jsonValue(s[1], "countdown"), "\"00:59:59\"");
    // Ten minutes away count; the label catches up at the first tick after coming back.
    EXPECT_EQ(jsonValue(s[2], "countdown"), "\"00:49:58\"");
    // By the third state 1 + 600 + 0.5 seconds have gone, leaving 2998.5, shown as 49:58; two more
    // seconds give 49:56.
    EXPECT_EQ(jsonValue(s[3], "countdown"), "\"00:49:56\"");
    // By now 603.5 + 3000 + 1 = 3604.5 seconds have passed since the collect, just over the
    // period.
    EXPECT_EQ(jsonValue(s[4], "collectState"), "\"available\"") << "the hour has run out away";
    EXPECT_DOUBLE_EQ(jsonNumber(s[5], "balance"), start + 2000.0);
    // balanceShown is compared apart from balance because the label needs time to reach the new
    // amount; the script waits 3 seconds after the tap for it.
    EXPECT_DOUBLE_EQ(jsonNumber(s[5], "balanceShown"), start + 2000.0) << "the label ran up";
}

TEST(LobbyScriptTest, CollectPaysOncePerPeriodAcrossDoubleTapsRelaunchesAndClocks) {
    const fs::path dir = scratch("lobby_collect_once");
    // Two taps on the button's place before the next tick; then four more launches at the
    // same time, each tapping it again.
    const std::string taps = "tap 500 306.5\ntap 500 306.5\nwait 0.1\nstate\n";
    // The state comes after both taps, so the balance taken from it already includes the collect
    // and is the baseline for the launches that follow.
    const std::vector<std::string> first = play(dir, kMorning, std::string(kCloseGift) + taps);
    ASSERT_EQ(first.size(), 1u);
    const double paid = jsonNumber(first[0], "balance");
    // These scripts need no kCloseGift: they tap at once and end 0.1 seconds in, before a gift
    // would be raised.
    for (int launch = 0; launch < 4; ++launch) {
        const std::vector<std::string> s = play(dir, kMorning, taps);
        ASSERT_EQ(s.size(), 1u);
        EXPECT_DOUBLE_EQ(jsonNumber(s[0], "balance"), paid) << "launch " << launch;
        EXPECT_EQ(jsonValue(s[0], "collectState"), "\"counting\"") << "launch " << launch;
    }
    // A launch with the clock far ahead (the hour has passed: it pays), then the clock right
    // again: no time has passed since, and the countdown is never longer than its hour.
    const std::vector<std::string> ahead = play(dir, "2099-01-01 08:00:00", taps);
    // The first state comes after 1.1 seconds, before any tap, and the second after two more taps,
    // so both the restored countdown and a fresh attempt to collect are checked.
    const std::vector<std::string> back = play(dir, kMorning, "wait 1.1\nstate\n" + taps);
    ASSERT_EQ(ahead.size(), 1u);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_DOUBLE_EQ(jsonNumber(ahead[0], "balance"), paid + 1000.0);
    for (const std::string& s : back) {
        const std::string countdown = jsonValue(s, "countdown");
        EXPECT_EQ(jsonValue(s, "collectState"), "\"counting\"");
        // Comparing text works because the fields have a fixed width with leading zeros:
        // "00:59:58" sorts before "01:00:00", and a longer countdown such as "02:00:00" sorts
        // after it.
        EXPECT_LE(countdown, "\"01:00:00\"") << countdown;
        EXPECT_DOUBLE_EQ(jsonNumber(s, "balance"), paid + 1000.0);
    }
}

TEST(LobbyScriptTest, TheDailyGiftComesOncePerCalendarDay) {
    const fs::path dir = scratch("lobby_daily");
    // Waits past the half second at which the gift is raised, so the first state shows its card
    // and the second the balance after collecting.
    const std::string collect = "wait 0.6\nstate\ntap DailyBonusLayer.collect\nwait 0.2\nstate\n";
    const std::vector<std::string> a = play(dir, "2026-12-23 23:50:00", collect);
    const std::vector<std::string> b = play(dir, "2026-12-23 23:59:00", "wait 0.6\nstate\n");
    // Only 15 minutes after the first launch but on the next date, which shows that the calendar
    // day decides and not 24 hours gone by.
    const std::vector<std::string> c = play(dir, "2026-12-24 00:05:00", collect);
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 1u);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(jsonValue(a[0], "card", "DailyBonusLayer"), "1");
    const double before = jsonNumber(a[0], "balance");
    EXPECT_DOUBLE_EQ(jsonNumber(a[1], "balance"), before + 250.0);
    EXPECT_EQ(jsonValue(a[1], "popups"), "[]");
    EXPECT_EQ(jsonValue(b[0], "popups"), "[]") << "not twice the same day";
    EXPECT_EQ(jsonValue(c[0], "card", "DailyBonusLayer"), "2") << "the next day, day two";
    // 250 from the first day plus 500 from the second; the launch in between collected nothing.
    EXPECT_DOUBLE_EQ(jsonNumber(c[1], "balance"), before + 750.0);
}

TEST(LobbyScriptTest, TheSettingsSwitchesSurviveARestart) {
    const fs::path dir = scratch("lobby_settings");
    const std::vector<std::string> first =
        play(dir, kMorning,
             std::string(kCloseGift) +
                 "tap settings\nwait 0.3\nstate\ntap SettingLayer.music\ntap SettingLayer.sound\n"
                 "wait 0.1\nstate\nscreenshot settings.png\n");
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(jsonValue(first[0], "SettingLayer"),
              "{\"music\": true, \"sound\": true, \"quickStop\": false, \"turbo\": false}");
    EXPECT_EQ(jsonValue(first[1], "SettingLayer"),
              "{\"music\": false, \"sound\": false, \"quickStop\": false, \"turbo\": false}");
    // With the settings pop-up in front, the lobby's own button must not take taps.
    EXPECT_EQ(jsonValue(first[1], "enabled", "settings"), "false") << "the lobby waits";

    // One hour later on the same day, so the gift is not due again and the script can tap settings
    // straight away.
    const std::vector<std::string> again =
        play(dir, "2026-12-23 09:00:00", "tap settings\nwait 0.3\nstate\n");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(jsonValue(again[0], "SettingLayer"),
              "{\"music\": false, \"sound\": false, \"quickStop\": false, \"turbo\": false}");
}

// One session covers both cases: tile2 is tapped on the second page and must leave the lobby in
// place, then the drag back reaches tile1, which opens.
TEST(LobbyScriptTest, AnUnlockedTileOpensItsMachineALockedOneDoesNotAndHomeComesBack) {
    const fs::path dir = scratch("lobby_machine");
    const std::vector<std::string> s =
        play(dir, kMorning,
             std::string(kCloseGift) +
                 "drag 450 160 150 160 0.5\nwait 0.4\ntap tile2\nwait 0.3\nstate\n"
                 "drag 150 160 450 160 0.5\nwait 0.4\ntap tile1\nwait 0.5\nstate\n"
                 "screenshot machine1.png\ntap home\nwait 0.3\nstate\n");
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(jsonValue(s[0], "screen"), "\"StageSelectLayer\"") << "machine 2 is locked";
    EXPECT_EQ(jsonValue(s[0], "page"), "1");
    EXPECT_EQ(jsonValue(s[1], "screen"), "\"BaseStage\"");
    // The stage number counts from 0, so the machine behind tile1 reports 0.
    EXPECT_EQ(jsonValue(s[1], "stage"), "0");
    EXPECT_EQ(jsonValue(s[2], "screen"), "\"StageSelectLayer\"");
    EXPECT_EQ(jsonValue(s[2], "page"), "0") << "back on the machine last played";
}

// A profile in dir/data five coins of experience short of level 3; the forced window of
// kLevelUpSpin (no win) then reaches it.
constexpr const char* kLevelUpSpin =
    "tap tile1\nwait 0.5\nforce 0,1,2,3,4,5,6,7,0,1,2,3,4,5,6\ntap spin\nwait 8\n";
// Call this after scratch, which would delete the file. The 17495 stored as sumofTotalBet is five
// short of 17500, so a single spin of nine lines at 1 brings it to 17504 and crosses the
// threshold.
void writeProfileShortOfLevel3(const fs::path& dir) {
    // An output file stream does not create missing folders, so without this the profile would
    // silently not be written.
    fs::create_directories(dir / "data");
    // The stream is a temporary, closed at the end of this statement, so the whole profile is on
    // disk before the game starts.
    std::ofstream(dir / "data" / "GameInfo.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
           "<key>appLoad</key><string>1</string>\n"
           "<key>musicState</key><string>1</string><key>soundState</key><string>1</string>\n"
           "<key>balance</key><string>50000.000000</string>\n"
           "<key>booster</key><string>10</string>\n"
           "<key>level</key><string>2</string>\n"
           "<key>sumofTotalBet</key><string>17495.000000</string>\n"
           "<key>themeIdx</key><string>1</string>\n</dict>\n</plist>\n";
}

TEST(LobbyScriptTest, ALevelReachedOnAMachineUnlocksTheNextMachineOnTheWayHome) {
    const fs::path dir = scratch("lobby_levelup");
    writeProfileShortOfLevel3(dir);  // level 3 opens machine 2
    // The level-up pop-up has to be dismissed before home is tapped; the states are taken before
    // the spin, with the pop-up up, and back in the lobby.
    const std::vector<std::string> s =
        play(dir, kMorning,
             std::string(kCloseGift) + "state\n" + kLevelUpSpin +
                 "state\ntap LevelComplete.next\nwait 0.1\ntap home\nwait 0.3\n"
                 "state\nscreenshot unlocked.png\n");
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(jsonValue(s[0], "unlocked"), "[1]");
    EXPECT_EQ(jsonValue(s[1], "level"), "3");
    EXPECT_EQ(jsonValue(s[2], "screen"), "\"StageSelectLayer\"");
    EXPECT_EQ(jsonValue(s[2], "unlocked"), "[1, 2]");
}

TEST(LobbyScriptTest, ALevelUpGiftIsPaidOnceWhetherItsPopupWasDismissedOrLeftOnTheScreen) {
    // Each case gets its own folder and profile, and SCOPED_TRACE names the case in failures,
    // since both run the same checks.
    for (const bool dismissed : {false, true}) {
        SCOPED_TRACE(dismissed ? "dismissed" : "left on the screen");
        const fs::path dir = scratch(dismissed ? "lobby_gift_dismissed" : "lobby_gift_left");
        writeProfileShortOfLevel3(dir);
        // The game ends with the level-up pop-up on the screen, or just after it was dismissed.
        const std::vector<std::string> a =
            play(dir, kMorning,
                 std::string(kCloseGift) + kLevelUpSpin + "state\n" +
                     (dismissed ? "tap LevelComplete.next\nwait 0.5\nstate\n" : ""));
        // The first relaunch is where a gift left unpaid on the screen is made good; the second
        // one shows that it is not paid again.
        const std::vector<std::string> b = play(dir, kMorning, "wait 0.1\nstate\n");
        const std::vector<std::string> c = play(dir, kMorning, "wait 0.1\nstate\n");
        // The dismissed case prints one more state, after the pop-up has gone.
        ASSERT_EQ(a.size(), dismissed ? 2u : 1u);
        ASSERT_EQ(b.size(), 1u);
        ASSERT_EQ(c.size(), 1u);
        EXPECT_EQ(jsonValue(a[0], "popups"), "[\"LevelComplete\"]");
        EXPECT_EQ(jsonValue(a[0], "level"), "3");
        const double shown = jsonNumber(a[0], "balance");  // the gift not paid yet
        // The size of the gift is worked out from the balances, not written down, so the test
        // holds for whatever amount the level pays.
        const double gift = jsonNumber(b[0], "balance") - shown;
        EXPECT_GT(gift, 0.0) << "paid by the dismissal or by the next launch";
        if (dismissed) {
            EXPECT_DOUBLE_EQ(jsonNumber(a[1], "balance"), shown + gift);
            // jsonValue gives an empty text when the key is missing, while a JSON string would
            // still carry its quotes, so this checks that there is no notice at all.
            EXPECT_EQ(jsonValue(b[0], "notice"), "") << "nothing was owed";
        } else {
            EXPECT_NE(jsonValue(b[0], "notice").find("level-up gift"), std::string::npos) << b[0];
        }
        EXPECT_DOUBLE_EQ(jsonNumber(c[0], "balance"), shown + gift) << "once";
        const std::string ledger = drivertest::slurp(dir / "data" / "CoinLedger.txt");
        const size_t first = ledger.find("what=levelGift");
        EXPECT_NE(first, std::string::npos) << ledger;
        // Searching on from just past the first entry must find no second one. If there was no
        // first, npos + 1 wraps to 0 and the whole text is searched, and the check above has
        // already failed.
        EXPECT_EQ(ledger.find("what=levelGift", first + 1), std::string::npos) << ledger;
    }
}

TEST(LobbyScriptTest, ThePaytableTurnsBetweenItsPayAndPaylinePagesAndCloses) {
    const fs::path dir = scratch("lobby_paytable");
    const std::vector<std::string> s =
        play(dir, kMorning,
             std::string(kCloseGift) +
                 "tap tile1\nwait 0.5\ntap paytable\nwait 0.4\nstate\nscreenshot paytable1.png\n"
                 "tap InfoScreenLayer.nextPage\nwait 0.4\nstate\nscreenshot paytable2.png\n"
                 "drag 150 160 450 160 0.3\nwait 0.4\nstate\n"
                 "tap InfoScreenLayer.close\nwait 0.1\nstate\n");
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(jsonValue(s[0], "popups"), "[\"InfoScreenLayer\"]");
    // Pages count from 0: the pay page is 0 and the payline page 1. Each end hides the button that
    // would lead beyond it.
    EXPECT_EQ(jsonValue(s[0], "InfoScreenLayer"), "{\"page\": 0, \"paylines\": 9}");
    EXPECT_EQ(jsonValue(s[0], "visible", "InfoScreenLayer.prevPage"), "false");
    EXPECT_EQ(jsonValue(s[1], "InfoScreenLayer"), "{\"page\": 1, \"paylines\": 9}");
    EXPECT_EQ(jsonValue(s[1], "visible", "InfoScreenLayer.nextPage"), "false");
    EXPECT_EQ(jsonValue(s[2], "InfoScreenLayer"), "{\"page\": 0, \"paylines\": 9}")
        << "a drag turns back";
    EXPECT_EQ(jsonValue(s[3], "popups"), "[]");
    // Closing the paytable must also leave the machine idle again, not only take the pop-up away.
    EXPECT_EQ(jsonValue(s[3], "idle"), "true");
    EXPECT_TRUE(fs::exists(dir / "paytable2.png"));
}

}  // namespace
