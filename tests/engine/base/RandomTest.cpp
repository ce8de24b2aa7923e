/*
 * Exercises the replaceable random source behind engine::random(): a scripted one that hands out
 * queued values, a seeded one that repeats, and the production one. Sources are either installed
 * globally through setRandomSource or called directly as objects.
 */
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>

namespace {

// Restores the production source after each test.
class RandomTest : public ::testing::Test {
  protected:
    void TearDown() override { engine::setRandomSource(nullptr); }
};

TEST_F(RandomTest, ScriptedSourceHandsOutQueuedValuesPerFunction) {
    auto scripted = std::make_unique<engine::ScriptedRandom>();
    // Ownership moves into setRandomSource below, so this raw pointer is how the test still
    // reaches the recorded seeds and the queue length.
    engine::ScriptedRandom* s = scripted.get();
    s->pushArc4random(99);
    s->pushArc4random(0);
    s->pushLrand48(4);
    s->pushUniformInt(7);
    engine::setRandomSource(std::move(scripted));

    // Seeding a scripted source is only recorded: the queued 4 still comes out next.
    engine::random().srand48(12);
    EXPECT_EQ(engine::random().lrand48(), 4);
    EXPECT_EQ(engine::random().arc4random(), 99u);
    EXPECT_EQ(engine::random().arc4random(), 0u);
    EXPECT_EQ(engine::random().uniformInt(0, 10), 7);
    EXPECT_EQ(s->seeds().front(), 12);
    EXPECT_EQ(s->pendingArc4random(), 0u);
}

TEST_F(RandomTest, ScriptedSourceReportsAnEmptyQueueByName) {
    engine::ScriptedRandom s;
    try {
        s.arc4random();
        FAIL() << "an empty queue must be reported";
    } catch (const std::logic_error& e) {
        // The message has to name both the call that ran dry and the push that would feed it.
        EXPECT_NE(std::string(e.what()).find("arc4random"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("pushArc4random"), std::string::npos);
    }
    EXPECT_THROW(s.lrand48(), std::logic_error);
    s.pushUniformInt(11);
    EXPECT_THROW(s.uniformInt(0, 10), std::logic_error) << "a value outside the range";
}

TEST_F(RandomTest, SeededSourceRepeatsPerSeedAndDiffersAcrossSeeds) {
    engine::SeededRandom a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint32_t va = a.arc4random();
        EXPECT_EQ(va, b.arc4random());
        // Differences add up over 100 draws, so a single chance match between the two seeds does
        // no harm.
        differs |= va != c.arc4random();
        EXPECT_EQ(a.lrand48(), b.lrand48());
    }
    EXPECT_TRUE(differs);

    a.srand48(7);
    b.srand48(7);
    for (int i = 0; i < 10; ++i) {
        const long v = a.lrand48();
        EXPECT_EQ(v, b.lrand48());
        EXPECT_GE(v, 0);
        EXPECT_LT(static_cast<int64_t>(v), int64_t{1} << 31) << "lrand48 gives 31 bits";
    }
}

// Both ends belong to the range: -2 to 3 has 6 values, and 2000 draws make missing one of them
// practically impossible.
TEST_F(RandomTest, UniformIntCoversTheClosedRangeOnly) {
    engine::SeededRandom seeded(1);
    engine::RandomSource production;
    for (engine::RandomSource* source :
         {static_cast<engine::RandomSource*>(&seeded), &production}) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = source->uniformInt(-2, 3);
            ASSERT_GE(v, -2);
            ASSERT_LE(v, 3);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), 6u);
        EXPECT_EQ(source->uniformInt(5, 5), 5);
        // With the bounds reversed the first one is returned.
        EXPECT_EQ(source->uniformInt(9, 2), 9);
    }
    // This range has 2^32 values, more than an int can count. Any result is valid, so the call
    // just has to return.
    const int wide = seeded.uniformInt(INT32_MIN, INT32_MAX);  // the full range is allowed
    (void)wide;
}

// Seeding twice with 5 must restart the sequence at the same value.
TEST_F(RandomTest, ProductionSourceSeedsTheCLibrarySequence) {
    engine::RandomSource& source = engine::random();
    source.srand48(5);
    const long first = source.lrand48();
    source.srand48(5);
    EXPECT_EQ(source.lrand48(), first);
}

}  // namespace
