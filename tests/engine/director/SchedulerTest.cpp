/*
 * Pins down when timers and per-frame updates fire, first on a bare Scheduler fed hand-picked time
 * steps, then through nodes driven by the Director. Callbacks record counts, frame numbers or
 * letters, and the tests compare them after a known series of update or stepFrame calls. A timer
 * collects frame time, fires at most once per frame and carries a remainder smaller than one
 * interval forward. The later tests tie timers to node life: they pause while the node is off
 * stage and vanish on cleanup or destruction.
 */
#include "engine/director/Scheduler.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

using engine::kRepeatForever;
using engine::Scheduler;

int kTarget = 0;  // any address serves as a target

// One row of the timing table: the arguments for schedule, the step length and number of frames to
// run, and the frames that should fire.
struct TimerCase {
    const char* name;
    float interval;
    // Counts the firings after the first, so 0 is a one-shot and 2 gives three calls.
    unsigned repeat;
    float delay;
    float dt;
    int frames;
    std::vector<int> expectedFrames;  // 1-based frames in which the timer fired
};

// Runs one case on a fresh scheduler. The callback captures the frame counter by reference, so it
// records whichever frame the loop is in when the timer fires.
std::vector<int> framesFired(const TimerCase& c) {
    Scheduler scheduler;
    std::vector<int> fired;
    int frame = 0;
    scheduler.schedule([&](float) { fired.push_back(frame); }, &kTarget, c.interval, c.repeat,
                       c.delay, false, "t");
    for (frame = 1; frame <= c.frames; ++frame) {
        scheduler.update(c.dt);
    }
    return fired;
}

TEST(Scheduler, FiresOnExactStepsWithIntervalRepeatAndDelay) {
    // In the 1/60 s row, three frames give 0.05, which fires and leaves 0.01. Two more give 0.0433
    // and fire at frame 5, leaving 0.0033; three more fire at frame 8. A delay takes the place of
    // the first interval: 0.5 s in 0.1 s steps fires at frame 5, and the single repeat follows at
    // 6.
    const TimerCase cases[] = {
        {"every frame at the interval", 0.04f, kRepeatForever, 0, 0.04f, 4, {1, 2, 3, 4}},
        {"reel tick in 1/60 s frames", 0.04f, kRepeatForever, 0, 1.0f / 60, 10, {3, 5, 8, 10}},
        {"free-spin tick of 1/32 s", 0.03125f, kRepeatForever, 0, 0.03125f, 3, {1, 2, 3}},
        {"repeat 2 fires three times", 0.1f, 2, 0, 0.1f, 6, {1, 2, 3}},
        {"delay then interval", 0.1f, 1, 0.5f, 0.1f, 8, {5, 6}},
        {"one shot after 2 s in 0.04 s steps", 0, 0, 2.0f, 0.04f, 60, {50}},
        {"interval 0 runs every frame", 0, kRepeatForever, 0, 0.25f, 3, {1, 2, 3}},
        {"longer than a frame waits", 0.1f, kRepeatForever, 0, 0.04f, 6, {3, 5}},
    };
    for (const TimerCase& c : cases) {
        // The case name is added to the failure text, since the frame lists alone don't tell which
        // row broke.
        EXPECT_EQ(framesFired(c), c.expectedFrames) << c.name;
    }
}

TEST(Scheduler, ReelTickFiresTwentyFiveTimesPerSecondOfSixtiethFrames) {
    Scheduler scheduler;
    int fired = 0;
    scheduler.schedule([&](float) { ++fired; }, &kTarget, 0.04f, false, "tick");
    // 600 frames are 10 seconds, and 10 / 0.04 is 250. Dropping the remainder at each firing would
    // make the timer fire every third frame, just 200 times.
    for (int frame = 0; frame < 600; ++frame) {
        scheduler.update(1.0f / 60);
    }
    EXPECT_EQ(fired, 250);
}

