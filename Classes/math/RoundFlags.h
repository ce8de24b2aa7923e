// The flags of a stage's round and the tests the round makes of them: whether the stage is
// idle (a player action may start), whether the next free spin may start, whether the free-spin
// step itself may run, which feature pop-up the win display may show. Plain data; the stage owns
// one and shows every flag in its state report.
#pragma once

#include <array>

#include "math/Symbols.h"

namespace slotmath {

struct RoundFlags {
    bool spinning = false;          // reels turning
    bool freeSpinMode = false;      // free spins running
    bool fastReels = false;         // reels tick every 1/32 s (free spins)
    bool freeSpinsPending = false;  // 3+ scatters drawn, the free-spins pop-up not yet shown
    bool freeSpinsWon = false;      // 3+ scatters drawn; cleared when the pop-up is dismissed
    bool bonusWon = false;          // 3+ bonus symbols drawn or priced; cleared when paid
    bool boosterWon = false;        // a booster win priced; cleared when its pop-up is dismissed
    bool bonusPaid = false;         // the bonus prize of this spin was paid
    bool levelReached = false;      // experience reached the threshold: a level-up is pending
    bool levelUpShown = false;
    bool bigWinShown = false;
    bool freeSpinsPopupShown = false;
    bool remainingSpinsPopupShown = false;
    bool bonusGameShown = false;
    bool boosterPopupShown = false;  // shared with the booster store and the settings screen
    bool modalPopupShown = false;    // no-money pop-up, rate prompt, double-up game
    bool noBoosterPopupShown = false;
    bool coinStoreShown = false;
    bool paytableShown = false;
    bool advertShowing = false;    // the host's per-spin advert has not reported finished
    bool doubleUpOffered = false;  // the double-up button is up
};

// Every flag with the name the state report gives it, in declaration order.
struct RoundFlagName {
    const char* name;
    bool RoundFlags::*flag;
};
inline constexpr std::array<RoundFlagName, 21> kRoundFlagNames = {{
    {"spinning", &RoundFlags::spinning},
    {"freeSpinMode", &RoundFlags::freeSpinMode},
    {"fastReels", &RoundFlags::fastReels},
    {"freeSpinsPending", &RoundFlags::freeSpinsPending},
    {"freeSpinsWon", &RoundFlags::freeSpinsWon},
    {"bonusWon", &RoundFlags::bonusWon},
    {"boosterWon", &RoundFlags::boosterWon},
    {"bonusPaid", &RoundFlags::bonusPaid},
    {"levelReached", &RoundFlags::levelReached},
    {"levelUpShown", &RoundFlags::levelUpShown},
    {"bigWinShown", &RoundFlags::bigWinShown},
    {"freeSpinsPopupShown", &RoundFlags::freeSpinsPopupShown},
    {"remainingSpinsPopupShown", &RoundFlags::remainingSpinsPopupShown},
    {"bonusGameShown", &RoundFlags::bonusGameShown},
    {"boosterPopupShown", &RoundFlags::boosterPopupShown},
    {"modalPopupShown", &RoundFlags::modalPopupShown},
    {"noBoosterPopupShown", &RoundFlags::noBoosterPopupShown},
    {"coinStoreShown", &RoundFlags::coinStoreShown},
    {"paytableShown", &RoundFlags::paytableShown},
    {"advertShowing", &RoundFlags::advertShowing},
    {"doubleUpOffered", &RoundFlags::doubleUpOffered},
}};

// The idle test (isContinueProcess): no spin, feature, pop-up or store in progress. The advert,
// a pending level-up and the double-up offer do not count.
constexpr bool isIdle(const RoundFlags& f) {
    return !(f.spinning || f.freeSpinMode || f.freeSpinsPending || f.freeSpinsPopupShown ||
             f.freeSpinsWon || f.remainingSpinsPopupShown || f.bonusWon || f.bonusGameShown ||
             f.boosterPopupShown || f.boosterWon || f.bigWinShown || f.modalPopupShown ||
             f.coinStoreShown || f.noBoosterPopupShown || f.paytableShown || f.levelUpShown);
}

// Whether the next free spin may start now (the continuation after a spin without wins and
// after the advert, the end of a win display phase, the dismissal of a pop-up): free spins
// run, the reels are at rest, nothing of this spin is still to be shown or paid, no pop-up,
// store or settings screen is open over the stage and no advert shows. Every flag this waits
// for is cleared by a step that asks again (a pop-up's dismissal, the advert's end, the win
// display tick), so free spins never stall; two of those callers can come due around one spin,
// and the one that finds the reels turning waits, so a free spin is never counted twice.
constexpr bool mayTakeNextFreeSpin(const RoundFlags& f) {
    return f.freeSpinMode && !f.spinning && !f.freeSpinsPopupShown && !f.bonusGameShown &&
           !f.bonusWon && !f.levelReached && !f.levelUpShown && !f.bigWinShown && !f.boosterWon &&
           !f.boosterPopupShown && !f.freeSpinsWon && !f.modalPopupShown && !f.coinStoreShown &&
           !f.noBoosterPopupShown && !f.paytableShown && !f.advertShowing;
}

// Whether the free-spins pop-up of a scatter win may show now: no level-up pending, no big
// win, booster or bonus feature of the spin still waiting or showing, and no prompt over the
// stage. The bonus wheel of the same spin therefore always comes first, so the free spins do
// not start (and clear its flags) under the wheel.
constexpr bool mayShowFreeSpinsPopup(const RoundFlags& f) {
    return !f.levelReached && !f.bigWinShown && !f.boosterWon && !f.boosterPopupShown &&
           !f.bonusWon && !f.bonusGameShown && !f.modalPopupShown;
}

// Whether the bonus wheel of a bonus win may start now.
constexpr bool mayShowBonusWheel(const RoundFlags& f) {
    return !f.levelReached && !f.levelUpShown && !f.bigWinShown && !f.boosterWon &&
           !f.boosterPopupShown && !f.freeSpinsPopupShown && !f.modalPopupShown;
}

// What the win display does when one of its phases ends on a win of `kind`: the feature that
// win still owes, when it may show now; None lets the display go on (the next free spin, the
// next win). A feature that is done, or that has to wait, never holds the display on its win,
// so the wins behind it (the scatters after a bonus win) come up in turn.
enum class FeatureStep { None, FreeSpinsPopup, BonusWheel, BoosterPopup };
constexpr FeatureStep featureStepFor(int kind, const RoundFlags& f) {
    if (kind == kScatterKind && f.freeSpinsWon && mayShowFreeSpinsPopup(f)) {
        return FeatureStep::FreeSpinsPopup;
    }
    if (kind == kBonusKind && f.bonusWon && mayShowBonusWheel(f)) {
        return FeatureStep::BonusWheel;
    }
    if (kind == kBoosterKind && f.boosterWon && !f.bigWinShown) {
        return FeatureStep::BoosterPopup;
    }
    return FeatureStep::None;
}

// Whether the free-spin step (counting one spin down) may run.
constexpr bool mayCountFreeSpin(const RoundFlags& f) {
    return f.freeSpinMode && !f.bonusWon && !f.bonusGameShown && !f.bigWinShown &&
           !f.levelUpShown && !f.advertShowing;
}

}  // namespace slotmath
