// The rule for the three result positions of one reel: a reel never shows two scatters, two
// bonuses, a scatter and a bonus, or two boosters.
//
// Every symbol kept is marked, so the marks always describe what the reel shows (the booster
// count taken from them equals the booster cells of the window). A spin's window draws each
// cell from the symbols the rule allows (drawWindow); the reels a stage fills on entry redraw a
// refused symbol until one is allowed (drawResultSymbol), which has the same distribution.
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

// Marks of one reel packed in three bits (scatter 1, bonus 2, booster 4): the bit each kind
// sets, the marks of each combination, and the kinds refused for each (one bit per kind).
inline constexpr std::array<std::uint8_t, kSymbolKindCount> kMarkBitOfKind = {0, 0, 0, 0, 0, 0,
                                                                              0, 0, 1, 0, 2, 4};
inline constexpr std::array<ReelMarks, 8> kReelMarksOfBits = [] {
    std::array<ReelMarks, 8> marks{};
    for (unsigned m = 0; m < 8; ++m) {
        marks[m] = ReelMarks{(m & 1) != 0, (m & 4) != 0, (m & 2) != 0};
    }
    return marks;
}();

inline constexpr std::array<std::uint16_t, 8> kRefusedByMarks = [] {
    std::array<std::uint16_t, 8> refused{};
    for (unsigned m = 0; m < 8; ++m) {
        const ReelMarks& marks = kReelMarksOfBits[m];
        for (int kind = 0; kind < kSymbolKindCount; ++kind) {
            if (!isAllowedOnReel(kind, marks)) {
                refused[m] = static_cast<std::uint16_t>(refused[m] | (1u << kind));
            }
        }
    }
    return refused;
}();

// The result draw's table for each combination of marks: the values u of 0-99 whose kind the
// rule allows on that reel, in order (positions 0 .. count(m) - 1). A result cell takes one
// 32-bit value r and the entry at j = (r x count) / 2^32 of its reel's table: one lookup, never
// a redraw. For u uniform over 0-99 this is exactly the distribution of redrawing u until the
// rule allows its kind (each allowed kind keeps its share of u values, over the allowed values
// only); for r uniform over 2^32 values the chance of each j is exactly
// `resultValueCount(count, j) / 2^32`.
//
// Laid out for the draw: each combination m is one row of 256 bytes starting at byte m x 256,
// entry j two bytes at 2j (the kind, then the mark bit it sets), the count in the row's last
// byte. A reel's row is then its marks shifted by 8, and the mark byte of an entry shifted by
// 8 is what it adds to the row.
struct alignas(256) ResultDrawTables {
    static constexpr unsigned kRowShift = 8;
    static constexpr std::size_t kRowBytes = std::size_t{1} << kRowShift;
    static constexpr std::size_t kCountAt = kRowBytes - 1;  // the row's last byte
    static_assert(std::size_t{2} * kDrawRange <= kCountAt);

    std::array<std::uint8_t, 8 * kRowBytes> bytes{};

    static constexpr std::size_t rowOf(unsigned marks) { return marks << kRowShift; }
    constexpr std::uint32_t count(unsigned marks) const { return bytes[rowOf(marks) + kCountAt]; }
    constexpr int kindAt(unsigned marks, std::uint32_t j) const {
        return bytes[rowOf(marks) + std::size_t{2} * j];
    }
    // The mark bit (kMarkBitOfKind) of the kind at position j.
    constexpr unsigned markBitAt(unsigned marks, std::uint32_t j) const {
        return bytes[rowOf(marks) + std::size_t{2} * j + 1];
    }
};
inline constexpr ResultDrawTables kResultDrawTables = [] {
    ResultDrawTables t{};
    for (unsigned m = 0; m < 8; ++m) {
        const std::size_t row = ResultDrawTables::rowOf(m);
        std::uint8_t count = 0;
        for (std::uint32_t u = 0; u < kDrawRange; ++u) {
            const int kind = kDrawKindTable[u];
            if (((kRefusedByMarks[m] >> kind) & 1u) == 0) {
                t.bytes[row + std::size_t{2} * count] = static_cast<std::uint8_t>(kind);
                t.bytes[row + std::size_t{2} * count + 1] =
                    kMarkBitOfKind[static_cast<std::size_t>(kind)];
                ++count;
            }
        }
        t.bytes[row + ResultDrawTables::kCountAt] = count;
    }
    return t;
}();

