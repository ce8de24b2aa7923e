// The holder forwards every lookup to the economy tables, and the tables keep the shape the
// game relies on. The figures themselves live once, in math/GameTables.h.

#include "data/GameConstants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

#include "math/GameTables.h"
#include "math/Levels.h"

namespace {

using slotmath::kMatchColumns;
using slotmath::kStageCount;
using slotmath::kStorePacks;
using slotmath::kSymbolKindCount;

// Lets int loop counters index the tables without a sign conversion at each use. A negative
// argument would wrap to a huge index, so callers pass only counters that start at 0 and kinds
// known to have a row.
std::size_t at(int i) {
    return static_cast<std::size_t>(i);
}

GameConstants* constants() {
    return GameConstants::sharedGameConstants();
}

TEST(GameConstants, OneHolderForTheProcess) {
    ASSERT_NE(constants(), nullptr);
    EXPECT_EQ(constants(), GameConstants::sharedGameConstants());
}

// Kinds 0 to 7 share one getter that takes the kind, while the four special kinds have a getter
// each. Both ways must end in the same symbolRates table.
TEST(GameConstants, DrawWeightsArePositiveAndTheirTotalIsTheirSum) {
    const GameConstants* c = constants();
    int sum = 0;
    for (int kind = 0; kind < 8; ++kind) {
        EXPECT_EQ(c->returnNormalSymbolRate(kind), slotmath::symbolRates[at(kind)]) << kind;
        EXPECT_GT(c->returnNormalSymbolRate(kind), 0) << kind;
        sum += c->returnNormalSymbolRate(kind);
    }
    // The order here is the table's order: scatter is kind 8, wild 9, bonus 10 and booster 11. The
    // loop below finds the entry as 8 + i, so swapping two getters would compare each with the
    // other's weight.
    const int special[] = {c->returnScatterSymbolRate(), c->returnWildSymbolRate(),
                           c->returnBonusSymbolRate(), c->returnBoosterSymbolRate()};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(special[i], slotmath::symbolRates[at(8 + i)]) << "kind " << 8 + i;
        EXPECT_GT(special[i], 0) << "kind " << 8 + i;
        sum += special[i];
    }
    // The sum comes from the eight normal and four special getters, so the total has to count each
    // of the twelve weights exactly once.
    EXPECT_EQ(c->returnRateTotalNum(), sum);
}

// The kind decides how the row argument is used: normal kinds follow it, scatter and wild ignore
// it, and the others give 0 whatever it is.
TEST(GameConstants, OnlyNormalSymbolsScattersAndWildsPayAndLongerRunsPayNoLess) {
    const GameConstants* c = constants();
    for (int row = 0; row < kSymbolKindCount; ++row) {
        for (int column = 0; column < kMatchColumns; ++column) {
            const float table = slotmath::matchingValues[at(row)][at(column)];
            // The row runs over the whole table, not just the normal kinds' part. Kind 2 asked for
            // row 8 must therefore give matchingValues[8], not its own row.
            for (int kind = 0; kind < 8; ++kind) {
                EXPECT_EQ(c->returnMatchingValue(kind, row, column), table)
                    << "a normal kind reads the row it is given: " << kind << " " << row;
            }
            // The row passed in must make no difference: (8, 0, 1) and (8, 5, 1) both give
            // matchingValues[8][1].
            for (int kind : {8, 9}) {
                EXPECT_EQ(c->returnMatchingValue(kind, row, column),
                          slotmath::matchingValues[at(kind)][at(column)])
                    << "scatter and wild read their own row: " << kind << " " << row;
            }
            // Bonus (10) and booster (11) pay nothing by matching. 12 and -1 lie outside the
            // twelve kinds and must also give 0 instead of indexing the table.
            for (int kind : {10, 11, 12, -1}) {
                EXPECT_EQ(c->returnMatchingValue(kind, row, column), 0.0f) << kind;
            }
        }
    }
    float highest = 0.0f;
    // Rows 0 to 9 are the ones that can pay. Column 0 holds the longest run, so pays may only stay
    // equal or fall as the column grows.
    for (int row = 0; row <= 9; ++row) {
        const auto& pays = slotmath::matchingValues[at(row)];
        for (int column = 1; column < kMatchColumns; ++column) {
            EXPECT_LE(pays[at(column)], pays[at(column - 1)]) << "row " << row;
        }
        EXPECT_EQ(pays[kMatchColumns - 1], 0.0f) << "the unused column, row " << row;
        highest = std::max(highest, pays[0]);
    }
    EXPECT_EQ(c->returnMatchingValue(9, 0, 0), highest) << "five wilds pay the most";
}

