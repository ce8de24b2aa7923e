/*
 * Turns the round's pop-up, phase and event enumerators into fixed text, one switch per enum with
 * no shared state, so calls may come in any order. Each result points to a string literal, which
 * lives for the whole program and must not be freed or written to.
 */
#include "math/RoundEvents.h"

namespace slotmath {

// Texts are tied to enumerators, not to their numbers, so reordering Popup leaves them unchanged.
const char* popupName(Popup popup) {
    switch (popup) {
        case Popup::None:
            return "none";
        case Popup::NoMoney:
            return "noMoney";
        case Popup::NoBooster:
            return "noBooster";
        case Popup::BigWin:
            return "bigWin";
        case Popup::BoostersWon:
            return "boostersWon";
        case Popup::LevelUp:
            return "levelUp";
        case Popup::RatePrompt:
            return "ratePrompt";
        case Popup::BonusWheel:
            return "bonusWheel";
        case Popup::BonusWin:
            return "bonusWin";
        case Popup::FreeSpinsWon:
            return "freeSpinsWon";
        case Popup::DoubleUp:
            return "doubleUp";
        case Popup::CoinStore:
            return "coinStore";
        case Popup::BoosterStore:
            return "boosterStore";
        case Popup::Settings:
            return "settings";
        case Popup::Paytable:
            return "paytable";
    }
    // Reached only by a value that is no enumerator, such as 15 when Paytable is 14. With no
    // default label above, a compiler's switch warning can point out an enumerator added without a
    // text.
    return "?";
}

const char* phaseName(RoundPhase phase) {
    switch (phase) {
        case RoundPhase::Idle:
            return "idle";
        case RoundPhase::Spinning:
            return "spinning";
        case RoundPhase::Presenting:
            return "presenting";
        case RoundPhase::Wheel:
            return "wheel";
        case RoundPhase::FreeSpinDue:
            return "freeSpinDue";
    }
    return "?";
}

// The kind alone is named: closing BigWin and closing LevelUp both give "popupClosed", and
// popupName tells them apart.
const char* eventName(EventKind kind) {
    switch (kind) {
        case EventKind::SpinAsked:
            return "spinAsked";
        case EventKind::ReelsStopped:
            return "reelsStopped";
        case EventKind::PopupAsked:
            return "popupAsked";
        case EventKind::PopupClosed:
            return "popupClosed";
        case EventKind::WheelPrize:
            return "wheelPrize";
        case EventKind::DoubleUpResult:
            return "doubleUpResult";
        case EventKind::AdvertFinished:
            return "advertFinished";
        case EventKind::HostGrant:
            return "hostGrant";
        case EventKind::AppToBackground:
            return "appToBackground";
    }
    return "?";
}

}  // namespace slotmath