TEST(Scheduler, FastTimerFiresOncePerFrameNeverInABurst) {
    Scheduler scheduler;
    int firedThisFrame = 0;
    int total = 0;
    // The interval is shorter than a frame of about 0.0167 s, so catching up on missed intervals
    // would give two calls in some frames.
    scheduler.schedule([&](float) { ++firedThisFrame; }, &kTarget, 0.01f, false, "coins");
    for (int frame = 0; frame < 120; ++frame) {
        firedThisFrame = 0;
        scheduler.update(1.0f / 60);
        // ASSERT stops at the first wrong frame instead of repeating the failure for the rest of
        // the loop.
        ASSERT_EQ(firedThisFrame, 1) << "frame " << frame;
        total += firedThisFrame;
    }
    EXPECT_EQ(total, 120);
}

TEST(Scheduler, LongFrameFiresOnceAndIsNotMadeUpLater) {
    Scheduler scheduler;
    int fired = 0;
    scheduler.schedule([&](float) { ++fired; }, &kTarget, 0.04f, false, "tick");
    // One firing uses 0.04 of the 0.2 s. The remaining 0.16 is cut to just below one interval, so
    // the next tiny step fires once more and the two after it do not.
    scheduler.update(0.2f);  // five intervals long
    EXPECT_EQ(fired, 1);
    scheduler.update(0.001f);  // the kept remainder is just under one interval
    EXPECT_EQ(fired, 2);
    scheduler.update(0.001f);
    scheduler.update(0.001f);
    EXPECT_EQ(fired, 2);
}

TEST(Scheduler, CallbackGetsTheTimeSinceItsPreviousFiring) {
    Scheduler scheduler;
    std::vector<float> dts;
    scheduler.schedule([&](float dt) { dts.push_back(dt); }, &kTarget, 0.04f, false, "tick");
    for (int i = 0; i < 5; ++i) {
        scheduler.update(1.0f / 60);
    }
    // ASSERT guards the indexing below, which would read past the end if fewer firings came.
    ASSERT_EQ(dts.size(), 2u);
    EXPECT_NEAR(dts[0], 3.0f / 60, 1e-6);
    // The second value includes the 0.01 s left over after the first firing (0.05 - 0.04) plus the
    // two frames since, about 0.0433 in all.
    EXPECT_NEAR(dts[1], 0.01f + 2.0f / 60, 1e-6);
}

TEST(Scheduler, UnscheduleFromInsideTheCallbackStopsAtOnce) {
    Scheduler scheduler;
    int selfCalls = 0;
    int otherCalls = 0;
    scheduler.schedule(
        [&](float) {
            // Both timers fire in frame 1. In frame 2 this one runs first and removes both, so the
            // other stays at one call.
            if (++selfCalls == 2) {
                scheduler.unschedule("self", &kTarget);
                scheduler.unschedule("other", &kTarget);  // later in this frame: must not fire
            }
        },
        &kTarget, 0, false, "self");
    scheduler.schedule([&](float) { ++otherCalls; }, &kTarget, 0, false, "other");
    for (int i = 0; i < 5; ++i) {
        scheduler.update(0.1f);
    }
    EXPECT_EQ(selfCalls, 2);
    EXPECT_EQ(otherCalls, 1);
    EXPECT_FALSE(scheduler.isScheduled("self", &kTarget));
    EXPECT_EQ(scheduler.timerCount(), 0u);
}

TEST(Scheduler, OneShotMayRescheduleItsOwnKey) {
    Scheduler scheduler;
    int calls = 0;
    // The function object captures itself by reference so that it can hand itself to schedule
    // again; it has to stay in scope while the updates run.
    std::function<void(float)> again = [&](float) {
        if (++calls < 3) {
            // A finished one-shot has to give up its key before its callback runs. Otherwise this
            // call would count as rescheduling a live timer, and the chain would end after one
            // call.
            scheduler.schedule(again, &kTarget, 0, 0, 0.1f, false, "chain");
        }
    };
    scheduler.schedule(again, &kTarget, 0, 0, 0.1f, false, "chain");
    for (int i = 0; i < 10; ++i) {
        scheduler.update(0.1f);
    }
    // Fired at frame 1; each rescheduled timer starts counting in the next frame: frames 2, 3.
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(scheduler.isScheduled("chain", &kTarget));
}

