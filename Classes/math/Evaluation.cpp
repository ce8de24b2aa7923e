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

WinRecord* WinList::append() {
    if (m_count >= kMaxWins) {
        return nullptr;
    }
    WinRecord* win = &m_items[static_cast<std::size_t>(m_count++)];
    *win = WinRecord{};
    return win;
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

// The smallest count with which any special symbol of the list wins.
int computeFewestNeeded(const SymbolList& list) {
    int fewest = kCellCount + 1;
    for (const SymbolEntry& entry : list) {
        if (isSpecialKind(entry.kind)) {
            fewest = std::min(fewest, 6 - entry.match);
        }
    }
    return fewest;
}

const int kStandardFewestNeeded = computeFewestNeeded(kSymbolList);

int fewestNeededBySpecial(const SymbolList& list) {
    return &list == &kSymbolList ? kStandardFewestNeeded : computeFewestNeeded(list);
}

const NeedByKind& needByKind(const SymbolList& list, NeedByKind& scratch) {
    if (&list == &kSymbolList) {
        return kStandardNeed;
    }
    scratch = computeNeedByKind(list);
    return scratch;
}

// The cells holding a kind, in cell order.
CellList cellsOfKind(const Window& window, int kind) {
    CellList list;
    for (int c = 0; c < kCellCount; ++c) {
        if (window[static_cast<std::size_t>(c)] == kind) {
            list.cells[static_cast<std::size_t>(list.count++)] = static_cast<std::int8_t>(c);
        }
    }
    return list;
}

// Per cell value: +1 in the byte of its special kind (booster, scatter, bonus), or in the
// top byte for a value that is no kind.
constexpr std::array<std::uint32_t, 256> kCellCode = [] {
    std::array<std::uint32_t, 256> code{};
    for (int v = 0; v < 256; ++v) {
        const int kind = static_cast<std::int8_t>(v);
        code[static_cast<std::size_t>(v)] = kind == kBoosterKind                     ? 1u
                                            : kind == kScatterKind                   ? 1u << 8
                                            : kind == kBonusKind                     ? 1u << 16
                                            : (kind < 0 || kind >= kSymbolKindCount) ? 1u << 24
                                                                                     : 0u;
    }
    return code;
}();

void addSpecialWin(WinList& wins, int kind, const CellList& cells, int matchNum, bool sound) {
    WinRecord* win = wins.append();
    if (win == nullptr) {
        return;
    }
    win->kind = static_cast<std::int8_t>(kind);
    win->matchNum = static_cast<std::int8_t>(matchNum);
    win->lineIdx = 1;
    win->sound = sound;
    win->logged = true;
    win->slotCount = static_cast<std::int8_t>(cells.count);
    win->slotIdx = cells.cells;
}

// Filled in place: a record built elsewhere and copied in would be read back wider than it
// was written, which stalls the store queue on every win.
void addLineWin(WinList& wins, int kind, int matchNum, int lineIdx, bool sound, bool logged) {
    WinRecord* win = wins.append();
    if (win == nullptr) {
        return;
    }
    win->kind = static_cast<std::int8_t>(kind);
    win->matchNum = static_cast<std::int8_t>(matchNum);
    win->lineIdx = static_cast<std::int8_t>(lineIdx);
    win->sound = sound;
    win->logged = logged;
}

// The wins of one line in the order the game lists them: the leading-wild win first.
void addLineWins(WinList& wins, LineOutcome outcome, int lineIdx) {
    if (wildRun(outcome) > 0) {
        addLineWin(wins, kWildKind, wildRun(outcome), lineIdx, wildSound(outcome), false);
    }
    if (anchorWins(outcome)) {
        addLineWin(wins, anchorKind(outcome), anchorRun(outcome), lineIdx, false, true);
    }
}

float rawScoreOf(const WinRecord& win, const SymbolList& list) {
    return returnScoreInfo(symbolOfKind(win.kind, list), scoreColumn(win.matchNum));
}

std::array<int, kReelCount> lineKinds(const Window& window,
                                      const std::array<std::uint8_t, kReelCount>& cells) {
    std::array<int, kReelCount> kinds{};
    for (int r = 0; r < kReelCount; ++r) {
        kinds[static_cast<std::size_t>(r)] = window[cells[static_cast<std::size_t>(r)]];
    }
    return kinds;
}

// Outcome id of line m in the standard tables, walked cell by cell; 0 for an unusable line.
std::uint8_t lineOutcomeId(const LineTables& tables, const Window& window, const LineCells& lines,
                           int m) {
    const std::array<std::uint8_t, kReelCount>& c = lines.cells[static_cast<std::size_t>(m)];
    const std::uint8_t id =
        tables.idOf(window[c[0]], window[c[1]], window[c[2]], window[c[3]], window[c[4]]);
    return static_cast<std::uint8_t>(id & (0u - lines.valid[static_cast<std::size_t>(m)]));
}

// One window's line lookups, made once for all lines: the tables' state after reels 1-3 for
// each of the 27 rows a line may take there, and the suffix index of reels 4-5 for each of the
// 9 rows it may take there. A line one cell per reel then wins
// outcomeId[state[its first rows]][suffix[its last rows]]. No branch on the window.
class WindowLines {
  public:
    WindowLines(const LineTables& tables, const Window& window) : m_tables(tables) {
        for (int r0 = 0; r0 < kRowCount; ++r0) {
            const int a = window[static_cast<std::size_t>(r0 * kReelCount)] * LineTables::kSuffixes;
            for (int r1 = 0; r1 < kRowCount; ++r1) {
                const int ab =
                    a + window[static_cast<std::size_t>(r1 * kReelCount + 1)] * kSymbolKindCount;
                for (int r2 = 0; r2 < kRowCount; ++r2) {
                    const int rows = r0 * 9 + r1 * 3 + r2;
                    const std::uint32_t state = tables.prefixState[static_cast<std::size_t>(
                        ab + window[static_cast<std::size_t>(r2 * kReelCount + 2)])];
                    m_state[static_cast<std::size_t>(rows)] = state;
                }
            }
        }
        for (int r3 = 0; r3 < kRowCount; ++r3) {
            const int d = window[static_cast<std::size_t>(r3 * kReelCount + 3)] * kSymbolKindCount;
            for (int r4 = 0; r4 < kRowCount; ++r4) {
                m_suffix[static_cast<std::size_t>(r3 * 3 + r4)] = static_cast<std::uint32_t>(
                    d + window[static_cast<std::size_t>(r4 * kReelCount + 4)]);
            }
        }
    }

    // Outcome id of line m, which must be one cell per reel.
    std::uint8_t onReelId(const LineCells& lines, int m) const {
        const std::uint32_t state = m_state[lines.prefixRows[static_cast<std::size_t>(m)]];
        return m_tables.outcomeId[state][m_suffix[lines.suffixRows[static_cast<std::size_t>(m)]]];
    }

    // Outcome id of any line m.
    std::uint8_t outcomeId(const Window& window, const LineCells& lines, int m) const {
        if (((lines.offReels >> m) & 1u) != 0) {
            return lineOutcomeId(m_tables, window, lines, m);
        }
        return static_cast<std::uint8_t>(onReelId(lines, m) & (0u - ((lines.onReels >> m) & 1u)));
    }

  private:
    const LineTables& m_tables;
    // Word-sized entries: written one at a time, read back one at a time.
    std::array<std::uint32_t, 27> m_state;
    std::array<std::uint32_t, 9> m_suffix;
};

std::uint32_t firstLines(int active) {
    return active >= 32 ? ~0u : (1u << active) - 1u;
}

}  // namespace

