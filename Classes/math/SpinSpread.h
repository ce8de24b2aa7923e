// The exact spread of one paid spin's return: its hit frequency, variance and standard
// deviation, free spins and wheels included.
//
// A paid spin's window is five reels that come to rest on their own (ReelOutcome), so a sum
// over windows is a walk over the reels, one reel at a time. What a line has shown so far is
// kept as its class: two runs of kinds share a class when every way of finishing them pays
// alike (the smallest such automaton of the line's pay). The walk keeps, per reel:
//   - for the variance, the classes of two lines at a time (E[L^2] is the sum of E[Li Lj]);
//   - for the hit frequency, the classes of every line that may still end without a win, and
//     the special symbols seen, dropping a window as soon as it is certain to win.
// Free spins follow from these moments: each free spin is a window of its own, and the spins
// it awards start further free spins like it (a branching process whose total has closed-form
// first and second moments). Wheel prizes are uniform over the sectors.
//
// The figures are exact up to the game's float rounding of each pay.
#pragma once

#include <array>
#include <span>

#include "math/Par.h"

namespace slotmath {

using CountTable = std::array<std::array<double, kReelCount + 1>, kReelCount + 1>;

// What one window is worth on the first `activeLines` lines, its raw line score L counted in
// line bets at booster level 0.
struct WindowMoments {
    bool available = false;         // false when an active line is not one cell on each reel
    double hit = 0.0;               // chance the win list is not empty
    double lineScore = 0.0;         // E[L]
    double lineScoreSquared = 0.0;  // E[L^2]
    CountTable chance{};            // [s][b]: chance of s scatters and b bonus symbols
    CountTable lineScoreWith{};     // [s][b]: E[L and s scatters and b bonus symbols]
};

WindowMoments windowMoments(std::span<const Payline> lines, int activeLines,
                            std::span<const ReelOutcome> reel);

struct SpinSpread {
    bool available = false;
    double hitFrequency = 0.0;
    double mean = 0.0;      // in total bets: the RTP
    double variance = 0.0;  // in total bets squared
    double sd = 0.0;
};

// The return of one paid spin at `boosterPerSpin` boosters per spin, in total bets.
SpinSpread spinSpread(const WindowMoments& window, int activeLines, int boosterPerSpin);

// Both steps for the game's own reels.
SpinSpread computeSpinSpread(std::span<const Payline> lines, int activeLines, int boosterPerSpin);

}  // namespace slotmath
