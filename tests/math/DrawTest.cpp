/*
 * Tests how a symbol is drawn and how the symbols already on a reel limit the next ones. A random
 * value is reduced to u in 0..99, u picks a position in the weighted symbol list, and the reel
 * rule redraws a kind that the reel's marks refuse. The same rule also exists as eight ready
 * tables, one per combination of marks, which are checked against the rule and then used to work
 * out the values that fill a known window. The last tests cover the strips lengthened when two
 * symbols of a kind show early.
 */
#include <gtest/gtest.h>

#include <array>
#include <deque>

#include "math/Anticipation.h"
#include "math/Draw.h"
#include "math/ReelRule.h"

using namespace slotmath;

TEST(Draw, BandsOverAllHundredValuesOfU) {
    std::array<int, kSymbolKindCount> counts{};
    for (std::uint32_t u = 0; u < 100; ++u) {
        const int idx = generateRandomIdx(u);
        ASSERT_GE(idx, 0);
        ASSERT_LT(idx, kSymbolKindCount);
        ++counts[static_cast<std::size_t>(idx)];
        // The ready table must agree with the computed position for each u, as either may serve a
        // draw.
        EXPECT_EQ(kDrawTable[u], idx) << "u " << u;
    }
    // Normal symbols 1-8, then booster, bonus, scatter, wild (the list order).
    const std::array<int, kSymbolKindCount> expected = {7, 6, 6, 11, 13, 12, 14, 16, 4, 4, 4, 3};
    // The counts add up to 100, one for each u, so changing one weight moves values between
    // neighbouring bands and alters more than one entry.
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(generateRandomIdx(0), 0);
    EXPECT_EQ(kSymbolList[static_cast<std::size_t>(generateRandomIdx(99))].kind, kWildKind);
}

TEST(Draw, BandsAreContiguousAndBoundariesGoToTheEarlierSymbol) {
    // Each list position owns one run of u values, in list order.
    for (std::uint32_t u = 1; u < 100; ++u) {
        // A position that never decreases as u grows means that no symbol's values are split into
        // two runs.
        EXPECT_GE(generateRandomIdx(u), generateRandomIdx(u - 1));
    }
    // The first band ends at 6.1856 (6 x 100 / 97): u = 6 is still symbol 1.
    EXPECT_EQ(generateRandomIdx(6), 0);
    // 7 lies above 6.1856, so it is the first value of the second band.
    EXPECT_EQ(generateRandomIdx(7), 1);
}

TEST(Draw, UsesTheRandomValueModuloHundred) {
    // 4294967295 % 100 is 95, so the largest 32-bit value must act as u = 95. A conversion to
    // signed int before the remainder would give -1 instead.
    EXPECT_EQ(drawIdxFromRandom(4294967295u), generateRandomIdx(4294967295u % 100));
    EXPECT_EQ(drawIdxFromRandom(199), generateRandomIdx(99));
    EXPECT_EQ(drawKindFromRandom(99), kWildKind);
}

TEST(Draw, ListWithoutWeightsFallsToTheLastPosition) {
    SymbolList list = kSymbolList;
    for (SymbolEntry& e : list) {
        e.kind = 99;  // no weight for an unknown kind
    }
    // With no weights no band can claim u = 50, and the search must still return a valid position,
    // since callers index the list with it.
    EXPECT_EQ(generateRandomIdx(50, list), kSymbolKindCount - 1);
}

TEST(Strips, LengthsFromOneLrandValue) {
    EXPECT_EQ(baseStripLengths(0), (std::array<int, 5>{24, 27, 30, 33, 36}));
    EXPECT_EQ(baseStripLengths(9), (std::array<int, 5>{28, 31, 34, 37, 40}));
    // The first strip is 24 plus a remainder by 5, and each next one is 3 longer. 9 leaves 4 and
    // gives 28. For -3 the remainder counts as 2, not -3, so the strip is 26 and does not fall
    // below 24.
    EXPECT_EQ(baseStripLengths(-3), (std::array<int, 5>{26, 29, 32, 35, 38}));
}

