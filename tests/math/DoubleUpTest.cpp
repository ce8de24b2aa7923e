// The double-up game's rules: which guess wins, the equal value of the two modes, the stake's
// bounds, the gain Take pays and the advert draw.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "math/DoubleUp.h"

namespace {

using namespace slotmath;

TEST(DoubleUp, WhichGuessWins) {
    struct Case {
        int mode;
        int choice;
        int card;
        bool wins;
    };
    // A two-times choice names a colour by its first card, so kCardBlack1 also wins on
    // kCardBlack2, while kCardBlack2 is no choice in that mode. A four-times guess needs the exact
    // card. kCardBack wins in neither mode, even where choice and card are equal.
    const Case cases[] = {
        {kDoubleUpTwoTimes, kCardBlack1, kCardBlack1, true},
        {kDoubleUpTwoTimes, kCardBlack1, kCardBlack2, true},  // either black card
        {kDoubleUpTwoTimes, kCardBlack1, kCardRed1, false},
        {kDoubleUpTwoTimes, kCardRed1, kCardRed2, true},
        {kDoubleUpTwoTimes, kCardRed1, kCardBlack2, false},
        {kDoubleUpTwoTimes, kCardBlack2, kCardBlack2, false},   // not a two-times choice
        {kDoubleUpFourTimes, kCardBlack1, kCardBlack2, false},  // the card itself only
        {kDoubleUpFourTimes, kCardBlack2, kCardBlack2, true},
        {kDoubleUpFourTimes, kCardRed2, kCardRed2, true},
        {kDoubleUpFourTimes, kCardRed1, kCardRed2, false},
        {kDoubleUpTwoTimes, kCardBlack1, kCardBack, false},  // no card never wins
        {kDoubleUpFourTimes, kCardBack, kCardBack, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "mode " << c.mode << " choice " << c.choice << " card " << c.card);
        EXPECT_EQ(doubleUpGuessWins(c.mode, c.choice, c.card), c.wins);
    }
}

TEST(DoubleUp, BothModesReturnTheStakeOnAverage) {
    struct Mode {
        int mode;
        int multiplier;
        std::initializer_list<int> choices;
    };
    const Mode modes[] = {{kDoubleUpTwoTimes, 2, {kCardBlack1, kCardRed1}},
                          {kDoubleUpFourTimes, 4, {1, 2, 3, 4}}};
    for (const Mode& m : modes) {
        EXPECT_EQ(doubleUpMultiplier(m.mode), m.multiplier);
        for (int choice : m.choices) {
            int paid = 0;
            // Each choice meets every card once. Two-times wins on 2 of the 4 cards and pays 2 +
            // 2, four-times wins on 1 and pays 4, so both sums are 4 and neither mode is worth
            // more than the other.
            for (int card = kFirstCard; card <= kLastCard; ++card) {
                paid += doubleUpGuessWins(m.mode, choice, card) ? m.multiplier : 0;
            }
            EXPECT_EQ(paid, 4) << "mode " << m.mode << " choice " << choice;  // 4 cards: mean 1
        }
    }
}

TEST(DoubleUp, StakeIsAWholeNumberOfCoinsThatNeverOverflows) {
    EXPECT_EQ(doubleUpStake(12.9f), 12);
    EXPECT_EQ(doubleUpStake(0.6f), 0);
    EXPECT_EQ(doubleUpStake(-3.0f), 0);
    EXPECT_EQ(doubleUpStake(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(doubleUpStake(3.0e9f), kMaxDoubleUpStake);
    EXPECT_EQ(doubleUpTarget(1000, 4), 4000);
    // 480000000 x 4 still fits an int. 600000000 x 4 would be 2400000000, above 2147483647, so the
    // limit has to be applied before the product is held in an int.
    EXPECT_EQ(doubleUpTarget(480000000, 4), 1920000000);
    EXPECT_EQ(doubleUpTarget(600000000, 4), kMaxDoubleUpStake);  // past the int range
    EXPECT_EQ(doubleUpTarget(kMaxDoubleUpStake, 2), kMaxDoubleUpStake);
    // The count-up runs in float: the largest stake goes there and back unchanged.
    EXPECT_EQ(doubleUpStake(static_cast<float>(kMaxDoubleUpStake)), kMaxDoubleUpStake);
    // Compared as double because doubleUpStake caps its result: a limit that float rounded upward
    // would be capped back to the right number and the check above would not notice.
    EXPECT_EQ(static_cast<double>(static_cast<float>(kMaxDoubleUpStake)), kMaxDoubleUpStake);
}

TEST(DoubleUp, TakePaysOnlyTheGainAndShowsAnAdvertForHalfTheDraws) {
    EXPECT_EQ(doubleUpTakeGain(100, 100), 0);
    // The gain is the final stake less the first one, 400 - 100 = 300. A lost game, 0 against 100,
    // gives 0 and not -100.
    EXPECT_EQ(doubleUpTakeGain(400, 100), 300);
    EXPECT_EQ(doubleUpTakeGain(0, 100), 0);
    EXPECT_TRUE(doubleUpTakeShowsAdvert(1));
    EXPECT_TRUE(doubleUpTakeShowsAdvert(50));
    // 50 and 51 are the two sides of the boundary: draws up to 50 show the advert, later ones do
    // not.
    EXPECT_FALSE(doubleUpTakeShowsAdvert(51));
    EXPECT_FALSE(doubleUpTakeShowsAdvert(100));
}

}  // namespace
