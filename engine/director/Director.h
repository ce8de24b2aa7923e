#pragma once
// Director: owns the running scene and the frame.
//
// One frame (stepFrame(dt), a virtual clock: tests and the headless driver pass exact steps,
// mainLoop passes real time):
//   1. a scene change asked for by replaceScene() takes effect: the old scene gets onExit(),
//      then cleanup(), and is released; then the new scene gets onEnter() and
//      onEnterTransitionDidFinish(). A scene handed over was fully built by the caller before;
//      a scene asked for by its factory is built only now, after the old scene went and the
//      texture cache let go of the pictures nothing holds any more, so the two screens'
//      pictures are never in memory at once;
//   2. work handed over from other threads (or posted for the next frame) runs, see MainThread;
//   3. the total time advances by dt (accumulated in double);
//   4. the Scheduler runs (per-frame updates, then timers);
//   5. the ActionManager steps every action by dt;
//   6. with a backend, the running scene is visited into the Renderer and presented;
//   7. the autorelease pool is drained; in a frame that changed the scene, the texture cache
//      then lets go of the pictures nothing holds any more (the scene left takes its pictures
//      with it; the new one keeps those it shows).
// Input is not part of the frame: pollAndDispatchInput() hands backend events to the
// EventDispatcher before the frame (mainLoop does both). While the animation is stopped,
// stepFrame does nothing at all (no time passes).
// Lifecycle: going to the background cancels every touch and runs the delegate's background
// handler once (a second report before coming back is ignored); coming back runs the
// foreground handler. Quitting and the system's end of the process run the background handler
// too, unless the game is already in the background. Low memory lets go of the pictures
// nothing shows.
//
// Coordinates: the design size (568 x 320 points, y up) is mapped onto the whole window with
// the exact-fit policy (x and y stretched independently); the other policies are accepted and
// drawn as exact fit too. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/base/Geometry.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;

enum class ResolutionPolicy { ExactFit, NoBorder, ShowAll, FixedHeight, FixedWidth };

// Builds a scene (autoreleased, the create convention), or nullptr when it cannot.
using SceneFactory = std::function<Scene*()>;

class Director {
  public:
    static Director* getInstance();
    // Whether getInstance() was called before (objects use it to avoid creating the Director
    // from destructors).
    static bool hasInstance();

    // The platform (nullptr: no drawing, no sound device, no input; frames still step).
    // Textures of the previous backend are dropped from the cache and detached.
    void setBackend(Backend* backend);
    Backend* getBackend() const { return m_backend; }

    // Starts scene at once (retained; onEnter and onEnterTransitionDidFinish run now). With a
    // scene already running this is replaceScene.
    void runWithScene(Scene* scene);
    // Asks for scene to replace the running one at the start of the next frame (see above).
    // A later call before that frame wins; the scene asked for earlier is released unused.
    void replaceScene(Scene* scene);
    // Asks for the running scene to be left at the start of the next frame and for the scene
    // build() makes then to take its place (see the frame above): what a screen shows is
    // loaded when it opens and let go when it is left. A later request of either kind before
    // that frame wins; the factory asked for earlier never runs. With no scene running, build()
    // runs now and its scene starts at once. A factory that builds nothing is logged, and no
    // scene runs until the next one is asked for. An empty factory is logged and ignored.
    void replaceScene(SceneFactory build);
    Scene* getRunningScene() const { return m_runningScene; }
    // The scene waiting to replace the running one, or nullptr (also while a factory waits).
    Scene* getNextScene() const { return m_nextScene; }
    // Whether a scene change (a scene or a factory) waits for the next frame.
    bool hasSceneChangePending() const { return m_nextScene != nullptr || m_nextFactory; }

    // dt in seconds; a negative, infinite or NaN dt is logged and stepped as 0.
    void stepFrame(float dt);
    // Real-time loop: input, frame, present, pacing by the animation interval, until end().
    // Without a backend it returns at once with a log line.
    void mainLoop();
    void pollAndDispatchInput();
    bool isInBackground() const { return m_inBackground; }
    // Asks mainLoop to return after the current frame.
    void end() { m_quitRequested = true; }
    bool isQuitRequested() const { return m_quitRequested; }

    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimationRunning() const { return m_animating; }
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return m_animationInterval; }
    double getTotalTime() const { return m_totalTime; }
    uint64_t getTotalFrames() const { return m_totalFrames; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    void setContentScaleFactor(float scale);
    float getContentScaleFactor() const { return m_contentScale; }
    // The design size.
    Size getWinSize() const { return m_designSize; }
    // The visible part of the design area: all of it under exact fit.
    Size getVisibleSize() const { return m_designSize; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    // Window size in pixels: the backend's, or the one set with setFrameSize when there is none.
    Size getFrameSize() const;
    void setFrameSize(const Size& pixels) { m_frameSize = pixels; }
    // Window pixel (y down) to design point (y up), and back.
    Vec2 convertToGL(const Vec2& windowPoint) const;
    Vec2 convertToUI(const Vec2& designPoint) const;

    void setClearColor(const Color3B& color) { m_clearColor = color; }

    Scheduler* getScheduler() const { return m_scheduler.get(); }
    ActionManager* getActionManager() const { return m_actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return m_eventDispatcher.get(); }
    Renderer* getRenderer() const { return m_renderer.get(); }
    TextureCache* getTextureCache() const { return m_textureCache.get(); }

    // Drops the scenes (exited and cleaned up), every timer, action and listener, the work
    // posted to the main thread, the cached textures and the backend, and restores the
    // defaults, so each test starts clean.
    void reset();
    void purge() { reset(); }

  private:
    void enterBackground();
    Director();
    ~Director();
    void applyNextScene();
    void leaveRunningScene();
    void enter(Scene* scene);
    void render();

    Backend* m_backend = nullptr;
    Scene* m_runningScene = nullptr;
    Scene* m_nextScene = nullptr;
    SceneFactory m_nextFactory;  // asked for instead of m_nextScene
    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<EventDispatcher> m_eventDispatcher;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<TextureCache> m_textureCache;
    std::vector<InputEvent> m_events;

    bool m_sceneChanged = false;  // in this frame, for the texture cache's clean-up
    bool m_animating = true;
    bool m_quitRequested = false;
    bool m_inBackground = false;
    double m_animationInterval = 1.0 / 60.0;
    double m_totalTime = 0.0;
    uint64_t m_totalFrames = 0;
    Size m_designSize{568, 320};
    Size m_frameSize{1136, 640};
    float m_contentScale = 2.0f;
    ResolutionPolicy m_policy = ResolutionPolicy::ExactFit;
    Color3B m_clearColor = Color3B::BLACK;
};

}  // namespace engine