// A scripted draw: list positions handed out in order; running dry fails the test.
class ScriptedDraws {
  public:
    explicit ScriptedDraws(std::initializer_list<int> kinds) {
        for (int kind : kinds) {
            // The scripts are written as kinds, but a draw returns a list position, so each kind
            // is converted here and kindOf turns the result back.
            m_idx.push_back(returnIdxBySymbolIdx(kind));
        }
    }
    int operator()() {
        if (m_idx.empty()) {
            // The failure does not stop the test. Returning position 0, a normal symbol that the
            // rule keeps, lets a redraw loop waiting for an allowed kind come to an end.
            ADD_FAILURE() << "scripted draws ran out";
            return 0;
        }
        const int idx = m_idx.front();
        m_idx.pop_front();
        return idx;
    }
    std::size_t left() const { return m_idx.size(); }

  private:
    std::deque<int> m_idx;
};

int kindOf(int idx) {
    return kSymbolList[static_cast<std::size_t>(idx)].kind;
}

struct ReelCase {
    const char* name;
    std::initializer_list<int> draws;  // kinds in draw order
    std::array<int, 3> kept;           // kinds kept at reel positions 0, 1, 2
    // Given in the order scatter, booster, bonus, the field order of ReelMarks.
    ReelMarks marks;
};

TEST(ReelRule, RedrawsUntilTheWholeRuleAllowsAndMarksTheKeptSymbol) {
    // In the third case the booster and the bonus are kept and marked. The scatter is then refused
    // because of the bonus, the next booster because of the first one, and 3 is kept: five draws
    // for three symbols.
    const std::array<ReelCase, 5> cases = {{
        {"second booster redrawn until not a booster",
         {kBoosterKind, kBoosterKind, kBoosterKind, 2, 5},
         {kBoosterKind, 2, 5},
         {false, true, false}},
        {"scatter after bonus redrawn; the booster it yields is kept and marked",
         {kBonusKind, kScatterKind, kBoosterKind, 0},
         {kBonusKind, kBoosterKind, 0},
         {false, true, true}},
        {"a redraw is checked against the whole rule, not only the refused kind",
         {kBoosterKind, kBonusKind, kScatterKind, kBoosterKind, 3},
         {kBoosterKind, kBonusKind, 3},
         {false, true, true}},
        {"bonus after scatter redrawn past a second scatter",
         {kScatterKind, kBonusKind, kScatterKind, kWildKind, kWildKind},
         {kScatterKind, kWildKind, kWildKind},
         {true, false, false}},
        {"normal and wild symbols are kept as drawn",
         {0, kWildKind, 7},
         {0, kWildKind, 7},
         {false, false, false}},
    }};
    for (const ReelCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDraws draws(c.draws);
        // The marks start empty for each case and are carried through the three positions, as each
        // kept symbol limits the draws after it.
        ReelMarks marks;
        for (int position = 0; position < 3; ++position) {
            EXPECT_EQ(kindOf(drawResultSymbol(draws, marks)),
                      c.kept[static_cast<std::size_t>(position)]);
        }
        // Leftover draws would mean that a symbol was kept which the rule should have refused,
        // even if the kept kinds happened to match.
        EXPECT_EQ(draws.left(), 0u);
        EXPECT_EQ(marks.scatter, c.marks.scatter);
        EXPECT_EQ(marks.booster, c.marks.booster);
        EXPECT_EQ(marks.bonus, c.marks.bonus);
    }
}

TEST(ReelRule, EachMarksTableHoldsTheAllowedShareOfEveryKind) {
    // Redrawing u until the rule allows its kind keeps each allowed kind with chance
    // (its u values) / (allowed u values): the table of every combination of marks must hold
    // exactly those u values' kinds, each entry carrying the mark its kind sets.
    std::array<int, kSymbolKindCount> valuesOfKind{};
    for (std::uint32_t u = 0; u < kDrawRange; ++u) {
        ++valuesOfKind[static_cast<std::size_t>(kDrawKindTable[u])];
    }
    for (unsigned m = 0; m < 8; ++m) {
        SCOPED_TRACE(m);
        // The packed bits are 1 for scatter, 2 for bonus and 4 for booster, while the fields run
        // scatter, booster, bonus. That is why the masks stand in the order 1, 4, 2.
        const ReelMarks marks{(m & 1) != 0, (m & 4) != 0, (m & 2) != 0};
        std::array<int, kSymbolKindCount> inTable{};
        for (std::uint32_t j = 0; j < kResultDrawTables.count(m); ++j) {
            const int kind = kResultDrawTables.kindAt(m, j);
            ++inTable[static_cast<std::size_t>(kind)];
            EXPECT_EQ(kResultDrawTables.markBitAt(m, j),
                      kMarkBitOfKind[static_cast<std::size_t>(kind)]);
        }
        int allowed = 0;
        for (int kind = 0; kind < kSymbolKindCount; ++kind) {
            const int expected =
                isAllowedOnReel(kind, marks) ? valuesOfKind[static_cast<std::size_t>(kind)] : 0;
            EXPECT_EQ(inTable[static_cast<std::size_t>(kind)], expected) << "kind " << kind;
            allowed += expected;
        }
        // Booster, bonus and scatter own 4 values each. A reel showing a booster keeps 96 of the
        // 100 values, one showing a scatter loses scatter and bonus and keeps 92, and one showing
        // both keeps 88.
        EXPECT_EQ(kResultDrawTables.count(m), allowed);
    }
}

