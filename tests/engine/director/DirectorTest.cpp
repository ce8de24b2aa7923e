/*
 * Drives the Director by hand, one stepFrame at a time, and checks what a frame does and in which
 * order: scene changes, timers, actions, the clock and the release of autoreleased objects. Scenes
 * write their life-cycle calls into a journal, so an expected order is a plain list of strings.
 * Later fixtures add a NullBackend, through which input, the main loop and texture loading can be
 * observed without a real device. A requested scene change waits for the next frame if a scene is
 * running, and most tests build on that delay.
 */
#include "engine/director/Director.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/action/MoveActions.h"
#include "engine/base/Log.h"
#include "engine/director/Application.h"
#include "engine/director/EventDispatcher.h"
#include "engine/director/Scheduler.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"

namespace {

using engine::Scene;
using engine::Vec2;

// Notes its life-cycle calls as "label.event" in a journal owned by the test. The destructor
// writes too, so the journal has to outlive the scene.
class JournalScene : public Scene {
  public:
    static JournalScene* create(std::string name, std::vector<std::string>* journal) {
        auto* scene = new JournalScene();
        scene->m_label = std::move(name);
        scene->m_journal = journal;
        scene->init();
        // Leaves the pool holding the one creation reference, so even a scene the Director has let
        // go of lives until the next drain.
        scene->autorelease();
        return scene;
    }
    void onEnter() override {
        // Entering is noted before the base class runs and leaving after it, so whatever the base
        // class does falls between the two entries.
        m_journal->push_back(m_label + ".enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        m_journal->push_back(m_label + ".entered");
        Scene::onEnterTransitionDidFinish();
    }
    void onExit() override {
        Scene::onExit();
        m_journal->push_back(m_label + ".exit");
    }
    void cleanup() override {
        m_journal->push_back(m_label + ".cleanup");
        Scene::cleanup();
    }
    ~JournalScene() override { m_journal->push_back(m_label + ".deleted"); }

  private:
    std::string m_label;
    std::vector<std::string>* m_journal = nullptr;
};

class DirectorFrame : public coretest::DirectorTest {
  protected:
    std::vector<std::string> journal;  // outlives the scenes: TearDown resets first
};

TEST_F(DirectorFrame, ReplaceSceneSwapsAtTheNextFrameOldOutBeforeNewIn) {
    // With no scene running there is nothing to wait for: the scene enters within this call.
    director()->runWithScene(JournalScene::create("lobby", &journal));
    EXPECT_EQ(journal, (std::vector<std::string>{"lobby.enter", "lobby.entered"}));
    Scene* lobby = director()->getRunningScene();
    // Without this frame the pool would still hold the lobby during the swap, and "lobby.deleted"
    // would come after "stage.entered".
    director()->stepFrame(1.0f / 60);  // the lobby's creation reference is drained

    journal.clear();
    Scene* stage = JournalScene::create("stage", &journal);
    director()->replaceScene(stage);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(director()->getRunningScene(), lobby) << "the old scene runs until the next frame";

    director()->stepFrame(1.0f / 60);
    // The old scene is already deleted when the new one enters, so the two are never active
    // together.
    EXPECT_EQ(journal, (std::vector<std::string>{"lobby.exit", "lobby.cleanup", "lobby.deleted",
                                                 "stage.enter", "stage.entered"}));
    EXPECT_EQ(director()->getRunningScene(), stage);
}

// Both requests fall between two frames. The second replaces the first, so b leaves no entry but
// its deletion.
TEST_F(DirectorFrame, LaterReplaceBeforeTheFrameWinsAndTheEarlierSceneNeverEnters) {
    director()->runWithScene(JournalScene::create("a", &journal));
    director()->stepFrame(0.1f);
    director()->replaceScene(JournalScene::create("b", &journal));
    director()->replaceScene(JournalScene::create("c", &journal));
    // Drops a's entries for entering; b and c have written nothing so far.
    journal.clear();
    director()->stepFrame(0.1f);
    // b was only ever held by the Director and the pool: it dies at the frame's drain.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.exit", "a.cleanup", "a.deleted", "c.enter",
                                                 "c.entered", "b.deleted"}));
}

