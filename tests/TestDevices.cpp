// Linked into every test program: SDL's offscreen video and dummy audio drivers unless whoever
// runs the tests names others, so no test needs a display or a sound card, none plays a sound
// aloud, and the games a test starts as child processes inherit the same.

#include <cstdlib>

namespace {

const bool kTestDevicesChosen = [] {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);  // 0: what the caller set stays
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

}  // namespace
