// One paid spin as the game plays it, with the free spins and bonus wheels it starts: the
// window drawn with the reel rule, evaluation, pricing and the feature amounts. Used by the
// simulator; the stage runs the same steps with its animation in between.
//
// The generator is a parameter: any object with `std::uint32_t operator()()` (a 32-bit value
// per symbol draw, u = value mod 100) and `std::uint32_t below(n)` (uniform in [0, n), used
// for the wheel's resting sector, see spinWheel). No allocation.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "math/Evaluation.h"
#include "math/Features.h"
#include "math/ReelRule.h"
#include "math/StakeRules.h"

namespace slotmath {

struct RoundConfig {
    RoundConfig(std::span<const Payline> paylines, int active, double bet, int boosters)
        : lines(paylines),
          cells(paylines),
          activeLines(std::clamp(active, 0, cells.count)),
          lineBet(bet),
          boosterPerSpin(boosters) {}

    std::span<const Payline> lines;
    LineCells cells;  // the lines ready for evaluation
    int activeLines = 0;
    double lineBet = 1.0;
    int boosterPerSpin = 0;

    double totalBet() const { return lineBet * activeLines; }
};

// Everything one spin leaves behind.
struct SpinResult {
    Window window{};
    std::array<ReelMarks, kReelCount> marks{};
    WinList wins;
    SpecialCounts counts;
    Payout payout;
    int freeSpinsAwarded = 0;  // from the first scatter win
    int boostersAwarded = 0;   // from a booster win
};

// Evaluates a window: wins, the better win per line, pricing and feature amounts.
inline void evaluateWindow(const RoundConfig& config, const Stake& stake, SpinResult& out) {
    out.counts = processMatchingSymbols(out.window, config.cells, config.activeLines, out.wins);
    repeatWinRemove(out.wins);
    out.payout = calcWinScore(out.wins, stake);
    out.freeSpinsAwarded = 0;
    out.boostersAwarded = 0;
    for (const WinRecord& win : out.wins) {
        if (win.kind == kScatterKind) {
            out.freeSpinsAwarded = freeSpinsAwarded(win.matchNum);
            break;
        }
    }
    if (out.payout.boosterWon) {
        out.boostersAwarded = boostersAwarded(out.counts.boosters);
    }
}

template <class Generator>
void playSpin(Generator& gen, const RoundConfig& config, const Stake& stake, SpinResult& out) {
    drawWindow(gen, out.window, out.marks);
    evaluateWindow(config, stake, out);
}

// What one spin is worth, without its win list: the figures evaluateWindow gives, from the
// special counts and the lines' kept scores. This is what many spins in a row need.
struct SpinScore {
    Window window{};
    std::array<ReelMarks, kReelCount> marks{};
    SpecialCounts counts;
    Payout payout;
    int freeSpinsAwarded = 0;
    int boostersAwarded = 0;
    bool hit = false;  // the win list would not be empty
};

// Prices a window whose special counts are known (standard list, kinds 0-11).
inline void scoreWindow(const RoundConfig& config, const Stake& stake, SpinScore& out) {
    const LineScore lines = scoreLines(out.window, config.cells, config.activeLines);
    const bool scatterWin = out.counts.scatters >= kStandardNeed[kScatterKind];
    const bool bonusWin = out.counts.bonus >= kStandardNeed[kBonusKind];
    const bool boosterWin = out.counts.boosters >= kStandardNeed[kBoosterKind];
    out.hit = lines.anyWin || scatterWin || bonusWin || boosterWin;
    out.payout.rawScore = lines.rawScore;
    out.payout.amount = lines.rawScore == 0.0f ? 0.0 : priceScore(lines.rawScore, stake);
    out.payout.boosterWon = boosterWin;
    out.payout.bonusWon = bonusWin;
    out.freeSpinsAwarded =
        scatterWin ? freeSpinsAwarded(std::min(out.counts.scatters, kReelCount)) : 0;
    out.boostersAwarded = boosterWin ? boostersAwarded(out.counts.boosters) : 0;
}

template <class Generator>
void playSpin(Generator& gen, const RoundConfig& config, const Stake& stake, SpinScore& out) {
    out.counts = drawWindow(gen, out.window, out.marks);
    scoreWindow(config, stake, out);
}

// What one paid spin returns, features included.
struct RoundOutcome {
    double lineWin = 0.0;      // coins of the paid spin's lines
    double freeSpinWin = 0.0;  // coins won during its free spins (lines and wheels)
    double bonusWin = 0.0;     // coins of the paid spin's own wheel
    int freeSpinsPlayed = 0;
    int boostersWon = 0;  // on the paid spin and in its free spins
    int bigWins = 0;      // spins of the round that won 15 x the total bet or more
    bool hit = false;     // the paid spin's win list was not empty
    bool freeSpinTrigger = false;
    bool bonusTrigger = false;
    bool boosterWin = false;

    double total() const { return lineWin + freeSpinWin + bonusWin; }
};

inline bool hitOf(const SpinResult& spin) {
    return !spin.wins.empty();
}
inline bool hitOf(const SpinScore& spin) {
    return spin.hit;
}

// A wheel's pay. The wheel starts on a uniformly drawn sector and, for any moment of Stop,
// travels the same number of sectors from every start (turnWheel), so its resting sector is
// uniform too: the simulator draws that sector and prices it with the wheel's own lookup.
template <class Generator>
double spinWheel(Generator& gen, double lineBet, int bonusSymbols) {
    const int prize = wheelPrizeAtSector(static_cast<int>(gen.below(kWheelSectors)));
    return bonusWheelPay(prize, lineBet, bonusSymbols);
}

// Plays one paid spin and everything it starts. `scratch` is working space: a SpinScore for
// speed, or a SpinResult to evaluate every spin with its win list (the same figures).
template <class Generator, class Scratch>
RoundOutcome playPaidRound(Generator& gen, const RoundConfig& config, Scratch& scratch) {
    RoundOutcome round;
    const double totalBet = config.totalBet();
    Stake stake{config.lineBet, config.boosterPerSpin, false, 3};
    playSpin(gen, config, stake, scratch);
    round.hit = hitOf(scratch);
    round.lineWin = scratch.payout.amount;
    round.bigWins += scratch.payout.amount > 0.0 && isBigWin(scratch.payout.amount, totalBet);
    if (scratch.payout.bonusWon) {
        round.bonusTrigger = true;
        round.bonusWin = spinWheel(gen, config.lineBet, scratch.counts.bonus);
    }
    if (scratch.boostersAwarded > 0) {
        round.boosterWin = true;
        round.boostersWon += scratch.boostersAwarded;
    }
    int remaining = scratch.freeSpinsAwarded;
    if (remaining == 0) {
        return round;
    }
    round.freeSpinTrigger = true;
    stake.freeSpins = true;
    stake.freeSpinScatters = std::min(scratch.counts.scatters, kReelCount);
    for (FreeSpinStep step = countFreeSpin(remaining); step.spinDue;
         step = countFreeSpin(remaining)) {
        remaining = step.remaining;
        ++round.freeSpinsPlayed;
        playSpin(gen, config, stake, scratch);
        round.freeSpinWin += scratch.payout.amount;
        round.bigWins += scratch.payout.amount > 0.0 && isBigWin(scratch.payout.amount, totalBet);
        if (scratch.payout.bonusWon) {
            round.freeSpinWin += spinWheel(gen, config.lineBet, scratch.counts.bonus);
        }
        round.boostersWon += scratch.boostersAwarded;
        remaining += scratch.freeSpinsAwarded;  // a retrigger adds spins, the pay stays
    }
    return round;
}

}  // namespace slotmath
