#pragma once
// What a round still owes the player, as a plain value: enough for a fresh machine to carry
// the round on after the game ended in the middle of it (a quit, or the system killing the
// app). BasicRoundMachine::snapshot() makes one at any moment and restore() carries it on;
// the profile keeps one per machine, written with the save of the change that made it
// (Classes/data/OwedRound), so a reward paid is never still owed on disk and a reward owed is
// never lost.
//
// A snapshot holds the round only: the stake and window of the spin in progress, the queue of
// what it still owes, the free spins, the wheel, and the three amounts a pop-up announced and
// has not yet paid (boosters won, the wheel's total, the level-up gift). What the player opens
// over the stage (stores, settings, the double-up and its offer), the advert and the counts of
// a visit are not part of it: they end with the game.

#include <cstdint>

#include "math/Evaluation.h"
#include "math/ReelRule.h"
#include "math/RoundEvents.h"

namespace slotmath {

struct RoundSnapshot {
    RoundPhase phase{};         // idle (the first value): the round owes nothing but levelGift
    Popup showing{};            // the round pop-up awaited (presenting, wheel); none otherwise
    unsigned owed = 0;          // items of the queue still to come, one bit per Owed::Item
    Stake stake;                // of the spin in progress (the last one, between free spins)
    int lines = 0;              // its active lines
    Window window{};            // its window
    double spinWin = 0.0;       // its pay, or its wheel's total once that shows (already paid)
    bool levelReached = false;  // its stake reached the next level: a level-up is owed
    int prize = 0;              // the wheel's prize, once known (its total shows)
    bool freeSpinMode = false;
    int freeSpinsRemaining = 0;
    int freeSpinScatters = 3;  // scatters that started the free spins (their pay)
    int boostersOwed = 0;      // boosters won and not yet granted
    double bonusOwed = 0.0;    // the wheel's total, shown and not yet paid
    double levelGift = 0.0;    // the level-up gift, shown and not yet paid

    // Nothing to carry on: no round in progress and no gift owed.
    bool owesNothing() const { return phase == RoundPhase{} && levelGift == 0.0; }
};

// Whether `coins` can be a level-up gift still owed: 0 (none), or the whole gift of a level
// up to kMaxLevel.
bool isOwedLevelGift(double coins);

// What the spin of a snapshot won, evaluated again from its stake and window.
struct SpinAwards {
    int boosters = 0;
    int bonusSymbols = 0;  // on the window, for the wheel's total
    int freeSpins = 0;
    bool wheel = false;
};

// Why a snapshot describes no round a machine of machineLines paylines can carry on, from its
// fields alone; or nullptr.
const char* snapshotFault(const RoundSnapshot& s, int machineLines);
// Why the amounts a snapshot owes do not follow from what its spin won; or nullptr.
const char* owedAmountsFault(const RoundSnapshot& s, const SpinAwards& won);

}  // namespace slotmath
