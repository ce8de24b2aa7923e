/*
 * Drives the game frame by frame: it turns backend events into touches, keys and lifecycle calls,
 * then steps scene, timers and actions and draws the result. Scene changes are only recorded when
 * asked for and applied at the start of a frame, so a scene is not torn down beneath its own
 * running code. At most one request waits, either a retained scene or a factory. The Director
 * holds one reference to the running scene and one to the waiting scene, and each path that sets
 * or clears those pointers keeps that count.
 */
#include "engine/director/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/action/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Application.h"
#include "engine/director/EventDispatcher.h"
#include "engine/director/MainThread.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"

namespace engine {
namespace {

Director* g_director = nullptr;

}  // namespace

Director* Director::getInstance() {
    if (g_director == nullptr) {
        g_director = new Director();  // lives to the end of the process
    }
    return g_director;
}

bool Director::hasInstance() {
    return g_director != nullptr;
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(std::make_unique<ActionManager>()),
      m_eventDispatcher(std::make_unique<EventDispatcher>()),
      m_renderer(std::make_unique<Renderer>()),
      m_textureCache(std::make_unique<TextureCache>()) {
    m_events.reserve(16);
    // The thread that first calls getInstance() is the one adopted, so that call belongs on the
    // main thread.
    MainThread::adoptCurrentThread();
}

// Defined here because the owned types are only declared in the header, and unique_ptr needs them
// complete to delete them.
Director::~Director() = default;

void Director::setBackend(Backend* backend) {
    // Setting the same backend again must not throw away textures that are still good.
    if (backend == m_backend) {
        return;
    }
    // Handles of the old device die with it.
    m_textureCache->removeAllTextures();
    // Emptying the cache does not reach textures that other objects still hold, so those are
    // detached separately.
    Texture2D::detachAllFromDevice();
    m_backend = backend;
    m_renderer->setDevice(backend != nullptr ? &backend->renderer() : nullptr);
}

void Director::runWithScene(Scene* scene) {
    if (scene == nullptr) {
        logWarning("Director::runWithScene: the scene is null; nothing runs");
        return;
    }
    if (m_runningScene != nullptr) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    enter(scene);
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) {
        logWarning("Director::replaceScene: the scene is null; the running scene stays");
        return;
    }
    if (m_runningScene == nullptr) {
        runWithScene(scene);
        return;
    }
    // This returns before touching the waiting request, so a change asked for earlier still takes
    // place.
    if (scene == m_runningScene) {
        logWarning("Director::replaceScene: the scene is already running; nothing changes");
        return;
    }
    // Retain comes before release because the same scene may be asked for twice: its count goes up
    // by one and down by one, where the other order could destroy it in between.
    scene->retain();
    if (m_nextScene != nullptr) {
        m_nextScene->release();
    }
    m_nextScene = scene;
    m_nextFactory = nullptr;
}

void Director::replaceScene(SceneFactory build) {
    if (!build) {
        logWarning("Director::replaceScene: the scene factory is empty; the running scene stays");
        return;
    }
    // With nothing to leave there is no reason to wait for a frame.
    if (m_runningScene == nullptr && m_nextScene == nullptr) {
        if (Scene* scene = build()) {
            runWithScene(scene);
        } else {
            logWarning("Director::replaceScene: the scene factory built no scene; nothing runs");
        }
        return;
    }
    if (m_nextScene != nullptr) {
        m_nextScene->release();
        m_nextScene = nullptr;
    }
    m_nextFactory = std::move(build);
}

void Director::applyNextScene() {
    if (m_nextFactory) {
        // The factory is taken out of the member before it runs, so a request made from onExit(),
        // from build() or from onEnter() is not overwritten afterwards. A moved-from std::function
        // has no guaranteed content, hence the explicit null.
        const SceneFactory build = std::move(m_nextFactory);
        m_nextFactory = nullptr;
        leaveRunningScene();
        // The pictures only the scene left showed go before the next scene loads its own.
        m_textureCache->removeUnusedTextures();
        // Set before build() so that the end-of-frame texture clean-up happens even when no scene
        // comes back.
        m_sceneChanged = true;
        Scene* next = build();
        if (next == nullptr) {
            logWarning("Director: the scene factory built no scene; nothing runs");
            return;
        }
        // The factory's scene is autoreleased, so the Director takes its own reference before the
        // pool is drained later in this frame.
        next->retain();
        enter(next);
        return;
    }
    // The reference taken by replaceScene() passes from the waiting pointer to the running one, so
    // nothing is retained here. Clearing the member first lets onExit() or onEnter() ask for yet
    // another scene, which then waits for the next frame.
    Scene* next = m_nextScene;
    m_nextScene = nullptr;
    leaveRunningScene();
    enter(next);
    m_sceneChanged = true;
}

void Director::leaveRunningScene() {
    Scene* old = m_runningScene;
    if (old == nullptr) {
        return;
    }
    old->onExit();
    old->cleanup();
    // The old scene stays the running one through onExit() and cleanup(), so getRunningScene()
    // still answers it there, and a replaceScene() made from them is queued.
    m_runningScene = nullptr;
    old->release();
}

void Director::enter(Scene* scene) {  // scene is retained for the Director
    // Set before the callbacks, so a scene that calls replaceScene() from its own onEnter() gets a
    // queued change and not a nested start.
    m_runningScene = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::stepFrame(float dt) {
    // A waiting scene change, posted work and the autorelease pool are held up as well while the
    // animation is stopped.
    if (!m_animating) {
        return;
    }
    if (!(dt >= 0.0f) || std::isinf(dt)) {  // also NaN
        logWarning("Director::stepFrame: dt %f is not a time step; the frame runs with 0",
                   static_cast<double>(dt));
        dt = 0.0f;
    }
    if (hasSceneChangePending()) {
        applyNextScene();
    }
    // Posted work runs before the clock advances, so it still reads the previous frame's total
    // time.
    MainThread::runPending();
    m_totalTime += static_cast<double>(dt);
    ++m_totalFrames;
    m_scheduler->update(dt);
    m_actionManager->update(dt);
    if (m_backend != nullptr) {
        render();
    }
    // The pool goes first: an autoreleased object may be the last holder of a texture, which would
    // otherwise still count as used in the clean-up below.
    AutoreleasePool::drain();
    if (m_sceneChanged) {
        m_sceneChanged = false;
        m_textureCache->removeUnusedTextures();
    }
}

void Director::render() {
    // The frame size is asked for anew on each draw, so a resized window is followed without
    // further work. With no running scene the frame is still cleared and presented.
    m_renderer->setViewport(m_designSize, getFrameSize());
    m_renderer->beginFrame(m_clearColor);
    if (m_runningScene != nullptr) {
        m_runningScene->visit(*m_renderer, AffineTransform::identity());
    }
    m_renderer->endFrame();
}

void Director::pollAndDispatchInput() {
    if (m_backend == nullptr) {
        return;
    }
    // The list is a member so its storage is reused between calls. A handler must therefore not
    // poll again while the loop below walks it.
    m_events.clear();
    m_backend->pollEvents(m_events);
    for (const InputEvent& e : m_events) {
        switch (e.kind) {
            case InputEvent::Kind::TouchBegan:
            case InputEvent::Kind::TouchMoved:
            case InputEvent::Kind::TouchEnded:
            case InputEvent::Kind::TouchCancelled: {
                const Vec2 p = convertToGL(Vec2(e.x, e.y));
                const TouchPhase phase =
                    e.kind == InputEvent::Kind::TouchBegan   ? TouchPhase::Began
                    : e.kind == InputEvent::Kind::TouchMoved ? TouchPhase::Moved
                    : e.kind == InputEvent::Kind::TouchEnded ? TouchPhase::Ended
                                                             : TouchPhase::Cancelled;
                m_eventDispatcher->dispatchTouch(phase, e.touchId, p.x, p.y);
                break;
            }
            case InputEvent::Kind::KeyPressed:
            case InputEvent::Kind::KeyReleased:
                m_eventDispatcher->dispatchKey(static_cast<KeyCode>(e.keyCode),
                                               e.kind == InputEvent::Kind::KeyPressed);
                break;
            case InputEvent::Kind::EnteredBackground:
                enterBackground();
                break;
            case InputEvent::Kind::EnteredForeground:
                // Cleared before the delegate is told, so its handler already sees
                // isInBackground() as false.
                m_inBackground = false;
                if (Application* app = Application::getInstance()) {
                    app->applicationWillEnterForeground();
                }
                break;
            case InputEvent::Kind::LowMemory:
                logWarning(
                    "Director: the system is short of memory; pictures nothing shows "
                    "are let go");
                m_textureCache->removeUnusedTextures();
                break;
            case InputEvent::Kind::WindowResized:
                if (e.width > 0 && e.height > 0) {
                    // This size counts only while the backend reports no positive window size of
                    // its own, see getFrameSize().
                    m_frameSize = Size(static_cast<float>(e.width), static_cast<float>(e.height));
                }
                break;
            case InputEvent::Kind::Terminating:
            case InputEvent::Kind::Quit:
                // Leaving saves what going to the background saves (once: a game already in
                // the background saved when it went there).
                enterBackground();
                // The remaining events of this batch are still handed out; mainLoop() then stops
                // without stepping another frame.
                m_quitRequested = true;
                break;
        }
    }
}

void Director::enterBackground() {
    if (m_inBackground) {
        return;
    }
    // The flag is set first so that a second report arriving from a handler is ignored. Touches
    // are cancelled before the delegate is called, so whatever their handlers change is settled by
    // the time it runs.
    m_inBackground = true;
    m_eventDispatcher->cancelAllTouches();
    if (Application* app = Application::getInstance()) {
        app->applicationDidEnterBackground();
    }
}

void Director::mainLoop() {
    if (m_backend == nullptr) {
        logWarning("Director::mainLoop: no backend, so there is no clock to run on; set one first");
        return;
    }
    // Clears the request that ended an earlier run, which would otherwise end this one at once.
    m_quitRequested = false;
    double last = m_backend->nowSeconds();
    while (!m_quitRequested) {
        const double frameStart = m_backend->nowSeconds();
        pollAndDispatchInput();
        if (m_quitRequested) {
            break;
        }
        const double now = m_backend->nowSeconds();
        // A stall (debugger, suspended laptop) is not replayed as one huge step.
        const double dt = std::clamp(now - last, 0.0, 0.25);
        // The true time is kept, not the clamped one: after a stall of 3 seconds one frame steps
        // 0.25 and the other 2.75 are dropped. A clock that runs backwards gives a step of 0.
        last = now;
        stepFrame(static_cast<float>(dt));
        // Input handling counts as part of the frame. At the default interval of about 16.7 ms, 5
        // ms of work leaves a sleep of about 11.7 ms; a frame that overran is followed at once by
        // the next.
        const double spent = m_backend->nowSeconds() - frameStart;
        if (spent < m_animationInterval) {
            m_backend->sleepSeconds(m_animationInterval - spent);
        }
    }
}

void Director::setAnimationInterval(double seconds) {
    // Zero, negative and NaN intervals fail this test and leave the old pacing in place.
    if (seconds > 0) {
        m_animationInterval = seconds;
    }
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) {
        logWarning("Director::setDesignResolutionSize: %f x %f is not a size; keeping %f x %f",
                   width, height, m_designSize.width, m_designSize.height);
        return;
    }
    m_designSize = Size(width, height);
    m_policy = policy;
}

void Director::setContentScaleFactor(float scale) {
    if (scale > 0) {
        m_contentScale = scale;
    }
}

Size Director::getFrameSize() const {
    if (m_backend != nullptr && m_backend->windowWidth() > 0 && m_backend->windowHeight() > 0) {
        return {static_cast<float>(m_backend->windowWidth()),
                static_cast<float>(m_backend->windowHeight())};
    }
    return m_frameSize;
}

Vec2 Director::convertToGL(const Vec2& windowPoint) const {
    const Size frame = getFrameSize();
    if (frame.width <= 0 || frame.height <= 0) {
        return windowPoint;
    }
    // Scales each axis on its own and flips y. With a 1136 x 640 window and a 568 x 320 design,
    // pixel (200, 100) becomes x = 200 * 568 / 1136 = 100 and y = (640 - 100) * 320 / 640 = 270.
    return {windowPoint.x * m_designSize.width / frame.width,
            (frame.height - windowPoint.y) * m_designSize.height / frame.height};
}

Vec2 Director::convertToUI(const Vec2& designPoint) const {
    const Size frame = getFrameSize();
    // The inverse: (100, 270) goes back to (200, 100). setDesignResolutionSize() turns away zero
    // and negative sizes, so the divisors are not zero.
    return {designPoint.x * frame.width / m_designSize.width,
            frame.height - designPoint.y * frame.height / m_designSize.height};
}

void Director::reset() {
    m_nextFactory = nullptr;
    if (m_nextScene != nullptr) {
        // The waiting scene was never entered, so it is only released, without onExit() or
        // cleanup().
        m_nextScene->release();
        m_nextScene = nullptr;
    }
    if (Scene* old = m_runningScene) {
        // Unlike in leaveRunningScene(), the pointer is cleared first, so no scene counts as
        // running during these callbacks.
        m_runningScene = nullptr;
        old->onExit();
        old->cleanup();
        old->release();
    }
    m_eventDispatcher->removeAllEventListeners();
    m_actionManager->removeAllActions();
    m_scheduler->unscheduleAll();
    m_scheduler->setTimeScale(1.0f);
    MainThread::discardPending();
    AutoreleasePool::drain();
    // Objects released by the drain may have scheduled or listened once more while dying.
    m_eventDispatcher->removeAllEventListeners();
    m_actionManager->removeAllActions();
    m_scheduler->unscheduleAll();
    // Returns at once when no backend is set, so the texture clean-up after it cannot be left to
    // this call.
    setBackend(nullptr);
    m_textureCache->removeAllTextures();  // also forgets pictures that failed to load
    m_sceneChanged = false;
    m_animating = true;
    m_inBackground = false;
    m_quitRequested = false;
    m_animationInterval = 1.0 / 60.0;
    m_totalTime = 0.0;
    m_totalFrames = 0;
    m_designSize = Size(568, 320);
    m_frameSize = Size(1136, 640);
    m_contentScale = 2.0f;
    m_policy = ResolutionPolicy::ExactFit;
    m_clearColor = Color3B::BLACK;
}

}  // namespace engine
