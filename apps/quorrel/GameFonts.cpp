/*
 * Keeps one table from font names to font files and hands each pair to the label class as an
 * alias.
 */
#include "GameFonts.h"

#include "engine/scene/Label.h"

namespace quorrelapp {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::pair<std::string, std::string>>& gameFonts() {
    static const std::vector<std::pair<std::string, std::string>> fonts = {
        {"", "LiberationSans-Regular.ttf"},
        {"Arial", "LiberationSans-Regular.ttf"},
        {"arial", "LiberationSans-Regular.ttf"},
        // A rounded bold face.
        {"Arial Rounded MT Bold", "Comfortaa-Bold.ttf"},
        // A heavy informal face.
        {"Informal011 Blk BT", "ComicNeue-Bold.otf"},
    };
    return fonts;
}

void registerGameFonts() {
    for (const auto& [name, file] : gameFonts()) {
        engine::Label::registerFontAlias(name, file);
    }
}

}  // namespace quorrelapp
