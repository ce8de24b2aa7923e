#include "math/Evaluation.h"

#include <algorithm>
#include <bit>
#include <cstring>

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

// One window's line lookups, made once for all lines: the tables' prefix row after reels 1-3
// for each of the 27 rows a line may take there, and the suffix index of reels 4-5 for each of
// the 9 rows it may take there. A line one cell per reel then wins
// outcomeId[row[its first rows] + suffix[its last rows]]. No branch on the window.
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
                    m_row[static_cast<std::size_t>(rows)] =
                        tables.prefixRow[static_cast<std::size_t>(
                            ab + window[static_cast<std::size_t>(r2 * kReelCount + 2)])];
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
        const std::uint32_t row = m_row[lines.prefixRows[static_cast<std::size_t>(m)]];
        return m_tables.outcomeId[row + m_suffix[lines.suffixRows[static_cast<std::size_t>(m)]]];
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
    std::array<std::uint32_t, 27> m_row;
    std::array<std::uint32_t, 9> m_suffix;
};

// The cells on reels 1-2 of the rows of pair p = r1 x 3 + r2.
constexpr std::array<std::array<std::uint8_t, 2>, LineCells::kRowPairs> kPairCells = [] {
    std::array<std::array<std::uint8_t, 2>, LineCells::kRowPairs> cells{};
    for (int p = 0; p < LineCells::kRowPairs; ++p) {
        cells[static_cast<std::size_t>(p)] = {
            static_cast<std::uint8_t>(p / kRowCount * kReelCount),
            static_cast<std::uint8_t>(p % kRowCount * kReelCount + 1)};
    }
    return cells;
}();

// Four 16-bit lanes in one word, lowest first (their order in memory): for a row r1 of reel 1
// and each 3-bit mask of rows of reel 2, the pairs r1 x 3 + r2 of the rows set in lanes 0-2 in
// ascending order and their number in lane 3. Stored into a list of 16-bit items where the
// next item goes, it lists the pairs, and the count says how far the list moved on.
static_assert(std::endian::native == std::endian::little);
inline constexpr std::size_t kListedLanes = 4;
inline constexpr std::uint64_t kEachListedLane = 0x0000'0001'0001'0001;  // lanes 0-2
constexpr std::array<std::array<std::uint64_t, 8>, kRowCount> kPairsListed = [] {
    std::array<std::array<std::uint64_t, 8>, kRowCount> listed{};
    for (int r1 = 0; r1 < kRowCount; ++r1) {
        for (int mask = 0; mask < 8; ++mask) {
            std::uint64_t& word =
                listed[static_cast<std::size_t>(r1)][static_cast<std::size_t>(mask)];
            int lane = 0;
            for (int r2 = 0; r2 < kRowCount; ++r2) {
                if (((mask >> r2) & 1) != 0) {
                    word |= static_cast<std::uint64_t>(r1 * kRowCount + r2) << (16 * lane++);
                }
            }
            word |= static_cast<std::uint64_t>(lane) << 48;
        }
    }
    return listed;
}();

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
            prefixRows[static_cast<std::size_t>(m)] = static_cast<std::uint8_t>(rows);
            suffixRows[static_cast<std::size_t>(m)] =
                static_cast<std::uint8_t>((c[3] / kReelCount) * 3 + c[4] / kReelCount);
        } else if (ok) {
            offReels |= 1u << m;
        }
    }
    std::array<int, kRowPairs> filled{};
    for (int m = 0; m < count; ++m) {
        const auto pair = static_cast<std::size_t>(prefixRows[static_cast<std::size_t>(m)] / 3);
        if (((onReels >> m) & 1u) != 0) {
            const std::array<std::uint8_t, kReelCount>& c = cells[static_cast<std::size_t>(m)];
            pairLines[pair][static_cast<std::size_t>(filled[pair]++)] =
                PairLine{c[2], c[3], c[4], static_cast<std::uint8_t>(m)};
            pairWidth =
                std::max(pairWidth, (filled[pair] + kPairReads - 1) / kPairReads * kPairReads);
        }
        pairsOfFirst[static_cast<std::size_t>(m + 1)] = static_cast<std::uint16_t>(
            pairsOfFirst[static_cast<std::size_t>(m)] | (((onReels >> m) & 1u) << pair));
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
    LineScore score;
    scoreLines(std::span<const Window>(&window, 1), lines, activeLines,
               std::span<LineScore>(&score, 1));
    return score;
}

