// The fixed economy tables of the game: draw weights, paytable, bet ladder, reel stop
// profile, store packs, stage unlock levels and the collect bonus. Constant for the life of
// the process; every lookup takes a zero-based index that the caller keeps in range.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace slotmath {

inline constexpr int kSymbolKindCount = 12;
inline constexpr int kMatchColumns = 5;  // five in a row, four, three, two, and an unused 0
inline constexpr int kBetLevels = 16;
inline constexpr int kStopSteps = 12;
inline constexpr int kStorePacks = 5;
inline constexpr int kStageCount = 6;

// Draw weight per list position: 0-7 the normal symbols, 8 scatter, 9 wild, 10 bonus,
// 11 booster. They sum to 97, not 100; the draw scales them to percent.
inline constexpr std::array<std::int32_t, kSymbolKindCount> symbolRates = {6,  6,  6, 11, 12, 12,
                                                                           13, 16, 4, 3,  4,  4};

// Paytable: multiplier of the line bet per symbol row; columns 5, 4, 3, 2 in a row, then 0.
// Rows 10 (bonus) and 11 (booster) are stored but never paid (see returnMatchingValue).
inline constexpr std::array<std::array<float, kMatchColumns>, kSymbolKindCount> matchingValues = {{
    {1200, 200, 50, 7, 0},
    {600, 150, 30, 5, 0},
    {400, 100, 30, 5, 0},
    {200, 80, 20, 0, 0},
    {150, 60, 20, 0, 0},
    {120, 50, 15, 0, 0},
    {70, 30, 10, 0, 0},
    {50, 20, 5, 0, 0},
    {0, 0, 0, 0, 0},
    {15000, 1500, 150, 15, 0},
    {5, 4, 3, 0, 0},
    {5, 10, 20, 0, 0},
}};

// Ladder of line bets; the stage keeps an index into it.
inline constexpr std::array<float, kBetLevels> nBetArray = {
    1, 2, 5, 10, 20, 30, 40, 60, 70, 100, 200, 500, 1000, 10000, 50000, 100000};

// Vertical step of each of the last twelve animation frames of a stopping reel.
inline constexpr std::array<std::int32_t, kStopSteps> nStopArray = {30, 26, 22, 18, 14, 10,
                                                                    5,  -1, -3, -5, -7, -9};

// Store packs 0-4 (pack 0 is the largest); one price row serves both stores.
inline constexpr std::array<std::int32_t, kStorePacks> nStoreCoins = {100000, 50000, 20000, 5000,
                                                                      1000};
inline constexpr std::array<std::int32_t, kStorePacks> nStoreFreeCoins = {100000, 35000, 10000,
                                                                          2000, 200};
inline constexpr std::array<std::int32_t, kStorePacks> nStoreBoosters = {10000, 5000, 2000, 500,
                                                                         100};
inline constexpr std::array<std::int32_t, kStorePacks> nStoreFreeBoosters = {10000, 3500, 1000, 200,
                                                                             20};
inline constexpr std::array<float, kStorePacks> rStoreMoney = {99.99f, 49.99f, 19.99f, 4.99f,
                                                               0.99f};

// Player level at which stage 0-5 unlocks.
inline constexpr std::array<std::int32_t, kStageCount> levelNumForStageLock = {1, 3, 5, 7, 10, 13};

// The lobby's collect bonus: coins paid and the countdown period in seconds.
inline constexpr std::int32_t kBonusCollectionValue = 1000;
inline constexpr std::int32_t kBonusInitSec = 3600;

// Sum of all twelve draw weights (97).
constexpr std::int32_t returnRateTotalNum() {
    std::int32_t sum = 0;
    for (std::int32_t rate : symbolRates) {
        sum += rate;
    }
    return sum;
}

// Pay multiplier of the line bet. Normal kinds 0-7 read row `row` (their place in the stage's
// symbol list, which equals the kind); scatter and wild read their own row whatever `row` is;
// every other kind pays 0.
constexpr float returnMatchingValue(int kind, int row, int column) {
    if (kind >= 0 && kind <= 7) {
        return matchingValues[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }
    if (kind == 8 || kind == 9) {
        return matchingValues[static_cast<std::size_t>(kind)][static_cast<std::size_t>(column)];
    }
    return 0.0f;
}

static_assert(returnRateTotalNum() == 97);

}  // namespace slotmath