// The table position a 32-bit value r picks in a table of `count` entries.
constexpr std::uint32_t resultTablePosition(std::uint32_t random32, std::uint32_t count) {
    return static_cast<std::uint32_t>((std::uint64_t{random32} * count) >> 32);
}

// How many of the 2^32 values r pick position j of a table of `count` entries (count > 0).
constexpr std::uint64_t resultValueCount(std::uint32_t count, std::uint32_t j) {
    // r picks j exactly when j x 2^32 <= r x count < (j + 1) x 2^32.
    const auto firstAt = [count](std::uint64_t k) {
        return ((k << 32) + count - 1) / count;  // the least r with r x count >= k x 2^32
    };
    return firstAt(j + 1) - firstAt(j);
}

// The kind of a result cell drawn by `random32` on a reel whose packed marks are `shown`.
constexpr int drawResultKind(std::uint32_t random32, unsigned shown) {
    return kResultDrawTables.kindAt(shown,
                                    resultTablePosition(random32, kResultDrawTables.count(shown)));
}

// Draws the whole window the way a spin does: one 32-bit value from `random32()` per cell (15
// in all), the bottom row first, each row from reel 1 to reel 5, each cell drawn with the reel
// rule from its reel's table (drawResultKind). `marks` receives each reel's marks. Returns the
// special symbols of the window: since a reel shows at most one scatter or bonus and at most
// one booster, and every kept symbol is marked, they are the reels' marks counted. Always
// inlined: a generator the caller holds as a local then stays in registers instead of being
// stored and reloaded around every draw. Without `marks` (a null pointer, known where it is
// inlined) the same draw leaves the reels' marks out: what the figures alone need.
template <class Random32>
[[gnu::always_inline]] inline SpecialCounts drawWindow(Random32&& random32, Window& window,
                                                       std::array<ReelMarks, kReelCount>* marks) {
    // Each reel's row in the table: its packed marks shifted by kRowShift.
    std::array<std::size_t, kReelCount> rowOfReel{};
    const std::uint8_t* table = kResultDrawTables.bytes.data();
    // Row by row, so the five reels' draws do not wait on one another.
#pragma GCC unroll 3
    for (int position = 0; position < kRowCount; ++position) {
#pragma GCC unroll 5
        for (int reel = 0; reel < kReelCount; ++reel) {
            std::size_t& row = rowOfReel[static_cast<std::size_t>(reel)];
            const std::size_t at =
                row + 2 * std::size_t{resultTablePosition(random32(),
                                                          table[row + ResultDrawTables::kCountAt])};
            window[static_cast<std::size_t>(cellOfReelPosition(reel, position))] =
                static_cast<std::int8_t>(table[at]);
            row |= std::size_t{table[at + 1]} << ResultDrawTables::kRowShift;
        }
    }
    std::array<unsigned, kReelCount> shown{};  // packed marks of each reel
#pragma GCC unroll 5
    for (int reel = 0; reel < kReelCount; ++reel) {
        shown[static_cast<std::size_t>(reel)] = static_cast<unsigned>(
            rowOfReel[static_cast<std::size_t>(reel)] >> ResultDrawTables::kRowShift);
    }
    // The reels' marks side by side, one per 4 bits: each special count is a sum of five bits,
    // which one multiplication gathers into bits 16-19.
    std::uint32_t packed = 0;
#pragma GCC unroll 5
    for (int reel = 0; reel < kReelCount; ++reel) {
        const unsigned m = shown[static_cast<std::size_t>(reel)];
        if (marks != nullptr) {
            (*marks)[static_cast<std::size_t>(reel)] = kReelMarksOfBits[m];
        }
        packed |= m << (4 * reel);
    }
    const auto sumOfBit = [packed](unsigned bit) {
        return static_cast<int>((((packed >> bit) & 0x11111u) * 0x11111u) >> 16 & 15u);
    };
    const SpecialCounts counts{sumOfBit(0), sumOfBit(1), sumOfBit(2)};
    return counts;
}
template <class Random32>
[[gnu::always_inline]] inline SpecialCounts drawWindow(Random32&& random32, Window& window,
                                                       std::array<ReelMarks, kReelCount>& marks) {
    return drawWindow(random32, window, &marks);
}

}  // namespace slotmath
