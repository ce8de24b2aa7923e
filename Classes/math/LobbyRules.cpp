/*
 * Answers three lobby questions from fixed tables and the caller's numbers; it keeps no state, so
 * the ladder moves on only through the counter handed back.
 */
#include "math/LobbyRules.h"

#include <array>
#include <limits>

#include "math/GameTables.h"

namespace slotmath {

namespace {
constexpr std::array<int, 7> kDailyCoins = {250, 500, 1000, 2000, 4000, 8000, 10000};
}  // namespace

bool isStageUnlockedAtLevel(int stageIdx, int level) {
    if (stageIdx < 0 || stageIdx >= kStageCount) {
        return false;
    }
    return level >= levelNumForStageLock[static_cast<size_t>(stageIdx)];
}

int dailyBonusValue(int day) {
    return day >= 1 && day <= static_cast<int>(kDailyCoins.size())
               ? kDailyCoins[static_cast<size_t>(day - 1)]
               : 0;
}

DailyBonusCheck checkDailyBonus(bool neverChecked, int storedCounter,
                                std::int64_t secondsSinceStoredMidnight) {
    if (neverChecked) {
        return {true, 1};
    }
    // Strictly more is needed: 86399 seconds is not yet due, 86400 is.
    if (secondsSinceStoredMidnight > kDailyBonusGapSeconds) {
        // Adding one to the int maximum would be undefined behaviour, so the counter stays there.
        const int next =
            storedCounter < std::numeric_limits<int>::max() ? storedCounter + 1 : storedCounter;
        return {true, next};
    }
    return {false, storedCounter};
}

}  // namespace slotmath
