/*
 * Launches the game, steps it at a fixed 1/60 s until the frame gate reports a drawn frame, and
 * prints the name of the screen then in front. The name is cut out of the same JSON text that the
 * script command "state" prints.
 */
#include "StartupCheck.h"

#include <ostream>
#include <string>

#include "ScriptRunner.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"

namespace quorrelapp {
namespace {

// The "screen" value of the state report, or "?".
std::string screenOf(const std::string& stateJson) {
    // Must match the spacing describeState writes. {"screen": "Lobby"} gives Lobby, while
    // {"screen": null} has no opening quote after the space and gives "?".
    const std::string key = "\"screen\": \"";
    const size_t at = stateJson.find(key);
    if (at == std::string::npos) {
        return "?";
    }
    const size_t end = stateJson.find('"', at + key.size());
    return end == std::string::npos ? "?"
                                    : stateJson.substr(at + key.size(), end - at - key.size());
}

}  // namespace

int runStartupCheck(engine::Application& app, engine::SdlBackend& backend, std::ostream& out) {
    app.initGLContextAttrs();
    if (!app.applicationDidFinishLaunching()) {
        out << "quorrel: the game did not start\n";
        return 1;
    }
    // Every frame reaches the renderer, so the first one is drawn even headless.
    backend.frameGate().setPolicy(engine::FrameDrawing::Always);
    engine::Director* director = engine::Director::getInstance();
    // Stops at the first drawn frame; the limit of 600 is ten seconds of game time.
    for (int frame = 0; frame < 600 && backend.frameGate().framesDrawn() == 0; ++frame) {
        director->pollAndDispatchInput();
        director->stepFrame(1.0f / 60.0f);
    }
    if (backend.frameGate().framesDrawn() == 0) {
        out << "quorrel: no frame was drawn\n";
        return 1;
    }
    // std::endl flushes, so a tool timing this line through a pipe gets it at once.
    out << "first frame: " << screenOf(describeState()) << std::endl;
    return 0;
}

}  // namespace quorrelapp
