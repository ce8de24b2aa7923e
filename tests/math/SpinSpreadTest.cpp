// The exact spread of a paid spin, proven equal to a brute force over every window of a small
// machine, and to the simulator on the game's own reels.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "math/Par.h"
#include "math/Round.h"
#include "math/Simulator.h"
#include "math/SpinSpread.h"

using namespace slotmath;

namespace {

// Checks the exact spread of a spin against two independent sources. For the window alone,
// bruteForce walks through every way a small reel can rest on five reels and sums chances and
// scores, which windowMoments must match. For the whole round, computeSpinSpread on the game's own
// reels must give the mean that computePar finds and lie inside the intervals sampled by the
// simulator. Both parts use the same nine lines, of which a test plays the first few or all.
std::vector<Payline> linesOfRows(const std::vector<std::array<int, kReelCount>>& rows) {
    std::vector<Payline> lines;
    for (const auto& r : rows) {
        Payline p;
        for (int reel = 0; reel < kReelCount; ++reel) {
            p.cells[static_cast<std::size_t>(reel)] =
                r[static_cast<std::size_t>(reel)] * 5 + reel + 1;
        }
        p.lineNum = static_cast<int>(lines.size()) + 1;
        lines.push_back(p);
    }
    return lines;
}

// Built once and kept for the life of the program, so the spans taken from it stay valid. The
// order matters: playing 2 lines means the first two, the middle and the top row.
const std::vector<Payline>& nineLines() {
    static const std::vector<Payline> lines = linesOfRows({{1, 1, 1, 1, 1},
                                                           {0, 0, 0, 0, 0},
                                                           {2, 2, 2, 2, 2},
                                                           {0, 1, 2, 1, 0},
                                                           {2, 1, 0, 1, 2},
                                                           {0, 0, 1, 2, 2},
                                                           {2, 2, 1, 0, 0},
                                                           {1, 0, 0, 0, 1},
                                                           {1, 2, 2, 2, 1}});
    return lines;
}

// A small reel: seven ways to rest (top, middle, bottom), with wilds, scatters, bonus and
// booster symbols, so every special count and every kind of line win occurs.
const std::vector<ReelOutcome> kSmallReel = {
    {{0, 0, 0}, 0.20}, {{9, 1, 0}, 0.15}, {{0, 8, 2}, 0.15},  {{10, 1, 11}, 0.10},
    {{3, 9, 1}, 0.15}, {{1, 2, 8}, 0.10}, {{11, 0, 9}, 0.15},
};

// Sums weighted by chance over all windows. lineScoreWith holds the part of the mean score that
// falls to each pair of scatter and bonus counts; it is not divided by the chance of that pair, so
// its cells add up to lineScore.
struct BruteForce {
    double hit = 0.0;
    double lineScore = 0.0;
    double lineScoreSquared = 0.0;
    CountTable chance{};
    CountTable lineScoreWith{};
};

// Every one of the 7^5 windows, evaluated by the game's own evaluation.
BruteForce bruteForce(std::span<const Payline> lines, int active) {
    BruteForce b;
    const RoundConfig config(lines, active, 1.0, 0);
    const Stake unit{1.0, 0, false, 3};
    const int n = static_cast<int>(kSmallReel.size());
    SpinResult result;
    for (int w = 0; w < n * n * n * n * n; ++w) {
        double chance = 1.0;
        int rest = w;
        // Reads w as a number in base 7, one digit for each reel. For w = 8 the digits are 1, 1,
        // 0, 0, 0, which gives a chance of 0.15 * 0.15 * 0.2 * 0.2 * 0.2 = 0.00018.
        for (int reel = 0; reel < kReelCount; ++reel, rest /= n) {
            const ReelOutcome& o = kSmallReel[static_cast<std::size_t>(rest % n)];
            chance *= o.chance;
            for (int row = 0; row < kRowCount; ++row) {
                // Window places count from 0, unlike the cells of a line, which count from 1. All
                // places are written again for each w, since result is reused.
                result.window[static_cast<std::size_t>(row * kReelCount + reel)] =
                    o.kinds[static_cast<std::size_t>(row)];
            }
        }
        evaluateWindow(config, unit, result);
        const double score = result.payout.rawScore;
        b.hit += hitOf(result) ? chance : 0.0;
        b.lineScore += chance * score;
        // This is the mean of the square and not yet the variance, for which the square of the
        // mean must still be taken off.
        b.lineScoreSquared += chance * score * score;
        // No way to rest shows more than one scatter or more than one bonus symbol, so both counts
        // stay within 0 to 5 and index the tables directly.
        const auto s = static_cast<std::size_t>(result.counts.scatters);
        const auto bonus = static_cast<std::size_t>(result.counts.bonus);
        b.chance[s][bonus] += chance;
        b.lineScoreWith[s][bonus] += chance * score;
    }
    return b;
}

}  // namespace