TEST(GameConstants, StorePacksAddTheirFreePartAndTheFirstIsTheLargestAndDearest) {
    const GameConstants* c = constants();
    for (int pack = 0; pack < kStorePacks; ++pack) {
        EXPECT_EQ(c->returnStoreCoins(pack), slotmath::nStoreCoins[at(pack)]);
        EXPECT_EQ(c->returnStoreFreeCoins(pack), slotmath::nStoreFreeCoins[at(pack)]);
        EXPECT_EQ(c->returnStoreBoosters(pack), slotmath::nStoreBoosters[at(pack)]);
        EXPECT_EQ(c->returnStoreFreeBoosters(pack), slotmath::nStoreFreeBoosters[at(pack)]);
        EXPECT_EQ(c->returnStoreMoney(pack), slotmath::rStoreMoney[at(pack)]);
        EXPECT_EQ(c->returnStoreTotalCoins(pack),
                  c->returnStoreCoins(pack) + c->returnStoreFreeCoins(pack));
        EXPECT_EQ(c->returnStoreTotalBoosters(pack),
                  c->returnStoreBoosters(pack) + c->returnStoreFreeBoosters(pack));
        EXPECT_GT(c->returnStoreMoney(pack), 0.0f);
        // Pack 0 has no pack before it to compare with. From pack 1 on the comparisons are strict,
        // so two packs with equal totals or prices fail.
        if (pack > 0) {
            EXPECT_LT(c->returnStoreTotalCoins(pack), c->returnStoreTotalCoins(pack - 1));
            EXPECT_LT(c->returnStoreTotalBoosters(pack), c->returnStoreTotalBoosters(pack - 1));
            EXPECT_LT(c->returnStoreMoney(pack), c->returnStoreMoney(pack - 1));
        }
    }
}

TEST(GameConstants, TheFirstMachineIsOpenFromTheStartAndEachLaterOneNeedsAHigherLevel) {
    const GameConstants* c = constants();
    EXPECT_EQ(c->returnLevelNumForStageUnlock(0), slotmath::kMinLevel);
    for (int stage = 0; stage < kStageCount; ++stage) {
        EXPECT_EQ(c->returnLevelNumForStageUnlock(stage),
                  slotmath::levelNumForStageLock[at(stage)]);
        EXPECT_LE(c->returnLevelNumForStageUnlock(stage), slotmath::kMaxLevel);
        // The strict rise, starting at kMinLevel and held to kMaxLevel by the check above, means
        // each machine opens at a level of its own that the player can reach.
        if (stage > 0) {
            EXPECT_GT(c->returnLevelNumForStageUnlock(stage),
                      c->returnLevelNumForStageUnlock(stage - 1));
        }
    }
}

TEST(GameConstants, TheBetLadderRisesAndEveryLevelsHighestBetIsOnIt) {
    const auto& ladder = slotmath::nBetArray;
    // With the first bet above 0 and each later one above its neighbour, the whole ladder is
    // positive and free of duplicates.
    EXPECT_GT(ladder[0], 0.0f);
    for (std::size_t i = 1; i < ladder.size(); ++i) {
        EXPECT_GT(ladder[i], ladder[i - 1]) << i;
    }
    int previous = 0;
    for (int level = slotmath::kMinLevel; level <= slotmath::kMaxLevel; ++level) {
        // The second argument is 0 at each level, not the last result, so the rise checked below
        // has to come from the level itself.
        const int top = slotmath::calcMaxBetIdx(level, 0).maxIdx;
        // These two stop the test at once, because an index outside 0 to kBetLevels - 1 names no
        // bet and makes the later comparisons meaningless.
        ASSERT_GE(top, 0) << level;
        ASSERT_LT(top, slotmath::kBetLevels) << level;
        EXPECT_GE(top, previous) << "a higher level never lowers the highest bet: " << level;
        previous = top;
    }
    // After the loop this holds the result for kMaxLevel.
    EXPECT_EQ(previous, slotmath::kBetLevels - 1) << "the top level reaches the top bet";
}

TEST(GameConstants, TheCollectBonusPaysEveryPeriod) {
    const GameConstants* c = constants();
    EXPECT_EQ(c->returnBonusCollectionValue(), slotmath::kBonusCollectionValue);
    EXPECT_EQ(c->returnBonusInitSec(), slotmath::kBonusInitSec);
    EXPECT_GT(c->returnBonusCollectionValue(), 0);
    EXPECT_GT(c->returnBonusInitSec(), 0);
}

}  // namespace
