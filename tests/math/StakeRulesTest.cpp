/*
 * Pins the stake rules at their edges: the line-bet ladder, the line and booster counters, whether
 * a spin can be paid, the rate prompt and the countdown of free spins. The functions are fed plain
 * numbers and judged by what they return. Stepping past either end of a range stays at that end
 * instead of wrapping, and the free-spin loop hands each returned count to the next call.
 */
#include "math/StakeRules.h"

#include <gtest/gtest.h>

namespace slotmath {
namespace {

TEST(StakeRules, TheLineBetOpensFromTheProfileAndStepsAlongTheLadder) {
    EXPECT_EQ(initialLineBet(0.0), 0.1f);
    EXPECT_EQ(initialLineBet(20.0), 20.0f);
    EXPECT_EQ(betIndexFor(0.1f), 0) << "a line bet off the ladder starts at its first step";
    EXPECT_EQ(betIndexFor(20.0f), 4);
    EXPECT_EQ(betIndexFor(100000.0f), 15);
    const struct {
        int idx, maxIdx, plus, minus;
    } steps[] = {{0, 3, 1, 0}, {3, 3, 3, 2}, {2, 3, 3, 1}, {15, 15, 15, 14}};
    for (const auto& s : steps) {
        EXPECT_EQ(betPlus(s.idx, s.maxIdx), s.plus) << s.idx;
        EXPECT_EQ(betMinus(s.idx), s.minus) << s.idx;
    }
    // The opening 0.1 is off the ladder but counts as index 0, whose own bet is 1. Plus therefore
    // goes to index 1 and skips the 1, while minus stays at index 0 and raises the bet from 0.1 to
    // 1.
    EXPECT_EQ(lineBetAt(betPlus(0, 3)), 2.0f) << "from a stored 0: 0.1, then 2";
    EXPECT_EQ(lineBetAt(betMinus(0)), 1.0f) << "from a stored 0: 0.1, then 1";
    EXPECT_EQ(totalBetFor(0.1f, 25), 0.1f * 25.0f);
    EXPECT_EQ(totalBetFor(20.0f, 10), 200.0f);
}

TEST(StakeRules, LinesAndBoostersStayInTheirRange) {
    EXPECT_EQ(linesPlus(1, 25), 2);
    EXPECT_EQ(linesPlus(25, 25), 25);
    EXPECT_EQ(linesMinus(2), 1);
    EXPECT_EQ(linesMinus(1), 1);
    EXPECT_EQ(boosterPlus(0, 0), 0) << "no boosters owned: nothing to stake";
    EXPECT_EQ(boosterPlus(2, 3), 3);
    EXPECT_EQ(boosterPlus(3, 3), 3);
    EXPECT_EQ(boosterMinus(1), 0);
    EXPECT_EQ(boosterMinus(0), 0);
}

TEST(StakeRules, ASpinIsPaidWhenBoostersAndCoinsCoverItTheBoostersTestedFirst) {
    const struct {
        int owned, perSpin;
        double balance;
        float totalBet;
        int result;
    } cases[] = {
        {0, 1, 0.0, 25.0f, kNotEnoughBoosters},  // both short: the booster test comes first
        {0, 1, 1000.0, 25.0f, kNotEnoughBoosters}, {5, 1, 24.9, 25.0f, kNotEnoughCoins},
        {5, 1, 25.0, 25.0f, kValidSpin},  // the whole balance may be staked
        {0, 0, 2.5, 0.1f * 25.0f, kValidSpin},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isValidSpin(c.owned, c.perSpin, c.balance, c.totalBet), c.result)
            << c.owned << " " << c.perSpin << " " << c.balance;
    }
}

TEST(StakeRules, TheRatePromptComesAtTheFiftiethSpinThenEveryHundredAndFiftieth) {
    const struct {
        int spins;
        bool showed, rated, prompt;
    } cases[] = {
        {50, false, false, true}, {49, false, false, false}, {100, false, false, true},
        {50, false, true, false}, {50, true, false, false},  {150, true, false, true},
        {150, true, true, true},  {300, true, false, true},  {200, true, false, false},
    };
    // In these rows a rating silences the prompt only before its first showing: 50 unshown but
    // rated gives false, 150 shown and rated gives true.
    for (const auto& c : cases) {
        EXPECT_EQ(shouldShowRatePrompt(c.spins, c.showed, c.rated), c.prompt)
            << c.spins << " showed " << c.showed << " rated " << c.rated;
    }
}

TEST(StakeRules, AwardedFreeSpinsPlayAsThatManyFreeSpins) {
    for (int awarded : {5, 10, 15}) {
        int remaining = awarded;
        int played = 0;
        // The due flag is read before a spin is counted: 5 awarded gives five due steps, and the
        // sixth call, on 0, ends the loop.
        for (FreeSpinStep step = countFreeSpin(remaining); step.spinDue;
             step = countFreeSpin(remaining)) {
            remaining = step.remaining;
            ++played;
        }
        EXPECT_EQ(played, awarded);
        EXPECT_EQ(remaining, 0);
    }
    EXPECT_FALSE(countFreeSpin(0).spinDue);
}

}  // namespace
}  // namespace slotmath