TEST(SpinSpread, WindowMomentsEqualABruteForceOverEveryWindow) {
    for (const int active : {1, 2, 5, 9}) {
        SCOPED_TRACE(::testing::Message() << active << " lines");
        const BruteForce expected = bruteForce(nineLines(), active);
        const WindowMoments got = windowMoments(nineLines(), active, kSmallReel);
        ASSERT_TRUE(got.available);
        EXPECT_NEAR(got.hit, expected.hit, 1e-12);
        EXPECT_NEAR(got.lineScore, expected.lineScore, 1e-9);
        // The squared score can be large, so its tolerance grows with the value; a fixed one would
        // ask for more digits than a double holds.
        EXPECT_NEAR(got.lineScoreSquared, expected.lineScoreSquared,
                    1e-12 * expected.lineScoreSquared);
        for (int s = 0; s <= kReelCount; ++s) {
            for (int b = 0; b <= kReelCount; ++b) {
                const auto si = static_cast<std::size_t>(s);
                const auto bi = static_cast<std::size_t>(b);
                EXPECT_NEAR(got.chance[si][bi], expected.chance[si][bi], 1e-12) << s << ", " << b;
                EXPECT_NEAR(got.lineScoreWith[si][bi], expected.lineScoreWith[si][bi], 1e-9)
                    << s << ", " << b;
            }
        }
    }
}

TEST(SpinSpread, ALineOffTheReelsIsNotEnumerated) {
    std::vector<Payline> lines = nineLines();
    lines[1].cells = {1, 7, 2, 9, 10};  // two cells on reel 2
    // The bad line is the second, so with one line played it is not in use and the moments are
    // still available.
    EXPECT_TRUE(windowMoments(lines, 1, kSmallReel).available);
    EXPECT_FALSE(windowMoments(lines, 2, kSmallReel).available);
    // A spread built on moments that are not available must say so itself instead of giving
    // figures.
    EXPECT_FALSE(spinSpread(windowMoments(lines, 2, kSmallReel), 2, 0).available);
}

// The free spins and wheels on top of the window: the mean is the RTP par reaches its own way,
// and the simulator's 95 % intervals hold the hit frequency and the variance.
TEST(SpinSpread, WholeRoundAgreesWithParAndTheSimulator) {
    struct Case {
        int lines;
        int boosters;
    };
    for (const Case c : {Case{1, 0}, Case{9, 2}}) {
        SCOPED_TRACE(::testing::Message() << c.lines << " lines, " << c.boosters << " boosters");
        const SpinSpread exact = computeSpinSpread(nineLines(), c.lines, c.boosters);
        ASSERT_TRUE(exact.available);
        // The two means are reached by separate calculations, so an error in one of them shows up
        // here as a difference.
        EXPECT_NEAR(exact.mean, computePar(nineLines(), c.lines, c.boosters).rtp, 1e-9);
        RunConfig config;
        config.lines = nineLines();
        config.activeLines = c.lines;
        config.boosterPerSpin = c.boosters;
        config.spins = 1000000;
        // A 95 % interval misses the true value about one time in twenty, so the seed is fixed.
        // Another seed, spin count or thread count may fail by chance alone.
        config.seed = 77;
        config.threads = 4;
        const SampledSpread sampled = sampleSpread(config);
        // The exact figure has to lie between the low and high ends, so each quantity needs two
        // checks.
        EXPECT_LE(sampled.hitFrequency.low, exact.hitFrequency);
        EXPECT_GE(sampled.hitFrequency.high, exact.hitFrequency);
        EXPECT_LE(sampled.variance.low, exact.variance);
        EXPECT_GE(sampled.variance.high, exact.variance);
        EXPECT_NEAR(exact.sd * exact.sd, exact.variance, 1e-9 * exact.variance);
    }
}