void scoreLines(std::span<const Window> windows, const LineCells& lines, int activeLines,
                std::span<LineScore> out) {
    const LineTables& tables = *lines.tables;
    const int active = std::clamp(activeLines, 0, lines.count);
    // The rows of reel 2 that begin an active line after each row of reel 1.
    const std::uint32_t usedPairs = lines.pairsOfFirst[static_cast<std::size_t>(active)];
    std::array<std::uint64_t, kRowCount> usedRows{};
    for (std::size_t r1 = 0; r1 < kRowCount; ++r1) {
        usedRows[r1] = (usedPairs >> (r1 * kRowCount)) & 7u;
    }
    // All ones for an active line, 0 for an inactive one or a place that holds no line.
    std::array<std::uint32_t, kMaxLineSystems + 1> keep{};
    for (int m = 0; m < active; ++m) {
        keep[static_cast<std::size_t>(m)] = ~0u;
    }
    const std::uint32_t offLines = lines.offReels & firstLines(active);
    const auto width = static_cast<std::size_t>(lines.pairWidth);
    // A line's kept score and 1 in bit 24 when it wins: a window's sum holds both.
    const std::array<std::uint32_t, LineTables::kMaxOutcomes>& keptAndWon = tables.keptAndWon;
    constexpr std::size_t kChunk = 64;
    // The pairs some active line may still win from, as w << 4 | p, listed without a branch:
    // the candidates are stored where the next item goes, and the count moves on past the live.
    std::array<std::uint16_t, kChunk * LineCells::kRowPairs + kListedLanes> live;
    std::array<std::uint32_t, kChunk> sums;
    for (std::size_t begin = 0; begin < windows.size(); begin += kChunk) {
        const std::size_t n = std::min(kChunk, windows.size() - begin);
        const Window* chunk = windows.data() + begin;
        std::size_t liveCount = 0;
        for (std::size_t w = 0; w < n; ++w) {
            // The window's kinds read as unsigned (they are 0-11): no widening of signs.
            const auto* kinds = reinterpret_cast<const std::uint8_t*>(chunk[w].data());
            sums[w] = 0;
            // Bit 4 x a + r set when kind a on reel 1 may win beside row r of reel 2.
            const std::uint64_t mayWin = tables.pairsMayWin[0][kinds[1]] |
                                         tables.pairsMayWin[1][kinds[6]] |
                                         tables.pairsMayWin[2][kinds[11]];
            const std::uint64_t tag = (w << 4) * kEachListedLane;
#pragma GCC unroll 3
            for (std::size_t r1 = 0; r1 < kRowCount; ++r1) {
                const std::uint64_t rows =
                    (mayWin >> (LineTables::kFirstKindBits * kinds[r1 * kReelCount])) &
                    usedRows[r1];
                const std::uint64_t listed = kPairsListed[r1][rows] + tag;
                std::memcpy(&live[liveCount], &listed, sizeof listed);
                liveCount += listed >> 48;
            }
        }
        // Reels 3-5 of the lines of each live pair, every place of its group read: the first
        // kPairReads places always (a listed pair has a line), any further in a loop.
        for (std::size_t i = 0; i < liveCount; ++i) {
            const std::size_t w = live[i] >> 4;
            const std::size_t p = live[i] & 15u;
            const auto* kinds = reinterpret_cast<const std::uint8_t*>(chunk[w].data());
            const std::size_t prefix = (kinds[kPairCells[p][0]] * std::size_t{kSymbolKindCount} +
                                        kinds[kPairCells[p][1]]) *
                                       kSymbolKindCount;
            const std::array<LineCells::PairLine, LineCells::kGroupPlaces>& group =
                lines.pairLines[p];
            std::uint32_t sum = 0;
            std::size_t g = 0;
            do {
#pragma GCC unroll 3
                for (std::size_t k = g; k < g + LineCells::kPairReads; ++k) {
                    const LineCells::PairLine& line = group[k];
                    const std::size_t row = tables.prefixRow[prefix + kinds[line.reel3]];
                    const std::uint8_t id =
                        tables.outcomeId[row + kinds[line.reel4] * std::size_t{kSymbolKindCount} +
                                         kinds[line.reel5]];
                    sum += keptAndWon[id] & keep[line.line];
                }
                g += LineCells::kPairReads;
            } while (g < width);
            sums[w] += sum;
        }
        for (std::size_t w = 0; w < n; ++w) {
            out[begin + w] = {static_cast<float>(sums[w] & ((1u << 24) - 1)), (sums[w] >> 24) != 0};
        }
        if (offLines != 0) {
            for (std::size_t w = 0; w < n; ++w) {
                std::uint32_t sum = sums[w];
                for (std::uint32_t off = offLines; off != 0; off &= off - 1) {
                    sum +=
                        keptAndWon[lineOutcomeId(tables, chunk[w], lines, std::countr_zero(off))];
                }
                out[begin + w] = {static_cast<float>(sum & ((1u << 24) - 1)), (sum >> 24) != 0};
            }
        }
    }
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
