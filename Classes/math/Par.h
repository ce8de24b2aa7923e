// The exact figures of a machine, computed by enumeration instead of sampling.
//
// Each reel's three visible cells depend only on that reel's draws, so the reels are
// independent; a payline's pay depends on five cells, one per reel, so its expected value is
// a sum over the 12^5 kind combinations weighted by the cells' distributions. Scatter, bonus
// and booster counts follow by convolution over the reels, and the value of free spins from
// the retrigger series (N awarded spins and a mean of m spins added per free spin make
// N / (1 - m) spins). The draw uses the exact chances of u = r mod 100 for a uniform 32-bit r.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "math/Draw.h"
#include "math/Paylines.h"

namespace slotmath {

// Chances of the kinds at one cell, and per reel.
using KindDistribution = std::array<double, kSymbolKindCount>;

struct ReelDistribution {
    std::array<KindDistribution, kRowCount> rows{};  // index = row (0 the top row)
    double scatter = 0.0;  // chance the reel shows a scatter (at most one per reel)
    double bonus = 0.0;
    double booster = 0.0;
};

// Chance of each kind at a reel's first result cell (no marks yet): its exact share of the
// 2^32 random values.
KindDistribution drawKindChances();

// One way a reel can come to rest: the kinds of its three result cells (index = row, 0 the
// top row) and its chance.
struct ReelOutcome {
    std::array<std::int8_t, kRowCount> kinds{};
    double chance = 0.0;
};

// Every way a reel can come to rest under the reel rule (the chances sum to 1). Every reel
// draws alike and on its own, so a window's chance is the product of its five reels'.
std::vector<ReelOutcome> reelOutcomes();

// The distribution of one reel's three result cells under the reel rule.
ReelDistribution reelDistribution();

struct ParReport {
    double rtp = 0.0;
    double rtpLines = 0.0;
    double rtpFreeSpins = 0.0;  // everything won during free spins (lines and wheels)
    double rtpBonus = 0.0;      // wheels started by paid spins
    // Chance of exactly k symbols in the window, k = 0 ... 5.
    std::array<double, kReelCount + 1> scatters{};
    std::array<double, kReelCount + 1> bonusSymbols{};
    std::array<double, kReelCount + 1> boosters{};
    double expectedLineScore = 0.0;      // raw table score per spin over the active lines
    double freeSpinsAddedPerSpin = 0.0;  // m of the retrigger series
    // rtpLines split: the line wins at booster multiplier 1 and what the boosters add.
    double rtpLineWinsBase = 0.0;
    double rtpBoosters = 0.0;
    // What one more booster per spin adds to the RTP (the RTP is linear in the booster level).
    double rtpPerBooster = 0.0;
    // Each kind's share of the RTP; the shares sum to rtp. A paying kind holds its line wins in
    // paid spins (boosters included) and in free spins; the scatter holds the wheels turned
    // inside free spins and the bonus symbol the wheels started by paid spins.
    std::array<double, kSymbolKindCount> rtpByKind{};
    // The largest line win of one paid spin in line bets, boosters included: every active line
    // paying its best combination at once. `maxLineWinReachable` says a window the draw can
    // show does it (one kind in all 15 cells); otherwise the figure is only an upper bound.
    // Free spins and wheels started by the spin come on top and have no fixed ceiling.
    double maxLineWin = 0.0;
    int maxLineWinKind = -1;
    bool maxLineWinReachable = false;
};

// Exact figures for the first `activeLines` of `lines` at `boosterPerSpin` boosters per spin.
// The line bet cancels out of every figure.
ParReport computePar(std::span<const Payline> lines, int activeLines, int boosterPerSpin);

// Free spins one paid spin starts, retriggers included, on average (0 if they never end).
double freeSpinsPerPaidSpin(const ParReport& par);
// Spins of a paid round, the paid one and its free spins: every one can win boosters and turn a
// wheel. Boosters won and wheels turned per paid spin, on average.
double boostersWonPerPaidSpin(const ParReport& par);
double wheelsPerPaidSpin(const ParReport& par);

// The RTP of the same machine and lines at `boosterPerSpin` boosters per spin.
constexpr double rtpAtBoosterLevel(const ParReport& par, int boosterPerSpin) {
    return par.rtp - par.rtpBoosters + par.rtpPerBooster * boosterPerSpin;
}

}  // namespace slotmath
