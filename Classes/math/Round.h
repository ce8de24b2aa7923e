// One spin's figures: the window drawn with the reel rule, evaluation, pricing and the feature
// amounts, with its win list (SpinResult) or without (SpinScore, the same figures, faster).
// The round that strings spins together is RoundMachine.h.
//
// The generator is a parameter: any object with `std::uint32_t operator()()` (a 32-bit value
// per symbol draw, u = value mod 100). No allocation.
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

// What one spin is worth, without its win list: the figures evaluateWindow gives, from the
// special counts and the lines' kept scores. This is what many spins in a row need.
struct SpinScore {
    Window window{};
    SpecialCounts counts;
    LineScore lines;  // of the window on the spin's active lines
    Payout payout;
    int freeSpinsAwarded = 0;
    int boostersAwarded = 0;
    bool hit = false;  // the win list would not be empty
};

// Prices a spin whose special counts and lines' score are known (standard list, kinds 0-11).
inline void priceSpin(const Stake& stake, SpinScore& out) {
    const bool scatterWin = out.counts.scatters >= kStandardNeed[kScatterKind];
    const bool bonusWin = out.counts.bonus >= kStandardNeed[kBonusKind];
    const bool boosterWin = out.counts.boosters >= kStandardNeed[kBoosterKind];
    out.hit = out.lines.anyWin | scatterWin | bonusWin | boosterWin;  // no branch on a win
    out.payout.rawScore = out.lines.rawScore;
    out.payout.amount = priceScore(out.lines.rawScore, stake);  // 0 for a score of 0
    out.payout.boosterWon = boosterWin;
    out.payout.bonusWon = bonusWin;
    out.freeSpinsAwarded =
        scatterWin ? freeSpinsAwarded(std::min(out.counts.scatters, kReelCount)) : 0;
    out.boostersAwarded = boosterWin ? boostersAwarded(out.counts.boosters) : 0;
}

// Scores and prices a window whose special counts are known (standard list, kinds 0-11).
inline void scoreWindow(const RoundConfig& config, const Stake& stake, SpinScore& out) {
    out.lines = scoreLines(out.window, config.cells, config.activeLines);
    priceSpin(stake, out);
}

// Whether a spin's win list is (or would be) not empty.
inline bool hitOf(const SpinResult& spin) {
    return !spin.wins.empty();
}
inline bool hitOf(const SpinScore& spin) {
    return spin.hit;
}

}  // namespace slotmath
