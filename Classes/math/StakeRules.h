// The player's stake and the round's small decisions: the line bet and its ladder, the line
// count, the total bet, whether a spin can be paid, how free spins count down and when the
// rate prompt replaces the per-spin advert. Amounts are float where the game keeps them in
// float (line bet, total bet), so a stage and the simulator price the very same numbers.
#pragma once

#include <algorithm>

#include "math/GameTables.h"

namespace slotmath {

// The line bet a stage opens with: the stored one, or 0.1 when that is 0.
inline constexpr float kLineBetForZero = 0.1f;
constexpr float initialLineBet(double stored) {
    return stored == 0.0 ? kLineBetForZero : static_cast<float>(stored);
}

// The first ladder index whose line bet equals lineBet exactly; 0 when none does.
constexpr int betIndexFor(float lineBet) {
    for (int i = 0; i < kBetLevels; ++i) {
        if (nBetArray[static_cast<std::size_t>(i)] == lineBet) {
            return i;
        }
    }
    return 0;
}

// The line bet at a ladder index (clamped to the ladder).
constexpr float lineBetAt(int betIdx) {
    return nBetArray[static_cast<std::size_t>(std::clamp(betIdx, 0, kBetLevels - 1))];
}

// The line bet and ladder index a stage opens with, kept within the level and on the ladder:
// a stored line bet above the level's maximum (a profile edited by hand or from elsewhere)
// opens at the maximum, so no spin stakes more per line than the level allows; one between
// two steps opens at the step below it (below the first step: the first step); a stored 0
// opens at 0.1 (index 0).
enum class OpeningBetChange { None, Lowered, OffLadder };
struct OpeningBet {
    float lineBet = 0.0f;
    int betIdx = 0;
    OpeningBetChange change = OpeningBetChange::None;
};
constexpr OpeningBet openingBet(double stored, int maxBetIdx) {
    const int top = std::clamp(maxBetIdx, 0, kBetLevels - 1);
    const float maximum = lineBetAt(top);
    const float lineBet = initialLineBet(stored);
    if (lineBet > maximum) {
        return {maximum, top, OpeningBetChange::Lowered};
    }
    if (stored == 0.0) {
        return {lineBet, 0, OpeningBetChange::None};
    }
    int idx = 0;
    for (int i = 0; i <= top; ++i) {
        if (nBetArray[static_cast<std::size_t>(i)] <= lineBet) {
            idx = i;
        }
    }
    const float step = lineBetAt(idx);
    return {step, idx, step == lineBet ? OpeningBetChange::None : OpeningBetChange::OffLadder};
}

// Bet plus: one step up, never above the level's maximum; bet minus: one step down, never
// below 0.
constexpr int betPlus(int betIdx, int maxBetIdx) {
    return std::min(betIdx + 1, maxBetIdx);
}
constexpr int betMinus(int betIdx) {
    return std::max(betIdx - 1, 0);
}

// Lines plus and minus: one more, at most the machine's paylines; one fewer, at least 1.
constexpr int linesPlus(int lines, int maxLines) {
    return std::min(lines + 1, maxLines);
}
constexpr int linesMinus(int lines) {
    return std::max(lines - 1, 1);
}

// Coins one spin stakes: line bet x active lines, in float.
constexpr float totalBetFor(float lineBet, int lines) {
    return lineBet * static_cast<float>(lines);
}

// Whether a spin can be paid: the booster test comes first.
enum SpinValidity : int { kNotEnoughBoosters = 0, kNotEnoughCoins = 1, kValidSpin = 2 };
constexpr int isValidSpin(int boostersOwned, int boosterPerSpin, double balance, float totalBet) {
    if (boostersOwned < boosterPerSpin) {
        return kNotEnoughBoosters;
    }
    if (balance - static_cast<double>(totalBet) < 0.0) {
        return kNotEnoughCoins;
    }
    return kValidSpin;
}

// Booster plus: one more while fewer than owned are staked; booster minus: one fewer while
// any are staked. The answer is the new booster per spin (unchanged when nothing happens).
constexpr int boosterPlus(int boosterPerSpin, int boostersOwned) {
    return boosterPerSpin < boostersOwned ? boosterPerSpin + 1 : boosterPerSpin;
}
constexpr int boosterMinus(int boosterPerSpin) {
    return boosterPerSpin > 0 ? boosterPerSpin - 1 : boosterPerSpin;
}

// The end of a spin asks for the rate prompt instead of the advert: at every 50th spin of a
// visit while the player has neither seen it nor rated, and at every 150th once seen.
inline constexpr int kRatePromptFirstPeriod = 50;
inline constexpr int kRatePromptRepeatPeriod = 150;
constexpr bool shouldShowRatePrompt(int spinsThisVisit, bool showedLimitRate, bool rated) {
    return (spinsThisVisit % kRatePromptFirstPeriod == 0 && !showedLimitRate && !rated) ||
           (spinsThisVisit % kRatePromptRepeatPeriod == 0 && showedLimitRate);
}

// Free spins count down before each one: a free spin is due while any remain, and taking it
// leaves one fewer; with none left the free spins are over and no spin follows. So N awarded
// free spins play as exactly N free spins.
struct FreeSpinStep {
    int remaining = 0;     // left after the spin now due
    bool spinDue = false;  // false: the free spins are over
};
constexpr FreeSpinStep countFreeSpin(int remaining) {
    return remaining > 0 ? FreeSpinStep{remaining - 1, true} : FreeSpinStep{0, false};
}

}  // namespace slotmath