TEST(Scheduler, TimerScheduledDuringAFrameStartsCountingNextFrame) {
    Scheduler scheduler;
    std::vector<int> fired;
    int frame = 0;
    // The starter has interval, repeat and delay of 0, so it fires once, in frame 1. The timer it
    // adds must not be reached by the same pass.
    scheduler.schedule(
        [&](float) {
            scheduler.schedule([&](float) { fired.push_back(frame); }, &kTarget, 0, false, "late");
        },
        &kTarget, 0, 0, 0, false, "starter");
    for (frame = 1; frame <= 3; ++frame) {
        scheduler.update(0.1f);
    }
    EXPECT_EQ(fired, (std::vector<int>{2, 3}));
}

TEST(Scheduler, ReschedulingAKeyChangesOnlyItsInterval) {
    Scheduler scheduler;
    int first = 0, second = 0;
    scheduler.schedule([&](float) { ++first; }, &kTarget, 1.0f, false, "k");
    scheduler.update(0.5f);
    // The key is still live, so the 0.5 s already collected and the first callback are kept, and
    // just the interval goes from 1.0 to 0.6.
    scheduler.schedule([&](float) { ++second; }, &kTarget, 0.6f, false, "k");
    scheduler.update(0.1f);  // 0.6 accumulated: fires with the new interval, old callback
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(scheduler.timerCount(), 1u);
}

TEST(Scheduler, ThrowingCallbackLeavesTheSchedulerUsable) {
    Scheduler scheduler;
    int later = 0;
    // The exception leaves update and reaches the caller, yet the one-shot that threw is already
    // gone and the scheduler is not left believing it is mid-frame.
    scheduler.schedule([](float) { throw std::runtime_error("scripted source ran dry"); }, &kTarget,
                       0, 0, 0, false, "throws");
    EXPECT_THROW(scheduler.update(0.1f), std::runtime_error);
    EXPECT_EQ(scheduler.timerCount(), 0u);
    scheduler.schedule([&](float) { ++later; }, &kTarget, 0, false, "later");
    scheduler.update(0.1f);
    EXPECT_EQ(later, 1) << "a timer scheduled after the throw runs in the very next frame";
}

TEST(Scheduler, PausedTargetCountsNoTime) {
    Scheduler scheduler;
    int fired = 0;
    scheduler.schedule([&](float) { ++fired; }, &kTarget, 0.1f, false, "t");
    scheduler.update(0.05f);
    scheduler.pauseTarget(&kTarget);
    // This second would be ten intervals if it counted. The timer keeps its 0.05 from before the
    // pause, so 0.04 brings it to 0.09 and 0.01 more reaches 0.1.
    scheduler.update(1.0f);
    EXPECT_EQ(fired, 0);
    scheduler.resumeTarget(&kTarget);
    scheduler.update(0.04f);
    EXPECT_EQ(fired, 0);
    scheduler.update(0.01f);
    EXPECT_EQ(fired, 1);
}

TEST(Scheduler, UpdatesRunBeforeTimersInPriorityThenScheduleOrder) {
    Scheduler scheduler;
    std::string order;
    int a = 0, b = 0, c = 0;
    // Scheduled first on purpose: timers still come after the per-frame updates.
    scheduler.schedule([&](float) { order += 'T'; }, &a, 0, false, "timer");
    scheduler.scheduleUpdate([&](float) { order += 'b'; }, &b, 5, false);
    scheduler.scheduleUpdate([&](float) { order += 'a'; }, &a, -1, false);
    scheduler.scheduleUpdate([&](float) { order += 'c'; }, &c, 5, false);
    // A second update for the same target adds nothing: no x appears, and the first callback keeps
    // its place ahead of b and c.
    scheduler.scheduleUpdate([&](float) { order += 'x'; }, &a, 0, false);  // a already has one
    scheduler.update(0.1f);
    EXPECT_EQ(order, "abcT");
}

