/*
 * Tests the way from a window of symbols to its pay. processMatchingSymbols lists the special wins
 * and then the wins of each active line, repeatWinRemove keeps the best win where a line has two,
 * and calcWinScore sums the rest and prices it by the stake. The removal must come before the
 * pricing, or a line with both a wild win and a symbol win would be paid twice. The later tests
 * cover malformed lines, float rounding, the thresholds for big wins and sounds, and the shortcut
 * that skips lines which cannot win.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "math/Evaluation.h"
#include "math/Features.h"
#include "math/Rng.h"
#include "math/Round.h"

using namespace slotmath;

namespace {

// Short names so that a window's row can be read as a pattern in the tables below. B is the
// booster, so the bonus is X.
constexpr int W = kWildKind;
constexpr int S = kScatterKind;
constexpr int X = kBonusKind;
constexpr int B = kBoosterKind;

// Middle row, top row, bottom row, V: enough lines to show the order of wins.
const std::vector<Payline> kLines = {
    {{6, 7, 8, 9, 10}, 1}, {{1, 2, 3, 4, 5}, 2}, {{11, 12, 13, 14, 15}, 3}, {{1, 7, 13, 9, 5}, 4}};

// A window whose middle row is `middle` and whose other rows hold nothing that connects
// (distinct kinds on neighbouring reels, no wilds, no special symbols) unless given.
Window windowOf(std::array<int, 5> middle, std::array<int, 5> top = {3, 4, 5, 6, 7},
                std::array<int, 5> bottom = {7, 6, 5, 4, 3}) {
    Window w{};
    for (int r = 0; r < 5; ++r) {
        w[static_cast<std::size_t>(r)] = static_cast<std::int8_t>(top[static_cast<std::size_t>(r)]);
        w[static_cast<std::size_t>(5 + r)] =
            static_cast<std::int8_t>(middle[static_cast<std::size_t>(r)]);
        w[static_cast<std::size_t>(10 + r)] =
            static_cast<std::int8_t>(bottom[static_cast<std::size_t>(r)]);
    }
    return w;
}

// The part of a win record that the tables compare. Flags and cells are left out and have tests of
// their own.
struct WinText {
    int kind;
    int matchNum;
    int lineIdx;
    bool operator==(const WinText&) const = default;
};

std::vector<WinText> winsOf(const WinList& wins) {
    std::vector<WinText> out;
    for (const WinRecord& w : wins) {
        out.push_back({w.kind, w.matchNum, w.lineIdx});
    }
    return out;
}

// Lets a failed comparison print wins as {kind,count,line} and not as raw bytes.
std::ostream& operator<<(std::ostream& os, const WinText& w) {
    return os << "{" << w.kind << "," << w.matchNum << "," << w.lineIdx << "}";
}

struct WindowCase {
    const char* name;
    Window window;
    int activeLines;
    Stake stake;
    // Both lists are compared in order, so they also fix the order in which wins are found. They
    // differ where one line holds a wild win and a symbol win.
    std::vector<WinText> found;  // after processMatchingSymbols
    std::vector<WinText> kept;   // after repeatWinRemove
    double amount;
};

}  // namespace

TEST(Evaluation, TableOfWindows) {
    const Stake base{2.0, 1, false, 3};  // line bet 2, one booster per spin: pay x 2 x 2
    // The amounts are raw score x 4 for the base stake. In the first case the wild pair and symbol
    // 1's four are both found, and the four's 200 is kept for 800. In the free-spin cases the
    // three boosters are ignored: 4 scatters make line bet 2 count as 3, so 30 becomes 90, and 5
    // scatters make it 4, so 30 becomes 120.
    const std::vector<WindowCase> cases = {
        {"W W A A B: the wild win is found beside the anchor win and removed",
         windowOf({W, W, 0, 0, 1}),
         1,
         base,
         {{W, 2, 1}, {0, 4, 1}},
         {{0, 4, 1}},
         200 * 4},
        {"W W W W A pays A five in a row, no wild win",
         windowOf({W, W, W, W, 0}),
         1,
         base,
         {{0, 5, 1}},
         {{0, 5, 1}},
         1200 * 4},
        {"W W W W W pays the wild five in a row",
         windowOf({W, W, W, W, W}),
         1,
         base,
         {{W, 5, 1}},
         {{W, 5, 1}},
         15000 * 4},
        {"A W W W W pays A five in a row",
         windowOf({0, W, W, W, W}),
         1,
         base,
         {{0, 5, 1}},
         {{0, 5, 1}},
         1200 * 4},
        {"A W B pays A two in a row when A pays two",
         windowOf({0, W, 1, 2, 3}),
         1,
         base,
         {{0, 2, 1}},
         {{0, 2, 1}},
         7 * 4},
        {"A W B pays nothing when A needs three", windowOf({3, W, 1, 2, 3}), 1, base, {}, {}, 0},
        {"W W W A B: the wild's three beats symbol 8's four",
         windowOf({W, W, W, 7, 1}),
         1,
         base,
         {{W, 3, 1}, {7, 4, 1}},
         {{W, 3, 1}},
         150 * 4},
        {"W W S pays nothing", windowOf({W, W, S, 0, 0}), 1, base, {}, {}, 0},
        {"S A A A A pays nothing", windowOf({S, 0, 0, 0, 0}), 1, base, {}, {}, 0},
        {"two scatters and nothing else: no win", windowOf({S, 0, S, 1, 2}), 1, base, {}, {}, 0},
        {"three scatters pay no coins but win free spins",
         windowOf({S, 1, S, 2, S}),
         1,
         base,
         {{S, 3, 1}},
         {{S, 3, 1}},
         0},
        {"special wins come first in list order: booster, bonus, scatter",
         windowOf({S, B, S, B, S}, {X, 4, X, 6, X}, {B, 6, 5, 4, 3}),
         1,
         base,
         {{B, 3, 1}, {X, 3, 1}, {S, 3, 1}},
         {{B, 3, 1}, {X, 3, 1}, {S, 3, 1}},
         0},
        {"a free spin started by 4 scatters pays 1.5 line bets whatever the boosters",
         windowOf({1, 1, 1, 2, 3}),
         1,
         Stake{2.0, 3, true, 4},
         {{1, 3, 1}},
         {{1, 3, 1}},
         30 * 3.0},
        {"a free spin started by 5 scatters pays two line bets",
         windowOf({1, 1, 1, 2, 3}),
         1,
         Stake{2.0, 3, true, 5},
         {{1, 3, 1}},
         {{1, 3, 1}},
         30 * 4.0},
        {"wins are found line by line; inactive lines are not walked",
         windowOf({0, 0, 0, 5, 6}, {1, 1, 2, 3, 4}, {2, 2, 2, 2, 2}),
         3,
         base,
         {{0, 3, 1}, {1, 2, 2}, {2, 5, 3}},
         {{0, 3, 1}, {1, 2, 2}, {2, 5, 3}},
         (50 + 5 + 400) * 4},
        {"the V line crosses rows",
         windowOf({3, 0, 5, 0, 7}, {0, 4, 5, 6, 0}, {7, 6, 0, 4, 3}),
         4,
         base,
         {{0, 5, 4}},
         {{0, 5, 4}},
         1200 * 4},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        WinList wins;
        processMatchingSymbols(c.window, kLines, c.activeLines, wins);
        EXPECT_EQ(winsOf(wins), c.found);
        repeatWinRemove(wins);
        EXPECT_EQ(winsOf(wins), c.kept);
        EXPECT_DOUBLE_EQ(calcWinScore(wins, c.stake).amount, c.amount);
    }
}

TEST(Evaluation, SpecialWinsCarryTheirCellsAndFlags) {
    const Window window = windowOf({S, X, S, X, B}, {B, 4, 5, B, 7}, {X, 6, S, 4, B});
    WinList wins;
    const SpecialCounts counts = processMatchingSymbols(window, kLines, 1, wins);
    EXPECT_EQ(counts.scatters, 3);
    EXPECT_EQ(counts.bonus, 3);
    EXPECT_EQ(counts.boosters, 4);
    ASSERT_EQ(wins.size(), 3);
    EXPECT_EQ(wins[0].kind, B);
    EXPECT_TRUE(wins[0].sound);
    // slotIdx holds window indices from 0, in rising order, unlike the cells of a payline, which
    // start at 1. Only the first slotCount entries belong to the win.
    EXPECT_EQ(
        std::vector<int>(wins[0].slotIdx.begin(), wins[0].slotIdx.begin() + wins[0].slotCount),
        (std::vector<int>{0, 3, 9, 14}));
    EXPECT_EQ(wins[1].kind, X);
    EXPECT_TRUE(wins[1].sound);
    EXPECT_EQ(wins[2].kind, S);
    // The sound flag is set for the booster and bonus wins but not for the scatter win.
    EXPECT_FALSE(wins[2].sound);
    EXPECT_EQ(
        std::vector<int>(wins[2].slotIdx.begin(), wins[2].slotIdx.begin() + wins[2].slotCount),
        (std::vector<int>{5, 7, 12}));
    EXPECT_TRUE(isValidSymbol(wins, S));
    EXPECT_FALSE(isValidSymbol(wins, W));
    // Symbol 1 is a valid kind but has no win here, so the answer depends on the win list and not
    // on the kind alone.
    EXPECT_FALSE(isValidSymbol(wins, 0));

    const Payout pay = calcWinScore(wins, Stake{});
    EXPECT_TRUE(pay.boosterWon);
    EXPECT_TRUE(pay.bonusWon);
    // Booster and bonus wins are reported by flags while the amount stays 0, so a caller must not
    // take a zero amount to mean that nothing was won.
    EXPECT_EQ(pay.amount, 0.0);

    SpinResult result;
    result.window = window;
    // evaluateWindow runs the whole chain on a result in which just the window is filled in. The 3
    // scatters award 5 free spins and the 4 boosters award 20 boosters.
    evaluateWindow(RoundConfig{kLines, 1, 1.0, 0}, Stake{}, result);
    EXPECT_EQ(result.freeSpinsAwarded, 5);
    EXPECT_EQ(result.boostersAwarded, 20);
}

TEST(Evaluation, LeadingWildWinHasTheSoundFlagAndPulsesItsCells) {
    WinList wins;
    processMatchingSymbols(windowOf({W, W, 0, 0, 1}), kLines, 1, wins);
    // Pricing has not removed anything yet, so both wins of the line are present: the wild pair
    // first, then symbol 1's four.
    ASSERT_EQ(wins.size(), 2);
    EXPECT_TRUE(wins[0].sound);
    EXPECT_FALSE(wins[0].logged);
    EXPECT_TRUE(wins[1].logged);
    std::array<std::int8_t, kCellCount> cells{};
    ASSERT_EQ(winCells(wins[1], kLines, cells), 4);
    EXPECT_EQ(std::vector<int>(cells.begin(), cells.begin() + 4), (std::vector<int>{5, 6, 7, 8}));
}

TEST(Evaluation, TieOnOneLineKeepsTheEarlierWin) {
    // Two wins of equal raw score (30) on one line: the earlier one stays.
    WinList wins;
    WinRecord first;
    first.kind = 1;
    first.matchNum = 3;
    // The removal compares the records alone, so the line number needs no payline behind it.
    first.lineIdx = 7;
    WinRecord second = first;
    second.kind = 2;
    wins.push(first);
    wins.push(second);
    repeatWinRemove(wins);
    ASSERT_EQ(wins.size(), 1);
    EXPECT_EQ(wins[0].kind, 1);
}

TEST(Evaluation, BadPaylineCellsPayNothingAndReadNothingOutside) {
    // Every cell holds symbol 1, so any line the window has would pay five in a row.
    const Window all = windowOf({0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0});
    // Valid cells are 1 to 15, so 0, 99 and -5 each spoil their line. The second line fails at its
    // last cell and still pays nothing, although its first four cells match: a bad cell voids the
    // whole line.
    const std::vector<Payline> bad = {
        {{0, 7, 8, 9, 10}, 1}, {{6, 7, 8, 9, 99}, 2}, {{-5, 2, 3, 4, 5}, 3}, {{6, 7, 8, 9, 10}, 4}};
    WinList wins;
    // 99 active lines are asked for and four exist, so the count has to be limited to the lines
    // given.
    processMatchingSymbols(all, bad, 99, wins);
    EXPECT_EQ(winsOf(wins), (std::vector<WinText>{{0, 5, 4}}));
}

TEST(Evaluation, WindowsAtTheBigWinAndWinSoundThresholds) {
    // The amount of a window against 15 x the total bet (line bet x active lines) and the
    // win sound by amount per line bet (up to 50: 1, up to 100: 2, above: 3).
    struct Case {
        const char* name;
        Window window;
        int activeLines;
        Stake stake;
        double amount;
        bool bigWin;
        int sound;
    };
    // Three of symbol 2 give 30. On 2 lines at bet 1 the limit is 15 x 2 = 30, and reaching it
    // counts as big; on 3 lines it is 45 and the same win falls short. The sound ignores the line
    // count and looks at the amount per line bet.
    const Case cases[] = {
        {"symbol 2 three in a row on 2 lines at line bet 1: exactly 15 x total bet",
         windowOf({1, 1, 1, 2, 3}), 2, Stake{1.0, 0, false, 3}, 30, true, 1},
        {"the same at 3 lines is short of 15 x total bet", windowOf({1, 1, 1, 2, 3}), 3,
         Stake{1.0, 0, false, 3}, 30, false, 1},
        {"symbol 1 three in a row at line bet 2: exactly 50 line bets", windowOf({0, 0, 0, 5, 6}),
         1, Stake{2.0, 0, false, 3}, 100, true, 1},
        {"with a booster per spin the same line is 100 line bets", windowOf({0, 0, 0, 5, 6}), 4,
         Stake{2.0, 1, false, 3}, 200, true, 2},
        {"symbol 2 four in a row is 150 line bets", windowOf({1, 1, 1, 1, 6}), 4,
         Stake{2.0, 0, false, 3}, 300, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WinList wins;
        processMatchingSymbols(c.window, kLines, c.activeLines, wins);
        repeatWinRemove(wins);
        const double amount = calcWinScore(wins, c.stake).amount;
        EXPECT_EQ(amount, c.amount);
        // The big win is measured against the whole bet, but the sound against one line bet, so
        // the two calls take different second arguments.
        EXPECT_EQ(isBigWin(amount, c.stake.lineBet * c.activeLines), c.bigWin);
        EXPECT_EQ(winSoundFor(amount, c.stake.lineBet), c.sound);
    }
}

TEST(Evaluation, PricingRoundsLikeTheGamesFloatAmounts) {
    // Wild five in a row (15000) at the top line bet with two boosters per spin: the game's
    // float amount, not the exact product 4.5e9.
    WinList wins;
    processMatchingSymbols(windowOf({W, W, W, W, W}), kLines, 1, wins);
    EXPECT_EQ(calcWinScore(wins, Stake{100000.0, 2, false, 3}).amount,
              static_cast<double>(15000.0f * (100000.0f * 3.0f)));
    // Two boosters make the factor 3, so the exact product is 15000 x 300000 = 4500000000. Floats
    // of that size are 512 apart, the product lies halfway between two of them, and the tie goes
    // to the even one, 4499999744.
    EXPECT_EQ(calcWinScore(wins, Stake{100000.0, 2, false, 3}).amount, 4499999744.0);
    // A line bet that float does not hold exactly is taken as the game holds it.
    EXPECT_EQ(priceScore(50, Stake{0.1, 0, false, 3}), static_cast<double>(50.0f * 0.1f));
    // The free-spin factor 1.5 is applied in double and the result rounded to float once at the
    // end. Rounding at another step could change the last digit of the amount.
    EXPECT_EQ(priceScore(50, Stake{0.1, 0, true, 4}),
              static_cast<double>(static_cast<float>(50.0f * (static_cast<double>(0.1f) * 1.5))));
    // The last argument sets the factor: 3 pays once, 4 twice and 5 three times the score times
    // the line bet. With 25 at line bet 10 that is 250 for 3 and 500 for 4.
    EXPECT_EQ(bonusWheelPay(650, 0.1, 5), static_cast<double>(650.0f * 0.1f * 3.0f));
    EXPECT_EQ(bonusWheelPay(25, 10.0, 3), 250.0);
    EXPECT_EQ(bonusWheelPay(25, 10.0, 4), 500.0);
}

TEST(Evaluation, ThresholdsOfBigWinAndWinSounds) {
    // The limit itself counts as a big win, and half a coin less does not.
    EXPECT_TRUE(isBigWin(15 * 25.0, 25.0));
    EXPECT_FALSE(isBigWin(15 * 25.0 - 0.5, 25.0));
    EXPECT_EQ(winSoundFor(50 * 3.0, 3.0), 1);
    // The upper ends belong to the lower sound. At line bet 3, 150 still plays sound 1 and 151
    // plays sound 2; 300 plays sound 2 and 301 sound 3.
    EXPECT_EQ(winSoundFor(50 * 3.0 + 1, 3.0), 2);
    EXPECT_EQ(winSoundFor(100 * 3.0, 3.0), 2);
    EXPECT_EQ(winSoundFor(100 * 3.0 + 1, 3.0), 3);
}

TEST(Evaluation, SymbolLogNames) {
    EXPECT_STREQ(makeSymbolLog(0), "NORMAL_SYMBOL1");
    EXPECT_STREQ(makeSymbolLog(7), "NORMAL_SYMBOL8");
    // This numbering is not the order of the draw list, where booster, bonus, scatter and wild
    // follow the normal symbols.
    EXPECT_STREQ(makeSymbolLog(8), "SCATTER_SYMBOL");
    EXPECT_STREQ(makeSymbolLog(9), "WILD_SYMBOL");
    EXPECT_STREQ(makeSymbolLog(10), "BONUS_SYMBOL");
    EXPECT_STREQ(makeSymbolLog(11), "BOOSTER_SYMBOL");
    // Outside 0..11 the result is a null pointer, which a caller must test for before using it as
    // text.
    EXPECT_EQ(makeSymbolLog(12), nullptr);
    EXPECT_EQ(makeSymbolLog(-1), nullptr);
}

TEST(Evaluation, LineFilterFindsTheSameWinsAsWalkingEveryLine) {
    // The standard list skips lines whose first cells cannot win; a copy of the list (same
    // symbols, another object) walks every line. Both must find the same wins in the same
    // order, also for a line that is not one cell per reel.
    std::vector<Payline> lines;
    const int rows[8][5] = {{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 1, 0},
                            {2, 1, 0, 1, 2}, {1, 0, 1, 2, 1}, {0, 0, 2, 0, 0}, {2, 0, 2, 0, 2}};
    for (int i = 0; i < 8; ++i) {
        Payline p;
        for (int r = 0; r < 5; ++r) {
            // Rows count from 0 at the top, so row 1 on the first reel gives 1 x 5 + 0 + 1 = 6,
            // the first cell of the middle row.
            p.cells[static_cast<std::size_t>(r)] = rows[i][r] * 5 + r + 1;
        }
        lines.push_back(p);
    }
    lines.push_back({{2, 1, 8, 9, 15}, 9});  // cells 2 and 1 swapped: not on their reels
    const SymbolList copy = kSymbolList;
    Xoshiro256 gen(77);
    WinList fast;
    WinList slow;
    int winning = 0;
    for (int n = 0; n < 20000; ++n) {
        Window window{};
        std::array<ReelMarks, kReelCount> marks{};
        // Half the windows from the game's draw, half with wilds and symbol 1 crowded in.
        drawWindow(gen, window, marks);
        if (n % 2 == 1) {
            for (auto& cell : window) {
                const std::uint32_t r = gen.below(4);
                // A quarter of the cells become wild, a quarter become symbol 1 and the rest stay.
                // Leading wilds are where a filter on a line's first cells could most easily drop
                // a win.
                cell = r == 0 ? static_cast<std::int8_t>(W) : r == 1 ? std::int8_t{0} : cell;
            }
        }
        processMatchingSymbols(window, lines, 9, fast);
        // Passing the copy is what selects the full walk: its contents are equal, but it is not
        // the standard list object.
        processMatchingSymbols(window, lines, 9, slow, copy);
        ASSERT_EQ(winsOf(fast), winsOf(slow)) << "window " << n;
        winning += !fast.empty();
    }
    // Guards the comparison itself: two empty lists are equal too, so enough windows must really
    // win for the agreement to mean something.
    EXPECT_GT(winning, 5000);
}
