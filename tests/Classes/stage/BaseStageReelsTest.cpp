// The stage's reels: the opening window, strip building under the reel rule, anticipation
// lengthening, the stop phase under exact 0.04 s steps and the recorded result.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "Classes/stage/GameTestSupport.h"
#include "data/AppSettings.h"
#include "data/GameGlobals.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "host/GameUtils.h"
#include "math/GameTables.h"
#include "stage/BaseStage.h"

namespace {

using gametest::GameTest;
using gametest::PlannedRandom;
using gametest::uFor;
using gametest::uForKind;

// Kinds are plain numbers in a slotmath::Window, so windows written out as literals below use them
// directly: an 8 there is a scatter.
constexpr int kScatter = 8;
constexpr int kBonus = 10;
constexpr int kBooster = 11;

// The kinds of the fifteen cells of the last stop, as the round drew them.
std::array<int, 15> resultKinds(const BaseStage* stage) {
    // Cells run row by row from the top, cell = row * 5 + reel. Reel 2 (0-based) has cells 2, 7
    // and 12, and cells 10 to 14 form the bottom row.
    std::array<int, 15> kinds{};
    for (size_t cell = 0; cell < kinds.size(); ++cell) {
        kinds[cell] = stage->round().window()[cell];
    }
    return kinds;
}

// Gives -1 for an empty position, a value that matches none of the kinds tested here, so a hole in
// a strip shows up as a failed comparison and not as a crash.
int kindAt(const ReelSet::Reel& reel, int position) {
    const SymbolSprite* holder = reel.positions[static_cast<size_t>(position)].get();
    return holder != nullptr ? holder->getSymbolInfo()->getType() : -1;
}

// Whether positions [from, to] of a reel hold at most one of scatter/bonus and one booster.
::testing::AssertionResult obeysReelRule(const ReelSet::Reel& reel, int from, int to) {
    // Scatter and bonus share one count while boosters have their own: a scatter with a booster
    // passes, a scatter with a bonus fails. Both ends of the range are included.
    int scatterOrBonus = 0;
    int boosters = 0;
    for (int q = from; q <= to; ++q) {
        const int kind = kindAt(reel, q);
        scatterOrBonus += (kind == kScatter || kind == kBonus) ? 1 : 0;
        boosters += kind == kBooster ? 1 : 0;
    }
    if (scatterOrBonus > 1 || boosters > 1) {
        return ::testing::AssertionFailure() << scatterOrBonus << " scatter/bonus and " << boosters
                                             << " boosters in positions " << from << "-" << to;
    }
    return ::testing::AssertionSuccess();
}

class ReelsTest : public GameTest {
  protected:
    // Uses EXPECT because ASSERT cannot return from a function with a result; each test therefore
    // asserts the pointer itself before using it.
    BaseStage* openStage() {
        director()->runWithScene(BaseStage::scene());
        BaseStage* stage = BaseStage::instance();
        EXPECT_NE(stage, nullptr);
        return stage;
    }
    // Steps 0.04 s frames until the spin has ended; false if it never does.
    bool runSpinToEnd(BaseStage* stage, int maxFrames = 3000) {
        // The limit of 3000 frames is 120 s of game time, so a reel that never rests fails the
        // test instead of hanging it.
        for (int i = 0; i < maxFrames && stage->isSpinning(); ++i) {
            director()->stepFrame(0.04f);
        }
        return !stage->isSpinning();
    }
    // Pictures of reel symbols among the stage's children (z-order 1, or 5 while wins show);
    // the screen dressing (background, frame, mask, spin button) is not counted.
    static size_t symbolPictureCount(const BaseStage* stage) {
        // Counts by z-order alone, so it also shows pictures left behind by symbols that have
        // already been dropped from the strips.
        size_t count = 0;
        for (const engine::Node* child : stage->getChildren()) {
            const int z = child->getLocalZOrder();
            count += (z == 1 || z == 5) ? 1 : 0;
        }
        return count;
    }
    static int totalLength(const BaseStage* stage) {
        int sum = 0;
        for (int r = 0; r < ReelSet::kReelCount; ++r) {
            sum += stage->reels().getReel(r).length;
        }
        return sum;
    }
    // Reels whose result shows a booster.
    static int boosterReels(const BaseStage* stage) {
        // A reel counts once however many boosters it shows; the total equals the number of
        // booster cells only because the reel rule allows one booster per reel.
        int n = 0;
        for (int r = 0; r < ReelSet::kReelCount; ++r) {
            n += stage->reels().getReel(r).marks.booster ? 1 : 0;
        }
        return n;
    }
    static bool stripFull(const ReelSet::Reel& reel) {
        for (int q = 0; q < reel.length; ++q) {
            if (reel.positions[static_cast<size_t>(q)] == nullptr) {
                return false;
            }
        }
        return true;
    }
    // A window of `filler` kinds with a kind of its own at the bottom row of some reels.
    static slotmath::Window bottomRow(int filler, std::initializer_list<std::pair<int, int>> at) {
        slotmath::Window w{};
        w.fill(static_cast<std::int8_t>(filler));
        for (const auto& [reel, kind] : at) {
            // The bottom row starts at cell 2 * 5 = 10, so a kind given for reel 3 (0-based) goes
            // to cell 13. Cells not named keep the filler.
            w[static_cast<size_t>(2 * ReelSet::kReelCount + reel)] = static_cast<std::int8_t>(kind);
        }
        return w;
    }
};

// The script holds 7 draws for the first reel, of which 3 are refused, and 16 for the other four
// reels: 23 draws for 20 positions. It must be in place before the stage opens, because opening
// draws the window.
TEST_F(ReelsTest, OpeningWindowRedrawsUntilTheWholeRuleAllowsAndMarksTheRedraw) {
    auto* scripted = useRandom(std::make_unique<engine::ScriptedRandom>());
    // Reel 1: booster, booster (refused), scatter, bonus (refused), booster (refused as well:
    // the reel already shows one), then two normal symbols.
    for (int kind : {kBooster, kBooster, kScatter, kBonus, kBooster}) {
        scripted->pushArc4random(uForKind(kind));
    }
    scripted->pushArc4random(uFor(0));
    scripted->pushArc4random(uFor(1) + 100);  // only u = value mod 100 counts
    // Four reels of four positions each; kind 7 falls under no limit, so none of these draws is
    // refused.
    for (int i = 0; i < 16; ++i) {
        scripted->pushArc4random(uFor(7));
    }
    BaseStage* stage = openStage();
    ASSERT_NE(stage, nullptr);
    // An empty script shows that each refused draw was replaced by a new one; without the redraws
    // three values would be left over.
    EXPECT_EQ(scripted->pendingArc4random(), 0u);
    const ReelSet::Reel& reel = stage->reels().getReel(0);
    EXPECT_EQ(reel.length, 4);
    EXPECT_EQ(kindAt(reel, 0), kBooster);
    EXPECT_EQ(kindAt(reel, 1), kScatter);
    EXPECT_EQ(kindAt(reel, 2), 0);
    EXPECT_EQ(kindAt(reel, 3), 1);
    EXPECT_TRUE(reel.marks.booster);
    EXPECT_TRUE(reel.marks.scatter);
    // The refused bonus must leave no mark, since marks describe what the reel shows and not what
    // was drawn for it.
    EXPECT_FALSE(reel.marks.bonus);
    // Shown at their places: x = 127 + 78 r, y = 116 + 69 q.
    const SymbolSprite* top = stage->reels().getReel(4).positions[3].get();
    // For reel 4 and position 3 this is x = 127 + 312 = 439 and y = 116 + 207 = 323.
    EXPECT_EQ(top->getPt(), engine::Vec2(127 + 78 * 4, 116 + 69 * 3));
    EXPECT_TRUE(top->isVisible());
}

TEST_F(ReelsTest, OpeningWindowNeverBreaksTheRuleOverManyDraws) {
    BaseStage* stage = openStage();
    ASSERT_NE(stage, nullptr);
    // A fixed seed repeats the same draws on every run, so a failure can be reproduced from its
    // round and reel.
    useRandom(std::make_unique<engine::SeededRandom>(2024));
    for (int round = 0; round < 300; ++round) {
        stage->initItemsLoad();
        for (int r = 0; r < ReelSet::kReelCount; ++r) {
            ASSERT_TRUE(obeysReelRule(stage->reels().getReel(r), 0, 3))
                << "round " << round << " reel " << r;
        }
    }
    EXPECT_EQ(symbolPictureCount(stage), 20u);  // earlier windows left no pictures behind
}

TEST_F(ReelsTest, StripsHaveTheirLengthsAndAFullyMarkedResult) {
    BaseStage* stage = openStage();
    ASSERT_NE(stage, nullptr);
    auto* planned = useRandom(std::make_unique<PlannedRandom>());
    planned->lrandValue = 9;  // D = 4
    planned->filler = uFor(0);
    // These are the D = 0 lengths 24, 27, 30, 33 and 36 with D = 4 added to each; together they
    // make 170 positions.
    const std::array<int, 5> lengths = {28, 31, 34, 37, 40};
    // Reel 1 result: scatter at the bottom, a booster in the middle, symbol 1 on top.
    slotmath::Window window = bottomRow(0, {{0, kScatter}});
    // Cell 5 is row 1 of reel 0, the middle of the first reel.
    window[5] = static_cast<std::int8_t>(kBooster);
    forced.push(window);
    stage->processSpin();
    EXPECT_EQ(planned->lrandCalls, 1);
    // 170 positions less the 20 symbols kept from the previous window and the 15 result cells
    // leave 135 draws. A result that also used this generator would raise the count.
    EXPECT_EQ(planned->arcCalls, totalLength(stage) - 5 * 4 - 15);  // run-through symbols only
    for (int r = 0; r < ReelSet::kReelCount; ++r) {
        SCOPED_TRACE("reel " + std::to_string(r));
        const ReelSet::Reel& reel = stage->reels().getReel(r);
        EXPECT_EQ(reel.length, lengths[static_cast<size_t>(r)]);
        EXPECT_TRUE(stripFull(reel));
        // The result sits at length - 4 (bottom) to length - 2 (top); the last position, length -
        // 1, lies above the window and is left out of the check.
        EXPECT_TRUE(obeysReelRule(reel, reel.length - 4, reel.length - 2));
        // The first four positions are the window still on screen; everything above them waits
        // hidden at its place until the strip moves.
        for (int q = 4; q < reel.length; ++q) {
            ASSERT_FALSE(reel.positions[static_cast<size_t>(q)]->isVisible()) << q;
            ASSERT_EQ(reel.positions[static_cast<size_t>(q)]->getPt(),
                      engine::Vec2(127 + 78 * r, 116 + 69 * q));
        }
    }
    const ReelSet::Reel& reel = stage->reels().getReel(0);
    // With a length of 28 the result occupies 24, 25 and 26, from the bottom row to the top, so
    // the window's last row comes first on the strip.
    EXPECT_EQ(kindAt(reel, 24), kScatter);
    EXPECT_EQ(kindAt(reel, 25), kBooster);
    EXPECT_EQ(kindAt(reel, 26), 0);
    EXPECT_TRUE(reel.marks.scatter && reel.marks.booster && !reel.marks.bonus);
    EXPECT_EQ(boosterReels(stage), 1);
    EXPECT_EQ(symbolPictureCount(stage), static_cast<size_t>(totalLength(stage)));
}

TEST_F(ReelsTest, BoosterCountMatchesTheBoosterCellsOfEverySpin) {
    BaseStage* stage = openStage();
    ASSERT_NE(stage, nullptr);
    useRandom(std::make_unique<engine::SeededRandom>(99));
    for (int spin = 0; spin < 40; ++spin) {
        stage->processSpin();
        // Taken before the reels turn, when the marks are already set by building the strips; the
        // cells it is compared with are read only after the stop.
        const int counted = boosterReels(stage);
        ASSERT_TRUE(runSpinToEnd(stage)) << "spin " << spin;
        int boosterCells = 0;
        for (int kind : resultKinds(stage)) {
            boosterCells += kind == kBooster ? 1 : 0;
        }
        ASSERT_EQ(counted, boosterCells) << "spin " << spin;
        for (int r = 0; r < ReelSet::kReelCount; ++r) {
            // At rest the strip is cut back to the window, so the three result rows are positions
            // 0 to 2.
            ASSERT_TRUE(obeysReelRule(stage->reels().getReel(r), 0, 2)) << "spin " << spin;
            ASSERT_LT(stage->reels().getReel(r).length, ReelSet::kMaxStripLength);
        }
    }
}

struct AnticipationCase {
    const char* name;
    std::vector<int> scatterReels;  // 0-based reels whose first result position draws a scatter
    std::vector<int> bonusReels;
    // Positions added to each reel's strip, on top of its base length.
    std::array<int, 5> added;
    bool freeSpinsWon;
    bool bonusWon;
};

// Test names and failure messages show the case by its name.
void PrintTo(const AnticipationCase& c, std::ostream* os) {
    *os << c.name;
}

class AnticipationTest : public ReelsTest,
                         public ::testing::WithParamInterface<AnticipationCase> {};

TEST_P(AnticipationTest, LengthensTheLaterStripsAndKeepsTheResult) {
    const AnticipationCase& c = GetParam();
    BaseStage* stage = openStage();
    ASSERT_NE(stage, nullptr);
    auto* planned = useRandom(std::make_unique<PlannedRandom>());
    planned->lrandValue = 0;  // D = 0
    // Run-through symbols are all of kind 3, so the only scatters and bonuses on the new strips
    // are those of the case.
    planned->filler = uFor(3);
    const std::array<int, 5> base = {24, 27, 30, 33, 36};
    slotmath::Window window = bottomRow(3, {});
    for (int r : c.scatterReels) {
        window[static_cast<size_t>(10 + r)] = static_cast<std::int8_t>(kScatter);
    }
    for (int r : c.bonusReels) {
        window[static_cast<size_t>(10 + r)] = static_cast<std::int8_t>(kBonus);
    }
    forced.push(window);
    engine::LogCapture log;
    stage->processSpin();
    for (int r = 0; r < 5; ++r) {
        SCOPED_TRACE("reel " + std::to_string(r));
        const ReelSet::Reel& reel = stage->reels().getReel(r);
        const int want = base[static_cast<size_t>(r)] + c.added[static_cast<size_t>(r)];
        EXPECT_EQ(reel.length, want);
        EXPECT_TRUE(stripFull(reel));
        // Scatters and bonuses are treated alike here: the reel is special if the case names it in
        // either list.
        const bool special = std::count(c.scatterReels.begin(), c.scatterReels.end(), r) +
                                 std::count(c.bonusReels.begin(), c.bonusReels.end(), r) >
                             0;
        // Compares two truth values, so it fails both when a special symbol is lost from the
        // bottom result cell and when one turns up on a reel that should have none.
        EXPECT_EQ(kindAt(reel, want - 4) == kScatter || kindAt(reel, want - 4) == kBonus, special);
        EXPECT_EQ(reel.positions[static_cast<size_t>(want - 4)]->getPt().y, 116 + 69 * (want - 4));
        // Decided for the case as a whole: once a strip is lengthened, a line is expected for all
        // five reels, including those with 0 added. The text is matched exactly as it is logged,
        // spelling included.
        const bool lengthened = c.added != std::array<int, 5>{};
        EXPECT_EQ(
            log.contains("Culumn Num" + std::to_string(r + 1) + "      ==" + std::to_string(want)),
            lengthened);
    }
    EXPECT_EQ(symbolPictureCount(stage), static_cast<size_t>(totalLength(stage)));

    // The lengthened strips still bring their result to rest in the window.
    ASSERT_TRUE(runSpinToEnd(stage));
    EXPECT_EQ(stage->round().spin().freeSpinsAwarded > 0, c.freeSpinsWon);
    EXPECT_EQ(stage->round().spin().payout.bonusWon, c.bonusWon);
    for (int r : c.scatterReels) {
        EXPECT_EQ(resultKinds(stage)[static_cast<size_t>(10 + r)], kScatter) << r;
    }
    for (int r : c.bonusReels) {
        EXPECT_EQ(resultKinds(stage)[static_cast<size_t>(10 + r)], kBonus) << r;
    }
    EXPECT_EQ(symbolPictureCount(stage), 20u);
}

// Two scatters on reels 1 and 2 with no third lengthen each later reel by 25 more than the one
// before: 25, 50, 75. When a third symbol of the same sort lands, the later reels get a flat 25. A
// pair completed on reel 5 has no later reel to lengthen. In BothAddUp the scatters give 25, 50,
// 75 and the bonuses 25 for reel 5, which makes 25, 50, 100.
INSTANTIATE_TEST_SUITE_P(
    Table, AnticipationTest,
    ::testing::Values(
        AnticipationCase{"ScattersOnReels124", {0, 1, 3}, {}, {0, 0, 25, 25, 25}, true, false},
        AnticipationCase{"ScattersOnReels12", {0, 1}, {}, {0, 0, 25, 50, 75}, false, false},
        AnticipationCase{"ScattersOnReels15", {0, 4}, {}, {0, 0, 0, 0, 0}, false, false},
        AnticipationCase{"BonusOnReels234", {}, {1, 2, 3}, {0, 0, 0, 25, 25}, false, true},
        AnticipationCase{"BonusOnReels34", {}, {2, 3}, {0, 0, 0, 0, 25}, false, false},
        AnticipationCase{"BothAddUp", {0, 1}, {2, 3}, {0, 0, 25, 50, 100}, false, false}),
    [](const ::testing::TestParamInfo<AnticipationCase>& param) { return param.param.name; });

TEST_F(ReelsTest, AnticipationSoundStartsOnTheSecondScatterAndStopsOnTheThird) {
    BaseStage* stage = openStage();
    ASSERT_NE(stage, nullptr);
    auto* planned = useRandom(std::make_unique<PlannedRandom>());
    planned->filler = uFor(3);
    forced.push(bottomRow(3, {{0, kScatter}, {1, kScatter}, {2, kScatter}}));
    stage->processSpin();
    // stopIdx reaches 12 with the last stop step and 13 with the tidy-up tick, so above 12 means
    // the reel is at rest.
    auto reelStopped = [&](int r) { return stage->reels().getReel(r).stopIdx > 12; };
    auto anticipationLines = [&] { return audioLinesWith("bonus_losing_item.mp3 ->"); };
    while (!reelStopped(1)) {
        ASSERT_TRUE(anticipationLines().empty());
        director()->stepFrame(0.04f);
    }
    ASSERT_EQ(anticipationLines().size(), 1u);  // played once, not looped
    EXPECT_EQ(anticipationLines()[0].find("loop"), std::string::npos);
    // The call's line ends in the effect's id, so the text after the last space is the id; a line
    // ending in "-> 7" gives "7". It ties the stop to this very sound.
    const std::string id = anticipationLines()[0].substr(anticipationLines()[0].rfind(' ') + 1);
    EXPECT_TRUE(audioLinesWith("stopEffect " + id).empty());
    while (!reelStopped(2)) {
        director()->stepFrame(0.04f);
    }
    // The sound ends with the third reel, while reels 4 and 5 are still to stop, and does not wait
    // for the whole spin.
    EXPECT_EQ(audioLinesWith("stopEffect " + id).size(), 1u);
    ASSERT_TRUE(runSpinToEnd(stage));
    EXPECT_EQ(anticipationLines().size(), 1u);
}

class StopPhaseTest : public ReelsTest, public ::testing::WithParamInterface<float> {};

TEST_P(StopPhaseTest, StripGoesDownByTheProfileAndBackUpThenRests) {
    // The scale applies to the steps of the stop profile only; the positions 200 and 407 at the
    // start of the stop are the same for both parameters.
    g_rY = GetParam();
    BaseStage* stage = openStage();
    ASSERT_NE(stage, nullptr);
    stage->processSpin();
    const ReelSet::Reel& reel = stage->reels().getReel(0);
    // The bottom result symbol, followed through the whole stop; after the tidy-up it must be the
    // one at position 0.
    SymbolSprite* first = reel.positions[static_cast<size_t>(reel.length - 4)].get();
    ASSERT_NE(first, nullptr);
    // Holds a reference of its own, so the raw pointer stays valid however the strip is rearranged
    // during the stop.
    engine::RefPtr<SymbolSprite> keep(first);
    int frames = 0;
    while (reel.accelerating && frames++ < 500) {
        director()->stepFrame(0.04f);
    }
    ASSERT_FALSE(reel.accelerating);
    EXPECT_EQ(reel.stopIdx, 0);
    EXPECT_FLOAT_EQ(first->getPt().y, 200.0f);  // re-laid for the stop
    // Three positions above the first one: 200 + 3 * 69 = 407.
    EXPECT_FLOAT_EQ(reel.positions[static_cast<size_t>(reel.length - 1)]->getPt().y, 407.0f);
    audio().clear();

    float lowest = first->getPt().y;
    float expected = 200.0f;
    for (int step = 0; step < slotmath::kStopSteps; ++step) {
        director()->stepFrame(0.04f);
        // The expected height is summed up from the profile table, so a skipped or repeated step
        // fails at the step where it happens. Positive entries move the symbol down, negative ones
        // back up.
        expected -= static_cast<float>(slotmath::nStopArray[static_cast<size_t>(step)]) * g_rY;
        ASSERT_FLOAT_EQ(first->getPt().y, expected) << "stop step " << step;
        EXPECT_EQ(first->getSprite()->getPosition(), first->getPt());  // the draw hook ran
        lowest = std::min(lowest, first->getPt().y);
        if (step <= 6) {  // later steps may overlap the next reel's stop
            const size_t stopSounds = audioLinesWith("playEffect wheel_stop.mp3").size();
            // The stop sound belongs to the seventh step (step 6) and must be neither early nor
            // repeated.
            EXPECT_EQ(stopSounds, step == 6 ? 1u : 0u) << "stop step " << step;
        }
    }
    // At scale 1 the symbol falls from 200 to 75 and comes back up to 100; at scale 2 it falls to
    // -50 and comes back to 0. Neither is its resting place, which the next tick sets.
    EXPECT_FLOAT_EQ(200.0f - lowest, 125.0f * g_rY);
    EXPECT_FLOAT_EQ(first->getPt().y - lowest, 25.0f * g_rY);
    EXPECT_EQ(reel.stopIdx, 12);

    director()->stepFrame(0.04f);  // the tidy-up tick
    EXPECT_EQ(reel.stopIdx, 13);
    // The reel's own tick has to be unscheduled once it rests; the strip is then cut to the
    // window, with the result moved down to positions 0 to 3 and all the higher slots emptied.
    EXPECT_FALSE(stage->isScheduled("onItemsAni1"));
    EXPECT_EQ(reel.length, 4);
    EXPECT_EQ(reel.positions[0].get(), first);
    for (int q = 0; q < 4; ++q) {
        EXPECT_EQ(reel.positions[static_cast<size_t>(q)]->getPt(), engine::Vec2(127, 116 + 69 * q));
    }
    for (int q = 4; q < ReelSet::kMaxStripLength; ++q) {
        ASSERT_EQ(reel.positions[static_cast<size_t>(q)], nullptr);
    }
    const engine::Vec2 rest = first->getPt();
    director()->stepFrame(0.04f);  // an idle reel does not move
    EXPECT_EQ(first->getPt(), rest);
}

INSTANTIATE_TEST_SUITE_P(VerticalScale, StopPhaseTest, ::testing::Values(1.0f, 2.0f));

TEST_F(ReelsTest, FifthReelRecordsTheWindowCellByCell) {
    BaseStage* stage = openStage();
    ASSERT_NE(stage, nullptr);
    useRandom(std::make_unique<engine::SeededRandom>(31));
    stage->processSpin();
    EXPECT_TRUE(stage->isSpinning());
    std::array<int, 15> expected{};
    for (int r = 0; r < 5; ++r) {
        const ReelSet::Reel& reel = stage->reels().getReel(r);
        // Reads the result off the strip before it moves, turning the strip's upward order into
        // the window's downward one: row 2 is at length - 4 and goes to cell 10 + r.
        for (int row = 0; row < 3; ++row) {  // row 0 (top) is the strip's length - 2
            expected[static_cast<size_t>(row * 5 + r)] = kindAt(reel, reel.length - 2 - row);
        }
    }
    engine::LogCapture log;
    ASSERT_TRUE(runSpinToEnd(stage));
    EXPECT_EQ(resultKinds(stage), expected);
    for (int cell = 0; cell < 15; ++cell) {
        EXPECT_EQ(stage->reels().returnCellSymbol(cell)->getType(),
                  expected[static_cast<size_t>(cell)]);
    }
    // Cell 15 is one past the last, and out of range gives nullptr rather than a symbol.
    EXPECT_EQ(stage->reels().returnCellSymbol(15), nullptr);
    size_t resultLines = 0;
    for (const std::string& line : log.lines()) {
        // rfind from position 0 matches only at the start of the line, so a line that merely
        // mentions the text is not counted. The result must be logged once per spin, not once per
        // reel.
        resultLines += line.rfind("processStopSpin: ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(resultLines, 1u);
    EXPECT_EQ(audioLinesWith("playEffect wheel_stop.mp3").size(), 5u);
    EXPECT_EQ(audioLinesWith("playMusic spin_stage1.mp3 loop").size(), 1u);
    EXPECT_EQ(audio().calls().back(), "pauseMusic");
    EXPECT_TRUE(log.contains("m_rWin=0"));  // reel 1's stop phase resets the shown win
    EXPECT_EQ(symbolPictureCount(stage), 20u);
}

// The profile's reel switches, as the settings screen leaves them.
void setReelSwitches(bool quickStop, bool turbo) {
    AppSettings::setQuickStop(quickStop);
    AppSettings::setTurbo(turbo);
}

TEST_F(ReelsTest, AQuickStopLandsTheDrawnWindowLeftToRightWithinSevenTicksAndTheStopSounds) {
    BaseStage* stage = openStage();
    ASSERT_NE(stage, nullptr);
    setReelSwitches(true, false);
    // Two scatters on reels 1 and 2: reels 3-5 are lengthened for anticipation.
    forced.push({8, 8, 0, 0, 0, 0, 0, 0, 0, 0, 5, 6, 7, 7, 7});
    stage->onSpin(0.0f);  // idle: the tap spins, the switch notwithstanding
    ASSERT_TRUE(stage->isSpinning());
    std::array<int, 15> expected{};
    for (int r = 0; r < 5; ++r) {
        const ReelSet::Reel& reel = stage->reels().getReel(r);
        for (int row = 0; row < 3; ++row) {
            expected[static_cast<size_t>(row * 5 + r)] = kindAt(reel, reel.length - 2 - row);
        }
    }
    // Five ticks, 0.2 s, get the reels moving while all five are still accelerating, so the quick
    // stop is tried before any reel has begun to stop by itself.
    for (int i = 0; i < 5; ++i) {
        director()->stepFrame(0.04f);
    }
    for (int r = 0; r < 5; ++r) {
        ASSERT_TRUE(stage->reels().getReel(r).accelerating) << r;
    }
    // Cleared just before the tap, so the sounds counted below all come from the quick stop.
    audio().clear();
    engine::LogCapture log;
    stage->onSpin(0.0f);
    stage->onSpin(0.0f);  // a second tap changes nothing more

    std::array<int, 5> restedAt{};
    // -1 stands for a reel that still turns; the first tick at which its stopIdx is 13 is kept and
    // not overwritten by later ticks.
    restedAt.fill(-1);
    for (int tick = 1; tick <= 7; ++tick) {
        director()->stepFrame(0.04f);
        for (int r = 0; r < 5; ++r) {
            if (restedAt[static_cast<size_t>(r)] < 0 && stage->reels().getReel(r).stopIdx == 13) {
                restedAt[static_cast<size_t>(r)] = tick;
            }
        }
    }
    for (int r = 0; r < 5; ++r) {
        EXPECT_GT(restedAt[static_cast<size_t>(r)], 0) << "reel " << r << " still turns";
        if (r > 0) {
            // Neighbouring reels may come to rest on the same tick, so equality is allowed here;
            // the strict comparison of the first and fifth reels below shows that they do not all
            // stop together.
            EXPECT_GE(restedAt[static_cast<size_t>(r)], restedAt[static_cast<size_t>(r - 1)]);
        }
        for (int q = 0; q < 4; ++q) {
            EXPECT_EQ(stage->reels().getReel(r).positions[static_cast<size_t>(q)]->getPt(),
                      engine::Vec2(static_cast<float>(127 + 78 * r), 116.0f + 69.0f * q));
        }
    }
    EXPECT_LT(restedAt[0], restedAt[4]) << "left to right";
    EXPECT_FALSE(stage->isSpinning());
    EXPECT_EQ(resultKinds(stage), expected);
    EXPECT_EQ(audioLinesWith("playEffect wheel_stop.mp3").size(), 5u);
    EXPECT_TRUE(log.contains("m_rWin=0"));  // reel 1's stop phase still clears the shown win
    // The anticipation sound that began with the second scatter ends with the fifth reel.
    const std::vector<std::string> anticipation = audioLinesWith("bonus_losing_item.mp3 ->");
    ASSERT_EQ(anticipation.size(), 1u);
    const std::string id = anticipation[0].substr(anticipation[0].rfind(' ') + 1);
    EXPECT_EQ(audioLinesWith("stopEffect " + id).size(), 1u);
}

TEST_F(ReelsTest, WithoutTheSwitchATapWhileTheReelsTurnChangesNothing) {
    BaseStage* stage = openStage();
    ASSERT_NE(stage, nullptr);
    // Turbo is on and quick stop off, so a tap that stopped the reels here would be obeying the
    // wrong switch.
    setReelSwitches(false, true);
    stage->processSpin();
    director()->stepFrame(0.04f);
    const float speed = stage->reels().getReel(4).speed;
    stage->onSpin(0.0f);
    director()->stepFrame(0.04f);
    EXPECT_TRUE(stage->reels().getReel(4).accelerating);
    // Reel 5 has the longest strip and is still speeding up; a higher speed after the tap shows
    // that its run was not cut short.
    EXPECT_GT(stage->reels().getReel(4).speed, speed);
    EXPECT_TRUE(stage->isSpinning());
}

TEST_F(ReelsTest, FreeSpinReelsTickEveryThirtySecondOfASecond) {
    BaseStage* stage = openStage();
    ASSERT_NE(stage, nullptr);
    stage->processSpin();
    // 1/32 s is 0.03125 s, below the normal tick of 0.04 s, and two of them make 0.0625 s. A
    // normal reel therefore ticks on the second step only, while a free spin's reel ticks on both.
    // The fraction is exact in a float, so rounding plays no part.
    director()->stepFrame(1.0f / 32.0f);
    EXPECT_EQ(stage->reels().getReel(0).speed, 0.0f);  // 0.04 s not reached yet
    director()->stepFrame(1.0f / 32.0f);
    EXPECT_EQ(stage->reels().getReel(0).speed, 40.0f);
    ASSERT_TRUE(runSpinToEnd(stage));

    // Three scatters: the free spins, once their pop-up is closed, turn the fast reels.
    forced.push(bottomRow(3, {{0, kScatter}, {1, kScatter}, {2, kScatter}}));
    stage->processSpin();
    ASSERT_TRUE(runSpinToEnd(stage));
    for (int i = 0; i < 2000 && !stage->isPopupShown(PopupKind::FreeSpinsWon); ++i) {
        director()->stepFrame(0.04f);
    }
    stage->closePopup(PopupKind::FreeSpinsWon);
    // Closing the pop-up may bring an advert, which holds the round back until it is reported
    // finished.
    if (stage->round().advertShowing()) {
        GameUtils::getInstance()->onShowAdsFinished();
    }
    // Fine steps end the wait soon after the free spin starts, before its reels have had a tick
    // that would spoil the speeds checked below.
    for (int i = 0; i < 500 && !stage->isSpinning(); ++i) {
        director()->stepFrame(0.01f);
    }
    ASSERT_TRUE(stage->isSpinning());
    director()->stepFrame(1.0f / 32.0f);
    EXPECT_EQ(stage->reels().getReel(0).speed, 40.0f);
    director()->stepFrame(1.0f / 32.0f);
    // Two ticks in the time in which the normal reel above made one: 80 against 40.
    EXPECT_EQ(stage->reels().getReel(0).speed, 80.0f);
}

TEST_F(ReelsTest, SpinWhileTheReelsTurnIsIgnored) {
    BaseStage* stage = openStage();
    ASSERT_NE(stage, nullptr);
    stage->processSpin();
    std::array<int, 5> lengths{};
    for (int r = 0; r < 5; ++r) {
        lengths[static_cast<size_t>(r)] = stage->reels().getReel(r).length;
    }
    director()->stepFrame(0.04f);
    engine::LogCapture log;
    stage->processSpin();
    // The refused call leaves a single line in the log and builds no strips, which would have
    // logged or changed more.
    EXPECT_EQ(log.lines().size(), 1u);
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(stage->reels().getReel(r).length, lengths[static_cast<size_t>(r)]);
    }
    // One tick has passed and the speed is still that of one tick, so the second call neither
    // restarted the reel nor pushed it on.
    EXPECT_EQ(stage->reels().getReel(0).speed, 40.0f);
}

TEST_F(ReelsTest, RepeatedLengtheningStaysBelowTwoHundred) {
    BaseStage* stage = openStage();
    ASSERT_NE(stage, nullptr);
    auto* planned = useRandom(std::make_unique<PlannedRandom>());
    planned->lrandValue = 4;  // the longest strips: 28 ... 40
    planned->filler = uFor(5);
    // A window without scatters or bonuses brings no anticipation of its own, so the strips grow
    // only by the calls below.
    forced.push(bottomRow(5, {}));
    stage->processSpin();
    stage->processBonusScatter(2, false);
    stage->processBonusScatter(2, false);
    // Each call adds 75 to the fifth reel, as two scatters on reels 1 and 2 do: 40 + 75 + 75 =
    // 190.
    EXPECT_EQ(stage->reels().getReel(4).length, 40 + 75 + 75);
    // A third call would make 190 + 75 = 265, so the length has to stop at the last slot the strip
    // can use, kMaxStripLength - 1.
    stage->processBonusScatter(2, false);  // more than any spin can ask for
    for (int r = 0; r < 5; ++r) {
        EXPECT_LT(stage->reels().getReel(r).length, ReelSet::kMaxStripLength);
        // Cutting the growth short must not leave holes, since every position below the length is
        // expected to hold a symbol.
        EXPECT_TRUE(stripFull(stage->reels().getReel(r)));
    }
    EXPECT_EQ(stage->reels().getReel(4).length, ReelSet::kMaxStripLength - 1);
    EXPECT_EQ(symbolPictureCount(stage), static_cast<size_t>(totalLength(stage)));
    ASSERT_TRUE(runSpinToEnd(stage));
}

TEST_F(ReelsTest, ChangeSymbolsZOrderRaisesOnlyTheWindowRows) {
    BaseStage* stage = openStage();
    ASSERT_NE(stage, nullptr);
    // Positions 0 to 2 are the window's rows and rise to 5; position 3 lies above the window and
    // stays at 1.
    stage->changeSymbolsZOrder(5);
    for (int r = 0; r < 5; ++r) {
        const ReelSet::Reel& reel = stage->reels().getReel(r);
        for (int q = 0; q < 4; ++q) {
            EXPECT_EQ(reel.positions[static_cast<size_t>(q)]->getSprite()->getLocalZOrder(),
                      q < 3 ? 5 : 1);
        }
    }
    stage->processSpin();  // a spin puts them back
    EXPECT_EQ(stage->reels().getReel(2).positions[1]->getSprite()->getLocalZOrder(), 1);
}

}  // namespace
