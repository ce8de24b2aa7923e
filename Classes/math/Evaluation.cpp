#include "math/Evaluation.h"

#include <algorithm>
#include <bit>

namespace slotmath {

bool WinList::push(const WinRecord& win) {
    if (m_count >= kMaxWins) {
        return false;
    }
    m_items[static_cast<std::size_t>(m_count++)] = win;
    return true;
}

void WinList::erase(int i) {
    if (i < 0 || i >= m_count) {
        return;
    }
    for (int k = i; k + 1 < m_count; ++k) {
        m_items[static_cast<std::size_t>(k)] = m_items[static_cast<std::size_t>(k + 1)];
    }
    --m_count;
}

namespace {

struct CellList {
    std::array<std::int8_t, kCellCount> cells{};
    int count = 0;
};

// Run length a symbol of each kind needs to win (6 - paying lengths), from the list.
using NeedByKind = std::array<std::int8_t, kSymbolKindCount>;

NeedByKind needByKind(const SymbolList& list) {
    NeedByKind need{};
    need.fill(6);
    for (int i = kSymbolKindCount - 1; i >= 0; --i) {  // the first symbol of a kind wins
        const SymbolEntry& entry = list[static_cast<std::size_t>(i)];
        if (entry.kind >= 0 && entry.kind < kSymbolKindCount) {
            need[static_cast<std::size_t>(entry.kind)] = static_cast<std::int8_t>(6 - entry.match);
        }
    }
    return need;
}

// Whether a line whose first two cells hold these kinds can win at all: a normal symbol
// followed by itself or a wild, or a wild followed by anything but a special symbol. A line
// that fails this pays nothing, so its walk can be skipped.
constexpr std::array<bool, kSymbolKindCount* kSymbolKindCount> kLineMayWin = [] {
    std::array<bool, kSymbolKindCount * kSymbolKindCount> table{};
    for (int a = 0; a < kSymbolKindCount; ++a) {
        for (int b = 0; b < kSymbolKindCount; ++b) {
            table[static_cast<std::size_t>(a * kSymbolKindCount + b)] =
                (isNormalKind(a) && (b == a || b == kWildKind)) ||
                (a == kWildKind && !isSpecialKind(b));
        }
    }
    return table;
}();

void addSpecialWin(WinList& wins, int kind, const CellList& cells, int matchNum, bool sound) {
    WinRecord win;
    win.kind = static_cast<std::int8_t>(kind);
    win.matchNum = static_cast<std::int8_t>(matchNum);
    win.lineIdx = 1;
    win.sound = sound;
    win.logged = true;
    win.slotCount = static_cast<std::int8_t>(cells.count);
    win.slotIdx = cells.cells;
    wins.push(win);
}

void addLineWin(WinList& wins, int kind, int matchNum, int lineIdx, bool sound, bool logged) {
    WinRecord win;
    win.kind = static_cast<std::int8_t>(kind);
    win.matchNum = static_cast<std::int8_t>(matchNum);
    win.lineIdx = static_cast<std::int8_t>(lineIdx);
    win.sound = sound;
    win.logged = logged;
    wins.push(win);
}

void walkPayline(const Window& window, const Payline& line, int lineIdx, WinList& wins,
                 const NeedByKind& need) {
    int n = 0;
    bool anchored = false;
    int w = 0;
    int wildKind = kWildKind;
    bool wildUsed = false;
    int anchor = -1;
    bool anchorWon = false;
    for (int reel = 0; reel < kReelCount; ++reel) {
        const unsigned cell = static_cast<unsigned>(line.cells[static_cast<std::size_t>(reel)] - 1);
        if (cell >= static_cast<unsigned>(kCellCount)) {
            return;  // a cell the window does not have: the line pays nothing
        }
        const int kind = window[cell];
        if (anchored) {
            if (kind == kWildKind) {
                ++n;
                wildUsed = true;
                continue;
            }
            if (kind == anchor) {
                ++n;
                continue;
            }
            anchorWon = n >= need[static_cast<std::size_t>(anchor)];
            if (w >= 1 && w >= need[static_cast<std::size_t>(wildKind)]) {
                addLineWin(wins, wildKind, w, lineIdx, wildUsed, false);
            }
            break;
        }
        if (isNormalKind(kind)) {
            anchored = true;
            anchor = kind;
            ++n;
        } else if (kind == kWildKind) {
            ++w;
            wildUsed = true;
            wildKind = kind;
            anchor = kind;
            ++n;
        } else if (isSpecialKind(kind)) {
            break;
        } else {
            anchored = true;
            anchor = kind;
            ++n;
        }
    }
    if (anchorWon || n == kReelCount) {
        addLineWin(wins, anchor, n, lineIdx, false, true);
    }
}

float rawScoreOf(const WinRecord& win, const SymbolList& list) {
    return returnScoreInfo(symbolOfKind(win.kind, list), scoreColumn(win.matchNum));
}

}  // namespace

SpecialCounts processMatchingSymbols(const Window& window, std::span<const Payline> lines,
                                     int activeLines, WinList& wins, const SymbolList& list) {
    wins.clear();
    CellList boosters;
    CellList scatters;
    CellList bonuses;
    for (int c = 0; c < kCellCount; ++c) {
        // Branch-free appends: every cell is written to each list, and counted where it belongs.
        const int kind = window[static_cast<std::size_t>(c)];
        const auto cell = static_cast<std::int8_t>(c);
        boosters.cells[static_cast<std::size_t>(boosters.count)] = cell;
        scatters.cells[static_cast<std::size_t>(scatters.count)] = cell;
        bonuses.cells[static_cast<std::size_t>(bonuses.count)] = cell;
        boosters.count += kind == kBoosterKind;
        scatters.count += kind == kScatterKind;
        bonuses.count += kind == kBonusKind;
    }
    for (const SymbolEntry& symbol : list) {
        const int need = 6 - symbol.match;
        if (symbol.kind == kScatterKind) {
            if (scatters.count >= need && !isValidSymbol(wins, kScatterKind)) {
                addSpecialWin(wins, kScatterKind, scatters, std::min(scatters.count, kReelCount),
                              false);
            }
        } else if (symbol.kind == kBonusKind) {
            if (bonuses.count >= need && !isValidSymbol(wins, kBonusKind)) {
                addSpecialWin(wins, kBonusKind, bonuses, bonuses.count, true);
            }
        } else if (symbol.kind == kBoosterKind) {
            if (boosters.count >= need && !isValidSymbol(wins, kBoosterKind)) {
                addSpecialWin(wins, kBoosterKind, boosters, boosters.count, true);
            }
        }
    }
    const int active =
        std::clamp(activeLines, 0, std::min(static_cast<int>(lines.size()), kMaxLineSystems));
    const NeedByKind need = needByKind(list);
    // Walks only the lines whose first two cells may win (found without branches), in order.
    std::uint32_t mayWin = 0;
    for (int m = 0; m < active; ++m) {
        const Payline& line = lines[static_cast<std::size_t>(m)];
        const auto c0 = static_cast<unsigned>(line.cells[0] - 1);
        const auto c1 = static_cast<unsigned>(line.cells[1] - 1);
        const bool inside =
            c0 < static_cast<unsigned>(kCellCount) && c1 < static_cast<unsigned>(kCellCount);
        const int k0 = window[inside ? c0 : 0];
        const int k1 = window[inside ? c1 : 0];
        const bool may =
            inside && kLineMayWin[static_cast<std::size_t>(k0 * kSymbolKindCount + k1)];
        mayWin |= static_cast<std::uint32_t>(may) << m;
    }
    while (mayWin != 0) {
        const int m = std::countr_zero(mayWin);
        mayWin &= mayWin - 1;
        walkPayline(window, lines[static_cast<std::size_t>(m)], m + 1, wins, need);
    }
    return {scatters.count, bonuses.count, boosters.count};
}

bool isValidSymbol(const WinList& wins, int kind) {
    if (!isSpecialKind(kind)) {
        return false;
    }
    for (const WinRecord& win : wins) {
        if (win.kind == kind) {
            return true;
        }
    }
    return false;
}

void repeatWinRemove(WinList& wins, const SymbolList& list) {
    int i = 0;
    while (i < wins.size()) {
        if (isSpecialKind(wins[i].kind)) {
            ++i;
            continue;
        }
        const float si = rawScoreOf(wins[i], list);
        bool removedI = false;
        for (int j = i + 1; j < wins.size(); ++j) {
            if (isSpecialKind(wins[j].kind) || wins[j].lineIdx != wins[i].lineIdx) {
                continue;
            }
            if (si >= rawScoreOf(wins[j], list)) {
                wins.erase(j);
            } else {
                wins.erase(i);
                removedI = true;
            }
            break;
        }
        if (!removedI) {
            ++i;
        }
    }
}

double priceScore(double rawScore, const Stake& stake) {
    if (!stake.freeSpins) {
        return rawScore * (stake.lineBet * (stake.boosterPerSpin + 1));
    }
    switch (stake.freeSpinScatters) {
        case 4:
            return rawScore * (stake.lineBet * 1.5);
        case 5:
            return rawScore * (stake.lineBet + stake.lineBet);
        default:
            return rawScore * stake.lineBet;  // 3 scatters, and any count that cannot occur
    }
}

Payout calcWinScore(const WinList& wins, const Stake& stake, const SymbolList& list) {
    Payout out;
    double amount = 0.0;
    for (const WinRecord& win : wins) {
        if (win.kind == kScatterKind) {
            continue;
        }
        if (win.kind == kBoosterKind) {
            out.boosterWon = true;
            continue;
        }
        if (win.kind == kBonusKind) {
            out.bonusWon = true;
            continue;
        }
        amount += rawScoreOf(win, list);
    }
    out.rawScore = amount;
    if (amount == 0.0) {
        return out;
    }
    out.amount = priceScore(amount, stake);
    return out;
}

const char* makeSymbolLog(int kind) {
    static constexpr std::array<const char*, kSymbolKindCount> kNames = {
        "NORMAL_SYMBOL1", "NORMAL_SYMBOL2", "NORMAL_SYMBOL3", "NORMAL_SYMBOL4",
        "NORMAL_SYMBOL5", "NORMAL_SYMBOL6", "NORMAL_SYMBOL7", "NORMAL_SYMBOL8",
        "SCATTER_SYMBOL", "WILD_SYMBOL",    "BONUS_SYMBOL",   "BOOSTER_SYMBOL"};
    if (kind < 0 || kind >= kSymbolKindCount) {
        return nullptr;
    }
    return kNames[static_cast<std::size_t>(kind)];
}

int winCells(const WinRecord& win, std::span<const Payline> lines,
             std::array<std::int8_t, kCellCount>& cells) {
    if (isSpecialKind(win.kind)) {
        const int count = std::clamp<int>(win.slotCount, 0, kCellCount);
        std::copy_n(win.slotIdx.begin(), count, cells.begin());
        return count;
    }
    const int line = win.lineIdx - 1;
    if (line < 0 || line >= static_cast<int>(lines.size())) {
        return 0;
    }
    const int count = std::clamp<int>(win.matchNum, 0, kReelCount);
    int written = 0;
    for (int k = 0; k < count; ++k) {
        const int cell =
            lines[static_cast<std::size_t>(line)].cells[static_cast<std::size_t>(k)] - 1;
        if (cell >= 0 && cell < kCellCount) {
            cells[static_cast<std::size_t>(written++)] = static_cast<std::int8_t>(cell);
        }
    }
    return written;
}

}  // namespace slotmath
