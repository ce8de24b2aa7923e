/*
 * Keeps the process-wide pointer to the delegate and the requested surface bits, and runs the
 * delegate's launch steps before handing control to the Director's loop.
 */
#include "engine/director/Application.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace engine {
namespace {

Application* g_application = nullptr;
GLContextAttrs g_attrs;

}  // namespace

Application::Application() {
    g_application = this;
}

Application::~Application() {
    // An older delegate destroyed after a newer one was constructed must not clear the newer one's
    // pointer.
    if (g_application == this) {
        g_application = nullptr;
    }
}

Application* Application::getInstance() {
    return g_application;
}

int Application::run() {
    initGLContextAttrs();
    if (!applicationDidFinishLaunching()) {
        logError("Application: launching failed");
        return 1;
    }
    Director::getInstance()->mainLoop();
    return 0;
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs) {
    g_attrs = attrs;
}

GLContextAttrs Application::getGLContextAttrs() {
    return g_attrs;
}

}  // namespace engine
