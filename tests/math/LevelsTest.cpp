/*
 * Checks the level arithmetic against worked values: score thresholds, accumulated totals, bet
 * limits, the score label and the result of a level-up. Bet limits travel as indexes into
 * nBetArray, so the tests look the index up before comparing amounts. A level-up takes the current
 * level and its limit index, and returns the next level's figures with the old and new index side
 * by side, which is how a raised limit shows.
 */
#include "math/Levels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "math/GameTables.h"

namespace slotmath {
namespace {

// The threshold follows 2500 * (L^3 - (L-1)^3) and the total 250 * (L-1)^3. For level 3 that is
// 2500 * 19 = 47500 and 250 * 8 = 2000. At level 200 the total is 1970149750, which still fits an
// int.
TEST(Levels, ThresholdsAndTotals) {
    const struct {
        int level;
        int needed;
        int total;
    } cases[] = {
        {1, 2500, 0},
        {2, 17500, 250},
        {3, 47500, 2000},
        {10, 677500, 182250},
        {200, 298502500, 250 * 199 * 199 * 199},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(neededScoreForNextLevel(c.level), c.needed) << c.level;
        EXPECT_EQ(totalExperiencesScore(c.level), c.total) << c.level;
        EXPECT_EQ(levelPointThreshold(c.level), c.needed) << c.level;
    }
    // The sum of the truncated per-level terms equals the closed form at every level.
    for (int level = 1; level <= kMaxLevel; ++level) {
        long long sum = 0;
        for (int i = 0; i <= level - 2; ++i) {
            // The terms telescope to 250 * (level - 1)^3, and level 1 has none, so its sum is 0.
            // The cast truncates, so a power landing just under a whole cube would leave its term
            // one short.
            sum += static_cast<int>((std::pow(i + 1, 3) - std::pow(i, 3)) * 250.0);
        }
        ASSERT_EQ(totalExperiencesScore(level), sum) << level;
    }
}

TEST(Levels, OutOfRangeLevelsAreClampedNotOverflowed) {
    for (int level : {0, -5, std::numeric_limits<int>::min()}) {
        EXPECT_EQ(neededScoreForNextLevel(level), 2500);
        EXPECT_EQ(totalExperiencesScore(level), 0);
        EXPECT_EQ(calcMaxBetIdx(level, 0).maxIdx, 3);
    }
    for (int level : {201, 100000, std::numeric_limits<int>::max()}) {
        EXPECT_EQ(neededScoreForNextLevel(level), neededScoreForNextLevel(kMaxLevel));
        EXPECT_EQ(totalExperiencesScore(level), totalExperiencesScore(kMaxLevel));
        EXPECT_EQ(levelCompleteBonus(level), kMaxLevel * 50 + 150);
    }
    // At the top level a level-up stays where it is instead of moving to 201.
    EXPECT_EQ(carryOutLevelUp(kMaxLevel, 15).level, kMaxLevel);
}

TEST(Levels, MaximumLineBetFollowsTheLevel) {
    const struct {
        int level;
        float maxBet;
    } cases[] = {{1, 10},     {2, 40},     {3, 70},       {4, 100},     {5, 200},    {7, 200},
                 {8, 500},    {9, 500},    {10, 1000},    {31, 1000},   {32, 10000}, {70, 10000},
                 {71, 50000}, {99, 50000}, {100, 100000}, {150, 100000}};
    for (const auto& c : cases) {
        MaxBetIndex idx = calcMaxBetIdx(c.level, 0);
        // A negative index cast to size_t would become huge and read outside the array, so the
        // test stops here first.
        ASSERT_GE(idx.maxIdx, 0);
        EXPECT_EQ(nBetArray[static_cast<size_t>(idx.maxIdx)], c.maxBet) << c.level;
    }
}

TEST(Levels, ScoreLabelAndBar) {
    EXPECT_EQ(scoreLabelValue(2, 100.0), 350);
    EXPECT_EQ(scoreLabelValue(1, 2.5), 3) << "half rounds away from zero";
    EXPECT_EQ(scoreLabelValue(1, 2.49), 2);
    // The value is 51344751. A float of that size can only step by 4, so the final 1 would be
    // lost.
    EXPECT_EQ(scoreLabelValue(60, 1.0), 250 * 59 * 59 * 59 + 1) << "exact beyond float range";
    EXPECT_EQ(scoreLabelValue(1, std::nan("")), 0);
    EXPECT_EQ(scoreLabelValue(kMaxLevel, 1e18), std::numeric_limits<int>::max());
    EXPECT_FALSE(isLevelReached(2499, levelPointThreshold(1)));
    EXPECT_TRUE(isLevelReached(2500, levelPointThreshold(1)));
    EXPECT_DOUBLE_EQ(levelRatio(1250, 2500), 0.5);
    EXPECT_DOUBLE_EQ(levelRatio(100, 0), 0.5) << "no threshold counts as 200";
}

TEST(Levels, LevelUpRules) {
    EXPECT_EQ(levelCompleteBonus(2), 250);

    LevelUp up = carryOutLevelUp(1, calcMaxBetIdx(1, 0).maxIdx);
    EXPECT_EQ(up.level, 2);
    EXPECT_EQ(up.experience, 0.0) << "points above the threshold are not carried over";
    EXPECT_EQ(up.threshold, 17500);
    EXPECT_EQ(up.bonus, 250);
    EXPECT_EQ(nBetArray[static_cast<size_t>(up.maxBet.maxIdx)], 40.0f);
    EXPECT_GT(up.maxBet.maxIdx, up.maxBet.prevMaxIdx);

    LevelUp same = carryOutLevelUp(5, calcMaxBetIdx(5, 0).maxIdx);
    // Equal indexes mean that the limit was not raised, so a level-up alone does not imply a new
    // maximum bet.
    EXPECT_EQ(same.maxBet.maxIdx, same.maxBet.prevMaxIdx) << "5 -> 6 keeps 200";

    LevelUp top = carryOutLevelUp(99, calcMaxBetIdx(99, 0).maxIdx);
    EXPECT_EQ(top.maxBet.prevMaxIdx, 14);
    EXPECT_EQ(top.maxBet.maxIdx, 15) << "reaching 100000 is a raise too";
}

}  // namespace
}  // namespace slotmath
