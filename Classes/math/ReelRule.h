// The rule for the three result positions of one reel: a reel never shows two scatters, two
// bonuses, a scatter and a bonus, or two boosters.
//
// Each result position draws a symbol; a symbol the rule does not allow on this reel is
// redrawn, again and again, until one is allowed, and every symbol kept is marked. So the
// marks always describe what the reel shows (the booster count taken from them equals the
// booster cells of the window).
#pragma once

#include <array>
#include <cstdint>

#include "math/Draw.h"
#include "math/Symbols.h"

namespace slotmath {

struct ReelMarks {
    bool scatter = false;
    bool booster = false;
    bool bonus = false;
};

constexpr bool isAllowedOnReel(int kind, const ReelMarks& marks) {
    switch (kind) {
        case kScatterKind:
        case kBonusKind:
            return !marks.scatter && !marks.bonus;
        case kBoosterKind:
            return !marks.booster;
        default:
            return true;
    }
}

constexpr void markOnReel(int kind, ReelMarks& marks) {
    if (kind == kScatterKind) {
        marks.scatter = true;
    } else if (kind == kBonusKind) {
        marks.bonus = true;
    } else if (kind == kBoosterKind) {
        marks.booster = true;
    }
}

// Draws one result position: `drawIdx()` gives a list position per call. Redraws until the
// reel rule allows the symbol, marks it and returns its list position. The loop ends with
// probability 1: at most two of the twelve symbols are ever refused.
template <class DrawIdx>
int drawResultSymbol(DrawIdx&& drawIdx, ReelMarks& marks, const SymbolList& list = kSymbolList) {
    for (;;) {
        const int idx = drawIdx();
        const int kind = list[static_cast<std::size_t>(idx)].kind;
        if (isAllowedOnReel(kind, marks)) {
            markOnReel(kind, marks);
            return idx;
        }
    }
}

// The 15 visible symbol kinds, cell c = row x 5 + reel with row 0 the top row.
using Window = std::array<std::int8_t, kCellCount>;

// Special symbols in a window.
struct SpecialCounts {
    int scatters = 0;
    int bonus = 0;
    int boosters = 0;
};

// Marks of one reel packed in three bits (scatter 1, bonus 2, booster 4), the bit each kind
// sets, and the kinds refused for each combination of marks (one bit per kind).
inline constexpr std::array<std::uint8_t, kSymbolKindCount> kMarkBitOfKind = {0, 0, 0, 0, 0, 0,
                                                                              0, 0, 1, 0, 2, 4};
inline constexpr std::array<std::uint16_t, 8> kRefusedByMarks = [] {
    std::array<std::uint16_t, 8> refused{};
    for (unsigned m = 0; m < 8; ++m) {
        const ReelMarks marks{(m & 1) != 0, (m & 4) != 0, (m & 2) != 0};
        for (int kind = 0; kind < kSymbolKindCount; ++kind) {
            if (!isAllowedOnReel(kind, marks)) {
                refused[m] = static_cast<std::uint16_t>(refused[m] | (1u << kind));
            }
        }
    }
    return refused;
}();

// Draws the whole window the way a spin does: reel by reel, each reel bottom row first, with
// the reel rule; `random32()` gives one 32-bit random value per draw (u = value mod 100).
// `marks` receives each reel's marks. Returns the special symbols of the window: since a
// reel shows at most one scatter or bonus and at most one booster, and every kept symbol is
// marked, they are the reels' marks counted. Always inlined: a generator the caller holds as a
// local then stays in registers instead of being stored and reloaded around every draw.
template <class Random32>
[[gnu::always_inline]] inline SpecialCounts drawWindow(Random32&& random32, Window& window,
                                                       std::array<ReelMarks, kReelCount>& marks) {
    SpecialCounts counts;
    for (int reel = 0; reel < kReelCount; ++reel) {
        unsigned shown = 0;  // packed marks of this reel
        for (int position = 0; position < kRowCount; ++position) {
            // Table lookups instead of branches: most draws are kept, and a branch on the
            // kind would be mispredicted for every special symbol.
            const unsigned refused = kRefusedByMarks[shown];
            int kind = drawKindFromRandom(random32());
            while (((refused >> kind) & 1u) != 0) {
                kind = drawKindFromRandom(random32());
            }
            shown |= kMarkBitOfKind[static_cast<std::size_t>(kind)];
            window[static_cast<std::size_t>(cellOfReelPosition(reel, position))] =
                static_cast<std::int8_t>(kind);
        }
        marks[static_cast<std::size_t>(reel)] =
            ReelMarks{(shown & 1u) != 0, (shown & 4u) != 0, (shown & 2u) != 0};
        counts.scatters += static_cast<int>(shown & 1u);
        counts.bonus += static_cast<int>((shown >> 1) & 1u);
        counts.boosters += static_cast<int>((shown >> 2) & 1u);
    }
    return counts;
}

}  // namespace slotmath
