// The round's finishing touches by script on the real game: the pop-up after the last free
// spin with what the whole free-spins round won (a retrigger's spins counted in it), and the
// notice on a tap on a locked machine. Screenshots land in the scratch folders.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DriverTestSupport.h"

namespace {

using drivertest::jsonValue;
using drivertest::scratch;
namespace fs = std::filesystem;

std::vector<std::string> play(const fs::path& dir, const std::string& script,
                              const std::string& more = "") {
    return drivertest::playStates(dir, "--seed 5 --clock '2026-12-25 16:40:00'" + more, script);
}

TEST(RoundFinishTest, TheLastFreeSpinShowsWhatTheWholeFreeSpinsRoundWon) {
    const fs::path dir = scratch("free_spins_total");
    // Machine 1 at 9 lines of 1: three scatters give 5 free spins; the first pays 50 (three
    // 7s on the middle line), the third gives 5 more; among them one pays 25 (three 6s).
    const std::vector<std::string> s = play(dir,
                                            "force 8,8,8,0,1,2,3,4,5,6,7,0,1,2,3\n"
                                            "force 1,2,3,4,5,0,0,0,6,7,2,3,4,5,6\n"
                                            "force 1,2,3,4,5,6,7,1,2,3,4,5,6,7,1\n"
                                            "force 8,8,8,4,5,6,7,1,2,3,4,5,6,7,1\n"
                                            "tap spin\nwait 8\nstate\n"
                                            "tap FreeSpinWonLayer.close\nwait 20\n"
                                            "tap FreeSpinWonLayer.close\nwait 60\nstate\n"
                                            "screenshot free_spins_total.png\n"
                                            "tap FreeSpinsTotalLayer.collect\nwait 0.5\nstate\n",
                                            " --stage 1");
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(jsonValue(s[0], "popups"), "[\"FreeSpinWonLayer\"]");
    EXPECT_EQ(jsonValue(s[0], "balance"), "99991");
    EXPECT_EQ(jsonValue(s[1], "popups"), "[\"FreeSpinsTotalLayer\"]");
    EXPECT_EQ(jsonValue(s[1], "total", "FreeSpinsTotalLayer"), "75");
    EXPECT_EQ(jsonValue(s[1], "FreeSpinsTotalLayer.total", "labels"), "\"75\"");
    EXPECT_EQ(jsonValue(s[1], "balance"), "100066") << "paid as won, not again by the pop-up";
    EXPECT_EQ(jsonValue(s[2], "popups"), "[]");
    EXPECT_EQ(jsonValue(s[2], "idle"), "true");
    EXPECT_EQ(jsonValue(s[2], "enabled", "spin"), "true");
    EXPECT_EQ(jsonValue(s[2], "balance"), "100066");
    EXPECT_TRUE(fs::exists(dir / "free_spins_total.png"));
}

TEST(RoundFinishTest, APaidSpinWithoutFreeSpinsShowsNoTotal) {
    const fs::path dir = scratch("no_free_spins_total");
    const std::vector<std::string> s =
        play(dir, "force 1,2,3,4,5,0,0,0,6,7,2,3,4,5,6\ntap spin\nwait 8\nstate\n", " --stage 1");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(jsonValue(s[0], "popups"), "[]");
    EXPECT_EQ(jsonValue(s[0], "idle"), "true");
}

TEST(RoundFinishTest, ATapOnALockedMachineSaysTheLevelThatOpensIt) {
    const fs::path dir = scratch("locked_machine");
    const std::vector<std::string> s =
        play(dir,
             "wait 0.6\ntap DailyBonusLayer.close\nwait 0.3\nstate\n"
             "drag 400 160 100 160 0.3\nwait 1\ntap tile2\nwait 0.5\nstate\n"
             "screenshot locked.png\nwait 3\nstate\n");
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(jsonValue(s[0], "notice"), "") << "no notice before the tap";
    EXPECT_EQ(jsonValue(s[1], "screen"), "\"StageSelectLayer\"");
    EXPECT_EQ(jsonValue(s[1], "page"), "1");
    EXPECT_EQ(jsonValue(s[1], "notice"), "\"Reach level 3 to unlock\"");
    EXPECT_EQ(jsonValue(s[2], "notice"), "") << "the notice goes by itself";
}

}  // namespace
