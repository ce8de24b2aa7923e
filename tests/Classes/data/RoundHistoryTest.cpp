/*
 * Checks how the coin ledger's text is turned into the history the player sees. A pay line that
 * carries a window makes a row; stakes, boosters, double-ups and wheel payments on the same
 * machine are gathered into it. Rows come out newest first and are limited in number, and
 * unreadable lines are counted instead of ending the read. Most tests pass text straight to
 * fromText, and the last one goes through read and real files.
 */
#include "data/RoundHistory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Classes/data/ProfileFixture.h"

namespace {

// A spin's pay line on machine m with the window given as 15 kinds.
std::string spinLine(int seq, double coins, int machine, const std::string& window,
                     bool free = false, int boosters = 0) {
    // std::to_string writes a double with six decimals, so 40 becomes "coins=40.000000". The
    // balance and time are fixed, as no row's amounts are checked against them.
    return "seq=" + std::to_string(seq) + " what=win coins=" + std::to_string(coins) +
           " boosters=" + std::to_string(boosters) +
           " balance=1000 boosterCount=10 machine=" + std::to_string(machine) +
           " window=" + window + " free=" + (free ? "1" : "0") + " time=1798216800\n";
}

// The same fields without a window, free flag or time, so such a line makes no row of its own.
// Stakes are passed as negative amounts.
std::string line(int seq, const char* what, double coins, int machine, int boosters = 0) {
    return "seq=" + std::to_string(seq) + " what=" + what + " coins=" + std::to_string(coins) +
           " boosters=" + std::to_string(boosters) +
           " balance=1000 boosterCount=10 machine=" + std::to_string(machine) + "\n";
}

constexpr const char* kPlain = "0,1,2,3,4,5,6,7,0,1,2,3,4,5,6";
// Three 8s, the scatter kind; the first test expects five free spins from them.
constexpr const char* kThreeScatters = "8,8,8,0,1,2,3,4,5,6,7,0,1,2,3";
// Four 10s, the bonus kind, which bring up the wheel.
constexpr const char* kFourBonus = "10,10,10,10,1,2,3,4,5,6,7,0,1,2,3";

TEST(RoundHistoryTest, EachSpinIsARowWithItsStakeAndWhatItsRoundPaidNewestFirst) {
    const std::string text =
        line(1, "stake", -25, 4, -1) + spinLine(2, 40, 4, kPlain) +
        line(3, "win", 0, 4, 20) +      // boosters won, after the pop-up
        line(4, "doubleUp", 40, 4) +    // the win doubled
        line(5, "hostGrant", 500, 4) +  // not the round's
        line(6, "stake", -9, 2) + spinLine(7, 0, 2, kThreeScatters) +
        spinLine(8, 12, 2, kPlain, true) +  // a free spin it gave
        line(9, "stake", -9, 2) + spinLine(10, 0, 2, kFourBonus) +
        line(11, "featurePayment", 300, 2) +  // the wheel
        line(12, "featurePayment", 70, 5);    // another machine's: not this row's
    const RoundHistory h = RoundHistory::fromText(text);
    // Twelve lines give four rows, one for each spin line: seq 10, 8, 7 and 2 in that order.
    ASSERT_EQ(h.rows.size(), 4u);
    EXPECT_EQ(h.skippedLines, 0);
    EXPECT_EQ(h.skippedNote(), "");

    const HistoryRow& wheel = h.rows[0];
    EXPECT_EQ(wheel.seq, 10);
    EXPECT_EQ(wheel.machine, 2);
    EXPECT_EQ(wheel.stake, 9.0);
    // Only the 300 paid on machine 2 counts. The 70 that follows belongs to machine 5, although
    // this is the newest row.
    EXPECT_EQ(wheel.win, 300.0);
    EXPECT_TRUE(wheel.bonusWheel);
    EXPECT_EQ(RoundHistory::featuresText(wheel), "WHEEL");

    const HistoryRow& free = h.rows[1];
    EXPECT_TRUE(free.spin.freeSpin);
    // A free spin has no stake line before it. Its stake is a known 0, and the 9 staked for seq 7
    // must not be counted again.
    EXPECT_EQ(free.stake, 0.0);
    EXPECT_EQ(free.win, 12.0);

    const HistoryRow& scatters = h.rows[2];
    EXPECT_EQ(scatters.stake, 9.0);
    EXPECT_EQ(scatters.freeSpinsWon, 5);
    EXPECT_EQ(RoundHistory::featuresText(scatters), "FREE SPINS 5");

    const HistoryRow& first = h.rows[3];
    EXPECT_EQ(first.seq, 2);
    EXPECT_EQ(first.time, 1798216800);
    EXPECT_EQ(first.stake, 25.0);
    EXPECT_EQ(first.boostersStaked, 1);
    // 40 from the spin and 40 from the double-up make 80; the 500 granted by the host stays out.
    EXPECT_EQ(first.win, 80.0) << "the pay and the double-up's result, not the host's grant";
    EXPECT_EQ(first.boostersWon, 20);
    EXPECT_TRUE(first.doubleUp);
    EXPECT_EQ(RoundHistory::featuresText(first), "BOOSTERS +20, DOUBLE-UP");
    EXPECT_EQ(first.spin.cells[1], 1);
}

TEST(RoundHistoryTest, DamagedTornAndOldLinesAreLeftOutOrReadAsTheyCan) {
    const std::string text = line(1, "stake", -9, 1) +  // an old ledger: no windows
                             line(2, "win", 50, 1) + "seq=3 what=win coins=oops\n" +  // damaged
                             "\x01\x02 binary\n" +                                    // foreign
                             spinLine(5, 5, 1, kPlain) +  // its stake line is gone
                             line(6, "stake", -9, 1) + spinLine(7, 0, 1, kPlain) +
                             "seq=8 what=stake coins=-9 boost";  // torn by a kill
    const RoundHistory h = RoundHistory::fromText(text);
    // The rows are seq 7 and seq 5. The win at seq 2 is well formed but has no window, so it makes
    // no row and is not counted as damaged either.
    ASSERT_EQ(h.rows.size(), 2u);
    EXPECT_EQ(h.rows[0].stake, 9.0);
    // The stake at seq 1 is on the same machine, yet it must not be passed off as this spin's.
    EXPECT_FALSE(h.rows[1].stake) << "a stake the ledger does not hold is shown as unknown";
    // Seq 3, the binary line and the torn seq 8.
    EXPECT_EQ(h.skippedLines, 3);
    EXPECT_EQ(h.skippedNote(), "3 damaged ledger lines left out");
}

TEST(RoundHistoryTest, OnlyTheNewestRowsAskedForAreKept) {
    std::string text;
    for (int i = 0; i < 150; ++i) {
        // Each round takes two numbers, the stake an odd one and the spin the next even one, and
        // wins exactly i coins, so a row's win tells which round it is.
        text += line(2 * i + 1, "stake", -1, 3) + spinLine(2 * i + 2, i, 3, kPlain);
    }
    const RoundHistory h = RoundHistory::fromText(text);
    ASSERT_EQ(h.rows.size(), static_cast<size_t>(RoundHistory::kMaxRows));
    EXPECT_EQ(h.rows.front().win, 149.0);
    // Wins 149 down to 50 are the newest hundred; the fifty oldest rounds are left out.
    EXPECT_EQ(h.rows.back().win, 50.0);
    EXPECT_TRUE(RoundHistory::fromText(text, 0).rows.empty());
}

// These tests need the fixture's fresh writable folder, since read looks for the ledger files on
// disk.
class RoundHistoryFilesTest : public ProfileFixture {};

TEST_F(RoundHistoryFilesTest, BothFilesAreReadTheOlderFirstAndAnUnreadableOneIsNotDamage) {
    data.put(CoinLedger::kOlderFileName, line(1, "stake", -9, 6) + spinLine(2, 3, 6, kPlain));
    data.put(CoinLedger::kFileName, line(3, "stake", -9, 6) + spinLine(4, 0, 6, kPlain));
    RoundHistory h = RoundHistory::read();
    ASSERT_EQ(h.rows.size(), 2u);
    EXPECT_EQ(h.rows[0].seq, 4);
    EXPECT_EQ(h.rows[1].seq, 2);
    EXPECT_EQ(h.skippedNote(), "");

    // A file that cannot be read now (here a folder where the older file was): the other
    // shows, and no line is counted as damaged.
    std::filesystem::remove(data.file(CoinLedger::kOlderFileName));
    // The file has to be removed first, because a folder cannot be created under a name already
    // taken. A folder exists but cannot be read as text, which sets this case apart from a missing
    // file.
    std::filesystem::create_directory(data.file(CoinLedger::kOlderFileName));
    h = RoundHistory::read();
    ASSERT_EQ(h.rows.size(), 1u) << "the current file still shows";
    EXPECT_EQ(h.skippedLines, 0);
    EXPECT_EQ(h.skippedNote(), "The older ledger cannot be read now (Is a directory)");
}

}  // namespace