TEST(ReelRule, ValueCountsAreTheValuesThatPickEachPosition) {
    // resultValueCount (used by the exact figures) against resultTablePosition (used by the
    // draw): the first value counted for j picks j, the one before it picks j - 1, and the
    // counts cover all 2^32 values.
    for (std::uint32_t count : {1u, 3u, 88u, 92u, 96u, 100u}) {
        // Held in 64 bits because the final sum is 2^32, which a 32-bit counter would wrap to 0.
        // Inside the loop the value is still below that, so the casts lose nothing.
        std::uint64_t first = 0;
        for (std::uint32_t j = 0; j < count; ++j) {
            EXPECT_EQ(resultTablePosition(static_cast<std::uint32_t>(first), count), j);
            if (j > 0) {
                EXPECT_EQ(resultTablePosition(static_cast<std::uint32_t>(first - 1), count), j - 1);
            }
            first += resultValueCount(count, j);
        }
        EXPECT_EQ(first, std::uint64_t{1} << 32) << count;
        EXPECT_EQ(resultTablePosition(0xffffffffu, count), count - 1);
    }
}

TEST(ReelRule, DrawWindowTakesOneValuePerCellBottomRowFirst) {
    // The value that picks `kind` on a reel with packed marks m.
    auto valueFor = [](int kind, unsigned m) {
        const std::uint32_t count = kResultDrawTables.count(m);
        for (std::uint32_t j = 0; j < count; ++j) {
            if (kResultDrawTables.kindAt(m, j) == kind) {
                // The smallest value that picks j is j x 2^32 / count rounded up. For j = 1 and
                // count = 3 it is 1431655766; rounding down would give 1431655765, which still
                // belongs to position 0.
                return static_cast<std::uint32_t>(((std::uint64_t{j} << 32) + count - 1) / count);
            }
        }
        ADD_FAILURE() << "kind " << kind << " not in table " << m;
        return 0u;
    };
    // Bottom row (reels 1-5), middle row, top row.
    const std::array<std::array<int, kReelCount>, kRowCount> kinds = {{
        {kBonusKind, kBoosterKind, 3, kScatterKind, kWildKind},
        {kBoosterKind, 0, kBoosterKind, kBoosterKind, 7},
        {1, kScatterKind, kBonusKind, 2, kWildKind},
    }};
    std::deque<std::uint32_t> values;
    std::array<unsigned, kReelCount> shown{};
    for (const auto& row : kinds) {
        for (int reel = 0; reel < kReelCount; ++reel) {
            const int kind = row[static_cast<std::size_t>(reel)];
            // The value depends on the marks left by the rows below, so it is computed before this
            // cell's mark is added. Reel 1 takes its bonus from table 0, its booster from table 2
            // and its top symbol from table 6.
            values.push_back(valueFor(kind, shown[static_cast<std::size_t>(reel)]));
            shown[static_cast<std::size_t>(reel)] |= kMarkBitOfKind[static_cast<std::size_t>(kind)];
        }
    }
    // Captures the queue by reference, so an extra request fails here and an unused value is seen
    // by the emptiness check after the draw. Together they prove exactly one value per cell.
    auto random32 = [&values] {
        if (values.empty()) {
            ADD_FAILURE() << "more than one value per cell";
            return 0u;
        }
        const std::uint32_t v = values.front();
        values.pop_front();
        return v;
    };
    Window window{};
    std::array<ReelMarks, kReelCount> marks{};
    const SpecialCounts counts = drawWindow(random32, window, marks);
    EXPECT_TRUE(values.empty());
    for (int position = 0; position < kRowCount; ++position) {
        for (int reel = 0; reel < kReelCount; ++reel) {
            // Position 0 is the bottom row, which is also the first row of kinds, so a draw that
            // filled the window from the top would fail here.
            EXPECT_EQ(window[static_cast<std::size_t>(cellOfReelPosition(reel, position))],
                      kinds[static_cast<std::size_t>(position)][static_cast<std::size_t>(reel)])
                << "reel " << reel << " position " << position;
        }
    }
    EXPECT_TRUE(marks[0].bonus && marks[0].booster && !marks[0].scatter);
    EXPECT_TRUE(marks[1].booster && marks[1].scatter && !marks[1].bonus);
    EXPECT_TRUE(marks[4].scatter == false && marks[4].booster == false);
    EXPECT_EQ(counts.scatters, 2);
    EXPECT_EQ(counts.bonus, 2);
    EXPECT_EQ(counts.boosters, 4);

    // A value that would pick a refused kind on a fresh reel picks an allowed one on a marked
    // reel: the same high values that draw the wild draw it on every table.
    for (unsigned m = 0; m < 8; ++m) {
        // The highest value picks the last entry of a table, and the wild stands last in the list
        // and is refused by no marks.
        EXPECT_EQ(drawResultKind(0xffffffffu, m), kWildKind) << m;
    }
}

