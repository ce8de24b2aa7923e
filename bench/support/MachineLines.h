#pragma once
// Machine 4's own paylines, read once from the game's resources: the machine the simulator's
// speed is measured on.

#include "engine/io/FileUtils.h"
#include "math/Paylines.h"
#include "paylines/LineSystemLoader.h"

namespace benchsupport {

inline const slotmath::LineLayout& machine4() {
    static const slotmath::LineLayout layout = [] {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(QUORREL_SOURCE_DIR);
        files->setSearchPaths({"res/stageinfo", "res"});
        return LineSystemLoader::loadLineLayout(3);
    }();
    return layout;
}

}  // namespace benchsupport
