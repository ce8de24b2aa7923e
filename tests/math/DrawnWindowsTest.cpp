#include <gtest/gtest.h>

#include <vector>

#include "ScoredSpinChecks.h"
#include "math/DrawnWindows.h"
#include "math/RoundPlay.h"

using namespace slotmath;

namespace {

// The 25 lines of the 5 x 3 machines, with line 8 not one cell per reel and line 13 unusable,
// so every kind of line is scored.
std::vector<Payline> mixedLines() {
    std::vector<Payline> lines = scoredspin::twentyFiveLines();
    lines[7] = {{2, 1, 8, 9, 15}, 8};
    lines[12] = {{6, 7, 8, 9, 16}, 13};
    return lines;
}

// The window and figures of the full evaluation (the win list) that a scored spin gives.
void expectSameSpin(const SpinScore& fast, const SpinResult& full) {
    ASSERT_EQ(fast.window, full.window);
    scoredspin::expectSameFigures(fast, full);
}

// Whether the generators stand at the same place (their next values agree).
void expectSameStream(Xoshiro256 a, Xoshiro256 b) {
    for (int i = 0; i < 9; ++i) {
        ASSERT_EQ(a.next32(), b.next32()) << i;
    }
}

}  // namespace

TEST(ScoredWindowBlocks, TakeTheWindowsOfTheDrawInOrderWithTheFiguresOfTheFullEvaluation) {
    // 60,000 windows taken from blocks against the same seed drawn one at a time and evaluated
    // with the win list, field by field. The active lines change in the middle of blocks, the
    // stake changes, and the generator is asked for now and then (which gives back the
    // windows drawn ahead: they are drawn again, the same).
    const std::vector<Payline> lines = mixedLines();
    const std::vector<Stake> stakes = {Stake{2.0, 1, false, 3}, Stake{0.1f, 0, true, 4},
                                       Stake{3.0, 2, true, 5}};
    const std::vector<int> actives = {25, 9, 1, 25, 13, 0, 8};
    RoundConfig config(lines, 25, 1.0, 0);
    ScoredWindowBlocks blocks;
    Xoshiro256 ahead(4242);
    Xoshiro256 oneByOne(4242);
    int features = 0;
    for (int n = 0; n < 60000; ++n) {
        if (n % 997 == 0) {
            config.activeLines = actives[static_cast<std::size_t>(n / 997) % actives.size()];
        }
        if (n % 4999 == 0) {
            blocks.giveBack(ahead);
            expectSameStream(ahead, oneByOne);
        }
        const Stake& stake = stakes[static_cast<std::size_t>(n) % stakes.size()];
        SpinScore fast;
        blocks.take(ahead, config, fast);
        priceSpin(stake, fast);
        SpinResult full;
        drawWindow(oneByOne, full.window, full.marks);
        evaluateWindow(config, stake, full);
        SCOPED_TRACE(testing::Message() << "window " << n << ", lines " << config.activeLines);
        expectSameSpin(fast, full);
        if (HasFatalFailure()) {
            return;
        }
        features += fast.freeSpinsAwarded > 0 || fast.payout.bonusWon || fast.boostersAwarded > 0;
    }
    blocks.giveBack(ahead);
    expectSameStream(ahead, oneByOne);
    EXPECT_GT(features, 1000);
}

TEST(ScoredWindowBlocks, AWindowHandedInIsScoredAsTheFullEvaluationScoresIt) {
    // Windows that keep no reel rule: every kind anywhere, crowded with wilds and symbol 1.
    const std::vector<Payline> lines = mixedLines();
    const RoundConfig config(lines, 25, 1.0, 0);
    const Stake stake{1.0, 2, false, 3};
    ScoredWindowBlocks blocks;
    Xoshiro256 gen(99);
    for (int n = 0; n < 20000; ++n) {
        Window window{};
        for (auto& cell : window) {
            const std::uint32_t r = gen.below(16);
            cell = static_cast<std::int8_t>(r >= 12 ? (r % 2 == 0 ? kWildKind : 0) : r);
        }
        SpinScore fast;
        blocks.given(window, config, fast);
        priceSpin(stake, fast);
        SpinResult full;
        full.window = window;
        marksOfWindow(window, full.marks);
        evaluateWindow(config, stake, full);
        SCOPED_TRACE(testing::Message() << "window " << n);
        expectSameSpin(fast, full);
        if (HasFatalFailure()) {
            return;
        }
    }
}