TEST_F(DirectorFrame, AFactorySceneIsBuiltAtTheNextFrameOnlyOnceTheOldSceneIsGone) {
    director()->runWithScene(JournalScene::create("lobby", &journal));
    director()->stepFrame(1.0f / 60);
    journal.clear();
    // Writes its own entry, which places the moment of building between "lobby.deleted" and
    // "stage.enter".
    director()->replaceScene([&]() -> Scene* {
        journal.push_back("stage.built");
        return JournalScene::create("stage", &journal);
    });
    EXPECT_TRUE(journal.empty()) << "nothing is built before the frame";
    EXPECT_TRUE(director()->hasSceneChangePending());
    // A pending factory has no scene to show yet, so hasSceneChangePending is the way to see that
    // a change is waiting.
    EXPECT_EQ(director()->getNextScene(), nullptr);

    director()->stepFrame(1.0f / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"lobby.exit", "lobby.cleanup", "lobby.deleted",
                                                 "stage.built", "stage.enter", "stage.entered"}));
    EXPECT_FALSE(director()->hasSceneChangePending());
    director()->stepFrame(1.0f / 60);  // the pool's reference is drained: the Director's stays
    ASSERT_NE(director()->getRunningScene(), nullptr);
    EXPECT_TRUE(director()->getRunningScene()->isRunning());
}

