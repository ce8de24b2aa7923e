#pragma once
// The game's font names and the free font files under res/fonts that stand for them.

#include <string>
#include <utility>
#include <vector>

namespace quorrelapp {

// (font name the screens use, font file), the default font first under the name "".
const std::vector<std::pair<std::string, std::string>>& gameFonts();

// Registers every pair with the engine's labels. Files are bare names, found through the
// resource search paths ("res/fonts").
void registerGameFonts();

}  // namespace quorrelapp
