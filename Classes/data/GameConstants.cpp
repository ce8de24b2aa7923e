/*
 * Answers economy lookups straight from the fixed slotmath tables: store packs, symbol rates,
 * stage unlock levels, pay values and bonus settings. Values come back unchanged except for the
 * two store totals, which add the paid and the free part of a pack. Nothing is cached or altered
 * here, so a new value belongs in the tables.
 */
#include "data/GameConstants.h"

#include <cstddef>

#include "math/GameTables.h"

namespace {
// A negative index would wrap to a huge size_t here, so callers must stay in range.
std::size_t at(int i) {
    return static_cast<std::size_t>(i);
}
}  // namespace

GameConstants* GameConstants::sharedGameConstants() {
    // Never released: the holder lives until the process ends.
    static GameConstants* instance = new GameConstants();
    return instance;
}

int GameConstants::returnStoreCoins(int i) const {
    return slotmath::nStoreCoins[at(i)];
}
int GameConstants::returnStoreFreeCoins(int i) const {
    return slotmath::nStoreFreeCoins[at(i)];
}
// Both parts are read at the same index, so the two tables must list the packs in the same order.
int GameConstants::returnStoreTotalCoins(int i) const {
    return returnStoreCoins(i) + returnStoreFreeCoins(i);
}
int GameConstants::returnStoreBoosters(int i) const {
    return slotmath::nStoreBoosters[at(i)];
}
int GameConstants::returnStoreFreeBoosters(int i) const {
    return slotmath::nStoreFreeBoosters[at(i)];
}
int GameConstants::returnStoreTotalBoosters(int i) const {
    return returnStoreBoosters(i) + returnStoreFreeBoosters(i);
}
float GameConstants::returnStoreMoney(int i) const {
    return slotmath::rStoreMoney[at(i)];
}

// Shares one table with the four getters below, which read entries 8 to 11; an i of 8 here gives
// the scatter rate.
int GameConstants::returnNormalSymbolRate(int i) const {
    return slotmath::symbolRates[at(i)];
}
int GameConstants::returnScatterSymbolRate() const {
    return slotmath::symbolRates[8];
}
int GameConstants::returnWildSymbolRate() const {
    return slotmath::symbolRates[9];
}
int GameConstants::returnBonusSymbolRate() const {
    return slotmath::symbolRates[10];
}
int GameConstants::returnBoosterSymbolRate() const {
    return slotmath::symbolRates[11];
}
int GameConstants::returnRateTotalNum() const {
    return slotmath::returnRateTotalNum();
}

int GameConstants::returnLevelNumForStageUnlock(int i) const {
    return slotmath::levelNumForStageLock[at(i)];
}
float GameConstants::returnMatchingValue(int kind, int row, int column) const {
    return slotmath::returnMatchingValue(kind, row, column);
}
int GameConstants::returnBonusCollectionValue() const {
    return slotmath::kBonusCollectionValue;
}
int GameConstants::returnBonusInitSec() const {
    return slotmath::kBonusInitSec;
}
