#pragma once
// The lobby's rules: which machines a level opens, when the daily gift is due and what each
// day of its ladder pays. Plain arithmetic; the caller reads the clock and the profile.

#include <cstdint>

namespace slotmath {

// Whether the level has reached the unlock level of stage index 0-5 (levels 1, 3, 5, 7, 10,
// 13); false for any other index.
bool isStageUnlockedAtLevel(int stageIdx, int level);

// Coins of daily-gift day 1-7: 250, 500, 1000, 2000, 4000, 8000, 10000; 0 for any other day.
int dailyBonusValue(int day);

// Seconds in a day less one: more than this since the stored day's midnight makes a gift due.
inline constexpr std::int64_t kDailyBonusGapSeconds = 86399;

struct DailyBonusCheck {
    bool due = false;
    int counter = 0;  // the day counter to store
};

// The due check of one visit. neverChecked: no date has been stored yet (the first visit
// starts the ladder at day 1). Otherwise the gift is due, and the counter goes up by one
// (stopping at the int maximum), when more than kDailyBonusGapSeconds have passed since
// midnight at the start of the stored date.
DailyBonusCheck checkDailyBonus(bool neverChecked, int storedCounter,
                                std::int64_t secondsSinceStoredMidnight);

}  // namespace slotmath