TEST(ScoredWindowBlocks, ScoresOfManyWindowsAtOnceAreEachWindowsScore) {
    // Windows in one call (chunks of 64 and a last part) and one at a time, on every line
    // count, against the win list's evaluation of each window. Line sets: the 25 lines with
    // one not one cell per reel and one unusable; 9 lines (groups of at most two lines after
    // a pair of rows of reels 1-2, so padded places); 25 lines that all begin on the same
    // two rows (one group of 25, read past its first places). Windows: drawn with the reel
    // rule, any kind anywhere, and crowded with wilds and symbol 1.
    std::vector<Payline> samePair;
    for (int m = 0; m < kMaxLineSystems; ++m) {
        const int rows[kReelCount] = {0, 0, m % 3, m / 3 % 3, m / 9 % 3};
        Payline line{{}, m + 1};
        for (int r = 0; r < kReelCount; ++r) {
            line.cells[static_cast<std::size_t>(r)] = rows[r] * kReelCount + r + 1;
        }
        samePair.push_back(line);
    }
    const std::vector<Payline> twentyFive = mixedLines();
    const std::vector<Payline> nine(twentyFive.begin(), twentyFive.begin() + 9);
    Xoshiro256 gen(5);
    std::vector<Window> windows(1500);
    std::array<ReelMarks, kReelCount> marks{};
    for (std::size_t i = 0; i < windows.size(); ++i) {
        Window& window = windows[i];
        if (i % 3 == 0) {
            drawWindow(gen, window, marks);
            continue;
        }
        for (auto& cell : window) {
            const std::uint32_t r = gen.below(16);
            cell = static_cast<std::int8_t>(i % 3 == 1 ? gen.below(12)
                                            : r < 6    ? kWildKind
                                            : r < 11   ? 0
                                                       : gen.below(12));
        }
    }
    std::vector<LineScore> scores(windows.size());
    const std::pair<const char*, const std::vector<Payline>*> sets[] = {
        {"25 mixed", &twentyFive}, {"9", &nine}, {"25 on one pair", &samePair}};
    for (const auto& [name, set] : sets) {
        const LineCells cells(*set);
        for (int active = 0; active <= kMaxLineSystems + 1; ++active) {
            scoreLines(windows, cells, active, scores);
            for (std::size_t i = 0; i < windows.size(); ++i) {
                WinList wins;
                processMatchingSymbols(windows[i], cells, active, wins);
                bool lineWin = false;
                for (const WinRecord& win : wins) {
                    lineWin = lineWin || !isSpecialKind(win.kind);
                }
                repeatWinRemove(wins);
                const LineScore alone = scoreLines(windows[i], cells, active);
                SCOPED_TRACE(testing::Message()
                             << name << " lines, " << active << " active, window " << i);
                ASSERT_EQ(scores[i].rawScore, calcWinScore(wins, Stake{}).rawScore);
                ASSERT_EQ(scores[i].anyWin, lineWin);
                ASSERT_EQ(alone.rawScore, scores[i].rawScore);
                ASSERT_EQ(alone.anyWin, scores[i].anyWin);
            }
        }
    }
}

TEST(ScoredWindowBlocks, TheScoringMachinePlaysTheRoundsOfTheStagesMachineAsTheLinesChange) {
    // Both machines from one seed, the line count changed between rounds (in the middle of a
    // block): the same rounds, and the generators at the same place at the end.
    const std::vector<Payline> lines = mixedLines();
    ScoringRoundMachine fast(lines, 2024);
    RoundMachine full(lines, 2024);
    Xoshiro256 wheelA = wheelGenerator(2024);
    Xoshiro256 wheelB = wheelGenerator(2024);
    for (int n = 0; n < 20000; ++n) {
        const int active = n / 333 % 2 == 0 ? 25 : 5;
        fast.setStake(2.0f, active, 1);
        full.setStake(2.0f, active, 1);
        const RoundTally x = playPaidRound(fast, wheelA);
        const RoundTally& y = playPaidRound(full, wheelB);
        ASSERT_EQ(x.window, y.window) << n;
        ASSERT_EQ(x.total(), y.total()) << n;
        ASSERT_EQ(x.freeSpinsPlayed, y.freeSpinsPlayed) << n;
        ASSERT_EQ(x.boostersWon, y.boostersWon) << n;
        ASSERT_EQ(x.hit, y.hit) << n;
    }
    expectSameStream(fast.drawGenerator(), full.drawGenerator());
}

TEST(Rng, DiscardingMovesOnAsSingleCallsDo) {
    // From either half of a 64-bit output, for counts even and odd.
    for (const int lead : {0, 1}) {
        for (const int n : {0, 1, 2, 5, 16, 31}) {
            Xoshiro256 single(8);
            Xoshiro256 skipped(8);
            for (int i = 0; i < lead; ++i) {
                single.next32();
                skipped.next32();
            }
            for (int i = 0; i < n; ++i) {
                single.next32();
            }
            skipped.discard32(static_cast<std::uint64_t>(n));
            SCOPED_TRACE(testing::Message() << "lead " << lead << ", n " << n);
            expectSameStream(skipped, single);
        }
    }
}