TEST(Anticipation, CountAndReelOfTheSecondSymbol) {
    struct Case {
        std::array<bool, 5> shown;
        bool active;
        bool certain;
        int reelOfSecond;
        std::array<int, 5> added;
    };
    // The second symbol starts the lengthening on the reels after it. With just two shown it grows
    // by 25 per reel, as in 25, 50, 75; with a third shown the result is certain and each later
    // reel gets 25. A second symbol on reel 5 leaves no reel to lengthen, so it is not active.
    const Case cases[] = {
        {{true, false, false, false, true}, false, false, 5, {0, 0, 0, 0, 0}},
        {{true, true, false, true, false}, true, true, 2, {0, 0, 25, 25, 25}},
        {{true, true, false, false, false}, true, false, 2, {0, 0, 25, 50, 75}},
        {{false, true, true, true, false}, true, true, 3, {0, 0, 0, 25, 25}},
        {{true, false, true, false, false}, true, false, 3, {0, 0, 0, 25, 50}},
        {{false, false, true, true, false}, true, false, 4, {0, 0, 0, 0, 25}},
        {{true, false, false, true, true}, true, true, 4, {0, 0, 0, 0, 25}},
        {{false, false, false, false, true}, false, false, 0, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Anticipation a = computeAnticipation(c.shown);
        EXPECT_EQ(a.active, c.active);
        EXPECT_EQ(a.certain, c.certain);
        EXPECT_EQ(a.reelOfSecond, c.reelOfSecond);
        // Zero base lengths and an empty second anticipation leave just what this one adds.
        EXPECT_EQ(lengthenedStrips({0, 0, 0, 0, 0}, a, Anticipation{}), c.added);
    }
    EXPECT_EQ(lengtheningFor(5, true), (std::array<int, 5>{0, 0, 0, 0, 0}));
    EXPECT_EQ(lengtheningFor(1, false), (std::array<int, 5>{0, 0, 0, 0, 0}));
}

TEST(Anticipation, ScatterAndBonusLengtheningsAddUpAndStayBelowTheStripLimit) {
    const Anticipation twoEarly = computeAnticipation({true, true, false, false, false});
    // baseStripLengths(4) gives 28, 31, 34, 37, 40. Both anticipations add 0, 0, 25, 50, 75, so
    // reel 5 becomes 40 + 75 + 75 = 190.
    const std::array<int, 5> longest = lengthenedStrips(baseStripLengths(4), twoEarly, twoEarly);
    EXPECT_EQ(longest, (std::array<int, 5>{28, 31, 84, 137, 190}));
    for (int length : longest) {
        EXPECT_LT(length, kMaxStripLength);
    }
}
