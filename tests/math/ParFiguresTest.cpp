// The figures par adds, each proven equal to a second, independent way of reaching it.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "math/Evaluation.h"
#include "math/Par.h"
#include "math/Simulator.h"

using namespace slotmath;

namespace {

// Lines across a 5 x 3 window (rows 0 top ... 2 bottom), the middle row first.
std::vector<Payline> someLines() {
    const int rows[9][5] = {{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2},
                            {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2}, {0, 0, 1, 2, 2},
                            {2, 2, 1, 0, 0}, {1, 0, 0, 0, 1}, {1, 2, 2, 2, 1}};
    std::vector<Payline> lines;
    for (int i = 0; i < 9; ++i) {
        Payline p;
        for (int r = 0; r < kReelCount; ++r) {
            p.cells[static_cast<std::size_t>(r)] = rows[i][r] * kReelCount + r + 1;
        }
        p.lineNum = i + 1;
        lines.push_back(p);
    }
    return lines;
}

Window middleRow(int combo) {
    Window window{};
    for (int r = kReelCount - 1; r >= 0; --r) {
        window[static_cast<std::size_t>(kReelCount + r)] =
            static_cast<std::int8_t>(combo % kSymbolKindCount);
        combo /= kSymbolKindCount;
    }
    return window;
}

constexpr int kCombos =
    kSymbolKindCount * kSymbolKindCount * kSymbolKindCount * kSymbolKindCount * kSymbolKindCount;

}  // namespace

TEST(ParFigures, SymbolSharesSplitAndBoosterLevelsAddUpToTheRtp) {
    const std::vector<Payline> lines = someLines();
    struct Case {
        int lines;
        int boosters;
    };
    for (const Case c : {Case{1, 0}, Case{5, 0}, Case{9, 0}, Case{9, 3}, Case{1, 7}}) {
        SCOPED_TRACE(::testing::Message() << c.lines << " lines, " << c.boosters << " boosters");
        const ParReport par = computePar(lines, c.lines, c.boosters);
        EXPECT_NEAR(std::accumulate(par.rtpByKind.begin(), par.rtpByKind.end(), 0.0), par.rtp,
                    1e-12);
        EXPECT_NEAR(par.rtpLineWinsBase + par.rtpBoosters + par.rtpFreeSpins + par.rtpBonus,
                    par.rtp, 1e-12);
        EXPECT_EQ(par.rtpByKind[kBoosterKind], 0.0);  // booster symbols pay boosters, not coins
        EXPECT_NEAR(par.rtpByKind[kBonusKind], par.rtpBonus, 1e-15);
        // Each level's RTP is the one computePar gives when asked for that level.
        for (int level : {0, 1, 2, 10, 100}) {
            EXPECT_NEAR(rtpAtBoosterLevel(par, level), computePar(lines, c.lines, level).rtp,
                        1e-12);
        }
    }
}

TEST(ParFigures, SymbolSharesMatchEveryMiddleRowWeighedOneByOne) {
    // One line, no boosters: a kind's share of the line wins is the chance-weighted pay of the
    // middle rows whose kept line win is that kind, evaluated window by window.
    const std::vector<Payline> lines = someLines();
    const ParReport par = computePar(lines, 1, 0);
    const ReelDistribution reel = reelDistribution();
    const LineCells cells(std::span<const Payline>(lines.data(), 1));
    const Stake unit{1.0, 0, false, 3};
    std::array<double, kSymbolKindCount> byKind{};
    WinList wins;
    for (int combo = 0; combo < kCombos; ++combo) {
        const Window window = middleRow(combo);
        double chance = 1.0;
        for (int r = 0; r < kReelCount; ++r) {
            chance *= reel.rows[1][static_cast<std::size_t>(window[kReelCount + r])];
        }
        processMatchingSymbols(window, cells, 1, wins);
        repeatWinRemove(wins);
        for (int w = 0; w < wins.size(); ++w) {
            if (!isSpecialKind(wins[w].kind)) {
                WinList one;
                one.push(wins[w]);
                byKind[static_cast<std::size_t>(wins[w].kind)] +=
                    chance * calcWinScore(one, unit).rawScore;
            }
        }
    }
    double lineKinds = 0.0;
    double bruteLines = 0.0;
    for (int k = 0; k < kSymbolKindCount; ++k) {
        if (!isSpecialKind(k)) {
            lineKinds += par.rtpByKind[static_cast<std::size_t>(k)];
            bruteLines += byKind[static_cast<std::size_t>(k)];
        }
    }
    EXPECT_NEAR(bruteLines, par.rtpLines, 1e-9);
    // The free spins' line wins scale every kind's share alike.
    const double scale = lineKinds / par.rtpLines;
    EXPECT_GT(scale, 1.0);
    for (int k = 0; k < kSymbolKindCount; ++k) {
        if (!isSpecialKind(k)) {
            SCOPED_TRACE(k);
            EXPECT_NEAR(par.rtpByKind[static_cast<std::size_t>(k)],
                        scale * byKind[static_cast<std::size_t>(k)], 1e-9);
        }
    }
}

TEST(ParFigures, LargestLineWinIsTheBestMiddleRowOnEveryLineAndAWindowShowsIt) {
    // The line scorer the spins use, over every middle row, finds the same best line pay.
    const std::vector<Payline> lines = someLines();
    const LineCells one(std::span<const Payline>(lines.data(), 1));
    float best = 0.0f;
    for (int combo = 0; combo < kCombos; ++combo) {
        best = std::max(best, scoreLines(middleRow(combo), one, 1).rawScore);
    }
    const LineCells all(lines);
    for (int boosters : {0, 2}) {
        const ParReport par = computePar(lines, 9, boosters);
        ASSERT_TRUE(par.maxLineWinReachable);
        EXPECT_DOUBLE_EQ(par.maxLineWin, (boosters + 1) * 9.0 * best);
        Window full{};
        full.fill(static_cast<std::int8_t>(par.maxLineWinKind));
        EXPECT_DOUBLE_EQ((boosters + 1) * scoreLines(full, all, 9).rawScore, par.maxLineWin);
    }
}

TEST(SampledSpread, ReproducibleFromTheSeedOnAnyThreadCountAndInsideItsIntervals) {
    const std::vector<Payline> lines = someLines();
    RunConfig config;
    config.lines = lines;
    config.activeLines = 9;
    config.spins = 40000;
    config.seed = 11;
    const SampledSpread one = sampleSpread(config);
    config.threads = 3;
    const SampledSpread three = sampleSpread(config);
    EXPECT_EQ(one.spins, 40000u);
    EXPECT_EQ(one.variance.value, three.variance.value);
    EXPECT_EQ(one.variance.low, three.variance.low);
    EXPECT_EQ(one.hitFrequency.value, three.hitFrequency.value);
    for (const Estimate& e : {one.hitFrequency, one.variance, one.sd}) {
        EXPECT_LT(e.low, e.value);
        EXPECT_GT(e.high, e.value);
    }
    EXPECT_NEAR(one.sd.value * one.sd.value, one.variance.value, 1e-9);
    // The same spins played as one run give the same hit frequency.
    RunTotals whole;
    const std::vector<StreamStart> starts = streamStarts(config.seed, kSpreadBatches);
    for (const StreamStart& start : starts) {
        whole.merge(simulateShare(config, 2000, start));
    }
    EXPECT_DOUBLE_EQ(summarize(whole, 0.0).hitFrequency, one.hitFrequency.value);

    config.spins = kSpreadBatches - 1;  // too few for a batch each: nothing estimated
    EXPECT_EQ(sampleSpread(config).spins, 0u);
}
