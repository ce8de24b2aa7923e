/*
 * Supplies fixed lines and windows so that a test of the round can choose what a spin wins.
 * Windows list 15 symbols row by row, and threeRows gives lines that run straight along those
 * rows.
 */
#pragma once
// Lines and windows for tests of the round: the three rows as lines 1-3 and windows that win
// each feature (top row first).

#include <vector>

#include "math/RoundMachine.h"

namespace roundtest {

using slotmath::Window;

inline std::vector<slotmath::Payline> threeRows() {
    std::vector<slotmath::Payline> lines(3);
    for (int row = 0; row < 3; ++row) {
        for (int reel = 0; reel < slotmath::kReelCount; ++reel) {
            // Cells are numbered from 1, row by row: the middle row on the second reel is 1 * 5 +
            // 1 + 1 = 7.
            lines[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(reel)] =
                row * slotmath::kReelCount + reel + 1;
        }
        lines[static_cast<std::size_t>(row)].lineNum = row + 1;
    }
    return lines;
}

// No row repeats a symbol, and 8 to 11, used by the feature windows, do not appear.
inline constexpr Window kLose = {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6};
inline constexpr Window kScatters3 = {8, 8, 8, 0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3};
inline constexpr Window kScatters4 = {8, 8, 8, 8, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3};
inline constexpr Window kBonus3 = {10, 10, 10, 0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3};
inline constexpr Window kBonus4 = {10, 10, 10, 10, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3};
inline constexpr Window kBoosters3 = {11, 11, 11, 0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3};
inline constexpr Window kWilds = {9, 9, 9, 9, 9, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3};  // a big win
inline constexpr Window kWildsAndBoosters = {9, 9, 9, 9, 9, 11, 11, 11, 5, 6, 7, 0, 1, 2, 3};
// Each row opens with three of a different feature symbol, so one spin wins all three features.
inline constexpr Window kEverything = {8, 8, 8, 0, 1, 10, 10, 10, 5, 6, 11, 11, 11, 2, 3};

inline constexpr slotmath::Wallet kRich{1e9, 1000};

}  // namespace roundtest
