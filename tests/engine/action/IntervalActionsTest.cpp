// Single interval actions under exact frames: value after each frame, the exact end value, and
// the frame on which the action is finished.
#include <functional>
#include <string>
#include <vector>

#include "engine/action/ActionFixture.h"

using namespace engine;

namespace {

// Node state, action and reader are held as functions because the list is built when the tests are
// registered, before a fixture or node exists. Each test calls them on its own node.
struct Case {
    std::string name;
    std::function<void(Node*)> prepare;             // start state of the node
    std::function<FiniteTimeAction*()> make;        // duration 1 s
    std::function<std::vector<float>(Node*)> read;  // observed values
    // One row per quarter, with as many numbers in a row as read returns.
    std::vector<std::vector<float>> afterQuarters;  // after 0.25, 0.5, 0.75, 1.0 s
};

// Test names and failure messages show the case by its name.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

std::vector<float> position(Node* n) {
    return {n->getPositionX(), n->getPositionY()};
}
std::vector<float> scale(Node* n) {
    return {n->getScaleX(), n->getScaleY()};
}
std::vector<float> skew(Node* n) {
    return {n->getSkewX(), n->getSkewY()};
}
std::vector<float> rotation(Node* n) {
    return {n->getRotation()};
}
// Opacity and colour channels are widened to float so that the readers share one return type; the
// values stay whole numbers.
std::vector<float> opacity(Node* n) {
    return {float(n->getOpacity())};
}
std::vector<float> color(Node* n) {
    return {float(n->getColor().r), float(n->getColor().g), float(n->getColor().b)};
}

// The To actions end on the given value, while the By actions build on the start: ScaleBy 3 from
// scale 2 ends at 6, gaining 1 per quarter. Byte channels are rounded to the nearest whole number:
// FadeOut at a quarter is 255 * 0.75 = 191.25, read as 191, and at the half 127.5, read as 128.
// JumpTo at a quarter has a lift of 600 * 4 * 0.25 * 0.75 = 450 over a line that is at -75.
// Rotation is not wrapped, so the short way from 350 to 10 ends at 370.
std::vector<Case> cases() {
    // x and y are captured by value because the returned function runs long after this call has
    // ended.
    auto at = [](float x, float y) { return [x, y](Node* n) { n->setPosition(x, y); }; };
    auto none = [](Node*) {};
    return {
        {"MoveTo",
         at(10, 20),
         [] { return MoveTo::create(1, Vec2(50, -20)); },
         position,
         {{20, 10}, {30, 0}, {40, -10}, {50, -20}}},
        {"MoveBy",
         at(10, 20),
         [] { return MoveBy::create(1, Vec2(-40, 8)); },
         position,
         {{0, 22}, {-10, 24}, {-20, 26}, {-30, 28}}},
        {"ScaleTo",
         [](Node* n) { n->setScale(0.5f); },
         [] { return ScaleTo::create(1, 1.5f); },
         scale,
         {{0.75f, 0.75f}, {1, 1}, {1.25f, 1.25f}, {1.5f, 1.5f}}},
        {"ScaleToXY",
         none,
         [] { return ScaleTo::create(1, 0, 2); },
         scale,
         {{0.75f, 1.25f}, {0.5f, 1.5f}, {0.25f, 1.75f}, {0, 2}}},
        {"ScaleBy",
         [](Node* n) { n->setScale(2); },
         [] { return ScaleBy::create(1, 3); },
         scale,
         {{3, 3}, {4, 4}, {5, 5}, {6, 6}}},
        {"RotateBy",
         [](Node* n) { n->setRotation(30); },
         [] { return RotateBy::create(1, 400); },
         rotation,
         {{130}, {230}, {330}, {430}}},
        // From 350 to 10 the short way is +20 degrees, not -340.
        {"RotateToShortWay",
         [](Node* n) { n->setRotation(350); },
         [] { return RotateTo::create(1, 10); },
         rotation,
         {{355}, {360}, {365}, {370}}},
        {"SkewBy",
         none,
         [] { return SkewBy::create(1, 0, 12); },
         skew,
         {{0, 3}, {0, 6}, {0, 9}, {0, 12}}},
        {"SkewTo",
         [](Node* n) { n->setSkewY(-12); },
         [] { return SkewTo::create(1, 8, 0); },
         skew,
         {{2, -9}, {4, -6}, {6, -3}, {8, 0}}},
        {"FadeOut", none, [] { return FadeOut::create(1); }, opacity, {{191}, {128}, {64}, {0}}},
        {"FadeIn",
         [](Node* n) { n->setOpacity(0); },
         [] { return FadeIn::create(1); },
         opacity,
         {{64}, {128}, {191}, {255}}},
        {"FadeTo",
         [](Node* n) { n->setOpacity(100); },
         [] { return FadeTo::create(1, 200); },
         opacity,
         {{125}, {150}, {175}, {200}}},
        {"TintTo",
         none,
         [] { return TintTo::create(1, 200, 200, 200); },
         color,
         {{241, 241, 241}, {228, 228, 228}, {214, 214, 214}, {200, 200, 200}}},
        // One hop of height 600: lift = 600 * 4 * t * (1 - t) on top of the straight line.
        {"JumpTo",
         at(100, 0),
         [] { return JumpTo::create(1, Vec2(300, -300), 600, 1); },
         position,
         {{150, 450 - 75}, {200, 600 - 150}, {250, 450 - 225}, {300, -300}}},
        // Two hops: back on the line at the half and at the end.
        {"JumpByTwoHops",
         none,
         [] { return JumpBy::create(1, Vec2(40, 0), 10, 2); },
         position,
         {{10, 10}, {20, 0}, {30, 10}, {40, 0}}},
        {"DelayTime",
         at(1, 2),
         [] { return DelayTime::create(1); },
         position,
         {{1, 2}, {1, 2}, {1, 2}, {1, 2}}},
    };
}

// Joins the action fixture, which supplies node, frames and running, with the parameter interface
// that hands each test one Case.
class IntervalActions : public actiontest::ActionTest,
                        public ::testing::WithParamInterface<Case> {};

// Runs one case for its full second in four frames of 0.25 s. The order matters: prepare sets the
// start state before the action is handed to the node, and the values are read after each frame.
TEST_P(IntervalActions, FollowTheClockAndEndExactly) {
    const Case& c = GetParam();
    c.prepare(node);
    node->runAction(c.make());
    for (size_t quarter = 0; quarter < 4; ++quarter) {
        // Checked before the frame, so the action may not end early; in the first round it also
        // shows that runAction registered it.
        EXPECT_EQ(running(), 1u) << "still running before frame " << quarter;
        frames(1, 0.25f);
        std::vector<float> got = c.read(node);
        // Stops the test on a size mismatch, because the loop below indexes both vectors by the
        // size of got.
        ASSERT_EQ(got.size(), c.afterQuarters[quarter].size());
        for (size_t i = 0; i < got.size(); ++i) {
            // Values on the way may differ by float rounding, but the last frame has to give the
            // goal exactly.
            if (quarter == 3) {
                EXPECT_EQ(got[i], c.afterQuarters[quarter][i]) << c.name << " end value " << i;
            } else {
                EXPECT_NEAR(got[i], c.afterQuarters[quarter][i], 1e-3)
                    << c.name << " after frame " << quarter + 1 << " value " << i;
            }
        }
    }
    EXPECT_EQ(running(), 0u) << c.name << " finished with the last frame";
    // Frames after the end must not move the node any further.
    frames(3, 0.25f);
    EXPECT_EQ(c.read(node), c.afterQuarters[3]) << c.name << " stays at the end";
}

// The last argument names each test after its case, so a case name has to be unique and made of
// letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Each, IntervalActions, ::testing::ValuesIn(cases()),
                         [](const auto& param) { return param.param.name; });

