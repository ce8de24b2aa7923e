#pragma once
// The round's plain values: the player's progress, the tally of a paid spin and the parts of
// the round machine's state that belong together (the controls' stake, the level, the free
// spins, the rate prompt's flags, the double-up offer).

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

// The controls' stake, which a spin copies when it starts.
struct Controls {
    float lineBet = 1.0f;
    int lines = 0;
    int boosterPerSpin = 0;
};

// The player's progress with what it takes to reach the next level; on: the round keeps it.
struct LevelTrack {
    Progress progress;
    int threshold = 0;
    bool on = false;
};

// Free spins: whether they run, how many are left and the scatters that started them.
struct FreeSpinState {
    bool mode = false;
    int remaining = 0;
    int scatters = 3;
};

// The rate prompt's two stored flags: shown once, and the player chose to rate.
struct RateFlags {
    bool showed = false;
    bool rated = false;
};

// The double-up game on offer after a win, and whether this game has paid.
struct DoubleUpOffer {
    bool offered = false;
    bool paid = false;
};

}  // namespace slotmath
