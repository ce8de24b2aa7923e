// Sequences, spawns and repeats: time handed over between parts, phase kept across cycles,
// instant parts run once in order.
#include <cmath>
#include <string>
#include <vector>

#include "engine/action/ActionFixture.h"

using namespace engine;

namespace {

using Composite = actiontest::ActionTest;

// The first frame covers 0.25 of the first part's 0.3 s, hence 25 of its 30 units, and the second
// part hasn't begun.
TEST_F(Composite, SequenceSpendsTheTimePastOnePartOnTheNext) {
    node->runAction(Sequence::create(MoveBy::create(0.3f, Vec2(30, 0)),
                                     MoveBy::create(0.2f, Vec2(0, 20)), nullptr));
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 25.0f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 0.0f);
    frames(1, 0.25f);  // 0.05 s finish the first part, 0.2 s run the whole second part
    EXPECT_FLOAT_EQ(node->getPositionX(), 30.0f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 20.0f);
    EXPECT_EQ(running(), 0u);
}

// The positions are compared exactly: a part that is overrun has to land on its end point, here
// (17, 3), before the callback reads it, and the relative move has to start from there to give
// (18, 4). The 1.0 s frame is longer than the 0.8 s of both moves.
TEST_F(Composite, SequenceFinishesEachPartExactlyBeforeTheNextStarts) {
    std::vector<Vec2> seen;
    node->setPosition(5, 5);
    node->runAction(Sequence::create(MoveTo::create(0.4f, Vec2(17, 3)),
                                     CallFunc::create([&] { seen.push_back(node->getPosition()); }),
                                     MoveBy::create(0.4f, Vec2(1, 1)),
                                     CallFunc::create([&] { seen.push_back(node->getPosition()); }),
                                     nullptr));
    frames(1, 1.0f);  // one frame across every part
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], Vec2(17, 3));
    EXPECT_EQ(seen[1], Vec2(18, 4));
}

TEST_F(Composite, InstantPartsRunOnceInOrderWhenTheirTimeComes) {
    std::vector<std::string> calls;
    // The text is captured by value because the callback runs long after note has returned; the
    // list is captured by reference and outlives the frames.
    auto note = [&calls](std::string what) {
        return CallFunc::create([&calls, what] { calls.push_back(what); });
    };
    // "a" needs no time and runs in the first frame. "b" and "c" both fall due at 0.5 s and run in
    // one frame, in order; "d" waits for 1.0 s.
    node->runAction(Sequence::create(note("a"), DelayTime::create(0.5f), note("b"), note("c"),
                                     DelayTime::create(0.5f), note("d"), nullptr));
    frames(1, 0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    frames(1, 0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    frames(1, 0.25f);
    EXPECT_EQ(calls.size(), 3u);
    // Goes 0.5 s past the end to show that nothing is called twice.
    frames(3, 0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(running(), 0u);
}

TEST_F(Composite, SequenceCreateStopsAtTheFirstNullAndRefusesNone) {
    // The null ends the argument list, so the 9 s delay behind it is ignored and the duration
    // stays 0.5 s.
    auto* sequence = Sequence::create(DelayTime::create(0.5f), nullptr, DelayTime::create(9));
    ASSERT_NE(sequence, nullptr);
    EXPECT_FLOAT_EQ(sequence->getDuration(), 0.5f);
    // These factories answer a missing inner action with null instead of an object, so their
    // callers have to check the result.
    EXPECT_EQ(Sequence::createWithTwoActions(DelayTime::create(1), nullptr), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseInOut::create(nullptr, 2), nullptr);
}

// A back-and-forth of 0.5 s each way, sampled at frames that never line up with the cycle.
float triangle(double time) {
    // One cycle lasts 1 s and moves 10 units in each half, hence the 20 per second: 0.3 s gives 6
    // going out, and 0.6 s gives 8 coming back.
    double phase = std::fmod(time, 1.0);
    return float(phase < 0.5 ? phase * 20.0 : (1.0 - phase) * 20.0);
}

// If the time left at the end of a cycle were dropped, the error would grow with each of the 12
// cycles that 40 frames cover, and the comparison would soon fail.
TEST_F(Composite, RepeatForeverOfASequenceKeepsItsPhase) {
    node->runAction(RepeatForever::create(Sequence::create(
        MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(-10, 0)), nullptr)));
    double time = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        frames(1, 0.3f);
        // Adds the float value of 0.3, the same step that the clock gets, so that its rounding
        // doesn't show up as drift.
        time += double(0.3f);
        ASSERT_NEAR(node->getPositionX(), triangle(time), 1e-3) << "frame " << frame;
    }
    EXPECT_EQ(running(), 1u);
}

// The times are powers of two and so exact in floating point. Each 0.25 s frame spans two cycles
// of 0.125 s, which makes 8 calls in four frames; half a cycle adds none and the second half adds
// the ninth.
TEST_F(Composite, RepeatForeverRunsEveryCycleEvenWhenAFrameSpansSeveral) {
    int calls = 0;
    node->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.125f), CallFunc::create([&calls] { ++calls; }), nullptr)));
    frames(4, 0.25f);
    EXPECT_EQ(calls, 8);
    frames(1, 0.0625f);
    EXPECT_EQ(calls, 8);
    frames(1, 0.0625f);
    EXPECT_EQ(calls, 9);
}

