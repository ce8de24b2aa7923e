// Easing curves at known points, eased actions, and the float count-up.
#include <vector>

#include "engine/action/ActionFixture.h"

using namespace engine;

namespace {

// Each row pairs a curve with one input and its expected output. Because f is a plain function
// pointer taking only t, a curve that needs a second argument has to be wrapped first.
struct EasePoint {
    const char* curve;
    float (*f)(float);
    float t;
    float expected;
};

// Fixes the rate at 2 so that the two-argument easeInOut fits EasePoint::f.
float inOut2(float t) {
    return easing::easeInOut(t, 2);
}
float inOut3(float t) {
    return easing::easeInOut(t, 3);
}

// Rate 2 at t = 0.25 gives 0.5 * (2 * 0.25)^2 = 0.125, and t = 0.75 mirrors it to 1 - 0.125 =
// 0.875. backIn at 0.5 is 0.25 * (2.70158 * 0.5 - 1.70158) = -0.0876975, and backOut mirrors that
// to 1.0876975.
TEST(Easing, CurvesPassThroughTheirKnownValues) {
    // back: s = 1.70158; back in-out: s = 1.70158 * 1.525 = 2.5949095.
    const std::vector<EasePoint> points = {
        {"inOut2", inOut2, 0.0f, 0.0f},
        {"inOut2", inOut2, 0.25f, 0.125f},
        {"inOut2", inOut2, 0.5f, 0.5f},
        {"inOut2", inOut2, 0.75f, 0.875f},
        {"inOut2", inOut2, 1.0f, 1.0f},
        {"inOut3", inOut3, 0.25f, 0.0625f},
        {"inOut3", inOut3, 0.75f, 0.9375f},
        {"backIn", easing::backIn, 0.0f, 0.0f},
        {"backIn", easing::backIn, 0.5f, -0.0876975f},
        {"backIn", easing::backIn, 1.0f, 1.0f},
        {"backOut", easing::backOut, 0.5f, 1.0876975f},
        {"backOut", easing::backOut, 1.0f, 1.0f},
        {"backInOut", easing::backInOut, 0.0f, 0.0f},
        {"backInOut", easing::backInOut, 0.25f, -0.0996818f},
        {"backInOut", easing::backInOut, 0.5f, 0.5f},
        {"backInOut", easing::backInOut, 0.75f, 1.0996818f},
        {"backInOut", easing::backInOut, 1.0f, 1.0f},
    };
    for (const EasePoint& p : points) {
        EXPECT_NEAR(p.f(p.t), p.expected, 2e-6) << p.curve << " at " << p.t;
    }
}

using Eased = actiontest::ActionTest;

// Each 0.2 s frame is a quarter of the duration, so the eased progress runs 0.125, 0.5, 0.875, 1
// and the scale 1.025, 1.1, 1.175, 1.2.
TEST_F(Eased, EaseInOutFeedsEasedProgressToItsAction) {
    // The symbol pulse: scale 1.0 -> 1.2 over 0.8 s with rate 2.
    node->runAction(EaseInOut::create(ScaleTo::create(0.8f, 1.2f), 2));
    frames(1, 0.2f);
    EXPECT_NEAR(node->getScaleX(), 1.0f + 0.2f * 0.125f, 1e-5);
    frames(1, 0.2f);
    EXPECT_NEAR(node->getScaleX(), 1.1f, 1e-5);
    frames(1, 0.2f);
    EXPECT_NEAR(node->getScaleX(), 1.0f + 0.2f * 0.875f, 1e-5);
    frames(1, 0.2f);
    // The end value is compared exactly: the last step has to land on the goal itself, without
    // rounding left over from the easing.
    EXPECT_EQ(node->getScaleX(), 1.2f);
    EXPECT_EQ(running(), 0u);
}

TEST_F(Eased, BackInOutOvershootsBothEndsAndLandsOnTheGoal) {
    // The losing banner: from x = 480 to 0 over 1.5 s.
    node->setPosition(480, 160);
    node->runAction(EaseBackInOut::create(MoveTo::create(1.5f, Vec2(0, 160))));
    frames(1, 0.375f);  // t = 0.25: pulled back beyond the start
    // 480 + 47.85 = 527.85; the mirrored check below expects 480 - 527.85 = -47.85.
    EXPECT_NEAR(node->getPositionX(), 480.0f + 480.0f * 0.0996818f, 1e-2);
    frames(2, 0.375f);  // t = 0.75: beyond the goal
    EXPECT_NEAR(node->getPositionX(), 480.0f - 480.0f * 1.0996818f, 1e-2);
    frames(1, 0.375f);
    EXPECT_EQ(node->getPositionX(), 0.0f);
}

TEST_F(Eased, BackInAndBackOutActions) {
    Node* other = Node::create();
    // The second node has to be on the stage too, since the actions of a node outside the scene do
    // not advance.
    scene->addChild(other);
    node->runAction(EaseBackIn::create(MoveBy::create(1, Vec2(100, 0))));
    other->runAction(EaseBackOut::create(MoveBy::create(1, Vec2(100, 0))));
    frames(1, 0.5f);
    EXPECT_NEAR(node->getPositionX(), -8.76975f, 1e-3);
    EXPECT_NEAR(other->getPositionX(), 108.76975f, 1e-3);
    frames(1, 0.5f);
    EXPECT_EQ(node->getPositionX(), 100.0f);
    EXPECT_EQ(other->getPositionX(), 100.0f);
}

TEST_F(Eased, RepeatForeverOfEasedPulse) {
    node->runAction(RepeatForever::create(
        Sequence::create(EaseInOut::create(ScaleTo::create(0.8f, 1.2f), 2),
                         EaseInOut::create(ScaleTo::create(0.8f, 1.0f), 2), nullptr)));
    // Two halves of 0.8 s make 1.6 s, or eight frames. The two frames after them are 0.4 s into
    // the second growth, where the eased progress is 0.5.
    frames(8, 0.2f);  // one whole cycle
    EXPECT_NEAR(node->getScaleX(), 1.0f, 1e-5);
    frames(2, 0.2f);
    EXPECT_NEAR(node->getScaleX(), 1.1f, 1e-5);
}

TEST_F(Eased, CountUpReportsEveryFrameAndEndsOnTheTarget) {
    std::vector<float> values;
    node->runAction(ActionFloat::create(0.5f, 100, 200, [&](float v) { values.push_back(v); }));
    // A frame is a quarter of the 0.5 s, so the value climbs by 25. Six frames yield four values:
    // once the target is reported, the callback is not called again.
    frames(6, 0.125f);
    EXPECT_EQ(values, (std::vector<float>{125, 150, 175, 200}));
}

// The action is removed while its own callback is on the stack, so the step must survive losing
// the action. The values 3 and 4 must not follow.
TEST_F(Eased, CountUpMayStopItselfFromItsCallback) {
    std::vector<float> values;
    node->runAction(ActionFloat::create(1, 0, 4, [&](float v) {
        values.push_back(v);
        if (v >= 2) {
            node->stopAllActions();
        }
    }));
    frames(4, 0.25f);
    EXPECT_EQ(values, (std::vector<float>{1, 2}));
    EXPECT_EQ(running(), 0u);
}

}  // namespace
