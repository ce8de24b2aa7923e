/*
 * Checks the fixed tables of the slot maths and the lookups over them: symbol entries, line pays,
 * store amounts, feature awards and the bonus wheel's prizes. The expected figures are written out
 * again here, so a changed table entry fails until both places agree. Many cases ask for an index,
 * count or kind outside the table, because the lookups answer those with a fallback value.
 */
#include <gtest/gtest.h>

#include "math/Features.h"
#include "math/GameTables.h"
#include "math/Symbols.h"

using namespace slotmath;

TEST(Symbols, ListOrderKindsAndScoreEntries) {
    struct Row {
        int kind;
        int match;
        int animationNum;
        const char* image;
        std::array<float, 4> score;
    };
    const std::array<Row, 12> expected = {{
        {0, 4, 0, "item_01", {1200, 200, 50, 7}},
        {1, 4, 0, "item_02", {600, 150, 30, 5}},
        {2, 4, 0, "item_03", {400, 100, 30, 5}},
        {3, 3, 0, "item_04", {200, 80, 20, 0}},
        {4, 3, 0, "item_05", {150, 60, 20, 0}},
        {5, 3, 0, "item_06", {120, 50, 15, 0}},
        {6, 3, 0, "item_07", {70, 30, 10, 0}},
        {7, 3, 0, "item_08", {50, 20, 5, 0}},
        {kBoosterKind, 3, 12, "booster", {0, 0, 0, 0}},
        {kBonusKind, 3, 12, "bonus", {0, 0, 0, 0}},
        {kScatterKind, 3, 12, "scatter", {0, 0, 0, 0}},
        {kWildKind, 4, 12, "wild", {15000, 1500, 150, 15}},
    }};
    for (int r = 0; r < 12; ++r) {
        const SymbolEntry& e = kSymbolList[static_cast<std::size_t>(r)];
        const Row& x = expected[static_cast<std::size_t>(r)];
        SCOPED_TRACE(r);
        EXPECT_EQ(e.kind, x.kind);
        EXPECT_EQ(e.match, x.match);
        EXPECT_EQ(e.scoreCount, x.match);
        EXPECT_EQ(e.animationNum, x.animationNum);
        EXPECT_STREQ(e.imageName, x.image);
        EXPECT_EQ(e.arrayIdx, r);
        EXPECT_EQ(e.score, x.score);
        // Indexes 4 and -1 lie outside the four scores and both give 4, whatever the symbol. That
        // differs from a stored 0, as at index 3 of entry 4 below.
        EXPECT_EQ(returnScoreInfo(e, 4), 4.0f);
        EXPECT_EQ(returnScoreInfo(e, -1), 4.0f);
    }
    EXPECT_EQ(returnScoreInfo(kSymbolList[4], 3), 0.0f);
    EXPECT_EQ(returnIdxBySymbolIdx(kScatterKind), 10);
    // List position is not the kind: the scatter entry sits at 10. An unknown kind gives 0, the
    // same answer as for the first symbol.
    EXPECT_EQ(returnIdxBySymbolIdx(42), 0);
}

TEST(Symbols, TextHelpers) {
    EXPECT_TRUE(equalsIgnoreCase("wild_symbol", "WILD_SYMBOL"));
    EXPECT_FALSE(equalsIgnoreCase("WILD", "WILD_SYMBOL"));
    EXPECT_EQ(leadingInt("25"), 25);
    EXPECT_EQ(leadingInt("-3x"), -3);
    EXPECT_EQ(leadingInt("+7"), 7);
    EXPECT_EQ(leadingInt("x7"), 0);
    EXPECT_EQ(leadingInt(""), 0);
    EXPECT_EQ(leadingInt(nullptr), 0);
    EXPECT_EQ(leadingInt("99999999999999"), 2147483647);
    // Numbers too large clamp to the int limits. The lowest is written as -2147483647 - 1 because
    // 2147483648 does not fit an int before the minus is applied.
    EXPECT_EQ(leadingInt("-99999999999999"), -2147483647 - 1);
}

TEST(GameTables, LookupEdgeCases) {
    EXPECT_EQ(returnRateTotalNum(), 97);
    EXPECT_EQ(returnMatchingValue(10, 10, 0), 0.0f);
    EXPECT_EQ(returnMatchingValue(11, 11, 2), 0.0f);
    EXPECT_EQ(returnMatchingValue(3, 3, 3), 0.0f);
    EXPECT_EQ(returnMatchingValue(9, 0, 0), 15000.0f);
    EXPECT_EQ(returnMatchingValue(8, 3, 0), 0.0f);
    EXPECT_EQ(returnMatchingValue(0, 0, 4), 0.0f);
    EXPECT_EQ(nStoreCoins[1] + nStoreFreeCoins[1], 85000);
    EXPECT_EQ(nStoreBoosters[4] + nStoreFreeBoosters[4], 120);
}

TEST(Features, AwardTables) {
    const int counts[] = {2, 3, 4, 5, 6};
    const int freeSpins[] = {0, 5, 10, 15, 0};
    const int boosters[] = {0, 10, 20, 30, 0};
    const int multiplier[] = {0, 1, 2, 3, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(freeSpinsAwarded(counts[i]), freeSpins[i]);
        EXPECT_EQ(boostersAwarded(counts[i]), boosters[i]);
        EXPECT_EQ(bonusMultiplier(counts[i]), multiplier[i]);
    }
    // With 3 the multiplier is 1, so 25 x 10 x 1 = 250; with 4 it is 2, which gives 500.
    EXPECT_EQ(bonusWheelPay(25, 10.0, 3), 250.0);
    EXPECT_EQ(bonusWheelPay(25, 10.0, 4), 500.0);
    EXPECT_EQ(bonusWheelPay(25, 10.0, 2), 25.0);  // any other count: the prize alone
    EXPECT_EQ(freeSpinPayFactor(3), 1.0);
    EXPECT_EQ(freeSpinPayFactor(4), 1.5);
    EXPECT_EQ(freeSpinPayFactor(5), 2.0);
}

TEST(Features, WheelPrizeByAngle) {
    EXPECT_EQ(wheelPrizeForAngle(0.0f), 100);
    EXPECT_EQ(wheelPrizeForAngle(18.0f), 20);
    EXPECT_EQ(wheelPrizeForAngle(72.0f), 1000);
    EXPECT_EQ(wheelPrizeForAngle(360.0f * 7 + 36.0f), 800);
    EXPECT_EQ(wheelPrizeForAngle(-18.0f), 200);  // one sector back from 0: band 18
    // Forty sectors of 18 degrees make two full turns, so k from 20 to 39 checks that sector
    // numbers wrap as angles do.
    for (int k = 0; k < 40; ++k) {
        EXPECT_EQ(wheelPrizeAtSector(k), wheelPrizeForAngle(18.0f * static_cast<float>(k))) << k;
        EXPECT_GT(wheelPrizeAtSector(k), 0);
    }
    EXPECT_DOUBLE_EQ(meanWheelPrize(), 308.0);
}
