#pragma once
// The game's self-description for tools: a function that returns one JSON object (balance,
// level, the current screen, open pop-ups ...). The headless driver's "state" command prints
// what it returns; while none is set the driver describes the running scene itself.
// Main thread only.

#include <functional>
#include <string>

namespace engine {

using StateProvider = std::function<std::string()>;

// Installs provider (an empty function removes it).
void setStateProvider(StateProvider provider);
// The installed provider, or an empty function.
const StateProvider& getStateProvider();

}  // namespace engine