// Scenes and factories share one pending request: whichever kind comes last discards the other, in
// both orders.
TEST_F(DirectorFrame, TheLastRequestOfEitherKindWins) {
    struct Case {
        const char* name;
        bool factoryLast;
        std::vector<std::string> journal;
    };
    const Case cases[] = {
        {"a scene after a factory",
         false,
         {"a.exit", "a.cleanup", "a.deleted", "scene.enter", "scene.entered"}},
        {"a factory after a scene",
         true,
         {"a.exit", "a.cleanup", "a.deleted", "factory.enter", "factory.entered"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a start without a running scene. What the reset writes for the previous
        // row's scenes is cleared below, before the part that is compared.
        director()->reset();
        director()->runWithScene(JournalScene::create("a", &journal));
        director()->stepFrame(0.1f);
        journal.clear();
        const auto factory = [&]() -> Scene* { return JournalScene::create("factory", &journal); };
        Scene* scene = JournalScene::create("scene", &journal);
        // The extra reference also keeps "scene.deleted" out of the compared journal in the row
        // where the factory wins.
        scene->retain();  // observed after the Director lets go of it
        if (c.factoryLast) {
            director()->replaceScene(scene);
            director()->replaceScene(factory);
        } else {
            director()->replaceScene(factory);
            director()->replaceScene(scene);
        }
        director()->stepFrame(0.1f);
        EXPECT_EQ(journal, c.journal);
        EXPECT_EQ(scene->isRunning(), !c.factoryLast);
        // Gives back the test's reference. If the factory won, it is the last one and the scene is
        // deleted here; otherwise the Director still holds the scene.
        scene->release();
    }
}

// The factory runs inside replaceScene itself, without a frame step, because there is no old scene
// to remove first.
TEST_F(DirectorFrame, AFactoryWithNoSceneRunningStartsItsSceneAtOnce) {
    director()->replaceScene([&]() -> Scene* { return JournalScene::create("first", &journal); });
    EXPECT_EQ(journal, (std::vector<std::string>{"first.enter", "first.entered"}));
    EXPECT_FALSE(director()->hasSceneChangePending());
}

TEST_F(DirectorFrame, AFactoryThatBuildsNothingIsLoggedAndLeavesNoScene) {
    director()->runWithScene(JournalScene::create("a", &journal));
    director()->stepFrame(0.1f);
    engine::LogCapture log;
    // An empty factory is refused when it is requested, so the running scene stays. One that
    // returns null is found out only after the old scene has gone.
    director()->replaceScene(engine::SceneFactory());  // empty: ignored
    director()->stepFrame(0.1f);
    EXPECT_NE(director()->getRunningScene(), nullptr);
    director()->replaceScene([]() -> Scene* { return nullptr; });
    director()->stepFrame(0.1f);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    director()->stepFrame(0.1f);  // frames without a scene step quietly
    // One line for the empty factory and one for the null result; the frame without a scene adds
    // none.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].find("empty"), std::string::npos);
    EXPECT_NE(log.lines()[1].find("built no scene"), std::string::npos);
    // No scene is running at this point, so the factory is called at once and the check needs no
    // frame.
    director()->replaceScene([&]() -> Scene* { return JournalScene::create("b", &journal); });
    EXPECT_NE(director()->getRunningScene(), nullptr) << "the next request starts a scene again";
}

// Either request is turned down with one log line, and the running scene is neither left nor
// entered again.
TEST_F(DirectorFrame, ReplaceWithTheRunningSceneOrNullChangesNothing) {
    Scene* scene = Scene::create();
    director()->runWithScene(scene);
    engine::LogCapture log;
    director()->replaceScene(scene);
    director()->replaceScene(nullptr);
    director()->stepFrame(0.1f);
    EXPECT_EQ(director()->getRunningScene(), scene);
    EXPECT_TRUE(scene->isRunning());
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(DirectorFrame, OldScenesTimersStopWhenItIsReplaced) {
    Scene* old = Scene::create();
    director()->runWithScene(old);
    int oldTicks = 0;
    old->schedule([&](float) { ++oldTicks; }, "tick");
    director()->stepFrame(0.1f);
    EXPECT_EQ(oldTicks, 1);
    director()->replaceScene(Scene::create());
    director()->stepFrame(0.1f);
    director()->stepFrame(0.1f);
    // Still 1 after the frame that made the swap: the old scene's timers are gone before that
    // frame's timers run.
    EXPECT_EQ(oldTicks, 1);
    EXPECT_EQ(director()->getScheduler()->timerCount(), 0u);
}

// Two timers fire within one frame. The first makes a node and the second looks at it later in
// that frame, when the pool must not yet have let go.
TEST_F(DirectorFrame, AutoreleasedObjectsLiveToTheEndOfTheirFrame) {
    Scene* scene = Scene::create();
    director()->runWithScene(scene);
    engine::Node* madeInFrame = nullptr;
    bool aliveLaterInFrame = false;
    scene->scheduleOnce(
        [&](float) {
            madeInFrame = engine::Node::create();
            madeInFrame->retain();  // observe it: one more reference than the pool's
        },
        0, "make");
    scene->scheduleUpdate();
    // The address of a local serves as a target distinct from the scene. A count of 2 is the
    // pool's reference plus the one retained above, and the null test covers the case that this
    // timer fires first.
    director()->getScheduler()->schedule(
        [&](float) { aliveLaterInFrame = madeInFrame && madeInFrame->getReferenceCount() == 2; },
        &aliveLaterInFrame, 0, 0, 0, false, "check");
    director()->stepFrame(0.1f);
    ASSERT_NE(madeInFrame, nullptr);
    EXPECT_TRUE(aliveLaterInFrame);
    EXPECT_EQ(madeInFrame->getReferenceCount(), 1u) << "the pool let go at the end of the frame";
    director()->stepFrame(0.1f);
    EXPECT_EQ(madeInFrame->getReferenceCount(), 1u) << "and only once";
    // The test's reference is the last one, so this deletes the node.
    madeInFrame->release();
}

TEST_F(DirectorFrame, StoppedAnimationStepsNothing) {
    Scene* scene = Scene::create();
    director()->runWithScene(scene);
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "tick");
    director()->stopAnimation();
    director()->stepFrame(0.5f);
    EXPECT_EQ(ticks, 0);
    // A step taken while stopped is dropped, not saved up: after the restart the total is 0.5 from
    // the second step, not 1.0.
    EXPECT_EQ(director()->getTotalTime(), 0.0);
    director()->startAnimation();
    director()->stepFrame(0.5f);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(director()->getTotalTime(), 0.5);
}

// Negative, NaN and infinite steps are each logged and count as no time passed. The timer has an
// interval of 0.1, so a step of zero does not make it due.
TEST_F(DirectorFrame, BadTimeStepsRunAsZero) {
    Scene* scene = Scene::create();
    director()->runWithScene(scene);
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "tick", 0.1f);
    engine::LogCapture log;
    director()->stepFrame(-1.0f);
    director()->stepFrame(std::numeric_limits<float>::quiet_NaN());
    director()->stepFrame(std::numeric_limits<float>::infinity());
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(director()->getTotalTime(), 0.0);
    EXPECT_EQ(ticks, 0);
    // Shows that the bad steps left nothing behind: a NaN or infinity kept in the elapsed time
    // would upset this ordinary step, which has to give exactly one tick.
    director()->stepFrame(0.1f);
    EXPECT_EQ(ticks, 1);
}

TEST_F(DirectorFrame, TimeAccumulatesExactlyInDouble) {
    director()->runWithScene(Scene::create());
    for (int i = 0; i < 1000; ++i) {
        // 0.03125 is 1/32 and exact in binary, so 1000 steps add up to 31.25 without rounding and
        // the total can be compared for equality.
        director()->stepFrame(0.03125f);
    }
    EXPECT_EQ(director()->getTotalTime(), 31.25);
    EXPECT_EQ(director()->getTotalFrames(), 1000u);
}

TEST_F(DirectorFrame, ActionsAdvanceByTheFrameStep) {
    Scene* scene = Scene::create();
    director()->runWithScene(scene);
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    // Moves 100 points in 0.2 seconds: 0.05 is a quarter of that and gives x = 25, and the further
    // 0.15 completes it at 100.
    node->runAction(engine::MoveBy::create(0.2f, Vec2(100, 0)));
    director()->stepFrame(0.05f);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3);
    director()->stepFrame(0.15f);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
}