// At 0.4 s one run is complete and the second is 0.15 s into its 0.25 s: 10 + 6 = 16. The third
// ends at 0.75 s, so the action is still running at 0.6 s, and the 0.05 s left over at 0.8 s moves
// the node no further than 30.
TEST_F(Composite, RepeatRunsItsActionTheGivenNumberOfTimes) {
    node->runAction(Repeat::create(MoveBy::create(0.25f, Vec2(10, 0)), 3));
    frames(2, 0.2f);
    EXPECT_NEAR(node->getPositionX(), 16.0f, 1e-4);
    frames(1, 0.2f);
    EXPECT_EQ(running(), 1u);
    frames(1, 0.2f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30.0f);
    EXPECT_EQ(running(), 0u);
}

// The opacity falls from 255 to 55 in 1 s, 50 for each frame. The move ends after 0.5 s and must
// hold at 10 while the fade keeps the spawn running.
TEST_F(Composite, SpawnRunsItsPartsTogetherForTheLongestDuration) {
    node->runAction(
        Spawn::create(MoveBy::create(0.5f, Vec2(10, 0)), FadeTo::create(1, 55), nullptr));
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 5.0f);
    EXPECT_EQ(node->getOpacity(), 205);
    frames(2, 0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10.0f);
    EXPECT_EQ(node->getOpacity(), 105);
    EXPECT_EQ(running(), 1u);
    frames(1, 0.25f);
    EXPECT_EQ(node->getOpacity(), 55);
    EXPECT_EQ(running(), 0u);
}

TEST_F(Composite, TwoSequencesAtOnceMakeTheFlipOfACard) {
    // Scale to zero width and back while skewing: the two run side by side.
    node->setScale(1.0f, 1.0f);
    node->runAction(
        Sequence::create(ScaleTo::create(0.175f, 0, 1), ScaleTo::create(0.175f, 1, 1), nullptr));
    // The skew climbs to 12 and jumps to -12 in the middle, while the width is zero, then returns
    // to 0 with the second half of the scaling.
    node->runAction(Sequence::create(SkewBy::create(0.175f, 0, 12), SkewTo::create(0, 0, -12),
                                     SkewTo::create(0.175f, 0, 0), nullptr));
    frames(1, 0.175f);
    EXPECT_FLOAT_EQ(node->getScaleX(), 0.0f);
    EXPECT_FLOAT_EQ(node->getSkewY(), -12.0f) << "the instant skew follows at once";
    frames(1, 0.175f);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(node->getSkewY(), 0.0f);
    EXPECT_EQ(running(), 0u);
}

TEST_F(Composite, ClonesRunIndependently) {
    auto* original = Sequence::create(MoveBy::create(0.5f, Vec2(4, 0)), Hide::create(), nullptr);
    Node* other = Node::create();
    scene->addChild(other);
    node->runAction(original);
    // The clone is taken after the original has been started on the first node, and it must carry
    // over neither that node nor any progress.
    other->runAction(original->clone());
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 2.0f);
    EXPECT_FLOAT_EQ(other->getPositionX(), 2.0f);
    frames(1, 0.25f);
    EXPECT_FALSE(node->isVisible());
    EXPECT_FALSE(other->isVisible());
}

TEST_F(Composite, OneActionObjectOnTwoNodesIsRefused) {
    // Has to exist before the refused call, as the test reads the message from it.
    engine::LogCapture log;
    auto* move = MoveBy::create(1, Vec2(1, 0));
    Node* other = Node::create();
    scene->addChild(other);
    node->runAction(move);
    // The second start is refused and the first is left as it was: the action goes on running on
    // its first node.
    other->runAction(move);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(running(), 1u);
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().back().find("clone()"), std::string::npos);
}

}  // namespace
