#include <gtest/gtest.h>

#include <vector>

#include "ScoredSpinChecks.h"
#include "math/Evaluation.h"
#include "math/LineWalk.h"
#include "math/Rng.h"
#include "math/RoundPlay.h"

using namespace slotmath;

namespace {

const std::vector<Payline> kTwentyFive = scoredspin::twentyFiveLines();

}  // namespace

TEST(LineTables, EveryFiveKindLineMatchesTheWalkAndItsKeptScore) {
    // All 12^5 lines: the tables give the walk's outcome, and the kept score is what the win
    // list prices after the weaker win of the line is dropped (walked with a copy of the list,
    // which takes the plain walk instead of the tables).
    const LineTables& t = lineTables();
    const SymbolList copy = kSymbolList;
    const Payline middle{{6, 7, 8, 9, 10}, 1};
    const LineCells cells(std::span<const Payline>(&middle, 1));
    Window window{};
    for (int k = 0; k < kCellCount; ++k) {
        window[static_cast<std::size_t>(k)] = static_cast<std::int8_t>(k % 8);  // off the line
    }
    WinList wins;
    int winning = 0;
    std::array<int, kReelCount> kinds{};
    for (int combo = 0; combo < 12 * 12 * 12 * 12 * 12; ++combo) {
        int rest = combo;
        for (int r = kReelCount - 1; r >= 0; --r) {
            kinds[static_cast<std::size_t>(r)] = rest % 12;
            window[static_cast<std::size_t>(5 + r)] = static_cast<std::int8_t>(rest % 12);
            rest /= 12;
        }
        const std::uint8_t id = t.idOf(kinds[0], kinds[1], kinds[2], kinds[3], kinds[4]);
        ASSERT_EQ(t.outcomes[id], walkKinds(kinds, kStandardNeed)) << "combo " << combo;
        // A first pair marked as never winning (on whichever row of reel 2) drops the line
        // before reel 3 is read.
        for (int row = 0; row < kRowCount; ++row) {
            const std::uint64_t mayWin =
                t.pairsMayWin[static_cast<std::size_t>(row)][static_cast<std::size_t>(kinds[1])];
            if (((mayWin >> (kinds[0] * LineTables::kFirstKindBits + row)) & 1) == 0) {
                ASSERT_EQ(id, 0) << "combo " << combo;
            }
        }
        processMatchingSymbols(window, cells, 1, wins, copy);
        repeatWinRemove(wins, copy);
        // Special wins add nothing to the raw score; only the line's win does.
        ASSERT_EQ(static_cast<float>(t.keptScore[id]), calcWinScore(wins, Stake{}, copy).rawScore)
            << "combo " << combo;
        winning += id != 0;
    }
    EXPECT_GT(winning, 10000);
    EXPECT_EQ(t.outcomes[0], 0);
    EXPECT_LE(t.stateCount, LineTables::kMaxStates);
}

TEST(LineTables, ScoredSpinsGiveTheFiguresOfTheFullEvaluation) {
    // The simulator prices spins without a win list. Over many drawn windows, also crowded
    // with wilds and symbol 1, and with a line that is not one cell per reel and an unusable
    // line, it must give what the win list gives.
    std::vector<Payline> lines = kTwentyFive;
    lines[7] = {{2, 1, 8, 9, 15}, 8};    // cells 1 and 2 swapped: not on their reels
    lines[12] = {{6, 7, 8, 9, 16}, 13};  // cell 16 does not exist: pays nothing
    const std::vector<Stake> stakes = {Stake{2.0, 1, false, 3}, Stake{0.1f, 0, true, 4},
                                       Stake{3.0, 2, true, 5}};
    Xoshiro256 gen(2718);
    for (const int active : {25, 9, 1}) {
        const RoundConfig config{lines, active, 2.0, 1};
        for (int n = 0; n < 20000; ++n) {
            SpinScore fast;
            fast.counts = drawWindow(gen, fast.window, nullptr);
            if (n % 2 == 1) {
                for (auto& cell : fast.window) {
                    const std::uint32_t r = gen.below(4);
                    cell = r == 0   ? static_cast<std::int8_t>(kWildKind)
                           : r == 1 ? std::int8_t{0}
                                    : cell;
                }
                WinList scratch;
                fast.counts = processMatchingSymbols(fast.window, config.cells, 0, scratch);
            }
            const Stake& stake = stakes[static_cast<std::size_t>(n) % stakes.size()];
            SpinResult full;
            full.window = fast.window;
            evaluateWindow(config, stake, full);
            scoreWindow(config, stake, fast);
            SCOPED_TRACE(testing::Message() << "lines " << active << ", window " << n);
            scoredspin::expectSameFigures(fast, full);
            if (testing::Test::HasFatalFailure()) {
                return;
            }
        }
    }
}

