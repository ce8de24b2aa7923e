/*
 * Turns each kind of intent into a fixed text name through one stateless switch.
 */
#include "math/RoundIntents.h"

namespace slotmath {

// The result points to a string literal, so it stays valid for the whole run and must not be
// freed. The switch has no default, which lets a compiler warn when a new enumerator lacks its
// case.
const char* intentName(IntentKind kind) {
    switch (kind) {
        case IntentKind::TakeStake:
            return "takeStake";
        case IntentKind::AddExperience:
            return "addExperience";
        case IntentKind::SpinReels:
            return "spinReels";
        case IntentKind::Pay:
            return "pay";
        case IntentKind::GrantBoosters:
            return "grantBoosters";
        case IntentKind::ShowPopup:
            return "showPopup";
        case IntentKind::ShowRemainingSpins:
            return "showRemainingSpins";
        case IntentKind::EndFreeSpins:
            return "endFreeSpins";
        case IntentKind::ShowAdvert:
            return "showAdvert";
        case IntentKind::LevelUp:
            return "levelUp";
        case IntentKind::OfferDoubleUp:
            return "offerDoubleUp";
        case IntentKind::WithdrawDoubleUp:
            return "withdrawDoubleUp";
        case IntentKind::AwaitNextFreeSpin:
            return "awaitNextFreeSpin";
    }
    // Reached only by a value outside the enumerators, such as 13 cast to IntentKind (they run
    // from 0 to 12); the caller still gets a printable string, not null.
    return "?";
}

}  // namespace slotmath
