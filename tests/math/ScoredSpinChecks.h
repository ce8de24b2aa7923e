#pragma once
// What the tests of the figures-only spin share: the 25 lines of the 5 x 3 machines, and the
// check that a scored spin gives the figures of the full evaluation (the win list).

#include <gtest/gtest.h>

#include <vector>

#include "math/Round.h"

namespace scoredspin {

// Twenty-five distinct lines as 5 x 3 machines have them (rows 0 top ... 2 bottom).
inline std::vector<slotmath::Payline> twentyFiveLines() {
    const int rows[25][5] = {
        {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2},
        {0, 0, 1, 2, 2}, {2, 2, 1, 0, 0}, {1, 0, 0, 0, 1}, {1, 2, 2, 2, 1}, {1, 2, 1, 0, 1},
        {1, 0, 1, 2, 1}, {0, 1, 1, 1, 0}, {2, 1, 1, 1, 2}, {0, 1, 0, 1, 0}, {2, 1, 2, 1, 2},
        {1, 1, 0, 1, 1}, {1, 1, 2, 1, 1}, {0, 0, 2, 0, 0}, {2, 2, 0, 2, 2}, {0, 2, 2, 2, 0},
        {2, 0, 0, 0, 2}, {1, 0, 2, 0, 1}, {1, 2, 0, 2, 1}, {0, 2, 0, 2, 0}, {2, 0, 2, 0, 2}};
    std::vector<slotmath::Payline> lines;
    for (int i = 0; i < 25; ++i) {
        slotmath::Payline p;
        for (int r = 0; r < slotmath::kReelCount; ++r) {
            p.cells[static_cast<std::size_t>(r)] = rows[i][r] * slotmath::kReelCount + r + 1;
        }
        p.lineNum = i + 1;
        lines.push_back(p);
    }
    return lines;
}

// The figures of the full evaluation that a scored spin must give, field by field.
inline void expectSameFigures(const slotmath::SpinScore& fast, const slotmath::SpinResult& full) {
    ASSERT_EQ(fast.counts.scatters, full.counts.scatters);
    ASSERT_EQ(fast.counts.bonus, full.counts.bonus);
    ASSERT_EQ(fast.counts.boosters, full.counts.boosters);
    ASSERT_EQ(fast.hit, !full.wins.empty());
    ASSERT_EQ(fast.payout.amount, full.payout.amount);
    ASSERT_EQ(fast.payout.rawScore, full.payout.rawScore);
    ASSERT_EQ(fast.payout.boosterWon, full.payout.boosterWon);
    ASSERT_EQ(fast.payout.bonusWon, full.payout.bonusWon);
    ASSERT_EQ(fast.freeSpinsAwarded, full.freeSpinsAwarded);
    ASSERT_EQ(fast.boostersAwarded, full.boostersAwarded);
}

}  // namespace scoredspin
