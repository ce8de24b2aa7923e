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

// Run length a symbol of each kind needs to win (6 - paying lengths), from the list.
using NeedByKind = std::array<std::int8_t, kSymbolKindCount>;

NeedByKind computeNeedByKind(const SymbolList& list) {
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

const NeedByKind kStandardNeed = computeNeedByKind(kSymbolList);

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

// What one payline wins, packed: bits 0-3 the anchor kind, 4-6 its run length, 7 set when
// the anchor wins; bits 8-10 the run length of a leading-wild win beside it (0: none), 11
// that win's sound flag. 0 means the line wins nothing.
using LineOutcome = std::uint16_t;

// Walks the five kinds of one payline, reel 1 first: leading wilds count for the first
// normal symbol after them, wilds after the anchor extend the run, a special symbol before
// any anchor ends the line without a win.
LineOutcome walkKinds(const std::array<int, kReelCount>& kinds, const NeedByKind& need) {
    int n = 0;
    bool anchored = false;
    int w = 0;
    bool wildUsed = false;
    int anchor = 0;
    bool anchorWon = false;
    int wildWin = 0;
    for (int reel = 0; reel < kReelCount; ++reel) {
        const int kind = kinds[static_cast<std::size_t>(reel)];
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
            if (w >= 1 && w >= need[kWildKind]) {
                wildWin = w;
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
    if (n == kReelCount) {
        anchorWon = true;
    }
    LineOutcome out = 0;
    if (anchorWon) {
        out |= static_cast<LineOutcome>(anchor | (n << 4) | (1 << 7));
    }
    if (wildWin > 0) {
        out |= static_cast<LineOutcome>((wildWin << 8) | (wildUsed ? 1 << 11 : 0));
    }
    return out;
}

void addLineWins(WinList& wins, LineOutcome outcome, int lineIdx) {
    const int wildWin = (outcome >> 8) & 7;
    if (wildWin > 0) {
        addLineWin(wins, kWildKind, wildWin, lineIdx, ((outcome >> 11) & 1) != 0, false);
    }
    if ((outcome >> 7) & 1) {
        addLineWin(wins, outcome & 15, (outcome >> 4) & 7, lineIdx, false, true);
    }
}

float rawScoreOf(const WinRecord& win, const SymbolList& list) {
    return returnScoreInfo(symbolOfKind(win.kind, list), scoreColumn(win.matchNum));
}

// For the standard list: whether a payline whose first three cells hold kinds a, b, c can
// win at all, whatever the last two hold (index a x 144 + b x 12 + c). Made once from the
// walk itself, so skipping the lines it rules out changes nothing.
const std::array<bool, kSymbolKindCount * kSymbolKindCount * kSymbolKindCount>& standardMayWin() {
    static const auto table = [] {
        std::array<bool, kSymbolKindCount * kSymbolKindCount * kSymbolKindCount> mayWin{};
        std::array<int, kReelCount> kinds{};
        for (int prefix = 0; prefix < kSymbolKindCount * kSymbolKindCount * kSymbolKindCount;
             ++prefix) {
            kinds[0] = prefix / (kSymbolKindCount * kSymbolKindCount);
            kinds[1] = prefix / kSymbolKindCount % kSymbolKindCount;
            kinds[2] = prefix % kSymbolKindCount;
            bool any = false;
            for (int rest = 0; rest < kSymbolKindCount * kSymbolKindCount && !any; ++rest) {
                kinds[3] = rest / kSymbolKindCount;
                kinds[4] = rest % kSymbolKindCount;
                any = walkKinds(kinds, kStandardNeed) != 0;
            }
            mayWin[static_cast<std::size_t>(prefix)] = any;
        }
        return mayWin;
    }();
    return table;
}

std::array<int, kReelCount> lineKinds(const Window& window,
                                      const std::array<std::uint8_t, kReelCount>& cells) {
    std::array<int, kReelCount> kinds{};
    for (int r = 0; r < kReelCount; ++r) {
        kinds[static_cast<std::size_t>(r)] = window[cells[static_cast<std::size_t>(r)]];
    }
    return kinds;
}

}  // namespace

LineCells::LineCells(std::span<const Payline> lines) {
    count = static_cast<int>(std::min<std::size_t>(lines.size(), kMaxLineSystems));
    for (int m = 0; m < count; ++m) {
        bool ok = true;
        for (int r = 0; r < kReelCount; ++r) {
            const int cell = lines[static_cast<std::size_t>(m)].cells[static_cast<std::size_t>(r)];
            ok = ok && cell >= 1 && cell <= kCellCount;
            cells[static_cast<std::size_t>(m)][static_cast<std::size_t>(r)] =
                static_cast<std::uint8_t>(ok ? cell - 1 : 0);
        }
        valid[static_cast<std::size_t>(m)] = ok;
        const auto& c = cells[static_cast<std::size_t>(m)];
        const bool onReels =
            ok && c[0] % kReelCount == 0 && c[1] % kReelCount == 1 && c[2] % kReelCount == 2;
        prefixPattern[static_cast<std::size_t>(m)] = static_cast<std::uint8_t>(
            onReels ? (c[0] / kReelCount) * 9 + (c[1] / kReelCount) * 3 + c[2] / kReelCount
                    : kNoPattern);
        if (onReels) {
            linesByPattern[prefixPattern[static_cast<std::size_t>(m)]] |= 1u << m;
        }
        if (ok && !onReels) {
            offReels |= 1u << m;  // usable, but not one cell per reel: always walked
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
    // The lines to walk, in order: with the standard list only those whose first three cells
    // may win (found without branches), otherwise every usable line.
    std::uint32_t walk = 0;
    if (&list == &kSymbolList) {
        // For each of the 27 row patterns of reels 1-3: if it may win in this window, all
        // lines with that pattern are walked.
        const auto& mayWin = standardMayWin();
        constexpr int k144 = kSymbolKindCount * kSymbolKindCount;
        for (int r0 = 0; r0 < kRowCount; ++r0) {
            const int a = window[static_cast<std::size_t>(r0 * kReelCount)] * k144;
            for (int r1 = 0; r1 < kRowCount; ++r1) {
                const int ab =
                    a + window[static_cast<std::size_t>(r1 * kReelCount + 1)] * kSymbolKindCount;
                for (int r2 = 0; r2 < kRowCount; ++r2) {
                    const int prefix = ab + window[static_cast<std::size_t>(r2 * kReelCount + 2)];
                    const std::uint32_t all =
                        0u - static_cast<std::uint32_t>(mayWin[static_cast<std::size_t>(prefix)]);
                    walk |=
                        lines.linesByPattern[static_cast<std::size_t>(r0 * 9 + r1 * 3 + r2)] & all;
                }
            }
        }
        walk |= lines.offReels;
        walk &= active >= 32 ? ~0u : (1u << active) - 1u;
    } else {
        for (int m = 0; m < active; ++m) {
            walk |= static_cast<std::uint32_t>(lines.valid[static_cast<std::size_t>(m)]) << m;
        }
    }
    while (walk != 0) {
        const int m = std::countr_zero(walk);
        walk &= walk - 1;
        const LineOutcome outcome =
            walkKinds(lineKinds(window, lines.cells[static_cast<std::size_t>(m)]), need);
        if (outcome != 0) {
            addLineWins(wins, outcome, m + 1);
        }
    }
    return {scatterCount, bonusCount, boosterCount};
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
