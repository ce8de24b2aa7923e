#pragma once
// Application: the base of the game's delegate, the object the engine calls when the app has
// launched, goes to the background and comes back. There is one per process; constructing it
// makes it the instance getInstance() returns.

#include "engine/base/Geometry.h"

namespace engine {

// Bits of the drawing surface the delegate asks for.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

class Application {
  public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The delegate constructed last (and still alive), or nullptr.
    static Application* getInstance();

    virtual void initGLContextAttrs() {}
    // Sets up the game and runs its first scene; false aborts the start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    // Launches (initGLContextAttrs, applicationDidFinishLaunching), then runs the Director's
    // main loop until it ends. Returns the process exit status: 0, or 1 when launching failed.
    int run();

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();
};

}  // namespace engine
