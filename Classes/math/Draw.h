// The weighted symbol draw and the rules that shape one reel's result.
//
// A draw takes u = r mod 100 of a 32-bit random value r (what arc4random() gives) and finds the
// list position whose band holds u. The bands are the draw weights scaled to percent, laid
// end to end in list order and closed at both ends, so a u on a boundary goes to the earlier
// symbol; u = 99 lands in the last band (the wild). A draw never fails: a u outside every band
// takes the last list position.
//
// Random values are always passed in by the caller (the stage passes the engine's source, the
// simulator its own generator); nothing here holds or reaches a global generator.
#pragma once

#include <array>
#include <cstdint>

#include "math/GameTables.h"
#include "math/Symbols.h"

namespace slotmath {

inline constexpr std::uint32_t kDrawRange = 100;

// Draw weight of list position `pos` by its symbol's kind.
constexpr int symbolWeight(const SymbolList& list, int pos) {
    const int kind = list[static_cast<std::size_t>(pos)].kind;
    if (isNormalKind(kind)) {
        return symbolRates[static_cast<std::size_t>(pos)];
    }
    switch (kind) {
        case kScatterKind:
            return symbolRates[8];
        case kWildKind:
            return symbolRates[9];
        case kBonusKind:
            return symbolRates[10];
        case kBoosterKind:
            return symbolRates[11];
        default:
            return 0;
    }
}

// List position drawn by u (0-99) with the bands of the list. Computed the way the game
// computes it: band widths in double narrowed to float, band ends accumulated in float.
constexpr int generateRandomIdx(std::uint32_t u, const SymbolList& list = kSymbolList) {
    const float fu = static_cast<float>(u);
    const int total = returnRateTotalNum();
    float lower = 0.0f;
    for (int i = 0; i < kSymbolKindCount; ++i) {
        const float weight = static_cast<float>(symbolWeight(list, i));
        const float width = static_cast<float>(static_cast<double>(weight) * (100.0 / total));
        const float upper = lower + width;
        if (upper >= fu && fu >= lower) {
            return i;
        }
        lower = upper;
    }
    return kSymbolKindCount - 1;
}

constexpr std::array<std::int8_t, kDrawRange> buildDrawTable(const SymbolList& list) {
    std::array<std::int8_t, kDrawRange> table{};
    for (std::uint32_t u = 0; u < kDrawRange; ++u) {
        table[u] = static_cast<std::int8_t>(generateRandomIdx(u, list));
    }
    return table;
}

// List position for every u of the standard list, and the symbol kind for every u.
inline constexpr std::array<std::int8_t, kDrawRange> kDrawTable = buildDrawTable(kSymbolList);
inline constexpr std::array<std::int8_t, kDrawRange> kDrawKindTable = [] {
    std::array<std::int8_t, kDrawRange> kinds{};
    for (std::uint32_t u = 0; u < kDrawRange; ++u) {
        kinds[u] =
            static_cast<std::int8_t>(kSymbolList[static_cast<std::size_t>(kDrawTable[u])].kind);
    }
    return kinds;
}();

// One draw of a list position from a 32-bit random value (u = value mod 100).
constexpr int drawIdxFromRandom(std::uint32_t random32) {
    return kDrawTable[random32 % kDrawRange];
}
constexpr int drawKindFromRandom(std::uint32_t random32) {
    return kDrawKindTable[random32 % kDrawRange];
}

// ---- strips ----

inline constexpr int kReelCount = 5;
inline constexpr int kRowCount = 3;
inline constexpr int kCellCount = kReelCount * kRowCount;
inline constexpr int kMaxStripLength = 200;
inline constexpr std::array<int, kReelCount> kStripBaseLengths = {24, 27, 30, 33, 36};

// Strip lengths of a spin from one lrand48() value: D = value mod 5 is added to every base.
constexpr std::array<int, kReelCount> baseStripLengths(long lrand48Value) {
    long d = lrand48Value % 5;
    if (d < 0) {
        d += 5;  // lrand48 never returns a negative value; a scripted one must not break this
    }
    std::array<int, kReelCount> lengths{};
    for (int r = 0; r < kReelCount; ++r) {
        lengths[static_cast<std::size_t>(r)] =
            kStripBaseLengths[static_cast<std::size_t>(r)] + static_cast<int>(d);
    }
    return lengths;
}

// Cell (0-14, row x 5 + reel, row 0 the top) of a reel position 0-2 (0 the bottom row).
constexpr int cellOfReelPosition(int reel, int position) {
    return (2 - position) * kReelCount + reel;
}

}  // namespace slotmath
