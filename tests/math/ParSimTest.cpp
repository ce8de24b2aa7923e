/*
 * Holds the exact return figures, the random generator and the simulator against each other. The
 * exact side works from symbol chances, while the simulator plays seeded rounds in shares, each
 * with its own stretch of random values, and merges their totals. Agreement between the two is
 * statistical and uses tolerances, but repeated runs of one seed must match exactly, whatever the
 * thread count. That depends on a fixed merge order, because floating-point sums change with the
 * order of addition.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "ScoredSpinChecks.h"
#include "math/Par.h"
#include "math/Rng.h"
#include "math/RoundPlay.h"
#include "math/Simulator.h"
#include "math/ThreadShares.h"

using namespace slotmath;

namespace {

using scoredspin::twentyFiveLines;

}  // namespace

TEST(Par, ReelDistributionHonoursTheReelRule) {
    const ReelDistribution reel = reelDistribution();
    for (const KindDistribution& row : reel.rows) {
        EXPECT_NEAR(std::accumulate(row.begin(), row.end(), 0.0), 1.0, 1e-12);
    }
    // At most one of scatter/bonus per reel: the chance of showing one is the sum of the
    // three rows' chances.
    const double scatterCells =
        reel.rows[0][kScatterKind] + reel.rows[1][kScatterKind] + reel.rows[2][kScatterKind];
    // The sum works only because the three cases exclude each other. If two scatters could share a
    // reel, that reel would be counted twice and the sum would exceed the chance of showing one.
    EXPECT_NEAR(reel.scatter, scatterCells, 1e-12);
    const double boosterCells =
        reel.rows[0][kBoosterKind] + reel.rows[1][kBoosterKind] + reel.rows[2][kBoosterKind];
    EXPECT_NEAR(reel.booster, boosterCells, 1e-12);
    // The bottom row is drawn first, unconstrained: its chances are the plain draw's.
    const KindDistribution draw = drawKindChances();
    EXPECT_NEAR(reel.rows[2][kScatterKind], draw[kScatterKind], 1e-15);
    // A scatter or bonus already drawn lower on the reel rules out another above it, so the top
    // row shows fewer scatters than the bottom row.
    EXPECT_LT(reel.rows[0][kScatterKind], reel.rows[2][kScatterKind]);
    // 4 of the 100 values of u draw the scatter (plus the 2^32 mod 100 remainder).
    EXPECT_NEAR(draw[kScatterKind], 0.04, 1e-8);
}

// The scatter figures are indexed by how many appear in a window, so together they must cover
// every outcome and sum to 1.
TEST(Par, ComponentsAddUpAndCountsAreDistributions) {
    const std::vector<Payline> lines = twentyFiveLines();
    const ParReport par = computePar(lines, 25, 0);
    EXPECT_NEAR(par.rtp, par.rtpLines + par.rtpFreeSpins + par.rtpBonus, 1e-12);
    EXPECT_NEAR(std::accumulate(par.scatters.begin(), par.scatters.end(), 0.0), 1.0, 1e-12);
    EXPECT_GT(par.rtpLines, 0.0);
    EXPECT_GT(par.rtpFreeSpins, 0.0);
    // Free spins can award more free spins. The expected length of that chain is finite only while
    // each spin adds less than one on average.
    EXPECT_LT(par.freeSpinsAddedPerSpin, 1.0);
    // Boosters multiply the paid spins' line pay only.
    const ParReport two = computePar(lines, 25, 2);
    // The line pay is multiplied by boosters + 1, so two boosters give three times the figure
    // without boosters.
    EXPECT_NEAR(two.rtpLines, 3.0 * par.rtpLines, 1e-12);
    EXPECT_NEAR(two.rtpBonus, par.rtpBonus, 1e-12);
    EXPECT_NEAR(two.rtpFreeSpins, par.rtpFreeSpins, 1e-12);
    // The wheel pays per line bet, so its share of the stake halves with twice the lines.
    const ParReport ten = computePar(lines, 10, 0);
    const ParReport twenty = computePar(lines, 20, 0);
    EXPECT_NEAR(ten.rtpBonus, 2.0 * twenty.rtpBonus, 1e-12);
}

// The seed is fixed, so the outcome is the same on every run and the test does not fail by chance.
// A new seed could: a 95 percent interval misses the true value about once in twenty. The exact
// report takes no line bet because its figures are shares of the stake, so they compare directly
// with a run at a line bet of 2.
TEST(Simulator, RunAgreesWithTheExactFigures) {
    const std::vector<Payline> lines = twentyFiveLines();
    RunConfig config;
    config.lines = lines;
    config.activeLines = 25;
    config.lineBet = 2.0;
    config.boosterPerSpin = 1;
    config.spins = 400000;
    config.seed = 2024;
    config.threads = 2;
    const RunReport run = summarize(simulate(config), 1.0);
    const ParReport par = computePar(lines, 25, 1);
    EXPECT_LE(run.ci95Low, par.rtp);
    EXPECT_GE(run.ci95High, par.rtp);
    // Line wins of paid spins alone have a much smaller spread: hold them tighter.
    EXPECT_NEAR(run.rtpLines, par.rtpLines, 0.02 * par.rtpLines);
    // Three, four or five symbols trigger the feature, so the exact rate is the sum of those three
    // chances. The bonus and booster rates below are built the same way.
    EXPECT_NEAR(run.freeSpinTriggerRate, par.scatters[3] + par.scatters[4] + par.scatters[5],
                0.001);
    EXPECT_NEAR(run.bonusTriggerRate,
                par.bonusSymbols[3] + par.bonusSymbols[4] + par.bonusSymbols[5], 0.001);
    EXPECT_NEAR(run.boosterWinRate, par.boosters[3] + par.boosters[4] + par.boosters[5], 0.001);
    // One booster is staked on each of the 400000 paid spins; free spins add none to this count.
    EXPECT_EQ(run.boostersStaked, 400000u);
}

// Totals are compared with exact equality although they are floating-point sums, so even a changed
// order of addition between two runs would show. The other seed at the end proves that the seed
// really reaches the draws.
TEST(Simulator, SameSeedAndThreadsGiveTheSameFigures) {
    const std::vector<Payline> lines = twentyFiveLines();
    RunConfig config;
    config.lines = lines;
    config.activeLines = 20;
    config.spins = 30000;
    config.seed = 99;
    config.threads = 3;
    const RunTotals a = simulate(config);
    const RunTotals b = simulate(config);
    EXPECT_EQ(a.lineWon, b.lineWon);
    EXPECT_EQ(a.freeSpinWon, b.freeSpinWon);
    EXPECT_EQ(a.bonusWon, b.bonusWon);
    EXPECT_EQ(a.hits, b.hits);
    EXPECT_EQ(a.paidSpins, 30000u);
    config.seed = 100;
    EXPECT_NE(simulate(config).lineWon, a.lineWon);
}

TEST(Simulator, ThreeScattersPlayExactlyFiveFreeSpins) {
    // Three scatters on the paid spin, then only losing windows: the round plays exactly five
    // free spins and asks for no window more.
    struct Queue : WindowFeed {
        // Counts the windows asked for, including the paid spin's, so five free spins bring it to
        // 6.
        int given = 0;
        std::optional<Window> next() override {
            ++given;
            if (given == 1) {
                // The cells run row by row, five to a row, so the three scatters lie in the top
                // row on the first three reels.
                return Window{8, 8, 8, 0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3};
            }
            // The first reel shows 0, 5, 2 and the second 1, 6, 3. They share no kind, so no line
            // can start a match from the left.
            return Window{0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6};
        }
    } queue;
    const std::vector<Payline> lines = twentyFiveLines();
    ScoringRoundMachine machine(lines, 1);
    // The machine is given the address of a local object, so the queue must outlive its use. It is
    // declared before the machine and therefore destroyed after it.
    machine.setFeed(&queue);
    Xoshiro256 wheel(1);
    const RoundTally& round = playPaidRound(machine, wheel);
    EXPECT_EQ(round.freeSpinsAwarded, 5);
    EXPECT_EQ(round.freeSpinsPlayed, 5);
    EXPECT_EQ(queue.given, 6);
    // The single call has to play the awarded free spins as well; a machine still holding some
    // would not be idle.
    EXPECT_TRUE(machine.isIdle());
}

TEST(Rng, StreamsAreDistinctAndRepeatable) {
    Xoshiro256 a(5);
    Xoshiro256 b(5);
    // The jump moves this generator to another stretch of the same seed's sequence, which is why
    // its first value differs from that of the generator left at the start.
    b.jump();
    Xoshiro256 c(5);
    EXPECT_NE(a.next64(), b.next64());
    // Reseeding discards the value already taken, so the next one equals the first value of a
    // fresh generator.
    a.reseed(5);
    EXPECT_EQ(a.next64(), c.next64());
    Xoshiro256 d(1);
    std::array<int, 20> hits{};
    for (int i = 0; i < 20000; ++i) {
        // The result is used as an index, so it must stay below 20. Each value is expected 1000
        // times with a standard deviation of about 31, which makes the allowed 150 nearly five
        // deviations.
        ++hits[d.below(20)];
    }
    for (int h : hits) {
        EXPECT_NEAR(h, 1000, 150);
    }
}

// Bucket 0 holds rounds that returned nothing, bucket 1 returns below the stake, and each later
// bucket includes its lower edge: 1.99 falls in 2 and 2.0 in 3. The last bucket is open upwards
// and takes infinity. NaN goes to bucket 0 with the negative values.
TEST(Simulator, WinBucketsSplitReturnsAtTheirEdges) {
    const std::pair<double, int> cases[] = {{-1.0, 0},
                                            {0.0, 0},
                                            {0.01, 1},
                                            {0.99, 1},
                                            {1.0, 2},
                                            {1.99, 2},
                                            {2.0, 3},
                                            {14.9, 5},
                                            {999, 9},
                                            {1000.0, 10},
                                            {1e12, 10},
                                            {std::numeric_limits<double>::infinity(), 10},
                                            {std::numeric_limits<double>::quiet_NaN(), 0},
                                            {-std::numeric_limits<double>::infinity(), 0}};
    for (const auto& [multiple, bucket] : cases) {
        EXPECT_EQ(winBucketOf(multiple), bucket) << multiple;
    }
    EXPECT_EQ(kWinBucketCount, 11);
}

// The bucket's look-up by whole part against counting the edges a multiple reaches, at every
// edge, the values just either side of it and a sweep between.
TEST(Simulator, WinBucketLookUpEqualsCountingTheEdges) {
    const auto counted = [](double multiple) {
        int reached = 0;
        for (double edge : kWinBucketEdges) {
            reached += multiple >= edge ? 1 : 0;
        }
        // A multiple of 1.5 is positive and has reached one edge, which gives bucket 2. NaN fails
        // every comparison and so counts as 0.
        return static_cast<int>(multiple > 0.0) + reached;
    };
    std::vector<double> values;
    for (double edge : kWinBucketEdges) {
        values.push_back(edge);
        // The closest double below an edge must still fall in the lower bucket, which catches any
        // rounding in the look-up.
        values.push_back(std::nextafter(edge, 0.0));
        values.push_back(std::nextafter(edge, 2e300));
    }
    for (double x = -3.0; x < 1500.0; x += 0.37) {
        values.push_back(x);
    }
    // The smallest positive double must count as a win although its whole part is 0. The largest
    // is far outside any integer type, so the look-up has to deal with it before converting to a
    // whole number.
    values.push_back(std::numeric_limits<double>::denorm_min());
    values.push_back(std::numeric_limits<double>::max());
    for (double x : values) {
        EXPECT_EQ(winBucketOf(x), counted(x)) << x;
    }
}

TEST(Simulator, BucketsAndTheRtpPathAccountForEveryPaidRound) {
    const std::vector<Payline> lines = twentyFiveLines();
    RunConfig config;
    config.lines = lines;
    config.activeLines = 25;
    // With 128 shares, 30001 spins give 234 each and 49 left over, so 49 shares play one more. The
    // uneven split tests that no leftover round is lost.
    config.spins = 30001;  // shares of 234 and 235 spins
    config.seed = 7;
    config.threads = 3;
    const auto shares = static_cast<std::uint64_t>(shareCountFor(config.threads));
    config.trajectoryPoints = 20;
    const RunTotals t = simulate(config);
    const double totalBet = 25.0;
    // The return is measured in stakes. The line bet keeps its default here, and 25 lines make the
    // stake 25.
    const double returned = (t.lineWon + t.freeSpinWon + t.bonusWon) / totalBet;

    EXPECT_EQ(std::accumulate(t.winBuckets.begin(), t.winBuckets.end(), std::uint64_t{0}),
              t.paidSpins);
    EXPECT_NEAR(std::accumulate(t.winBucketReturn.begin(), t.winBucketReturn.end(), 0.0), returned,
                1e-9 * returned);
    // Bucket 0 counts rounds without a win, so it must add nothing to the return.
    EXPECT_EQ(t.winBucketReturn[0], 0.0);
    EXPECT_GT(t.winBuckets[0], 0u);
    EXPECT_GT(t.winBuckets[2], 0u);

    ASSERT_GE(t.trajectorySpins.size(), 10u);
    ASSERT_LE(t.trajectorySpins.size(), 20u);
    ASSERT_EQ(t.trajectoryReturn.size(), t.trajectorySpins.size());
    EXPECT_LE(t.trajectorySpins.front(), 2 * shares) << "it starts after a spin or two a share";
    EXPECT_EQ(t.trajectorySpins.front() % shares, 0u) << "every share adds the same count";
    // The path ends at 234 * 128 = 29952 spins, because beyond that only some shares have a round
    // left to add.
    EXPECT_EQ(t.trajectorySpins.back(), config.spins / shares * shares)
        << "the smallest share, once per share";
    for (std::size_t i = 1; i < t.trajectorySpins.size(); ++i) {
        EXPECT_GT(t.trajectorySpins[i], t.trajectorySpins[i - 1]);
        // Wins are not negative, so the accumulated return may stay level between two points but
        // cannot fall.
        EXPECT_GE(t.trajectoryReturn[i], t.trajectoryReturn[i - 1]);
    }
    // The 49 leftover rounds are in the totals but not on the path, so its last point may lie
    // below the full return. The small margin covers different rounding.
    EXPECT_LE(t.trajectoryReturn.back(), returned + 1e-9);

    config.trajectoryPoints = 0;
    const RunTotals plain = simulate(config);
    EXPECT_TRUE(plain.trajectorySpins.empty());
    EXPECT_EQ(plain.lineWon, t.lineWon) << "recording the path changes no figure";
}

TEST(Simulator, TheFiguresOfASeedDoNotDependOnTheThreads) {
    // The threads take the run's shares in turn, so which thread plays which share varies from
    // run to run; the totals, merged in share order, must not.
    const std::vector<Payline> lines = twentyFiveLines();
    RunConfig config;
    config.lines = lines;
    config.activeLines = 25;
    config.spins = 40000;
    config.seed = 5;
    config.trajectoryPoints = 10;
    config.threads = 1;
    const RunTotals one = simulate(config);
    // These counts give a few threads several shares each, an uneven split among seven, and as
    // many threads as there are shares.
    for (const int threads : {2, 7, kRunShares}) {
        config.threads = threads;
        const RunTotals many = simulate(config);
        SCOPED_TRACE(threads);
        EXPECT_EQ(many.paidSpins, one.paidSpins);
        EXPECT_EQ(many.lineWon, one.lineWon);
        EXPECT_EQ(many.freeSpinWon, one.freeSpinWon);
        EXPECT_EQ(many.bonusWon, one.bonusWon);
        // Squares and sums of doubles would differ in their last bits if shares were merged as
        // they finished, so exact equality here also checks the merge order.
        EXPECT_EQ(many.sumReturnSquared, one.sumReturnSquared);
        EXPECT_EQ(many.hits, one.hits);
        EXPECT_EQ(many.winBuckets, one.winBuckets);
        EXPECT_EQ(many.winBucketReturn, one.winBucketReturn);
        EXPECT_EQ(many.trajectorySpins, one.trajectorySpins);
        EXPECT_EQ(many.trajectoryReturn, one.trajectoryReturn);
    }
}

TEST(Simulator, ShareTotalsEqualTheStagesRoundsSummedOneByOne) {
    // The simulator's share against the stage's machine (the win list) on the same seed, each
    // sum taken round by round: every figure equal to the last bit, the path at its points too.
    const std::vector<Payline> lines = twentyFiveLines();
    RunConfig config;
    config.lines = lines;
    config.activeLines = 25;
    config.lineBet = 3.0;
    config.boosterPerSpin = 1;
    config.spins = 20000;
    config.seed = 11;
    config.trajectoryPoints = 12;
    // The first stream starts at the seed itself. The machine and the wheel generator below, built
    // from the same seed, therefore draw the same values as this share.
    const RunTotals t = simulateShare(config, config.spins, streamStarts(config.seed, 1).front());

    RoundMachine machine(lines, config.seed);
    Xoshiro256 wheel = wheelGenerator(config.seed);
    // Line bet, lines and boosters must match the configuration above, or the rounds would be
    // priced differently. The stake is 3 * 25 = 75.
    machine.setStake(static_cast<float>(config.lineBet), config.activeLines, 1);
    const double totalBet = machine.totalBet();
    RunTotals want;
    double returned = 0.0;
    std::size_t point = 0;
    for (std::uint64_t s = 1; s <= config.spins; ++s) {
        const RoundTally& o = playPaidRound(machine, wheel);
        want.lineWon += o.lineWin;
        want.freeSpinWon += o.freeSpinWin;
        want.bonusWon += o.bonusWin;
        want.freeSpins += static_cast<std::uint64_t>(o.freeSpinsPlayed);
        want.hits += o.hit;
        want.freeSpinTriggers += o.freeSpinsPlayed > 0;
        want.bonusTriggers += o.wheelTriggered;
        want.boosterWins += o.boosterWin;
        want.bigWins += static_cast<std::uint64_t>(o.bigWins);
        want.boostersWon += static_cast<std::uint64_t>(o.boostersWon);
        // Each round is divided by the stake before it is added. Adding the wins first and
        // dividing once at the end could round differently and break the exact comparison.
        const double x = o.total() / totalBet;
        want.sumReturnSquared += x * x;
        ++want.winBuckets[static_cast<std::size_t>(winBucketOf(x))];
        want.winBucketReturn[static_cast<std::size_t>(winBucketOf(x))] += x;
        returned += x;
        // The path's spin counts rise, so one index can follow them through the loop. The bounds
        // check comes first because rounds continue after the last point.
        if (point < t.trajectorySpins.size() && t.trajectorySpins[point] == s) {
            EXPECT_EQ(t.trajectoryReturn[point], returned) << "at spin " << s;
            ++point;
        }
    }
    // Every recorded point must have been met at its spin count; otherwise some of the path would
    // have gone uncompared.
    EXPECT_EQ(point, t.trajectorySpins.size());
    EXPECT_GE(point, 8u);
    EXPECT_EQ(t.paidSpins, config.spins);
    EXPECT_EQ(t.staked, totalBet * static_cast<double>(config.spins));
    EXPECT_EQ(t.boostersStaked, config.spins);
    EXPECT_EQ(t.lineWon, want.lineWon);
    EXPECT_EQ(t.freeSpinWon, want.freeSpinWon);
    EXPECT_EQ(t.bonusWon, want.bonusWon);
    EXPECT_EQ(t.sumReturnSquared, want.sumReturnSquared);
    EXPECT_EQ(t.freeSpins, want.freeSpins);
    EXPECT_EQ(t.hits, want.hits);
    EXPECT_EQ(t.freeSpinTriggers, want.freeSpinTriggers);
    EXPECT_EQ(t.bonusTriggers, want.bonusTriggers);
    EXPECT_EQ(t.boosterWins, want.boosterWins);
    EXPECT_EQ(t.bigWins, want.bigWins);
    EXPECT_EQ(t.boostersWon, want.boostersWon);
    EXPECT_EQ(t.winBuckets, want.winBuckets);
    EXPECT_EQ(t.winBucketReturn, want.winBucketReturn);
    // These last checks make sure that the seed produced losing rounds, free spins and wheels.
    // Without them, two zero counts would match and prove nothing.
    EXPECT_GT(want.winBuckets[0], 0u) << "rounds that won nothing were played";
    EXPECT_GT(want.freeSpinTriggers, 0u);
    EXPECT_GT(want.bonusTriggers, 0u);
}