LineCells::LineCells(std::span<const Payline> lines) {
    count = static_cast<int>(std::min<std::size_t>(lines.size(), kMaxLineSystems));
    for (int m = 0; m < count; ++m) {
        bool ok = true;
        for (int r = 0; r < kReelCount; ++r) {
            const int cell = lines[static_cast<std::size_t>(m)].cells[static_cast<std::size_t>(r)];
            ok = ok && cell >= 1 && cell <= kCellCount;
        }
        for (int r = 0; r < kReelCount; ++r) {
            const int cell = lines[static_cast<std::size_t>(m)].cells[static_cast<std::size_t>(r)];
            cells[static_cast<std::size_t>(m)][static_cast<std::size_t>(r)] =
                static_cast<std::uint8_t>(ok ? cell - 1 : 0);
        }
        valid[static_cast<std::size_t>(m)] = ok;
        const std::array<std::uint8_t, kReelCount>& c = cells[static_cast<std::size_t>(m)];
        bool oneCellPerReel = ok;
        for (int r = 0; r < kReelCount; ++r) {
            oneCellPerReel = oneCellPerReel && c[static_cast<std::size_t>(r)] % kReelCount == r;
        }
        if (oneCellPerReel) {
            const int rows = (c[0] / kReelCount) * 9 + (c[1] / kReelCount) * 3 + c[2] / kReelCount;
            onReels |= 1u << m;
            linesByRows[static_cast<std::size_t>(rows)] |= 1u << m;
            usedPairRows |= 1u << (rows / 3);
            prefixRows[static_cast<std::size_t>(m)] = static_cast<std::uint8_t>(rows);
            suffixRows[static_cast<std::size_t>(m)] =
                static_cast<std::uint8_t>((c[3] / kReelCount) * 3 + c[4] / kReelCount);
        } else if (ok) {
            offReels |= 1u << m;
        }
    }
}

