#include "data/GameConstants.h"

#include <gtest/gtest.h>

TEST(GameConstants, OneHolderForwardsToTheTables) {
    GameConstants* c = GameConstants::sharedGameConstants();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c, GameConstants::sharedGameConstants());
    EXPECT_EQ(c->returnRateTotalNum(), 97);
    EXPECT_EQ(c->returnNormalSymbolRate(7), 16);
    EXPECT_EQ(c->returnScatterSymbolRate(), 4);
    EXPECT_EQ(c->returnWildSymbolRate(), 3);
    EXPECT_EQ(c->returnBonusSymbolRate(), 4);
    EXPECT_EQ(c->returnBoosterSymbolRate(), 4);
    EXPECT_EQ(c->returnMatchingValue(10, 10, 0), 0.0f);
    EXPECT_EQ(c->returnMatchingValue(11, 1, 1), 0.0f);
    EXPECT_EQ(c->returnMatchingValue(3, 3, 3), 0.0f);
    EXPECT_EQ(c->returnMatchingValue(9, 0, 0), 15000.0f);
    EXPECT_EQ(c->returnMatchingValue(0, 0, 1), 200.0f);
    EXPECT_EQ(c->returnStoreTotalCoins(1), 50000 + 35000);
    EXPECT_EQ(c->returnStoreTotalBoosters(4), 100 + 20);
    EXPECT_FLOAT_EQ(c->returnStoreMoney(0), 99.99f);
    EXPECT_EQ(c->returnLevelNumForStageUnlock(5), 13);
    EXPECT_EQ(c->returnBonusCollectionValue(), 1000);
    EXPECT_EQ(c->returnBonusInitSec(), 3600);
}
