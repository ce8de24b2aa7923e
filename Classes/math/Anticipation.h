// Anticipation: when two scatters (or two bonus symbols) are certain before the last reel,
// the strips of the reels still to stop are lengthened so that they spin on for suspense.
#pragma once

#include <array>

#include "math/Draw.h"

namespace slotmath {

struct Anticipation {
    int count = 0;         // reels showing the symbol
    int reelOfSecond = 0;  // 1-based reel at which the count reached 2; 0 if it never did
    bool active = false;   // at least two, and the second is not on reel 5
    bool certain = false;  // active and three or more: the feature is won
};

// Reads one kind of shown marks (scatter or bonus), one flag per reel in reel order.
constexpr Anticipation computeAnticipation(const std::array<bool, kReelCount>& shown) {
    Anticipation a;
    for (int r = 0; r < kReelCount; ++r) {
        if (shown[static_cast<std::size_t>(r)]) {
            ++a.count;
            if (a.count == 2) {
                a.reelOfSecond = r + 1;
            }
        }
    }
    a.active = a.count >= 2 && a.reelOfSecond != kReelCount;
    a.certain = a.active && a.count >= 3;
    return a;
}

// One row of the lengthening table: positions added to reels 1-5 after the second symbol
// landed on reel `reelOfSecond`, by whether the feature is already certain.
struct LengtheningRow {
    int reelOfSecond;
    bool certain;
    std::array<int, kReelCount> added;
};

inline constexpr std::array<LengtheningRow, 6> kLengtheningTable = {{
    {2, true, {0, 0, 25, 25, 25}},
    {2, false, {0, 0, 25, 50, 75}},
    {3, true, {0, 0, 0, 25, 25}},
    {3, false, {0, 0, 0, 25, 50}},
    {4, true, {0, 0, 0, 0, 25}},
    {4, false, {0, 0, 0, 0, 25}},
}};

// Positions `processBonusScatter(n, certain)` adds to each reel (index 0 = reel 1); all zero
// for n = 5 or any n the table does not list.
constexpr std::array<int, kReelCount> lengtheningFor(int reelOfSecond, bool certain) {
    for (const LengtheningRow& row : kLengtheningTable) {
        if (row.reelOfSecond == reelOfSecond && row.certain == certain) {
            return row.added;
        }
    }
    return {0, 0, 0, 0, 0};
}

// The strip lengths after anticipation: scatter and bonus lengthenings add up. The longest
// possible result (40 + 75 + 75) stays below kMaxStripLength.
constexpr std::array<int, kReelCount> lengthenedStrips(std::array<int, kReelCount> lengths,
                                                       const Anticipation& scatter,
                                                       const Anticipation& bonus) {
    for (const Anticipation* a : {&scatter, &bonus}) {
        if (!a->active) {
            continue;
        }
        const std::array<int, kReelCount> added = lengtheningFor(a->reelOfSecond, a->certain);
        for (int r = 0; r < kReelCount; ++r) {
            lengths[static_cast<std::size_t>(r)] += added[static_cast<std::size_t>(r)];
        }
    }
    return lengths;
}

}  // namespace slotmath