SpecialCounts processMatchingSymbols(const Window& window, std::span<const Payline> lines,
                                     int activeLines, WinList& wins, const SymbolList& list) {
    return processMatchingSymbols(window, LineCells(lines), activeLines, wins, list);
}

SpecialCounts processMatchingSymbols(const Window& window, const LineCells& lines, int activeLines,
                                     WinList& wins, const SymbolList& list) {
    wins.clear();
    // One pass counts the special symbols (and cells outside the kinds); the cell lists are
    // made only when a special win is possible.
    std::uint32_t code = 0;
    for (int c = 0; c < kCellCount; ++c) {
        code += kCellCode[static_cast<std::uint8_t>(window[static_cast<std::size_t>(c)])];
    }
    if ((code >> 24) != 0) {
        return {};
    }
    const int boosterCount = static_cast<int>(code & 255);
    const int scatterCount = static_cast<int>((code >> 8) & 255);
    const int bonusCount = static_cast<int>((code >> 16) & 255);
    NeedByKind needScratch{};
    const NeedByKind& need = needByKind(list, needScratch);
    const int fewest = fewestNeededBySpecial(list);
    if (scatterCount >= fewest || bonusCount >= fewest || boosterCount >= fewest) {
        const CellList boosters = cellsOfKind(window, kBoosterKind);
        const CellList scatters = cellsOfKind(window, kScatterKind);
        const CellList bonuses = cellsOfKind(window, kBonusKind);
        for (const SymbolEntry& symbol : list) {
            const int needed = 6 - symbol.match;
            if (symbol.kind == kScatterKind) {
                if (scatters.count >= needed && !isValidSymbol(wins, kScatterKind)) {
                    addSpecialWin(wins, kScatterKind, scatters,
                                  std::min(scatters.count, kReelCount), false);
                }
            } else if (symbol.kind == kBonusKind) {
                if (bonuses.count >= needed && !isValidSymbol(wins, kBonusKind)) {
                    addSpecialWin(wins, kBonusKind, bonuses, bonuses.count, true);
                }
            } else if (symbol.kind == kBoosterKind) {
                if (boosters.count >= needed && !isValidSymbol(wins, kBoosterKind)) {
                    addSpecialWin(wins, kBoosterKind, boosters, boosters.count, true);
                }
            }
        }
    }
    const int active = std::clamp(activeLines, 0, lines.count);
    if (&list == &kSymbolList) {
        const LineTables& tables = lineTables();
        const WindowLines walk(tables, window);
        for (std::uint32_t usable = (lines.onReels | lines.offReels) & firstLines(active);
             usable != 0; usable &= usable - 1) {
            const int m = std::countr_zero(usable);
            const std::uint8_t id = walk.outcomeId(window, lines, m);
            if (id != 0) {
                addLineWins(wins, tables.outcomes[id], m + 1);
            }
        }
    } else {
        for (int m = 0; m < active; ++m) {
            if (!lines.valid[static_cast<std::size_t>(m)]) {
                continue;
            }
            const LineOutcome outcome =
                walkKinds(lineKinds(window, lines.cells[static_cast<std::size_t>(m)]), need);
            if (outcome != 0) {
                addLineWins(wins, outcome, m + 1);
            }
        }
    }
    return {scatterCount, bonusCount, boosterCount};
}

