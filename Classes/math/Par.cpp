#include "math/Par.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "math/Evaluation.h"
#include "math/Features.h"
#include "math/ReelRule.h"

namespace slotmath {

KindDistribution drawKindChances() {
    // 2^32 = 100 x 42949672 + 96: u = 0 ... 95 has one 32-bit value more than u = 96 ... 99.
    constexpr double kTwo32 = 4294967296.0;
    KindDistribution chances{};
    for (std::uint32_t u = 0; u < kDrawRange; ++u) {
        const double count = u < 96 ? 42949673.0 : 42949672.0;
        chances[static_cast<std::size_t>(kDrawKindTable[u])] += count / kTwo32;
    }
    return chances;
}

namespace {

// Chance distribution of the kind kept at a result position given the reel's marks.
KindDistribution keptChances(const KindDistribution& draw, const ReelMarks& marks) {
    KindDistribution kept{};
    double allowed = 0.0;
    for (int k = 0; k < kSymbolKindCount; ++k) {
        if (isAllowedOnReel(k, marks)) {
            allowed += draw[static_cast<std::size_t>(k)];
        }
    }
    for (int k = 0; k < kSymbolKindCount; ++k) {
        if (isAllowedOnReel(k, marks)) {
            kept[static_cast<std::size_t>(k)] = draw[static_cast<std::size_t>(k)] / allowed;
        }
    }
    return kept;
}

std::array<double, kReelCount + 1> countChances(double perReel) {
    std::array<double, kReelCount + 1> dist{};
    dist[0] = 1.0;
    for (int r = 0; r < kReelCount; ++r) {
        for (int k = r + 1; k >= 1; --k) {
            dist[static_cast<std::size_t>(k)] =
                dist[static_cast<std::size_t>(k)] * (1.0 - perReel) +
                dist[static_cast<std::size_t>(k - 1)] * perReel;
        }
        dist[0] *= 1.0 - perReel;
    }
    return dist;
}

}  // namespace

ReelDistribution reelDistribution() {
    const KindDistribution draw = drawKindChances();
    ReelDistribution reel;
    // Reel positions 0, 1, 2 (bottom, middle, top) are drawn in that order.
    const ReelMarks none{};
    const KindDistribution first = keptChances(draw, none);
    for (int a = 0; a < kSymbolKindCount; ++a) {
        const double pa = first[static_cast<std::size_t>(a)];
        ReelMarks ma = none;
        markOnReel(a, ma);
        const KindDistribution second = keptChances(draw, ma);
        for (int b = 0; b < kSymbolKindCount; ++b) {
            const double pab = pa * second[static_cast<std::size_t>(b)];
            if (pab == 0.0) {
                continue;
            }
            ReelMarks mb = ma;
            markOnReel(b, mb);
            const KindDistribution third = keptChances(draw, mb);
            for (int c = 0; c < kSymbolKindCount; ++c) {
                const double p = pab * third[static_cast<std::size_t>(c)];
                if (p == 0.0) {
                    continue;
                }
                reel.rows[2][static_cast<std::size_t>(a)] += p;
                reel.rows[1][static_cast<std::size_t>(b)] += p;
                reel.rows[0][static_cast<std::size_t>(c)] += p;
                ReelMarks mc = mb;
                markOnReel(c, mc);
                reel.scatter += mc.scatter ? p : 0.0;
                reel.bonus += mc.bonus ? p : 0.0;
                reel.booster += mc.booster ? p : 0.0;
            }
        }
    }
    return reel;
}

ParReport computePar(std::span<const Payline> lines, int activeLines, int boosterPerSpin) {
    ParReport par;
    const int active = std::clamp(activeLines, 0, static_cast<int>(lines.size()));
    if (active == 0) {
        return par;
    }
    const ReelDistribution reel = reelDistribution();

    // Raw score of every combination of five kinds on one line, by the game's own evaluation.
    constexpr int kCombos = kSymbolKindCount * kSymbolKindCount * kSymbolKindCount *
                            kSymbolKindCount * kSymbolKindCount;
    std::vector<float> score(static_cast<std::size_t>(kCombos));
    {
        const Payline middle{{6, 7, 8, 9, 10}, 1};
        const LineCells middleCells(std::span<const Payline>(&middle, 1));
        WinList wins;
        Window window{};
        const Stake unit{1.0, 0, false, 3};
        for (int combo = 0; combo < kCombos; ++combo) {
            int rest = combo;
            for (int r = kReelCount - 1; r >= 0; --r) {
                window[static_cast<std::size_t>(kReelCount + r)] =
                    static_cast<std::int8_t>(rest % kSymbolKindCount);
                rest /= kSymbolKindCount;
            }
            processMatchingSymbols(window, middleCells, 1, wins);
            repeatWinRemove(wins);
            score[static_cast<std::size_t>(combo)] =
                static_cast<float>(calcWinScore(wins, unit).rawScore);
        }
    }

    double lineScore = 0.0;
    for (int m = 0; m < active; ++m) {
        const Payline& line = lines[static_cast<std::size_t>(m)];
        if (!isValidPayline(line)) {
            continue;
        }
        std::array<const KindDistribution*, kReelCount> cellDist{};
        for (int r = 0; r < kReelCount; ++r) {
            cellDist[static_cast<std::size_t>(r)] = &reel.rows[static_cast<std::size_t>(
                (line.cells[static_cast<std::size_t>(r)] - 1) / kReelCount)];
        }
        double expected = 0.0;
        int combo = 0;
        for (int a = 0; a < kSymbolKindCount; ++a) {
            const double pa = (*cellDist[0])[static_cast<std::size_t>(a)];
            for (int b = 0; b < kSymbolKindCount; ++b) {
                const double pb = pa * (*cellDist[1])[static_cast<std::size_t>(b)];
                for (int c = 0; c < kSymbolKindCount; ++c) {
                    const double pc = pb * (*cellDist[2])[static_cast<std::size_t>(c)];
                    for (int d = 0; d < kSymbolKindCount; ++d) {
                        const double pd = pc * (*cellDist[3])[static_cast<std::size_t>(d)];
                        for (int e = 0; e < kSymbolKindCount; ++e, ++combo) {
                            expected += pd * (*cellDist[4])[static_cast<std::size_t>(e)] *
                                        score[static_cast<std::size_t>(combo)];
                        }
                    }
                }
            }
        }
        lineScore += expected;
    }

    par.scatters = countChances(reel.scatter);
    par.bonusSymbols = countChances(reel.bonus);
    par.boosters = countChances(reel.booster);
    par.expectedLineScore = lineScore;

    // Wheel value per spin in line bets, and the retrigger series of free spins.
    double wheelPerSpin = 0.0;
    double added = 0.0;
    for (int k = 0; k <= kReelCount; ++k) {
        wheelPerSpin +=
            par.bonusSymbols[static_cast<std::size_t>(k)] * bonusMultiplier(k) * meanWheelPrize();
        added += par.scatters[static_cast<std::size_t>(k)] * freeSpinsAwarded(k);
    }
    par.freeSpinsAddedPerSpin = added;
    double freeSpinValue = 0.0;  // line bets won in free spins per paid spin
    if (added < 1.0) {
        for (int s = 3; s <= kReelCount; ++s) {
            const double spins = freeSpinsAwarded(s) / (1.0 - added);
            freeSpinValue += par.scatters[static_cast<std::size_t>(s)] * spins *
                             (freeSpinPayFactor(s) * lineScore + wheelPerSpin);
        }
    }
    const double stake = static_cast<double>(active);  // line bets per paid spin
    par.rtpLines = (std::max(0, boosterPerSpin) + 1) * lineScore / stake;
    par.rtpBonus = wheelPerSpin / stake;
    par.rtpFreeSpins = freeSpinValue / stake;
    par.rtp = par.rtpLines + par.rtpBonus + par.rtpFreeSpins;
    return par;
}

}  // namespace slotmath
