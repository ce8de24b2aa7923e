// GameConstants: the process-wide holder of the economy tables. It keeps no state of its own;
// every lookup forwards to the fixed tables of "math/GameTables.h". Lookups take a zero-based
// index the caller keeps in range (0-4 for store packs, 0-5 for stages, 0-11 for rates).
#pragma once

#include "engine/base/Ref.h"

class GameConstants : public engine::Ref {
  public:
    // The single holder, created on first use and kept for the life of the process.
    static GameConstants* sharedGameConstants();

    int returnStoreCoins(int i) const;
    int returnStoreFreeCoins(int i) const;
    int returnStoreTotalCoins(int i) const;
    int returnStoreBoosters(int i) const;
    int returnStoreFreeBoosters(int i) const;
    int returnStoreTotalBoosters(int i) const;
    float returnStoreMoney(int i) const;

    int returnNormalSymbolRate(int i) const;
    int returnScatterSymbolRate() const;
    int returnWildSymbolRate() const;
    int returnBonusSymbolRate() const;
    int returnBoosterSymbolRate() const;
    int returnRateTotalNum() const;

    int returnLevelNumForStageUnlock(int i) const;
    // Pay multiplier of the line bet: normal kinds read row `row`, scatter and wild their own
    // row, every other kind 0.
    float returnMatchingValue(int kind, int row, int column) const;
    int returnBonusCollectionValue() const;
    int returnBonusInitSec() const;

    bool init() { return true; }

  private:
    GameConstants() = default;
};
