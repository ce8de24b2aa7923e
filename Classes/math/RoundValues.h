#pragma once
// The round's plain values: the player's progress and the tally of a paid spin.

#include "math/Evaluation.h"

namespace slotmath {

// The player's level and experience, when the round keeps them (the stage does; the
// simulator plays without levels).
struct Progress {
    int level = 1;
    double experience = 0.0;
    int maxBetIdx = 0;
    int prevMaxBetIdx = 0;
};

// The figures of one paid spin and everything it started, complete when the machine is idle
// again.
struct RoundTally {
    Window window{};  // of the paid spin
    float lineBet = 0.0f;
    int lines = 0;
    int boosterPerSpin = 0;
    double stake = 0.0;            // coins taken
    double lineWin = 0.0;          // the paid spin's line pay
    double freeSpinWin = 0.0;      // lines and wheels of its free spins
    double freeSpinLineWin = 0.0;  // the lines alone
    double bonusWin = 0.0;         // the paid spin's own wheel
    SpecialCounts counts;          // of the paid spin
    int freeSpinsAwarded = 0;      // retriggers included
    int freeSpinsPlayed = 0;
    int boostersWon = 0;
    int bigWins = 0;
    int wheels = 0;  // wheels turned, free spins included
    bool hit = false;
    bool wheelTriggered = false;  // by the paid spin
    bool boosterWin = false;      // the paid spin won boosters

    double total() const { return lineWin + freeSpinWin + bonusWin; }
};

}  // namespace slotmath