TEST_F(DirectorFrame, ResetDropsEverything) {
    Scene* scene = Scene::create();
    director()->runWithScene(scene);
    scene->schedule([](float) {}, "tick");
    // Differs from the default of 2, so the check after the reset shows that the factor was really
    // put back.
    director()->setContentScaleFactor(1.0f);
    director()->stepFrame(0.1f);
    director()->reset();
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getScheduler()->timerCount(), 0u);
    EXPECT_EQ(director()->getTotalTime(), 0.0);
    EXPECT_EQ(director()->getContentScaleFactor(), 2.0f);
    EXPECT_EQ(director()->getWinSize(), engine::Size(568, 320));
}

// The axes scale independently, so no part of the window is left over. x is 500 * 568 / 1000 =
// 284. y is 250 * 320 / 1000 = 80 from the top, and since design y points up, 320 - 80 = 240.
TEST_F(DirectorFrame, WindowPixelsMapToDesignPointsByExactFit) {
    director()->setFrameSize(engine::Size(1000, 1000));  // not the design's aspect
    const Vec2 design = director()->convertToGL(Vec2(500, 250));
    EXPECT_FLOAT_EQ(design.x, 284);
    EXPECT_FLOAT_EQ(design.y, 240);
    const Vec2 back = director()->convertToUI(design);
    EXPECT_FLOAT_EQ(back.x, 500);
    EXPECT_FLOAT_EQ(back.y, 250);
    // The visible area stays the full design size, although the square window has another aspect.
    EXPECT_EQ(director()->getVisibleSize(), engine::Size(568, 320));
}

