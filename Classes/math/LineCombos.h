// What one payline pays for every combination of five kinds, by the game's own evaluation:
// the table the exact figures are summed from.
#pragma once

#include <cstdint>
#include <vector>

#include "math/Symbols.h"

namespace slotmath {

inline constexpr int kLineCombos =
    kSymbolKindCount * kSymbolKindCount * kSymbolKindCount * kSymbolKindCount * kSymbolKindCount;

// Combination c names the kinds k0 ... k4 on reels 1 ... 5 with c = ((((k0 x 12) + k1) x 12
// + k2) x 12 + k3) x 12 + k4.
struct LineComboTable {
    std::vector<float> score;           // raw table score the line keeps
    std::vector<std::int8_t> paidKind;  // the paying symbol's kind, or -1
    std::vector<bool> lineWin;          // the line holds a win (whatever it scores)
};

// Built once, on first use (safe from any thread).
const LineComboTable& lineComboTable();

}  // namespace slotmath
