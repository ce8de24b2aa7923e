#include "math/Par.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "math/Evaluation.h"
#include "math/Features.h"
#include "math/ReelRule.h"

namespace slotmath {

namespace {

// Chance of each kind kept at a result cell of a reel whose packed marks are `shown`: the share
// of the 2^32 random values that pick it in the reel's table.
KindDistribution keptChances(unsigned shown) {
    constexpr double kTwo32 = 4294967296.0;
    const std::uint32_t count = kResultDrawTables.count[shown];
    KindDistribution kept{};
    for (std::uint32_t j = 0; j < count; ++j) {
        kept[static_cast<std::size_t>(kResultDrawTables.kindAt(shown, j))] +=
            static_cast<double>(resultValueCount(count, j)) / kTwo32;
    }
    return kept;
}

unsigned markedWith(unsigned shown, int kind) {
    return shown | kMarkBitOfKind[static_cast<std::size_t>(kind)];
}

}  // namespace

KindDistribution drawKindChances() {
    return keptChances(0);
}

namespace {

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
    ReelDistribution reel;
    // Reel positions 0, 1, 2 (bottom, middle, top) are drawn in that order.
    const KindDistribution first = keptChances(0);
    for (int a = 0; a < kSymbolKindCount; ++a) {
        const double pa = first[static_cast<std::size_t>(a)];
        const unsigned ma = markedWith(0, a);
        const KindDistribution second = keptChances(ma);
        for (int b = 0; b < kSymbolKindCount; ++b) {
            const double pab = pa * second[static_cast<std::size_t>(b)];
            if (pab == 0.0) {
                continue;
            }
            const unsigned mb = markedWith(ma, b);
            const KindDistribution third = keptChances(mb);
            for (int c = 0; c < kSymbolKindCount; ++c) {
                const double p = pab * third[static_cast<std::size_t>(c)];
                if (p == 0.0) {
                    continue;
                }
                reel.rows[2][static_cast<std::size_t>(a)] += p;
                reel.rows[1][static_cast<std::size_t>(b)] += p;
                reel.rows[0][static_cast<std::size_t>(c)] += p;
                const unsigned mc = markedWith(mb, c);
                reel.scatter += (mc & 1u) != 0 ? p : 0.0;
                reel.bonus += (mc & 2u) != 0 ? p : 0.0;
                reel.booster += (mc & 4u) != 0 ? p : 0.0;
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
