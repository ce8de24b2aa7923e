// Touch dispatch: front-most first across the tree, fixed priorities around the scene graph,
// claiming, swallowing, skipped listeners, and listeners changed during a dispatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/CoreTestSupport.h"
#include "engine/director/Director.h"
#include "engine/director/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Gives each test a running scene and helpers that build nodes and recording listeners. The
// listeners append to the shared list of calls, so its order is the order of dispatch.
class TouchDispatch : public coretest::DirectorTest {
  protected:
    void SetUp() override {
        coretest::DirectorTest::SetUp();
        scene = Scene::create();
        director()->runWithScene(scene);
    }
    EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

    // A listener that writes "<name>:<phase>" for every call and claims when told to.
    EventListenerTouchOneByOne* recorder(const std::string& name, bool claim, bool swallow) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // Name and claim are captured by value because the parameters are gone when the touch
        // arrives. The fixture pointer leads to the list of calls.
        listener->onTouchBegan = [this, name, claim](Touch*, Event*) {
            calls.push_back(name + ":began");
            return claim;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { calls.push_back(name + ":moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { calls.push_back(name + ":ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) {
            calls.push_back(name + ":cancelled");
        };
        return listener;
    }
    // Returns a plain pointer; the parent holds the node, so it lives as long as it stays in the
    // tree.
    Node* child(Node* parent, int z) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }
    // Ties a recorder to a node, so its turn follows the node's place in the draw order. By
    // default it declines, which leaves just "began" in the list.
    void listenOn(Node* node, const std::string& name, bool claim = false, bool swallow = false) {
        dispatcher()->addEventListenerWithSceneGraphPriority(recorder(name, claim, swallow), node);
    }
    // A press and release of finger 0 at one point. The listeners do no hit test, so the position
    // matters little here.
    void tap(float x = 10, float y = 10) {
        dispatcher()->dispatchTouch(TouchPhase::Began, 0, x, y);
        dispatcher()->dispatchTouch(TouchPhase::Ended, 0, x, y);
    }