// ---- with a backend: input, the loop, the delegate ----

class RecordingApp : public engine::Application {
  public:
    // Starts a scene even when it is told to report failure, so the failing run below depends on
    // the returned value alone.
    bool applicationDidFinishLaunching() override {
        journal.push_back("launched");
        engine::Director::getInstance()->runWithScene(Scene::create());
        return launchSucceeds;
    }
    void applicationDidEnterBackground() override { journal.push_back("background"); }
    void applicationWillEnterForeground() override { journal.push_back("foreground"); }
    std::vector<std::string> journal;
    bool launchSucceeds = true;
};

// Runs on the NullBackend, where a test queues events and then polls for them by hand, except
// where run() does the looping.
class DirectorInput : public coretest::BackendTest {};

TEST_F(DirectorInput, TouchesArriveInDesignCoordinates) {
    Scene* scene = Scene::create();
    director()->runWithScene(scene);
    std::vector<std::string> seen;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch* t, engine::Event*) {
        seen.push_back("began " + std::to_string(int(t->getLocation().x)) + "," +
                       std::to_string(int(t->getLocation().y)));
        // Claims the touch, so that its end is delivered to this listener too.
        return true;
    };
    listener->onTouchEnded = [&](engine::Touch* t, engine::Event*) {
        seen.push_back("ended " + std::to_string(int(t->getLocation().x)) + "," +
                       std::to_string(int(t->getLocation().y)));
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    // The window of 1136 x 640 is twice the design size. (200, 600) halves to (100, 300) from the
    // top, which is y = 320 - 300 = 20; the top right corner (1136, 0) becomes (568, 320).
    backend->pushTouch(engine::InputEvent::Kind::TouchBegan, 200, 600);  // window px, y down
    backend->pushTouch(engine::InputEvent::Kind::TouchEnded, 1136, 0);
    director()->pollAndDispatchInput();
    EXPECT_EQ(seen, (std::vector<std::string>{"began 100,20", "ended 568,320"}));
}

TEST_F(DirectorInput, BackgroundAndForegroundReachTheDelegate) {
    // Constructing the application is enough to make it the receiver of these events; nothing else
    // registers it.
    RecordingApp app;
    engine::InputEvent e;
    e.kind = engine::InputEvent::Kind::EnteredBackground;
    backend->pushEvent(e);
    e.kind = engine::InputEvent::Kind::EnteredForeground;
    backend->pushEvent(e);
    director()->pollAndDispatchInput();
    EXPECT_EQ(app.journal, (std::vector<std::string>{"background", "foreground"}));
}

TEST_F(DirectorInput, RunLaunchesAndLoopsUntilQuit) {
    RecordingApp app;
    // Set before run, which does not return until the backend asks to quit.
    backend->quitAfterFrames(5);
    EXPECT_EQ(app.run(), 0);
    // Quitting saves as going to the background does.
    EXPECT_EQ(app.journal, (std::vector<std::string>{"launched", "background"}));
    EXPECT_EQ(director()->getTotalFrames(), 5u);
    // Five frames of a sixtieth of a second make about 0.0833. Since 1/60 is not exact in binary,
    // a small tolerance is needed.
    EXPECT_NEAR(director()->getTotalTime(), 5.0 / 60, 1e-7);
    EXPECT_EQ(backend->recordingRenderer().framesPresented(), 5);

    RecordingApp failing;
    failing.launchSucceeds = false;
    // A launch that reports failure turns into exit code 1.
    EXPECT_EQ(failing.run(), 1);
}

TEST_F(DirectorInput, ResizedWindowChangesTheMapping) {
    backend->resize(568, 640);
    director()->pollAndDispatchInput();
    // The window is now as wide as the design and twice as high: x stays 284, and y is 320 / 2 =
    // 160 from the top, which flips to 320 - 160 = 160.
    const Vec2 p = director()->convertToGL(Vec2(284, 320));
    EXPECT_FLOAT_EQ(p.x, 284);
    EXPECT_FLOAT_EQ(p.y, 160);
}

}  // namespace