// ---- through nodes and the Director ----

class CountingNode : public engine::Node {
  public:
    ENGINE_CREATE_FUNC(CountingNode)
    void update(float dt) override {
        // Records the calls and the last step, so tests can see whether scheduleUpdate reached the
        // node and with what time.
        ++updates;
        lastDt = dt;
    }
    int updates = 0;
    float lastDt = 0;
};

class NodeScheduling : public coretest::DirectorTest {};

TEST_F(NodeScheduling, TimersFollowTheNodesRunningState) {
    auto* scene = engine::Scene::create();
    director()->runWithScene(scene);
    auto* node = CountingNode::create();
    engine::RefPtr<CountingNode> keep(node);  // alive across frames before it joins the scene
    int fired = 0;
    // Scheduling before the node is on stage is allowed; the timer exists but waits, and it
    // collects no time.
    node->schedule([&](float) { ++fired; }, "tick", 0.04f);
    node->scheduleUpdate();
    director()->stepFrame(0.04f);
    EXPECT_EQ(fired, 0) << "a node that is not running is paused";
    EXPECT_EQ(node->updates, 0);

    scene->addChild(node);
    director()->stepFrame(0.04f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(node->updates, 1);
    EXPECT_FLOAT_EQ(node->lastDt, 0.04f);

    node->retain();
    node->removeFromParentAndCleanup(false);  // exits: paused, not cleaned up
    director()->stepFrame(0.04f);
    EXPECT_EQ(fired, 1);
    scene->addChild(node);  // enters again: resumes
    node->release();
    director()->stepFrame(0.04f);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(node->updates, 2);

    node->removeFromParent();  // cleanup: the timer is gone for good
    // The RefPtr above still holds the node, so its address remains valid as the lookup key after
    // removal.
    EXPECT_FALSE(director()->getScheduler()->isScheduled("tick", node));
}

TEST_F(NodeScheduling, ScheduleOnceAndUnscheduleByKey) {
    auto* scene = engine::Scene::create();
    director()->runWithScene(scene);
    int once = 0, cancelled = 0;
    // Two steps of 0.04 s reach the 0.08 s delay, so it fires in frame 2; the other three frames
    // show that it does not repeat.
    scene->scheduleOnce([&](float) { ++once; }, 0.08f, "once");
    scene->scheduleOnce([&](float) { ++cancelled; }, 0.08f, "cancelled");
    EXPECT_TRUE(scene->isScheduled("once"));
    scene->unschedule("cancelled");
    for (int i = 0; i < 5; ++i) {
        director()->stepFrame(0.04f);
    }
    EXPECT_EQ(once, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_FALSE(scene->isScheduled("once"));
}

TEST_F(NodeScheduling, CallbackMayRemoveItsOwnNode) {
    auto* scene = engine::Scene::create();
    director()->runWithScene(scene);
    auto* popup = CountingNode::create();
    scene->addChild(popup);
    director()->stepFrame(0.1f);  // the pool lets go: the scene holds the only reference
    popup->scheduleOnce(
        [popup](float) {
            // This removes the timer that is running and drops the scene's reference, so something
            // must hold the node until the callback returns. The write on the next line depends on
            // that.
            popup->removeFromParent();
            popup->updates = 99;  // still alive for the rest of its callback
        },
        0.1f, "close");
    director()->stepFrame(0.1f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(director()->getScheduler()->timerCount(), 0u);
}

TEST_F(NodeScheduling, DestroyedNodeLeavesNoTimerBehind) {
    int fired = 0;
    {
        auto* node = engine::Node::create();
        // The node is never added to a scene, so its timer has to go with the destructor rather
        // than with a removal from the tree.
        node->schedule([&](float) { ++fired; }, "tick");
    }
    engine::AutoreleasePool::drain();  // the node dies here
    EXPECT_EQ(director()->getScheduler()->timerCount(), 0u);
    director()->stepFrame(0.1f);
    EXPECT_EQ(fired, 0);
}

}  // namespace
