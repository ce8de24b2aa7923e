// The payline rule: what five symbol kinds, reel 1 first, win on one payline.
//
// Leading wilds count for the first normal symbol after them, wilds after the anchor extend
// its run, and a special symbol before any anchor ends the line without a win. At the first
// symbol that breaks the run the anchor wins if its run is long enough; beside it, two or
// more leading wilds win as wild. Five wilds win as wild five in a row.
//
// The walk is written once, as a step per reel (`LineWalk`). The tables of `lineTables()`
// are made from that same step for the standard symbol list, so looking a line up in them
// gives exactly what walking it gives, with no branch per reel.
#pragma once

#include <array>
#include <cstdint>

#include "math/Draw.h"
#include "math/Symbols.h"

namespace slotmath {

// Run length a symbol of each kind needs to win (6 - paying lengths); the first symbol of a
// kind in the list decides, and a kind the list does not hold needs 6 (never wins).
using NeedByKind = std::array<std::int8_t, kSymbolKindCount>;

constexpr NeedByKind computeNeedByKind(const SymbolList& list) {
    NeedByKind need{};
    need.fill(6);
    for (int i = kSymbolKindCount - 1; i >= 0; --i) {
        const SymbolEntry& entry = list[static_cast<std::size_t>(i)];
        if (entry.kind >= 0 && entry.kind < kSymbolKindCount) {
            need[static_cast<std::size_t>(entry.kind)] = static_cast<std::int8_t>(6 - entry.match);
        }
    }
    return need;
}

inline constexpr NeedByKind kStandardNeed = computeNeedByKind(kSymbolList);

// What one payline wins, packed: bits 0-3 the anchor kind, 4-6 its run length, 7 set when
// the anchor wins; bits 8-10 the run length of a leading-wild win beside it (0: none), 11
// that win's sound flag. 0 means the line wins nothing.
using LineOutcome = std::uint16_t;

constexpr bool anchorWins(LineOutcome o) {
    return ((o >> 7) & 1) != 0;
}
constexpr int anchorKind(LineOutcome o) {
    return o & 15;
}
constexpr int anchorRun(LineOutcome o) {
    return (o >> 4) & 7;
}
constexpr int wildRun(LineOutcome o) {
    return (o >> 8) & 7;
}
constexpr bool wildSound(LineOutcome o) {
    return ((o >> 11) & 1) != 0;
}

// The walk along one payline, one reel at a time.
struct LineWalk {
    std::int8_t n = 0;        // run length so far, leading wilds included
    std::int8_t w = 0;        // leading wilds
    std::int8_t anchor = 0;   // the kind the run is of
    bool anchored = false;    // a non-wild symbol started the run
    bool wildUsed = false;    // a wild took part in the run
    bool done = false;        // the line has ended; later reels change nothing
    bool anchorWon = false;   // set when the line ended with a winning run
    std::int8_t wildWin = 0;  // leading wilds that win beside the anchor (0: none)

    constexpr bool operator==(const LineWalk&) const = default;

    constexpr void step(int kind, const NeedByKind& need) {
        if (done) {
            return;
        }
        if (anchored) {
            if (kind == kWildKind) {
                ++n;
                wildUsed = true;
                return;
            }
            if (kind == anchor) {
                ++n;
                return;
            }
            anchorWon = n >= need[static_cast<std::size_t>(anchor)];
            if (w >= 1 && w >= need[kWildKind]) {
                wildWin = w;
            }
            done = true;
            return;
        }
        if (kind == kWildKind) {
            ++w;
            wildUsed = true;
            anchor = static_cast<std::int8_t>(kind);
            ++n;
        } else if (isSpecialKind(kind)) {
            done = true;
        } else {
            // A normal symbol, or any other value: it anchors the run.
            anchored = true;
            anchor = static_cast<std::int8_t>(kind);
            ++n;
        }
    }