LineScore scoreLines(const Window& window, const LineCells& lines, int activeLines) {
    const LineTables& tables = *lines.tables;
    const std::uint32_t first = firstLines(std::clamp(activeLines, 0, lines.count));
    // Reel by reel: the row pairs of reels 1-2 after which some line may still win, then for
    // those the rows of reel 3, then the lines whose first three cells have not already ended
    // them without a win (most lines of most windows end there).
    std::uint32_t pairs = 0;
    std::array<std::uint32_t, 9> pairIndex{};
    for (int r0 = 0; r0 < kRowCount; ++r0) {
        const int a = window[static_cast<std::size_t>(r0 * kReelCount)] * kSymbolKindCount;
        for (int r1 = 0; r1 < kRowCount; ++r1) {
            const int pair = a + window[static_cast<std::size_t>(r1 * kReelCount + 1)];
            pairIndex[static_cast<std::size_t>(r0 * 3 + r1)] =
                static_cast<std::uint32_t>(pair * kSymbolKindCount);
            pairs |= static_cast<std::uint32_t>(tables.pairMayWin[static_cast<std::size_t>(pair)])
                     << (r0 * 3 + r1);
        }
    }
    pairs &= lines.usedPairRows;
    std::array<std::uint32_t, 27> state;  // read only for the rows of the live lines
    std::uint32_t live = 0;
    for (; pairs != 0; pairs &= pairs - 1) {
        const int p = std::countr_zero(pairs);
        for (int r2 = 0; r2 < kRowCount; ++r2) {
            const std::uint32_t s =
                tables.prefixState[pairIndex[static_cast<std::size_t>(p)] +
                                   static_cast<std::uint32_t>(
                                       window[static_cast<std::size_t>(r2 * kReelCount + 2)])];
            const int rows = p * 3 + r2;
            state[static_cast<std::size_t>(rows)] = s;
            live |= lines.linesByRows[static_cast<std::size_t>(rows)] &
                    (0u - static_cast<std::uint32_t>(s != LineTables::kEnded));
        }
    }
    std::uint32_t units = 0;
    unsigned any = 0;
    for (live &= first; live != 0; live &= live - 1) {
        const int m = std::countr_zero(live);
        const std::array<std::uint8_t, kReelCount>& c = lines.cells[static_cast<std::size_t>(m)];
        const std::uint8_t id =
            tables.outcomeId[state[lines.prefixRows[static_cast<std::size_t>(m)]]]
                            [static_cast<std::size_t>(window[c[3]] * kSymbolKindCount +
                                                      window[c[4]])];
        units += tables.keptScore[id];
        any |= id;
    }
    for (std::uint32_t off = lines.offReels & first; off != 0; off &= off - 1) {
        const std::uint8_t id = lineOutcomeId(tables, window, lines, std::countr_zero(off));
        units += tables.keptScore[id];
        any |= id;
    }
    return {static_cast<float>(units), any != 0};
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

Payout calcWinScore(const WinList& wins, const Stake& stake, const SymbolList& list) {
    Payout out;
    float amount = 0.0f;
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
    if (amount == 0.0f) {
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