    Scene* scene = nullptr;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(TouchDispatch, FrontMostNodeFirstAcrossTheWholeTree) {
    // Draw order: back(-1), a, a's child (z 5), a's child (z -3) before a, b (z 1), b's child.
    Node* a = child(scene, 0);
    Node* b = child(scene, 1);
    Node* back = child(scene, -1);
    Node* aFront = child(a, 5);
    Node* aBehind = child(a, -3);
    Node* bChild = child(b, 0);
    Node* sameZLater = child(scene, 1);  // equal z: added later draws later
    // Registered in an order unlike the draw order, so a dispatcher that merely followed
    // registration would fail.
    for (auto [node, name] :
         std::vector<std::pair<Node*, std::string>>{{a, "a"},
                                                    {b, "b"},
                                                    {back, "back"},
                                                    {aFront, "aFront"},
                                                    {aBehind, "aBehind"},
                                                    {bChild, "bChild"},
                                                    {sameZLater, "sameZLater"}}) {
        listenOn(node, name);
    }
    // Touch order is the draw order reversed. A child with z of 0 or more is drawn over its parent
    // and hears first, while one with negative z comes after the parent. That is why aBehind
    // follows a.
    tap();
    EXPECT_EQ(calls, (Calls{"sameZLater:began", "bChild:began", "b:began", "aFront:began",
                            "a:began", "aBehind:began", "back:began"}));
    // Changing z later changes the order.
    calls.clear();
    // Raising z from -1 to 10 puts this node above its siblings at 1. The order has to be worked
    // out again, not kept from the first tap.
    back->setLocalZOrder(10);
    tap();
    EXPECT_EQ(calls.front(), "back:began");
}

TEST_F(TouchDispatch, FixedPrioritiesComeBeforeAndAfterTheSceneGraph) {
    listenOn(child(scene, 0), "scene");
    // Added out of numeric order to show that the dispatcher sorts: negative priorities ascending,
    // then the scene graph, then positive ones ascending.
    dispatcher()->addEventListenerWithFixedPriority(recorder("plus2", false, false), 2);
    dispatcher()->addEventListenerWithFixedPriority(recorder("minus1", false, false), -1);
    dispatcher()->addEventListenerWithFixedPriority(recorder("plus1", false, false), 1);
    dispatcher()->addEventListenerWithFixedPriority(recorder("minus5", false, false), -5);
    tap();
    EXPECT_EQ(calls,
              (Calls{"minus5:began", "minus1:began", "scene:began", "plus1:began", "plus2:began"}));
}

TEST_F(TouchDispatch, FixedPriorityZeroIsRefused) {
    LogCapture log;
    // Zero stands for the scene graph's own place between the negative and positive priorities, so
    // the listener is not stored and one line is logged.
    dispatcher()->addEventListenerWithFixedPriority(recorder("zero", true, false), 0);
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(TouchDispatch, AClaimedTouchBringsItsMovesAndEndWhereverTheFingerGoes) {
    listenOn(child(scene, 1), "claims", true, false);
    listenOn(child(scene, 0), "declines", false, false);
    dispatcher()->dispatchTouch(TouchPhase::Began, 0, 10, 10);
    // Claiming binds the finger to the listener, so later phases arrive without regard to
    // position, even at (-40, 900), outside the design area. The listener that declined gets Began
    // and nothing else.
    dispatcher()->dispatchTouch(TouchPhase::Moved, 0, 500, 300);
    dispatcher()->dispatchTouch(TouchPhase::Ended, 0, -40, 900);
    EXPECT_EQ(calls, (Calls{"claims:began", "declines:began", "claims:moved", "claims:ended"}));
}

TEST_F(TouchDispatch, SwallowingKeepsTheTouchFromEveryLaterListener) {
    listenOn(child(scene, 2), "top", true, true);
    listenOn(child(scene, 1), "below", true, false);
    // Positive priorities come after the scene graph, so this listener is also cut off by the
    // swallowing node.
    dispatcher()->addEventListenerWithFixedPriority(recorder("fixedAfter", true, false), 1);
    dispatcher()->dispatchTouch(TouchPhase::Began, 0, 1, 1);
    dispatcher()->dispatchTouch(TouchPhase::Moved, 0, 2, 2);
    // A cancelled touch ends with this phase instead of Ended, and it goes to the claimer alone.
    dispatcher()->dispatchTouch(TouchPhase::Cancelled, 0, 2, 2);
    EXPECT_EQ(calls, (Calls{"top:began", "top:moved", "top:cancelled"}));
}

TEST_F(TouchDispatch, ASwallowingListenerThatDeclinesLetsTheTouchThrough) {
    // Swallowing takes effect just for a claimed touch. This listener returns false, so the one
    // below is still asked and can claim.
    listenOn(child(scene, 2), "top", false, true);
    listenOn(child(scene, 1), "below", true, false);
    tap();
    EXPECT_EQ(calls, (Calls{"top:began", "below:began", "below:ended"}));
}

TEST_F(TouchDispatch, NodesOffStageOrHiddenGetNoTouches) {
    Node* hiddenParent = child(scene, 0);
    hiddenParent->setVisible(false);
    // The child itself is visible; it is its parent's flag that keeps the touch away.
    listenOn(child(hiddenParent, 0), "underHidden", true);
    Node* hidden = child(scene, 0);
    hidden->setVisible(false);
    listenOn(hidden, "hidden", true);
    // Held by the RefPtr because it has no parent, and so it is never on stage.
    RefPtr<Node> offStage(Node::create());
    listenOn(offStage.get(), "offStage", true);
    listenOn(child(scene, 0), "shown");
    tap();
    EXPECT_EQ(calls, (Calls{"shown:began"}));
    calls.clear();
    // Showing the parent is enough; the listener need not be registered again. It hears after the
    // shown node, which was added later at the same z and so lies in front.
    hiddenParent->setVisible(true);
    tap();
    EXPECT_EQ(calls, (Calls{"shown:began", "underHidden:began", "underHidden:ended"}));
}

TEST_F(TouchDispatch, PausedAndDisabledListenersGetNothing) {
    Node* node = child(scene, 0);
    auto* listener = recorder("node", true, false);
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    // Two separate switches: this one belongs to the listener, while the pause below works through
    // the node it is tied to. Either one alone silences it.
    listener->setEnabled(false);
    tap();
    EXPECT_TRUE(calls.empty());
    listener->setEnabled(true);
    dispatcher()->pauseEventListenersForTarget(node);
    tap();
    EXPECT_TRUE(calls.empty());
    dispatcher()->resumeEventListenersForTarget(node);
    tap();
    EXPECT_EQ(calls, (Calls{"node:began", "node:ended"}));
}

TEST_F(TouchDispatch, ListenersAddedOrRemovedDuringADispatchWaitForTheNextEvent) {
    Node* front = child(scene, 2);
    Node* middle = child(scene, 1);
    Node* back = child(scene, 0);
    auto* middleListener = recorder("middle", false, false);
    auto* first = EventListenerTouchOneByOne::create();
    first->onTouchBegan = [&](Touch*, Event*) {
        calls.push_back("front:began");
        // The middle listener comes later in this same dispatch, and removal must take effect at
        // once, so it gets no call. The listener added next has to wait for the following event.
        dispatcher()->removeEventListener(middleListener);
        dispatcher()->addEventListenerWithSceneGraphPriority(recorder("late", false, false), back);
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(first, front);
    dispatcher()->addEventListenerWithSceneGraphPriority(middleListener, middle);
    dispatcher()->dispatchTouch(TouchPhase::Began, 0, 1, 1);
    EXPECT_EQ(calls, (Calls{"front:began"}));
    calls.clear();
    // Replaced between dispatches so that the second event does not add and remove listeners
    // again.
    first->onTouchBegan = [&](Touch*, Event*) { return false; };
    // Uses finger 1 because finger 0 was not released, and a second Began for a finger that is
    // down counts as cancelling the first.
    dispatcher()->dispatchTouch(TouchPhase::Began, 1, 1, 1);
    EXPECT_EQ(calls, (Calls{"late:began"}));
}

TEST_F(TouchDispatch, AHandlerMayRemoveItsOwnNodeFromTheTree) {
    Node* node = child(scene, 0);  // held only by the scene
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [node, this](Touch*, Event*) {
        // Drops the scene's reference to the node while its handler is running. The next lines
        // still use the captured fixture pointer, so the closure must stay alive until the handler
        // returns.
        node->removeFromParent();
        calls.push_back("removed");
        return true;
    };
    listener->onTouchEnded = [this](Touch*, Event*) { calls.push_back("ended"); };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    tap();
    // The handler returned true, yet no Ended arrives: the claim goes away together with the
    // node's listener.
    EXPECT_EQ(calls, (Calls{"removed"}));
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
}

TEST_F(TouchDispatch, TouchesCarryDesignPointsAndTheirHistory) {
    std::vector<Vec2> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* t, Event*) {
        seen.push_back(t->getLocation());
        return true;
    };
    listener->onTouchMoved = [&](Touch* t, Event*) {
        // For the move from (100, 50) to (130, 40) the previous point is (100, 50) and the delta
        // is (30, -10), the new location minus the previous one.
        seen.push_back(t->getPreviousLocation());
        seen.push_back(t->getDelta());
    };
    listener->onTouchEnded = [&](Touch* t, Event*) {
        // The start point stays at the first Began through moves, so a handler can measure the
        // whole drag at the end.
        seen.push_back(t->getStartLocation());
        seen.push_back(t->getLocation());
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, child(scene, 0));
    // The id must be the same in all three calls, since it links the phases into one touch.
    dispatcher()->dispatchTouch(TouchPhase::Began, 3, 100, 50);
    dispatcher()->dispatchTouch(TouchPhase::Moved, 3, 130, 40);
    dispatcher()->dispatchTouch(TouchPhase::Ended, 3, 131, 41);
    EXPECT_EQ(seen, (std::vector<Vec2>{{100, 50}, {100, 50}, {30, -10}, {100, 50}, {131, 41}}));
}

TEST_F(TouchDispatch, MovesAndEndsOfAFingerThatNeverBeganAreIgnored) {
    listenOn(child(scene, 0), "node", true);
    // No touch is on record for finger 4, so there is no claimer to pass these on to.
    dispatcher()->dispatchTouch(TouchPhase::Moved, 4, 1, 1);
    dispatcher()->dispatchTouch(TouchPhase::Ended, 4, 1, 1);
    EXPECT_TRUE(calls.empty());
    // A second Began of a finger that is down cancels the first touch.
    dispatcher()->dispatchTouch(TouchPhase::Began, 4, 1, 1);
    // Without the cancel, the listener would see two Began calls and never learn that the first
    // touch was over.
    dispatcher()->dispatchTouch(TouchPhase::Began, 4, 2, 2);
    EXPECT_EQ(calls, (Calls{"node:began", "node:cancelled", "node:began"}));
}

using TouchInput = coretest::BackendTest;

TEST_F(TouchInput, WindowPixelsBecomeDesignPointsOnTheWayIn) {
    Scene* scene = Scene::create();
    director()->runWithScene(scene);
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<Vec2> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* t, Event*) {
        seen.push_back(t->getLocation());
        return true;
    };
    listener->onTouchEnded = [&](Touch* t, Event*) { seen.push_back(t->getLocation()); };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    // 1136 x 640 window, y down; design 568 x 320, y up.
    backend->pushTouch(InputEvent::Kind::TouchBegan, 100, 40);
    // The opposite corner of the window, which has to land exactly on the right and bottom edges
    // of the design area.
    backend->pushTouch(InputEvent::Kind::TouchEnded, 1136, 640);
    director()->pollAndDispatchInput();
    // The scale is 2 and y is flipped: (100, 40) becomes x = 100 / 2 = 50 and y = 320 - 40 / 2 =
    // 300, and (1136, 640) becomes (568, 0).
    EXPECT_EQ(seen, (std::vector<Vec2>{{50, 300}, {568, 0}}));
}

}  // namespace