using Timing = actiontest::ActionTest;

// Neither 0.1 nor 0.3 has an exact binary form, so the summed frame times could fall a hair short
// of the duration. The action must still finish on the third frame and not need a fourth.
TEST_F(Timing, ThreeFramesOfATenthFinishAThreeTenthsAction) {
    node->runAction(MoveBy::create(0.3f, Vec2(30, 0)));
    frames(2, 0.1f);
    EXPECT_EQ(running(), 1u);
    frames(1, 0.1f);
    EXPECT_EQ(running(), 0u);
    EXPECT_EQ(node->getPositionX(), 30.0f);
}

// The frame is four times the duration. Progress has to stop at 1: carried on in proportion, the
// node would land at 400 and not at 100.
TEST_F(Timing, OneLongFrameFinishesTheActionAtItsEnd) {
    node->runAction(MoveTo::create(0.5f, Vec2(100, 0)));
    frames(1, 2.0f);
    EXPECT_EQ(node->getPositionX(), 100.0f);
    EXPECT_EQ(running(), 0u);
}

// With a duration of 0 the length of the frame has no say: the goal is reached in the first frame,
// and runAction alone changes nothing.
TEST_F(Timing, ZeroDurationActsAtTheFirstFrame) {
    node->runAction(SkewTo::create(0, 0, -12));
    EXPECT_EQ(node->getSkewY(), 0.0f) << "nothing happens before a frame";
    frames(1, 1.0f / 60);
    EXPECT_EQ(node->getSkewY(), -12.0f);
    EXPECT_EQ(running(), 0u);
}

TEST_F(Timing, ActionsOfANodeOffStageWaitUntilItEnters) {
    // The RefPtr keeps the node alive through the frames in which no parent holds it.
    RefPtr<Node> loose(Node::create());
    loose->runAction(MoveBy::create(1, Vec2(10, 0)));
    frames(2, 0.25f);
    EXPECT_EQ(loose->getPositionX(), 0.0f);
    // The 0.5 s spent off stage do not count. The two frames after entering give 0.5 s of the
    // movement, so x is 5 and not 10.
    scene->addChild(loose.get());
    frames(2, 0.25f);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 5.0f);
}

TEST_F(Timing, PausedTargetHoldsItsActionsUntilResumed) {
    node->runAction(MoveBy::create(1, Vec2(8, 0)));
    frames(1, 0.25f);
    director()->getActionManager()->pauseTarget(node);
    // These four frames would be enough to finish the action if the pause did not hold. The
    // position stays at 8 * 0.25 = 2, and one frame after resuming adds 2 more.
    frames(4, 0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 2.0f);
    director()->getActionManager()->resumeTarget(node);
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 4.0f);
}

}  // namespace
