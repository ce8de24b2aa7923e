#pragma once
// Which buttons a player can press on the game's state: those of the pop-up in front that
// has any. Pop-ups are listed back to front; a pop-up with no usable button (the free-spins
// counter, which touches pass through) does not hide the pop-up under it, whose buttons are
// still the ones the player taps.

#include <string>
#include <vector>

#include "engine/base/Json.h"

namespace soak {

using engine::Json;

// The visible, enabled buttons of the front-most pop-up that has one ("<class>.<name>"), or
// of the screen itself when no pop-up is up.
std::vector<std::string> frontButtons(const Json& state);

}  // namespace soak
