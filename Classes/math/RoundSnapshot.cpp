/*
 * Checks a saved round before a machine carries it on, and answers a short reason for the first
 * rule it breaks or nullptr when it breaks none. One pass needs just the snapshot's fields and the
 * machine's line count: ranges first, then whether phase, pop-up and queue agree. The other
 * compares the amounts owed with what the spin's window won, which its caller must have evaluated
 * already. Both treat a showing pop-up as an item already taken from the queue, so its amount may
 * still be owed though its bit is clear.
 */
#include "math/RoundSnapshot.h"

#include <algorithm>
#include <cmath>

#include "math/Features.h"
#include "math/Levels.h"
#include "math/RoundOwed.h"
#include "math/StakeRules.h"

namespace slotmath {

namespace {
using enum Owed::Item;

bool owes(int item, const RoundSnapshot& s) {
    return (s.owed & (1u << item)) != 0;
}
}  // namespace

// NaN fails both comparisons and infinity the upper one, so neither reaches the test for a whole
// number. Zero passes, meaning no gift.
bool isOwedLevelGift(double coins) {
    return coins >= 0.0 && coins <= levelCompleteBonus(kMaxLevel) && coins == std::floor(coins);
}

const char* snapshotFault(const RoundSnapshot& s, int machineLines) {
    constexpr int kBound = 1000000000;
    constexpr int kMostPrize =
        *std::max_element(kBonusWheelPrizes.begin(), kBonusWheelPrizes.end());
    constexpr int kMostFreeSpinsLeft = 10000;  // far beyond any run of retriggers
    const auto bit = [](int item) { return 1u << item; };
    const bool gift = s.levelGift != 0.0;
    if (!isOwedLevelGift(s.levelGift)) {
        return "a level-up gift that is no gift";
    }
    if (static_cast<int>(s.phase) > static_cast<int>(RoundPhase::FreeSpinDue) ||
        static_cast<int>(s.showing) >= kPopupCount) {
        return "an unknown phase or pop-up";
    }
    // An idle round is judged here alone: its stake, window and amounts go unchecked, and a
    // level-up gift may still be owed.
    if (s.phase == RoundPhase::Idle) {
        return s.showing != Popup::None || s.owed != 0 || s.freeSpinMode
                   ? "an idle round that owes more than a gift"
                   : nullptr;
    }
    if (s.lines < 1 || s.lines > machineLines) {
        return "another number of lines than this machine has";
    }
    for (const std::int8_t kind : s.window) {
        if (kind < 0 || kind > kBoosterKind) {
            return "a symbol outside the set";
        }
    }
    const Stake& k = s.stake;
    // Written as !(x > 0.0) so that NaN is refused too. The bet must survive a trip through float:
    // 0.5 does, while the double 0.1 comes back as about 0.1000000015 and is refused.
    if (!(k.lineBet > 0.0) || k.lineBet > static_cast<double>(nBetArray.back()) ||
        static_cast<double>(static_cast<float>(k.lineBet)) != k.lineBet || k.boosterPerSpin < 0 ||
        k.boosterPerSpin > kBound || k.freeSpinScatters < 3 || k.freeSpinScatters > kReelCount ||
        s.freeSpinScatters < 3 || s.freeSpinScatters > kReelCount) {
        return "a stake no spin has";
    }
    if (!(s.spinWin >= 0.0) || s.spinWin > 1e300 || s.prize < 0 || s.prize > kMostPrize ||
        s.boostersOwed < 0 || s.boostersOwed > kBound || !(s.bonusOwed >= 0.0) ||
        s.freeSpinsRemaining < 0 || s.freeSpinsRemaining > kMostFreeSpinsLeft) {
        return "an amount out of range";
    }
    // The reverse is allowed: free-spin mode may be on while the stake is that of a paid spin.
    if ((k.freeSpins && !s.freeSpinMode) || (!s.freeSpinMode && s.freeSpinsRemaining != 0)) {
        return "free spins out of step";
    }
    // With eight items the queue must stay below 256, and bit 0 must be clear because the pay is
    // never left waiting in a saved queue.
    if (s.owed >= bit(kOwedCount) || (s.owed & bit(kPay)) != 0) {
        return "a queue this round never has";
    }
    int item = -1;  // the queue item of the pop-up awaited: what is owed comes after it
    switch (s.phase) {
        case RoundPhase::Spinning:
        case RoundPhase::FreeSpinDue:
            if (s.showing != Popup::None || s.owed != 0 ||
                (s.phase == RoundPhase::FreeSpinDue &&
                 !(s.freeSpinMode && s.freeSpinsRemaining > 0))) {
                return "a queue this round never has";
            }
            break;
        case RoundPhase::Wheel:
            item = s.showing == Popup::BonusWheel ? kWheel : kOwedCount;
            break;
        default:
            // Presenting with no pop-up counts as the pay being shown. The wheel's total shares
            // the wheel's item, so both allow the same items after them.
            item = s.showing == Popup::None           ? kPay
                   : s.showing == Popup::BigWin       ? kBigWin
                   : s.showing == Popup::BoostersWon  ? kBoosters
                   : s.showing == Popup::LevelUp      ? kLevelUp
                   : s.showing == Popup::RatePrompt   ? kRateOrAdvert
                   : s.showing == Popup::BonusWin     ? kWheel
                   : s.showing == Popup::FreeSpinsWon ? kFreeSpins
                                                      : kOwedCount;
            break;
    }
    // What is showing and all before it must have left the queue, and the next free spin must
    // still close it. For boosters, item 2, bit(3) - 1 is 7, so bits 0 to 2 must be clear.
    // Spinning and FreeSpinDue keep item at -1 and skip this.
    if (item >= 0 && (item >= kOwedCount || (s.owed & (bit(item + 1) - 1u)) != 0 ||
                      (s.owed & bit(kNextFreeSpin)) == 0)) {
        return "a queue this round never has";
    }
    const bool levelUpShows = s.phase == RoundPhase::Presenting && s.showing == Popup::LevelUp;
    if ((gift && !levelUpShows) ||
        ((levelUpShows || (s.owed & bit(kLevelUp)) != 0) && !s.levelReached)) {
        return "a level-up out of step";
    }
    if ((s.prize != 0 || s.bonusOwed != 0.0) &&
        !(s.phase == RoundPhase::Presenting && s.showing == Popup::BonusWin)) {
        return "a wheel's total out of step";
    }
    return nullptr;
}

const char* owedAmountsFault(const RoundSnapshot& s, const SpinAwards& won) {
    const bool presenting = s.phase == RoundPhase::Presenting;
    const bool boosters = (presenting && s.showing == Popup::BoostersWon) || owes(kBoosters, s);
    // Boosters showing or queued must match the win exactly and not be zero; otherwise none may be
    // owed.
    if (s.boostersOwed != (boosters ? won.boosters : 0) || (boosters && s.boostersOwed == 0)) {
        return "boosters that the spin did not win";
    }
    const bool bonusWin = presenting && s.showing == Popup::BonusWin;
    // Exact equality of doubles works when the total was computed by this same function from the
    // same inputs. A prize of 0 must owe 0.
    if (bonusWin &&
        s.bonusOwed !=
            (s.prize != 0 ? bonusWheelPay(s.prize, s.stake.lineBet, won.bonusSymbols) : 0.0)) {
        return "a wheel's total that the spin did not win";
    }
    if (((presenting && s.showing == Popup::FreeSpinsWon) || owes(kFreeSpins, s)) &&
        won.freeSpins == 0) {
        return "free spins that the spin did not win";
    }
    if ((s.phase == RoundPhase::Wheel || bonusWin || owes(kWheel, s)) && !won.wheel) {
        return "a wheel that the spin did not win";
    }
    return nullptr;
}

}  // namespace slotmath
