/*
 * Turns the draw tables and line scores into a machine's exact return figures. The chances of one
 * reel are built first, cell by cell, because marks left by earlier cells change what later cells
 * can show. computePar then weighs the score of each five-kind combination by those chances on
 * each valid active line, and adds the value of wheels and free spins. The three functions at the
 * end take a finished ParReport and derive averages per paid spin from it. Nothing is sampled, so
 * equal input gives equal figures.
 */
#include "math/Par.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "math/Evaluation.h"
#include "math/Features.h"
#include "math/LineCombos.h"
#include "math/ReelRule.h"

namespace slotmath {

namespace {

// Chance of each kind kept at a result cell of a reel whose packed marks are `shown`: the share
// of the 2^32 random values that pick it in the reel's table.
KindDistribution keptChances(unsigned shown) {
    // A double holds 2^32 exactly, so the division brings in no error from the constant.
    constexpr double kTwo32 = 4294967296.0;
    const std::uint32_t count = kResultDrawTables.count(shown);
    KindDistribution kept{};
    for (std::uint32_t j = 0; j < count; ++j) {
        // Adds instead of assigning, because several table entries may name the same kind and
        // their shares then belong together.
        kept[static_cast<std::size_t>(kResultDrawTables.kindAt(shown, j))] +=
            static_cast<double>(resultValueCount(count, j)) / kTwo32;
    }
    return kept;
}

// Marks only accumulate: or-ing the same bit in again changes nothing, and a kind whose mark bit
// is 0 leaves the set as it was.
unsigned markedWith(unsigned shown, int kind) {
    return shown | kMarkBitOfKind[static_cast<std::size_t>(kind)];
}

}  // namespace

KindDistribution drawKindChances() {
    return keptChances(0);
}

namespace {

// Chance of k hits in k = 0 to 5 reels when each reel hits with chance perReel, built up one reel
// at a time. With perReel 0.1 the entries 0, 1, 2 are 0.9, 0.1, 0 after one reel and 0.81, 0.18,
// 0.01 after two.
std::array<double, kReelCount + 1> countChances(double perReel) {
    std::array<double, kReelCount + 1> dist{};
    dist[0] = 1.0;
    for (int r = 0; r < kReelCount; ++r) {
        // Runs downwards so that entry k - 1 still holds its value from before this reel; upwards,
        // one reel could be counted as several hits.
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

// Walks the draw as a tree: the chances of the second and third cells are conditional on the marks
// of the cells drawn before them, and the product along a branch is the chance of the whole reel.
// Branches of chance 0 are dropped, so each listed outcome can really occur.
std::vector<ReelOutcome> reelOutcomes() {
    std::vector<ReelOutcome> outcomes;
    // Reel positions 0, 1, 2 (bottom, middle, top) are drawn in that order.
    const KindDistribution first = keptChances(0);
    for (int a = 0; a < kSymbolKindCount; ++a) {
        const double pa = first[static_cast<std::size_t>(a)];
        if (pa == 0.0) {
            continue;
        }
        const unsigned ma = markedWith(0, a);
        const KindDistribution second = keptChances(ma);
        for (int b = 0; b < kSymbolKindCount; ++b) {
            const double pab = pa * second[static_cast<std::size_t>(b)];
            if (pab == 0.0) {
                continue;
            }
            const KindDistribution third = keptChances(markedWith(ma, b));
            for (int c = 0; c < kSymbolKindCount; ++c) {
                const double p = pab * third[static_cast<std::size_t>(c)];
                if (p != 0.0) {
                    // The kinds go in reversed, since the draw starts at the bottom while index 0
                    // is the top row.
                    outcomes.push_back({{static_cast<std::int8_t>(c), static_cast<std::int8_t>(b),
                                         static_cast<std::int8_t>(a)},
                                        p});
                }
            }
        }
    }
    return outcomes;
}

// Folds the outcomes into one distribution per row. The rows of a reel depend on each other, so
// these may be multiplied across reels but not within one.
ReelDistribution reelDistribution() {
    ReelDistribution reel;
    for (const ReelOutcome& o : reelOutcomes()) {
        unsigned marks = 0;
        for (int row = 0; row < kRowCount; ++row) {
            const int kind = o.kinds[static_cast<std::size_t>(row)];
            reel.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(kind)] += o.chance;
            marks = markedWith(marks, kind);
        }
        // The marks are tested once per outcome, so a reel adds its chance once to each count it
        // belongs to. Bits 1, 2 and 4 stand for scatter, bonus and booster.
        reel.scatter += (marks & 1u) != 0 ? o.chance : 0.0;
        reel.bonus += (marks & 2u) != 0 ? o.chance : 0.0;
        reel.booster += (marks & 4u) != 0 ? o.chance : 0.0;
    }
    return reel;
}

ParReport computePar(std::span<const Payline> lines, int activeLines, int boosterPerSpin) {
    ParReport par;
    const int active = std::clamp(activeLines, 0, static_cast<int>(lines.size()));
    // With no active line the report keeps its defaults; going on would divide by a stake of 0.
    if (active == 0) {
        return par;
    }
    const ReelDistribution reel = reelDistribution();

    // Raw score of every combination of five kinds on one line, by the game's own evaluation.
    const LineComboTable& combos = lineComboTable();
    const std::vector<float>& score = combos.score;
    const std::vector<std::int8_t>& paidKind = combos.paidKind;
    constexpr int kCombos = kLineCombos;
    const KindDistribution drawn = drawKindChances();
    int bestCombo = 0;
    for (int combo = 1; combo < kCombos; ++combo) {
        // The strict comparison keeps the lowest-numbered combination on a tie.
        if (score[static_cast<std::size_t>(combo)] > score[static_cast<std::size_t>(bestCombo)]) {
            bestCombo = combo;
        }
    }
    {
        // The best combination is reachable on every line at once when it is one kind five
        // times, a kind the rule lets fill a whole reel and the draw can show.
        const int kind = bestCombo % kSymbolKindCount;
        // A combination number is the five kinds read as base-12 digits, reel 1 first. Kind 3 on
        // all reels is 3 x (20736 + 1728 + 144 + 12 + 1) = 67863, so comparing with that number
        // tells whether all five digits are equal.
        int uniform = 0;
        for (int r = 0; r < kReelCount; ++r) {
            uniform = uniform * kSymbolKindCount + kind;
        }
        par.maxLineWinKind = kind;
        par.maxLineWinReachable = uniform == bestCombo && kMarkBitOfKind[kind] == 0 &&
                                  drawn[static_cast<std::size_t>(kind)] > 0.0;
    }
    std::array<double, kSymbolKindCount> scoreByKind{};
    int validLines = 0;

    double lineScore = 0.0;
    for (int m = 0; m < active; ++m) {
        const Payline& line = lines[static_cast<std::size_t>(m)];
        if (!isValidPayline(line)) {
            // A skipped line wins nothing and is left out of validLines, but it still counts in
            // the stake, which uses all active lines.
            continue;
        }
        std::array<const KindDistribution*, kReelCount> cellDist{};
        for (int r = 0; r < kReelCount; ++r) {
            // Cells are numbered row by row, five to a row: cell 7 gives (7 - 1) / 5 = 1, the
            // middle row.
            cellDist[static_cast<std::size_t>(r)] = &reel.rows[static_cast<std::size_t>(
                (line.cells[static_cast<std::size_t>(r)] - 1) / kReelCount)];
        }
        ++validLines;
        double expected = 0.0;
        std::array<double, kSymbolKindCount> byKind{};
        int combo = 0;
        for (int a = 0; a < kSymbolKindCount; ++a) {
            const double pa = (*cellDist[0])[static_cast<std::size_t>(a)];
            for (int b = 0; b < kSymbolKindCount; ++b) {
                const double pb = pa * (*cellDist[1])[static_cast<std::size_t>(b)];
                for (int c = 0; c < kSymbolKindCount; ++c) {
                    const double pc = pb * (*cellDist[2])[static_cast<std::size_t>(c)];
                    for (int d = 0; d < kSymbolKindCount; ++d) {
                        const double pd = pc * (*cellDist[3])[static_cast<std::size_t>(d)];
                        // combo is counted along with the loops instead of being computed, so no
                        // level may skip a kind, not even one of chance 0; the scores after it
                        // would be read from the wrong place.
                        for (int e = 0; e < kSymbolKindCount; ++e, ++combo) {
                            const double value = pd * (*cellDist[4])[static_cast<std::size_t>(e)] *
                                                 score[static_cast<std::size_t>(combo)];
                            expected += value;
                            const int kind = paidKind[static_cast<std::size_t>(combo)];
                            if (kind >= 0) {
                                byKind[static_cast<std::size_t>(kind)] += value;
                            }
                        }
                    }
                }
            }
        }
        // Lines that cross the same cells do not win independently, but expected values add up all
        // the same.
        lineScore += expected;
        for (int k = 0; k < kSymbolKindCount; ++k) {
            scoreByKind[static_cast<std::size_t>(k)] += byKind[static_cast<std::size_t>(k)];
        }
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
    double freeSpinValue = 0.0;       // line bets won in free spins per paid spin
    double freeSpinLineFactor = 0.0;  // free-spin line wins per unit of one spin's line score
    double freeSpinWheels = 0.0;      // line bets won by wheels inside free spins
    // Each free spin adds `added` more on average, so the series has a finite sum only below 1;
    // otherwise the free-spin figures stay 0. With 10 spins awarded and added = 0.2 a series lasts
    // 10 / 0.8 = 12.5 spins.
    if (added < 1.0) {
        for (int s = 3; s <= kReelCount; ++s) {
            const double spins = freeSpinsAwarded(s) / (1.0 - added);
            const double chance = par.scatters[static_cast<std::size_t>(s)];
            // The pay factor follows the scatter count that started the series and is applied to
            // its retriggered spins too. The booster factor does not enter here.
            freeSpinLineFactor += chance * spins * freeSpinPayFactor(s);
            freeSpinWheels += chance * spins * wheelPerSpin;
        }
        freeSpinValue = freeSpinLineFactor * lineScore + freeSpinWheels;
    }
    const double stake = static_cast<double>(active);  // line bets per paid spin
    // Boosters multiply the line wins of paid spins: 2 per spin give a factor of 3, and a negative
    // number counts as none.
    const double boosterFactor = std::max(0, boosterPerSpin) + 1;
    par.rtpLines = boosterFactor * lineScore / stake;
    par.rtpLineWinsBase = lineScore / stake;
    par.rtpBoosters = par.rtpLines - par.rtpLineWinsBase;
    par.rtpPerBooster = lineScore / stake;
    par.rtpBonus = wheelPerSpin / stake;
    par.rtpFreeSpins = freeSpinValue / stake;
    par.rtp = par.rtpLines + par.rtpBonus + par.rtpFreeSpins;
    for (int k = 0; k < kSymbolKindCount; ++k) {
        // Splits the same line value by paying kind, so the factor must match the one behind
        // rtpLines and the line part of rtpFreeSpins, or the shares would no longer sum to rtp.
        par.rtpByKind[static_cast<std::size_t>(k)] =
            (boosterFactor + freeSpinLineFactor) * scoreByKind[static_cast<std::size_t>(k)] / stake;
    }
    par.rtpByKind[kScatterKind] += freeSpinWheels / stake;
    par.rtpByKind[kBonusKind] += par.rtpBonus;
    // Uses validLines, not active, because a skipped line can never pay.
    par.maxLineWin = boosterFactor * validLines * score[static_cast<std::size_t>(bestCombo)];
    return par;
}

double freeSpinsPerPaidSpin(const ParReport& par) {
    if (par.freeSpinsAddedPerSpin >= 1.0) {
        return 0.0;
    }
    // Sum of m + m^2 + m^3 and so on: with m = 0.2 a paid spin brings 0.2 / 0.8 = 0.25 free spins.
    // From 1 upwards the formula would divide by zero or turn negative.
    return par.freeSpinsAddedPerSpin / (1.0 - par.freeSpinsAddedPerSpin);
}

double boostersWonPerPaidSpin(const ParReport& par) {
    double perSpin = 0.0;
    for (int k = 0; k <= kReelCount; ++k) {
        perSpin += par.boosters[static_cast<std::size_t>(k)] * boostersAwarded(k);
    }
    return perSpin * (1.0 + freeSpinsPerPaidSpin(par));
}

double wheelsPerPaidSpin(const ParReport& par) {
    // A wheel counts once here whether 3, 4 or 5 bonus symbols started it; the symbol count
    // affects its prize, not the number of wheels.
    const double perSpin = par.bonusSymbols[3] + par.bonusSymbols[4] + par.bonusSymbols[5];
    return perSpin * (1.0 + freeSpinsPerPaidSpin(par));
}

}  // namespace slotmath
