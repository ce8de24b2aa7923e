#pragma once
// The text form of a round's snapshot (slotmath::RoundSnapshot) as the profile keeps it: one
// line of key=value fields separated by one space, always all of them, in this order:
//
//     phase=presenting showing=boostersWon owed=levelUp,nextFreeSpin lineBet=2 lines=25
//     boosterPerSpin=1 freeSpin=0 spinScatters=3 window=0,1,2,3,4,5,6,7,0,1,11,11,11,2,3
//     win=12.5 levelReached=1 prize=0 freeSpinMode=0 freeSpinsLeft=0 freeSpinScatters=3
//     boostersOwed=10 bonusOwed=0 levelGift=0
//
// (one line in the file). Names are the machine's (phaseName, popupName, owedName; "-"
// for an empty queue), flags "0" or "1", numbers decimal text in every locale (NumberText):
// reals in the shortest form that reads back exactly. The reading is strict: a field missing,
// out of order, unknown or not wholly a number of its kind makes the text no snapshot. Whether
// a snapshot read describes a round a machine can carry on is the machine's to say
// (BasicRoundMachine::restore).

#include <optional>
#include <string>
#include <string_view>

#include "math/RoundSnapshot.h"

std::string formatRoundSnapshot(const slotmath::RoundSnapshot& snapshot);

// The snapshot the whole text spells, or nothing with *why (when given) naming the first fault.
std::optional<slotmath::RoundSnapshot> parseRoundSnapshot(std::string_view text,
                                                          std::string* why = nullptr);
