// The twelve-symbol set every stage plays with: kinds, pictures, paying lengths and the pay
// multipliers each symbol carries. Plain data, the same on every stage; only the pictures of
// the themes differ.
#pragma once

#include <array>
#include <cstdint>

#include "math/GameTables.h"

namespace slotmath {

// Symbol kinds: 0-7 the normal symbols, then the four special ones.
inline constexpr int kNormalKinds = 8;
inline constexpr int kScatterKind = 8;
inline constexpr int kWildKind = 9;
inline constexpr int kBonusKind = 10;
inline constexpr int kBoosterKind = 11;

constexpr bool isNormalKind(int kind) {
    return kind >= 0 && kind < kNormalKinds;
}
// Scatter, bonus and booster: the kinds that win by count anywhere in the window.
constexpr bool isSpecialKind(int kind) {
    return kind == kScatterKind || kind == kBonusKind || kind == kBoosterKind;
}

// One row of the fixed symbol definition table, in the order of the stage's symbol list.
struct SymbolDefinition {
    int animationNum;           // animation frames: 0 for normal symbols, 12 for special ones
    const char* imageName;      // picture base name
    const char* kindString;     // compared without regard to case
    const char* payingLengths;  // number of run lengths that pay, counted down from five
};

inline constexpr std::array<SymbolDefinition, kSymbolKindCount> kSymbolDefinitions = {{
    {0, "item_01", "NORMAL_SYMBOL", "4"},
    {0, "item_02", "NORMAL_SYMBOL", "4"},
    {0, "item_03", "NORMAL_SYMBOL", "4"},
    {0, "item_04", "NORMAL_SYMBOL", "3"},
    {0, "item_05", "NORMAL_SYMBOL", "3"},
    {0, "item_06", "NORMAL_SYMBOL", "3"},
    {0, "item_07", "NORMAL_SYMBOL", "3"},
    {0, "item_08", "NORMAL_SYMBOL", "3"},
    {12, "booster", "BOOSTER_SYMBOL", "3"},
    {12, "bonus", "BONUS_SYMBOL", "3"},
    {12, "scatter", "SCATTER_SYMBOL", "3"},
    {12, "wild", "WILD_SYMBOL", "4"},
}};

// One symbol of the stage's list: what the stage keeps in its symbol record.
struct SymbolEntry {
    int kind = 0;
    int match = 0;  // paying lengths (3 or 4): a win needs at least 6 - match in a row
    int animationNum = 0;
    int arrayIdx = 0;              // position in the list (0-11)
    std::array<float, 4> score{};  // multipliers for five, four, three, two in a row
    int scoreCount = 0;            // how many score entries are filled
    const char* imageName = "";
};

using SymbolList = std::array<SymbolEntry, kSymbolKindCount>;

// Case-insensitive equality of two C strings (usable at compile time).
constexpr bool equalsIgnoreCase(const char* a, const char* b) {
    auto lower = [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (lower(*a) != lower(*b)) {
            return false;
        }
    }
    return *a == *b;
}

// Leading-integer reading of a text: optional sign, then decimal digits; anything else is 0.
constexpr int leadingInt(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    bool negative = false;
    if (*text == '+' || *text == '-') {
        negative = *text == '-';
        ++text;
    }
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        if (value > 2147483647LL) {
            value = 2147483648LL;  // saturate; the sign below keeps it in the int range
            if (!negative) {
                value = 2147483647LL;
            }
            break;
        }
    }
    return static_cast<int>(negative ? -value : value);
}

// Kind named by a special row's kind string, or -1 for "NORMAL_SYMBOL" and unknown strings.
constexpr int specialKindFromString(const char* kindString) {
    if (equalsIgnoreCase(kindString, "SCATTER_SYMBOL")) {
        return kScatterKind;
    }
    if (equalsIgnoreCase(kindString, "WILD_SYMBOL")) {
        return kWildKind;
    }
    if (equalsIgnoreCase(kindString, "BONUS_SYMBOL")) {
        return kBonusKind;
    }
    if (equalsIgnoreCase(kindString, "BOOSTER_SYMBOL")) {
        return kBoosterKind;
    }
    return -1;
}

// Builds the stage's symbol list from the definition table: normal rows take the running row
// count as their kind, special rows their fixed kind; each symbol's score entries are the
// paytable values for five down to (6 - match) in a row.
constexpr SymbolList buildSymbolList() {
    SymbolList list{};
    for (int r = 0; r < kSymbolKindCount; ++r) {
        const SymbolDefinition& def = kSymbolDefinitions[static_cast<std::size_t>(r)];
        SymbolEntry& entry = list[static_cast<std::size_t>(r)];
        entry.animationNum = def.animationNum;
        entry.imageName = def.imageName;
        entry.match = leadingInt(def.payingLengths);
        if (equalsIgnoreCase(def.kindString, "NORMAL_SYMBOL")) {
            entry.kind = r;
        } else {
            entry.kind = specialKindFromString(def.kindString);
        }
        for (int i = 0; i < entry.match && i < 4; ++i) {
            entry.score[static_cast<std::size_t>(entry.scoreCount++)] =
                returnMatchingValue(entry.kind, r, i);
        }
        entry.arrayIdx = r;
    }
    return list;
}

inline constexpr SymbolList kSymbolList = buildSymbolList();

// Score entry i (0-3: five, four, three, two in a row) of a symbol; 4.0 for any other i.
constexpr float returnScoreInfo(const SymbolEntry& entry, int i) {
    return (i >= 0 && i < 4) ? entry.score[static_cast<std::size_t>(i)] : 4.0f;
}

// Position in the list of the first symbol of this kind; 0 when none has it.
constexpr int returnIdxBySymbolIdx(int kind, const SymbolList& list = kSymbolList) {
    for (int i = 0; i < kSymbolKindCount; ++i) {
        if (list[static_cast<std::size_t>(i)].kind == kind) {
            return i;
        }
    }
    return 0;
}

// List position of each kind in the standard list.
inline constexpr std::array<std::int8_t, kSymbolKindCount> kListIdxByKind = [] {
    std::array<std::int8_t, kSymbolKindCount> idx{};
    for (int kind = 0; kind < kSymbolKindCount; ++kind) {
        idx[static_cast<std::size_t>(kind)] = static_cast<std::int8_t>(returnIdxBySymbolIdx(kind));
    }
    return idx;
}();

// The symbol of a kind: the first of the list with that kind, else list position 0.
constexpr const SymbolEntry& symbolOfKind(int kind, const SymbolList& list = kSymbolList) {
    if (&list == &kSymbolList && kind >= 0 && kind < kSymbolKindCount) {
        return list[static_cast<std::size_t>(kListIdxByKind[static_cast<std::size_t>(kind)])];
    }
    return list[static_cast<std::size_t>(returnIdxBySymbolIdx(kind, list))];
}

// Run-length column of a score: 5 -> 0, 4 -> 1, 3 -> 2, 2 -> 3, anything else 4.
constexpr int scoreColumn(int matchNum) {
    return (matchNum >= 2 && matchNum <= 5) ? 5 - matchNum : 4;
}

}  // namespace slotmath