    // The outcome once all five reels are stepped (or the line ended earlier).
    constexpr LineOutcome finish() const {
        LineOutcome out = 0;
        if (anchorWon || (!done && n == kReelCount)) {
            out = static_cast<LineOutcome>(out | (anchor & 15) | (n << 4) | (1 << 7));
        }
        if (wildWin > 0) {
            out = static_cast<LineOutcome>(out | (wildWin << 8) | (wildUsed ? 1 << 11 : 0));
        }
        return out;
    }
};

constexpr LineOutcome walkKinds(const std::array<int, kReelCount>& kinds, const NeedByKind& need) {
    LineWalk walk;
    for (int kind : kinds) {
        walk.step(kind, need);
    }
    return walk.finish();
}

// Line lookups for the standard symbol list. A line's kinds a, b, c, d, e (reels 1-5) win
//   outcomes[outcomeId[prefixRow[a x 144 + b x 12 + c] + d x 12 + e]],
// and keptScore of the same id is the raw table score the line keeps once the weaker of
// its two wins is dropped (the leading-wild win on a tie). Id 0 is "no win", score 0. A
// prefix row is where the line's state after three reels starts its 144 ids (state x 144);
// state kEnded is a line already ended without a win after three reels. The paytable holds
// whole numbers, so kept scores are whole numbers too and add up exactly.
struct LineTables {
    static constexpr int kPrefixes = kSymbolKindCount * kSymbolKindCount * kSymbolKindCount;
    static constexpr int kSuffixes = kSymbolKindCount * kSymbolKindCount;
    static constexpr int kMaxStates = 128;
    static constexpr int kMaxOutcomes = 128;
    static constexpr std::uint8_t kEnded = 0;

    std::array<std::uint16_t, kPrefixes> prefixRow{};
    // The pairs of reels 1-2 a line may still win from, by the row r and the kind b on reel 2:
    // bit 4 x a + r set when some third kind keeps a line starting a, b from ending without a
    // win. A clear bit means no line starting a, b wins anything. The words of a column's
    // three kinds or-ed give, shifted by 4 x a, the rows of reel 2 a kind a on reel 1 may win
    // beside.
    std::array<std::array<std::uint64_t, kSymbolKindCount>, kRowCount> pairsMayWin{};
    static constexpr int kFirstKindBits = 4;  // bits of pairsMayWin per kind on reel 1
    static_assert(kSymbolKindCount * kFirstKindBits <= 64 && kRowCount <= kFirstKindBits);
    std::array<std::uint8_t, std::size_t{kMaxStates} * kSuffixes> outcomeId{};
    std::array<LineOutcome, kMaxOutcomes> outcomes{};
    std::array<std::uint16_t, kMaxOutcomes> keptScore{};
    // keptScore, and 1 in bit 24 for an id that wins at all: a sum over a machine's lines holds
    // its score and its number of winning lines (25 lines of at most 65,535 stay below bit 24).
    std::array<std::uint32_t, kMaxOutcomes> keptAndWon{};
    int stateCount = 0;
    int outcomeCount = 0;

    std::uint8_t idOf(int a, int b, int c, int d, int e) const {
        const int row = prefixRow[static_cast<std::size_t>(a * kSymbolKindCount * kSymbolKindCount +
                                                           b * kSymbolKindCount + c)];
        return outcomeId[static_cast<std::size_t>(row + d * kSymbolKindCount + e)];
    }
};

// Whole, non-negative and small enough for keptScore: what the tables rely on.
constexpr bool paytableHoldsWholeNumbers() {
    for (const auto& row : matchingValues) {
        for (float v : row) {
            if (v < 0.0f || v > 65535.0f || static_cast<float>(static_cast<int>(v)) != v) {
                return false;
            }
        }
    }
    return true;
}
static_assert(paytableHoldsWholeNumbers());

// The tables, made on first use.
const LineTables& lineTables();

}  // namespace slotmath
