// The lobby's rules: which machines a level opens, the daily-gift ladder and its due check.

#include "math/LobbyRules.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The opening levels are 1, 3, 5, 7, 10 and 13 for machines 0 to 5. The cases sit on both sides of
// these steps: level 9 still has four machines open and level 10 has five.
TEST(LobbyRulesTest, EachMachineOpensAtItsLevel) {
    const struct {
        int level;
        int unlocked;  // machines 0 .. unlocked - 1 are open
    } cases[] = {{0, 0}, {1, 1}, {2, 1},  {3, 2},  {4, 2},  {5, 3},  {6, 3},
                 {7, 4}, {9, 4}, {10, 5}, {12, 5}, {13, 6}, {200, 6}};
    for (const auto& c : cases) {
        for (int stage = 0; stage < 6; ++stage) {
            EXPECT_EQ(slotmath::isStageUnlockedAtLevel(stage, c.level), stage < c.unlocked)
                << "level " << c.level << ", stage " << stage;
        }
    }
    // Machine numbers outside 0 to 5 stay closed, even at a level that opens all six.
    EXPECT_FALSE(slotmath::isStageUnlockedAtLevel(-1, 200));
    EXPECT_FALSE(slotmath::isStageUnlockedAtLevel(6, 200));
}

TEST(LobbyRulesTest, TheLadderPaysItsSevenDaysAndNothingElse) {
    const int expected[] = {0, 250, 500, 1000, 2000, 4000, 8000, 10000, 0};
    // The day is also the index into the expected values, so days 0 and 8 test the zeros on either
    // side of the ladder.
    for (int day = 0; day <= 8; ++day) {
        EXPECT_EQ(slotmath::dailyBonusValue(day), expected[day]) << day;
    }
    EXPECT_EQ(slotmath::dailyBonusValue(-3), 0);
}

// A gift is due from 86400 seconds on, and the counter then rises by one, however many days went
// by: four days and a minute take 3 to 4. A missing date overrides both other inputs and gives 1.
// When nothing is due the counter comes back unchanged.
TEST(LobbyRulesTest, AGiftIsDueOnceAFullDayHasPassedSinceTheStoredMidnight) {
    const struct {
        bool never;
        int counter;
        std::int64_t seconds;
        bool due;
        int next;
        const char* why;
    } cases[] = {
        {true, 0, 0, true, 1, "the first check starts the ladder"},
        {true, 7, 999999, true, 1, "a lost date starts it again"},
        {false, 3, 86399, false, 3, "still the stored day"},
        {false, 3, 86400, true, 4, "the next day"},
        {false, 3, 4 * 86400 + 60, true, 4, "days missed count once"},
        {false, 3, -3600, false, 3, "a clock set back"},
        {false, std::numeric_limits<int>::max(), 86400, true, std::numeric_limits<int>::max(),
         "the counter stops at its top"},
    };
    for (const auto& c : cases) {
        const slotmath::DailyBonusCheck check =
            slotmath::checkDailyBonus(c.never, c.counter, c.seconds);
        EXPECT_EQ(check.due, c.due) << c.why;
        EXPECT_EQ(check.counter, c.next) << c.why;
    }
}

}  // namespace
