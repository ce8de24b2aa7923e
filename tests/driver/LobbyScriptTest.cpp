// The lobby as a player meets it, by script on the real game: a fresh start, paging, the
// collect bonus across background periods, the daily gift from one day to the next and the
// settings switches across a restart. Screenshots land in the scratch folders.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProgramRun.h"

namespace {

using programrun::runQuorrel;
using programrun::scratch;
using programrun::stateLines;
using programrun::valueOf;
using programrun::valueOfNamed;
namespace fs = std::filesystem;

// Runs a script on the game in dir (its profile in dir/data) with the wall clock at `clock`;
// the state lines it printed.
std::vector<std::string> play(const fs::path& dir, const std::string& clock,
                              const std::string& script) {
    const programrun::Result r = runQuorrel(
        "--headless --script - --data-dir data --seed 3 --clock '" + clock + "'", script, dir);
    EXPECT_EQ(r.status, 0) << r.err;
    return stateLines(r.out);
}

// The tap that presses a named button of the pop-up or lobby in a state line.
std::string tapOn(const std::string& state, const std::string& name) {
    return "tap " + valueOfNamed(state, name, "x") + " " + valueOfNamed(state, name, "y") + "\n";
}

// The tap on button `button` ("collect" or "close") of the daily gift on a fresh start, read
// from a probe run of its own (so the probe's visit does not count for the test's profile).
std::string giftTap(const std::string& button) {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const fs::path probe = scratch("lobby_gift_probe_" + button + "_" + test);
    const std::vector<std::string> s = play(probe, "2026-12-23 08:00:00", "wait 0.6\nstate\n");
    const size_t popup = s.empty() ? std::string::npos : s[0].find("\"name\": \"DailyBonusLayer\"");
    if (popup == std::string::npos) {
        ADD_FAILURE() << "no daily gift on a fresh start";
        return "";
    }
    return tapOn(s[0].substr(popup), button);
}

// Waits for the fresh start's gift and closes it.
std::string closeGift() {
    return "wait 0.6\n" + giftTap("close");
}

TEST(LobbyScriptTest, AFreshStartOpensTheLobbyWithMachineOneTheGiftAndTheCollectButton) {
    const fs::path dir = scratch("lobby_fresh");
    const std::vector<std::string> s =
        play(dir, "2026-12-23 08:00:00", "wait 0.6\nstate\nscreenshot daily_bonus.png\n");
    ASSERT_EQ(s.size(), 1u);
    const std::string& state = s[0];
    EXPECT_EQ(valueOf(state, "screen"), "\"StageSelectLayer\"");
    EXPECT_EQ(valueOf(state, "page"), "0");
    EXPECT_EQ(valueOf(state, "unlocked"), "[1]");
    EXPECT_EQ(valueOf(state, "collect"), "{\"state\": \"available\", \"countdown\": \"00:00:00\"}");
    EXPECT_EQ(valueOfNamed(state, "DailyBonusLayer", "card"), "1");
    EXPECT_EQ(valueOfNamed(state, "DailyBonusLayer", "amounts"),
              "[\"250\", \"500\", \"1000\", \"2000\", \"4000\"]");
    for (const char* button : {"collect", "freeCoins", "freeBoosters", "settings"}) {
        EXPECT_EQ(valueOfNamed(state, button, "visible"), "true") << button;
    }
    EXPECT_EQ(valueOfNamed(state, "tile1", "locked"), "false");
    EXPECT_EQ(valueOfNamed(state, "tile2", "locked"), "true");
    EXPECT_TRUE(fs::exists(dir / "daily_bonus.png"));
}

TEST(LobbyScriptTest, PagesTurnByDragAndByFlingAndStopAtBothEnds) {
    const fs::path dir = scratch("lobby_paging");
    std::string script = closeGift() + "wait 0.2\nscreenshot page1.png\n";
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
    const std::vector<std::string> s = play(dir, "2026-12-23 08:00:00", script);
    const std::vector<std::string> pages = {"0", "1", "2", "3", "4", "5", "5", "5", "4"};
    ASSERT_EQ(s.size(), pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(valueOf(s[i], "page"), pages[i]) << "step " << i;
    }
    for (int page = 1; page <= 6; ++page) {
        EXPECT_TRUE(fs::exists(dir / ("page" + std::to_string(page) + ".png"))) << page;
    }
}

TEST(LobbyScriptTest, CollectThenTheCountdownRunsOnWhileAwayAndPaysAgainAfterThePeriod) {
    const fs::path dir = scratch("lobby_collect");
    const std::string script = closeGift() +
                               "state\n"
                               "tap 500 306.5\nwait 1\nstate\n"
                               "background\nwait 600\nforeground\nwait 0.5\nstate\n"
                               "wait 2\nstate\n"
                               "background\nwait 3000\nforeground\nwait 1\nstate\n"
                               "tap 500 306.5\nwait 3\nstate\n";
    const std::vector<std::string> s = play(dir, "2026-12-23 08:00:00", script);
    ASSERT_EQ(s.size(), 6u);
    const double start = std::stod(valueOf(s[0], "balance"));
    EXPECT_DOUBLE_EQ(std::stod(valueOf(s[1], "balance")), start + 1000.0);
    EXPECT_EQ(valueOf(s[1], "collect"), "{\"state\": \"counting\", \"countdown\": \"00:59:59\"}");
    // The label catches up at the first tick after coming back.
    EXPECT_EQ(valueOf(s[2], "collect"), "{\"state\": \"counting\", \"countdown\": \"00:49:58\"}")
        << "ten minutes away count";
    EXPECT_EQ(valueOf(s[3], "collect"), "{\"state\": \"counting\", \"countdown\": \"00:49:56\"}");
    EXPECT_EQ(valueOf(s[4], "collect"), "{\"state\": \"available\", \"countdown\": \"00:00:00\"}");
    EXPECT_DOUBLE_EQ(std::stod(valueOf(s[5], "balance")), start + 2000.0);
    EXPECT_EQ(valueOf(s[5], "balanceShown"),
              "\"" + std::to_string(static_cast<long>(start) + 2000) + "\"")
        << "the label has run up to it";
}

TEST(LobbyScriptTest, TheDailyGiftComesOncePerCalendarDay) {
    const std::string collect = giftTap("collect");
    const fs::path dir = scratch("lobby_daily");
    const std::vector<std::string> a =
        play(dir, "2026-12-23 23:50:00", "wait 0.6\nstate\n" + collect + "wait 0.2\nstate\n");
    const std::vector<std::string> b = play(dir, "2026-12-23 23:59:00", "wait 0.6\nstate\n");
    const std::vector<std::string> c =
        play(dir, "2026-12-24 00:05:00", "wait 0.6\nstate\n" + collect + "wait 0.2\nstate\n");
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 1u);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(valueOfNamed(a[0], "DailyBonusLayer", "card"), "1");
    const double before = std::stod(valueOf(a[0], "balance"));
    EXPECT_DOUBLE_EQ(std::stod(valueOf(a[1], "balance")), before + 250.0);
    EXPECT_EQ(valueOf(a[1], "popups"), "[]");
    EXPECT_EQ(valueOf(b[0], "popups"), "[]") << "not twice the same day";
    EXPECT_EQ(valueOfNamed(c[0], "DailyBonusLayer", "card"), "2") << "the next day, day two";
    EXPECT_DOUBLE_EQ(std::stod(valueOf(c[1], "balance")), before + 750.0);
}

TEST(LobbyScriptTest, TheSettingsSwitchesSurviveARestart) {
    const fs::path dir = scratch("lobby_settings");
    const std::string openSettings = closeGift() + "tap 442 26.5\nwait 0.3\n";
    const std::vector<std::string> first =
        play(dir, "2026-12-23 08:00:00",
             openSettings +
                 "state\ntap 379 175\ntap 264 175\nwait 0.1\nstate\nscreenshot settings.png\n");
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(valueOfNamed(first[0], "music", "on"), "true");
    EXPECT_EQ(valueOfNamed(first[0], "sound", "on"), "true");
    EXPECT_EQ(valueOfNamed(first[1], "music", "on"), "false");
    EXPECT_EQ(valueOfNamed(first[1], "sound", "on"), "false");
    EXPECT_EQ(valueOfNamed(first[1], "settings", "enabled"), "false");

    const std::vector<std::string> again =
        play(dir, "2026-12-23 09:00:00", "tap 442 26.5\nwait 0.3\nstate\n");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(valueOfNamed(again[0], "music", "on"), "false");
    EXPECT_EQ(valueOfNamed(again[0], "sound", "on"), "false");
}

}  // namespace
