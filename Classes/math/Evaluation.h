// Win evaluation of one window: finding the wins, keeping the better of two wins on one
// payline, and pricing them with the stake.
//
// Wins keep the order in which they are found: the special wins first in symbol-list order
// (booster, bonus, scatter), then the payline wins by line, the wild win of a line before its
// anchor win. Nothing here allocates; a window may hold any kinds 0-11 and a payline any cell
// numbers (a payline with a cell outside 1-15 pays nothing).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "math/LineWalk.h"
#include "math/Paylines.h"
#include "math/ReelRule.h"
#include "math/Symbols.h"

namespace slotmath {

// One win of a spin.
struct WinRecord {
    std::int8_t kind = 0;       // the winning symbol's kind
    std::int8_t matchNum = 0;   // run length of a payline win, or the number of special symbols
    std::int8_t lineIdx = 1;    // 1-based payline; 1 for special wins
    bool sound = false;         // bonus and booster wins, and a payline's leading-wild win
    bool logged = false;        // the kind's name goes to the log when the win is found
    std::int8_t slotCount = 0;  // special wins: number of cells in slotIdx
    std::array<std::int8_t, kCellCount> slotIdx{};  // special wins: the 0-based cells, in order
};

inline constexpr int kMaxWins = 3 + 2 * kMaxLineSystems;

// The win list: fixed capacity, enough for every special win and two wins on every line.
class WinList {
  public:
    int size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    const WinRecord& operator[](int i) const { return m_items[static_cast<std::size_t>(i)]; }
    WinRecord& operator[](int i) { return m_items[static_cast<std::size_t>(i)]; }
    const WinRecord* begin() const { return m_items.data(); }
    const WinRecord* end() const { return m_items.data() + m_count; }
    void clear() { m_count = 0; }
    // Appends a win; a full list keeps its wins and refuses the new one (false).
    bool push(const WinRecord& win);
    // A fresh default win at the end of the list to fill in place; nullptr when full.
    WinRecord* append();
    // Removes win i; the later wins move up by one.
    void erase(int i);

  private:
    std::array<WinRecord, kMaxWins> m_items{};
    int m_count = 0;
};

// A machine's paylines ready for evaluation: 0-based cells, and whether each line is usable
// (a payline with a cell outside 1-15 pays nothing). At most kMaxLineSystems lines.
struct LineCells {
    LineCells() = default;
    explicit LineCells(std::span<const Payline> lines);

    // A line one cell per reel as the scorer reads it after its pair of reels 1-2: its cells
    // on reels 3-5 and its number (0-based), or kNoLine for a place that holds no line.
    struct PairLine {
        std::uint8_t reel3 = 0;
        std::uint8_t reel4 = 0;
        std::uint8_t reel5 = 0;
        std::uint8_t line = kNoLine;
    };
    static constexpr std::uint8_t kNoLine = kMaxLineSystems;
    static constexpr int kRowPairs = kRowCount * kRowCount;
    // A group is read this many places at a time, so its places are a multiple of it.
    static constexpr int kPairReads = 3;
    static constexpr int kGroupPlaces =
        (kMaxLineSystems + kPairReads - 1) / kPairReads * kPairReads;

