// Layer: full-screen size, one listener however often touch is switched on, swallowing, and a
// layer that goes away while its touch is down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/CoreTestSupport.h"
#include "engine/director/Director.h"
#include "engine/director/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Kept outside the layers so that entries outlive a layer destroyed in the middle of a touch.
std::vector<std::string> g_calls;

// Claims each touch it is offered and logs Began and Ended under its own name. Moved and Cancelled
// are not logged, so their absence from the list proves nothing.
class Claiming : public Layer {
  public:
    ENGINE_CREATE_FUNC(Claiming)
    bool onTouchBegan(Touch*, Event*) override {
        g_calls.push_back(getName() + ":began");
        return true;
    }
    void onTouchEnded(Touch*, Event*) override { g_calls.push_back(getName() + ":ended"); }
};

class LayerTest : public coretest::DirectorTest {
  protected:
    void SetUp() override {
        coretest::DirectorTest::SetUp();
        // The list is global and would otherwise carry entries over from the test before.
        g_calls.clear();
        scene = Scene::create();
        director()->runWithScene(scene);
    }
    // Adds a named, touch-enabled layer at the given z. The scene owns it, so the returned pointer
    // is good until the layer is removed.
    Claiming* layer(const std::string& name, int z) {
        Claiming* l = Claiming::create();
        l->setName(name);
        l->setTouchEnabled(true);
        scene->addChild(l, z);
        return l;
    }
    // Sends one phase for finger 0 at a fixed point inside the design area, which the full-screen
    // layers cover.
    void touch(TouchPhase phase) {
        director()->getEventDispatcher()->dispatchTouch(phase, 0, 30, 30);
    }
    Scene* scene = nullptr;
};

using Calls = std::vector<std::string>;

TEST_F(LayerTest, CoversTheDesignAreaAndKeepsOneListener) {
    Claiming* l = layer("l", 0);
    EXPECT_EQ(l->getContentSize(), Size(568, 320));
    l->setTouchEnabled(true);
    l->setKeyboardEnabled(true);
    // Switching on twice must not register twice: the count of 2 below is one touch listener plus
    // one for keys.
    l->setKeyboardEnabled(true);
    EXPECT_EQ(director()->getEventDispatcher()->getListenerCount(), 2u);
    l->setTouchEnabled(false);
    EXPECT_FALSE(l->isTouchEnabled());
    EXPECT_EQ(director()->getEventDispatcher()->getListenerCount(), 1u);
    touch(TouchPhase::Began);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(LayerTest, SwallowsWhatItClaimsUnlessToldNotTo) {
    layer("back", 0);
    Claiming* front = layer("front", 1);
    // The front layer claims and, by default, swallows, so the back layer hears neither phase.
    touch(TouchPhase::Began);
    touch(TouchPhase::Ended);
    EXPECT_EQ(g_calls, (Calls{"front:began", "front:ended"}));
    g_calls.clear();
    // Without swallowing, both layers claim the same touch and both get its end, front before
    // back.
    front->setSwallowsTouches(false);
    touch(TouchPhase::Began);
    touch(TouchPhase::Ended);
    EXPECT_EQ(g_calls, (Calls{"front:began", "back:began", "front:ended", "back:ended"}));
}

TEST_F(LayerTest, ALayerRemovedWhileItsTouchIsDownHearsNothingMore) {
    Claiming* l = layer("gone", 0);
    touch(TouchPhase::Began);
    l->removeFromParent();  // destroyed: the scene held the only reference
    // The dispatcher must have let go of the claim along with the layer, or this would call into a
    // destroyed object.
    touch(TouchPhase::Moved);
    touch(TouchPhase::Ended);
    EXPECT_EQ(g_calls, (Calls{"gone:began"}));
    EXPECT_EQ(director()->getEventDispatcher()->getListenerCount(), 0u);
}

TEST_F(LayerTest, TheOldScenesLayersGetNoTouchesAfterAReplacement) {
    layer("old", 0);
    Scene* next = Scene::create();
    Claiming* fresh = Claiming::create();
    fresh->setName("new");
    fresh->setTouchEnabled(true);
    next->addChild(fresh);
    // The replacement waits for the next stepFrame. Until then the old scene is the running one
    // and still takes a whole touch.
    director()->replaceScene(next);
    touch(TouchPhase::Began);  // the new scene is not running before the next frame
    touch(TouchPhase::Ended);
    EXPECT_EQ(g_calls, (Calls{"old:began", "old:ended"}));
    g_calls.clear();
    director()->stepFrame(1.0f / 60);
    touch(TouchPhase::Began);
    touch(TouchPhase::Ended);
    EXPECT_EQ(g_calls, (Calls{"new:began", "new:ended"}));
}

}  // namespace
