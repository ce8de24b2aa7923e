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

constexpr const char* kMorning = "2026-12-23 08:00:00";

// Runs a script on the game in dir (its profile in dir/data) with the wall clock at `clock`;
// the state lines it printed.
std::vector<std::string> play(const fs::path& dir, const std::string& clock,
                              const std::string& script, const std::string& more = "") {
    const drivertest::Result r = drivertest::runProgram(
        QUORREL_EXE,
        "--headless --script - --data-dir data --seed 3 --clock '" + clock + "'" + more, script,
        dir);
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
    for (int page = 3; page <= 7; ++page) {
        script += "drag 420 160 260 160 0.05\nwait 0.4\nstate\n";
        if (page <= 6) {
            script += "screenshot page" + std::to_string(page) + ".png\n";
        }
    }
    // A short drag snaps back; a rightward fling goes back one.
    script += "drag 300 160 240 160 0.2\nwait 0.4\nstate\n";
    script += "drag 200 160 380 160 0.05\nwait 0.4\nstate\n";
    const std::vector<std::string> s = play(dir, kMorning, script);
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
    EXPECT_EQ(jsonValue(s[1], "countdown"), "\"00:59:59\"");
    // Ten minutes away count; the label catches up at the first tick after coming back.
    EXPECT_EQ(jsonValue(s[2], "countdown"), "\"00:49:58\"");
    EXPECT_EQ(jsonValue(s[3], "countdown"), "\"00:49:56\"");
    EXPECT_EQ(jsonValue(s[4], "collectState"), "\"available\"") << "the hour has run out away";
    EXPECT_DOUBLE_EQ(jsonNumber(s[5], "balance"), start + 2000.0);
    EXPECT_DOUBLE_EQ(jsonNumber(s[5], "balanceShown"), start + 2000.0) << "the label ran up";
}

TEST(LobbyScriptTest, TheDailyGiftComesOncePerCalendarDay) {
    const fs::path dir = scratch("lobby_daily");
    const std::string collect = "wait 0.6\nstate\ntap DailyBonusLayer.collect\nwait 0.2\nstate\n";
    const std::vector<std::string> a = play(dir, "2026-12-23 23:50:00", collect);
    const std::vector<std::string> b = play(dir, "2026-12-23 23:59:00", "wait 0.6\nstate\n");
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
    EXPECT_EQ(jsonValue(first[0], "SettingLayer"), "{\"music\": true, \"sound\": true}");
    EXPECT_EQ(jsonValue(first[1], "SettingLayer"), "{\"music\": false, \"sound\": false}");
    EXPECT_EQ(jsonValue(first[1], "enabled", "settings"), "false") << "the lobby waits";

    const std::vector<std::string> again =
        play(dir, "2026-12-23 09:00:00", "tap settings\nwait 0.3\nstate\n");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(jsonValue(again[0], "SettingLayer"), "{\"music\": false, \"sound\": false}");
}

}  // namespace
