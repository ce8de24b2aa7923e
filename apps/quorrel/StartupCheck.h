#pragma once
// The start-up check (--startup-check): launches the game, steps frames until the first one is
// drawn (rasterised and, in a window, presented; headless too), prints
//   first frame: SCREEN
// with the class name of the screen in front, and returns. The start-up tool
// (tools/startup_memory.py) times the line from the moment it starts the process.

#include <iosfwd>

namespace engine {
class Application;
class SdlBackend;
}  // namespace engine

namespace quorrelapp {

// 0 once the line is printed; 1 when the game does not start or draws nothing in 600 frames.
int runStartupCheck(engine::Application& app, engine::SdlBackend& backend, std::ostream& out);

}  // namespace quorrelapp
