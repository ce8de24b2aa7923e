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
        EXPECT_EQ(kDrawTable[u], idx) << "u " << u;
    }
    // Normal symbols 1-8, then booster, bonus, scatter, wild (the list order).
    const std::array<int, kSymbolKindCount> expected = {7, 6, 6, 11, 13, 12, 14, 16, 4, 4, 4, 3};
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(generateRandomIdx(0), 0);
    EXPECT_EQ(kSymbolList[static_cast<std::size_t>(generateRandomIdx(99))].kind, kWildKind);
}

TEST(Draw, BandsAreContiguousAndBoundariesGoToTheEarlierSymbol) {
    // Each list position owns one run of u values, in list order.
    for (std::uint32_t u = 1; u < 100; ++u) {
        EXPECT_GE(generateRandomIdx(u), generateRandomIdx(u - 1));
    }
    // The first band ends at 6.1856 (6 x 100 / 97): u = 6 is still symbol 1.
    EXPECT_EQ(generateRandomIdx(6), 0);
    EXPECT_EQ(generateRandomIdx(7), 1);
}

TEST(Draw, UsesTheRandomValueModuloHundred) {
    EXPECT_EQ(drawIdxFromRandom(4294967295u), generateRandomIdx(4294967295u % 100));
    EXPECT_EQ(drawIdxFromRandom(199), generateRandomIdx(99));
    EXPECT_EQ(drawKindFromRandom(99), kWildKind);
}

TEST(Draw, ListWithoutWeightsFallsToTheLastPosition) {
    SymbolList list = kSymbolList;
    for (SymbolEntry& e : list) {
        e.kind = 99;  // no weight for an unknown kind
    }
    EXPECT_EQ(generateRandomIdx(50, list), kSymbolKindCount - 1);
}

TEST(Strips, LengthsFromOneLrandValue) {
    EXPECT_EQ(baseStripLengths(0), (std::array<int, 5>{24, 27, 30, 33, 36}));
    EXPECT_EQ(baseStripLengths(9), (std::array<int, 5>{28, 31, 34, 37, 40}));
    EXPECT_EQ(baseStripLengths(-3), (std::array<int, 5>{26, 29, 32, 35, 38}));
}

// A scripted draw: list positions handed out in order; running dry fails the test.
class ScriptedDraws {
  public:
    explicit ScriptedDraws(std::initializer_list<int> kinds) {
        for (int kind : kinds) {
            m_idx.push_back(returnIdxBySymbolIdx(kind));
        }
    }
    int operator()() {
        if (m_idx.empty()) {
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
    ReelMarks marks;
};

TEST(ReelRule, RedrawsUntilTheWholeRuleAllowsAndMarksTheKeptSymbol) {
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
        ReelMarks marks;
        for (int position = 0; position < 3; ++position) {
            EXPECT_EQ(kindOf(drawResultSymbol(draws, marks)),
                      c.kept[static_cast<std::size_t>(position)]);
        }
        EXPECT_EQ(draws.left(), 0u);
        EXPECT_EQ(marks.scatter, c.marks.scatter);
        EXPECT_EQ(marks.booster, c.marks.booster);
        EXPECT_EQ(marks.bonus, c.marks.bonus);
    }
}

TEST(ReelRule, DrawWindowFillsEachReelBottomRowFirst) {
    // Random values in draw order; u = value mod 100. Reel 0 draws a bonus then a scatter
    // (refused) then a wild; the bottom row is drawn first.
    std::deque<std::uint32_t> values;
    auto uOf = [](int kind) {
        for (std::uint32_t u = 0; u < 100; ++u) {
            if (drawKindFromRandom(u) == kind) {
                return u;
            }
        }
        return 0u;
    };
    values.push_back(300 + uOf(kBonusKind));
    values.push_back(uOf(kScatterKind));
    values.push_back(uOf(kWildKind));
    values.push_back(uOf(0));
    for (int i = 0; i < 40; ++i) {
        values.push_back(uOf(i % 2 == 0 ? 7 : kBoosterKind));
    }
    auto random32 = [&values] {
        const std::uint32_t v = values.front();
        values.pop_front();
        return v;
    };
    Window window{};
    std::array<ReelMarks, kReelCount> marks{};
    drawWindow(random32, window, marks);
    EXPECT_EQ(window[10], kBonusKind);  // reel 0 bottom
    EXPECT_EQ(window[5], kWildKind);    // reel 0 middle
    EXPECT_EQ(window[0], 0);            // reel 0 top
    EXPECT_TRUE(marks[0].bonus);
    EXPECT_FALSE(marks[0].scatter);
    // Reels 1-4 alternate 7, booster, 7 ... ; a second booster on a reel is refused.
    for (int reel = 1; reel < kReelCount; ++reel) {
        int boosters = 0;
        for (int row = 0; row < 3; ++row) {
            boosters += window[static_cast<std::size_t>(row * 5 + reel)] == kBoosterKind;
        }
        EXPECT_LE(boosters, 1) << "reel " << reel;
        EXPECT_EQ(marks[static_cast<std::size_t>(reel)].booster, boosters == 1);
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
        EXPECT_EQ(lengthenedStrips({0, 0, 0, 0, 0}, a, Anticipation{}), c.added);
    }
    EXPECT_EQ(lengtheningFor(5, true), (std::array<int, 5>{0, 0, 0, 0, 0}));
    EXPECT_EQ(lengtheningFor(1, false), (std::array<int, 5>{0, 0, 0, 0, 0}));
}

TEST(Anticipation, ScatterAndBonusLengtheningsAddUpAndStayBelowTheStripLimit) {
    const Anticipation twoEarly = computeAnticipation({true, true, false, false, false});
    const std::array<int, 5> longest = lengthenedStrips(baseStripLengths(4), twoEarly, twoEarly);
    EXPECT_EQ(longest, (std::array<int, 5>{28, 31, 84, 137, 190}));
    for (int length : longest) {
        EXPECT_LT(length, kMaxStripLength);
    }
}
