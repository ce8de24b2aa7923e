// A progress bar on the terminal for long simulations: "[#####     ]  42.0 %  1.26M of 3M
// spins", redrawn in place on standard error. Nothing is drawn when standard error is not a
// terminal (pipes, logs, tests).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The callback to hand to slotmath::simulate, or an empty one when there is no terminal.
std::function<void(std::uint64_t done)> terminalProgress(std::uint64_t total,
                                                         const std::string& label = "");
// Wipes the bar's line (call once the run is over, whether a bar was drawn or not).
void clearTerminalProgress();