    std::array<std::array<std::uint8_t, kReelCount>, kMaxLineSystems> cells{};  // 0 if unusable
    std::array<bool, kMaxLineSystems> valid{};
    // Bit m set for usable line m not one cell per reel (offReels) or one cell per reel
    // (onReels). For a line one cell per reel, the index of its rows on reels 1-3
    // (r1 x 9 + r2 x 3 + r3) and on reels 4-5 (r4 x 3 + r5).
    std::uint32_t offReels = 0;
    std::uint32_t onReels = 0;
    std::array<std::uint8_t, kMaxLineSystems> prefixRows{};
    std::array<std::uint8_t, kMaxLineSystems> suffixRows{};
    // The lines one cell per reel grouped by their rows on reels 1-2 (pair p = r1 x 3 + r2),
    // each group in line order and padded with kNoLine to pairWidth, the largest group rounded
    // up to a multiple of kPairReads; and for each k, bit p set when one of the first k lines
    // is in group p.
    std::array<std::array<PairLine, kGroupPlaces>, kRowPairs> pairLines{};
    int pairWidth = 0;
    std::array<std::uint16_t, kMaxLineSystems + 1> pairsOfFirst{};
    int count = 0;
    const LineTables* tables = &lineTables();  // the standard list's, fetched once
};

// Fills `wins` with the wins of the window on paylines 1 .. activeLines (capped at the lines
// given and at kMaxLineSystems) and returns the special counts. Window cells hold kinds 0-11;
// a window with any other value has no wins (and counts 0).
SpecialCounts processMatchingSymbols(const Window& window, std::span<const Payline> lines,
                                     int activeLines, WinList& wins,
                                     const SymbolList& list = kSymbolList);
SpecialCounts processMatchingSymbols(const Window& window, const LineCells& lines, int activeLines,
                                     WinList& wins, const SymbolList& list = kSymbolList);

// What the payline wins of a window are worth without listing them: the summed raw score of
// the win each line keeps (the same sum calcWinScore makes of the list after repeatWinRemove)
// and whether any line wins at all. For the standard list and a window of kinds 0-11, as the
// draw makes them.
struct LineScore {
    float rawScore = 0.0f;
    bool anyWin = false;
};
LineScore scoreLines(const Window& window, const LineCells& lines, int activeLines);
// The same for many windows at once (out[i] is the score of windows[i]; the spans are of one
// length): the pairs of reels 1-2 of all the windows are read first, then reels 3-5 only for
// the pairs some line may still win from, so no branch depends on what a window shows.
void scoreLines(std::span<const Window> windows, const LineCells& lines, int activeLines,
                std::span<LineScore> out);

// True if the list already holds a scatter, bonus or booster win of exactly this kind.
bool isValidSymbol(const WinList& wins, int kind);

// Removes the weaker of two wins on the same payline, comparing the raw table scores; on a
// tie the earlier win stays.
void repeatWinRemove(WinList& wins, const SymbolList& list = kSymbolList);

// What a spin stakes and in which mode it plays.
struct Stake {
    double lineBet = 1.0;      // the game holds it in float; pricing rounds it so
    int boosterPerSpin = 0;    // outside free spins the pay is multiplied by this + 1
    bool freeSpins = false;    // in free spins the booster level does not apply
    int freeSpinScatters = 3;  // scatters that started the free spins: 3, 4 or 5
};

struct Payout {
    double amount = 0.0;    // coins paid
    double rawScore = 0.0;  // the summed table scores, before the stake
    bool boosterWon = false;
    bool bonusWon = false;
};

// Prices the win list with the stake. The number of active lines does not enter the pay.
Payout calcWinScore(const WinList& wins, const Stake& stake, const SymbolList& list = kSymbolList);

// The coins a raw score pays with the stake (the last steps of calcWinScore), rounded to the
// float amount the game pays: outside free spins amount x (line bet x (boosters + 1)) in
// float; in free spins started by 4 or 5 scatters the line bet x 1.5 or x 2 in double.
inline double priceScore(double rawScore, const Stake& stake) {
    // The game keeps the win amount and the line bet in float; each step rounds as it does.
    const float amount = static_cast<float>(rawScore);
    const float lineBet = static_cast<float>(stake.lineBet);
    if (!stake.freeSpins) {
        return amount * (lineBet * static_cast<float>(stake.boosterPerSpin + 1));
    }
    switch (stake.freeSpinScatters) {
        case 4:
            return static_cast<float>(amount * (static_cast<double>(lineBet) * 1.5));
        case 5:
            return static_cast<float>(
                amount * (static_cast<double>(lineBet) + static_cast<double>(lineBet)));
        default:
            return amount * lineBet;  // 3 scatters, and any count that cannot occur
    }
}

// The name the game writes to its log for a kind ("NORMAL_SYMBOL1" ... "BOOSTER_SYMBOL");
// nullptr for any other value. The caller writes it.
const char* makeSymbolLog(int kind);

// The 0-based cells a win pulses: a special win's slot list, or the first matchNum cells of
// its payline. Returns the number written to `cells`.
int winCells(const WinRecord& win, std::span<const Payline> lines,
             std::array<std::int8_t, kCellCount>& cells);

}  // namespace slotmath
