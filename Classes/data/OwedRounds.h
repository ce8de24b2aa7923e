#pragma once
// OwedRounds: what each machine's round still owes the player, kept in the profile
// ("roundOwed1" ... "roundOwed6", one snapshot text each, data/RoundSnapshotText.h), so that
// a quit or a kill in the middle of a round loses nothing and pays nothing twice.
//
// The stage keeps its machine's snapshot after every event of the round, before it carries out
// the event's changes: keep() only puts it into the kept profile, and the first save that
// follows (the stake, the payment, the level) writes it with that change. So on disk a reward
// is owed until the save that pays it, and not after. The next visit of the machine carries
// the round on from owed(); a level-up gift still owed is paid at the next launch instead
// (takeLevelGifts), with the notice of it. Main thread only.

#include <optional>

#include "math/RoundSnapshot.h"

class OwedRounds {
  public:
    // Keeps the snapshot of the round on stage index 0-5, to be written with the next save; a
    // snapshot that owes nothing takes the machine's key away.
    static void keep(int stageIdx, const slotmath::RoundSnapshot& snapshot);
    // What the round on that stage still owes; nothing when it owes nothing. A text that is no
    // snapshot is damaged: one log line, and it is dropped (written with the next save).
    static std::optional<slotmath::RoundSnapshot> owed(int stageIdx);
    // At launch: the coins of every level-up gift still owed (each machine's, and the one an
    // earlier version kept in "levelGiftOwed", which goes), taken out of the kept profile.
    // The caller pays them with one change, whose save writes them off.
    static double takeLevelGifts();
};