TEST(LineTables, RoundsPlayTheSameWithOrWithoutTheWinList) {
    // The same seeds through both machines: every round, free spins and wheels included, comes
    // out the same and takes the same random values.
    ScoringRoundMachine fast(kTwentyFive, 31337);
    RoundMachine full(kTwentyFive, 31337);
    fast.setStake(1.0f, 25, 1);
    full.setStake(1.0f, 25, 1);
    Xoshiro256 wheelA = wheelGenerator(31337);
    Xoshiro256 wheelB = wheelGenerator(31337);
    int features = 0;
    for (int n = 0; n < 30000; ++n) {
        const RoundTally x = playPaidRound(fast, wheelA);
        const RoundTally& y = playPaidRound(full, wheelB);
        ASSERT_EQ(x.window, y.window) << n;
        ASSERT_EQ(x.lineWin, y.lineWin) << n;
        ASSERT_EQ(x.freeSpinWin, y.freeSpinWin) << n;
        ASSERT_EQ(x.bonusWin, y.bonusWin) << n;
        ASSERT_EQ(x.freeSpinsPlayed, y.freeSpinsPlayed) << n;
        ASSERT_EQ(x.boostersWon, y.boostersWon) << n;
        ASSERT_EQ(x.bigWins, y.bigWins) << n;
        ASSERT_EQ(x.hit, y.hit) << n;
        features += (x.freeSpinsPlayed > 0) + x.wheelTriggered + x.boosterWin;
    }
    EXPECT_EQ(fast.drawGenerator().next32(), full.drawGenerator().next32());
    EXPECT_EQ(wheelA.next32(), wheelB.next32());
    EXPECT_GT(features, 500);
}

TEST(LineTables, DrawnCountsAreTheWindowsSpecialCells) {
    Xoshiro256 gen(9);
    Window window{};
    std::array<ReelMarks, kReelCount> marks{};
    WinList wins;
    const LineCells none;
    for (int n = 0; n < 20000; ++n) {
        const SpecialCounts drawn = drawWindow(gen, window, marks);
        const SpecialCounts counted = processMatchingSymbols(window, none, 0, wins);
        ASSERT_EQ(drawn.scatters, counted.scatters);
        ASSERT_EQ(drawn.bonus, counted.bonus);
        ASSERT_EQ(drawn.boosters, counted.boosters);
    }
}

TEST(Rng, ThirtyTwoBitValuesAreTheHalvesOfTheSixtyFourBitOutputs) {
    // Low half first, after a reseed and after a jump.
    for (const bool jump : {false, true}) {
        Xoshiro256 halves(77);
        Xoshiro256 whole(77);
        if (jump) {
            halves.jump();
            whole.jump();
        }
        halves.next32();  // the pending high half is dropped by reseed
        halves.reseed(77);
        if (jump) {
            halves.jump();
        }
        for (int i = 0; i < 100; ++i) {
            const std::uint64_t v = whole.next64();
            ASSERT_EQ(halves.next32(), static_cast<std::uint32_t>(v)) << i;
            ASSERT_EQ(halves.next32(), static_cast<std::uint32_t>(v >> 32)) << i;
        }
    }
}