namespace {

// A machine showing a top bar and its reels is running; the lobby shares the top bar.
class DirectorTextures : public coretest::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        Scene* machine = Scene::create();
        machine->addChild(engine::Sprite::create(shared));
        machine->addChild(engine::Sprite::create(reels));
        director()->runWithScene(machine);
        // Drains the pool's references to the machine and its sprites, so that a later scene
        // change really deletes them and frees their pictures.
        director()->stepFrame(1.0f / 60.0f);
    }
    Scene* makeLobby() {
        Scene* hall = Scene::create();
        // Creating a sprite loads its picture at once, so the moment this function is called
        // decides when the lobby's pictures enter the cache.
        hall->addChild(engine::Sprite::create(shared));
        hall->addChild(engine::Sprite::create(lobby));
        return hall;
    }

    // Members are initialised in this order: the folder has to exist before the pictures are
    // written into it. The cache pointer is taken before SetUp resets the Director, so the same
    // cache object has to survive that reset.
    coretest::TempDir dir;
    const std::string shared = coretest::writePngHeader(dir.file("topbar.png"), 64, 16);
    const std::string reels = coretest::writePngHeader(dir.file("reels.png"), 128, 96);
    const std::string lobby = coretest::writePngHeader(dir.file("lobby.png"), 128, 96);
    engine::TextureCache* cache = director()->getTextureCache();
};

TEST_F(DirectorTextures, ASceneChangeLetsGoOfThePicturesOnlyTheLeftSceneUsed) {
    ASSERT_EQ(cache->getTextureCount(), 2u);
    director()->stepFrame(1.0f / 60.0f);
    EXPECT_EQ(cache->getTextureCount(), 2u) << "frames without a scene change keep everything";

    director()->replaceScene(makeLobby());
    // The lobby was built as an argument while the machine still runs: the shared top bar is
    // reused, and the lobby picture joins the machine's two.
    EXPECT_EQ(cache->getTextureCount(), 3u);
    director()->stepFrame(1.0f / 60.0f);
    EXPECT_EQ(cache->getTextureCount(), 2u);
    EXPECT_NE(cache->getTextureForKey(shared), nullptr) << "the new scene still shows it";
    EXPECT_NE(cache->getTextureForKey(lobby), nullptr);
    EXPECT_EQ(cache->getTextureForKey(reels), nullptr) << "only the machine used it";
    // The renderer's own count shows that the texture was freed there too, not just forgotten by
    // the cache.
    EXPECT_EQ(backend->recordingRenderer().liveTextureCount(), 2u) << "and the device let go";
}

// The counterpart to the test above: building the lobby late keeps the two sets of pictures from
// being in memory together, at the price of loading the shared top bar again.
TEST_F(DirectorTextures, AFactorySceneLoadsItsPicturesOnlyAfterTheLeftScenesAreGone) {
    ASSERT_EQ(cache->getTextureCount(), 2u);

    // Starts at a count that cannot occur here, so a factory that never ran would fail the check
    // for 0.
    size_t picturesWhenBuilt = 99;
    director()->replaceScene([&]() -> Scene* {
        picturesWhenBuilt = cache->getTextureCount();
        return makeLobby();
    });
    director()->stepFrame(1.0f / 60.0f);
    EXPECT_EQ(picturesWhenBuilt, 0u) << "the machine's pictures went before the lobby loaded";
    // The top bar, loaded anew, and the lobby picture.
    EXPECT_EQ(cache->getTextureCount(), 2u);
    EXPECT_EQ(cache->getTextureForKey(reels), nullptr);
    EXPECT_EQ(backend->recordingRenderer().liveTextureCount(), 2u);
}

}  // namespace
