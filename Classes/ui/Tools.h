#pragma once
// Tools: the picture naming helpers, the screen the layouts fill and the device question they
// ask. The game always runs with the high-resolution answer (568 x 320 design space, "-hd"
// art). Static operations only, no state.

#include <string>

#include "engine/base/Geometry.h"

class Tools {
  public:
    Tools() = delete;

    // Always true: every device gets the high-resolution art.
    static bool isHighRes();
    // The file of a shared picture: "<name>-hd.png".
    static std::string imageNameForName(const std::string& name);
    // The file of the current stage's own picture: "<name>_<stage tag>-hd.png", the tag of
    // g_nGameStage read at every call ("stage1" ... "stage6").
    static std::string imageNameByStage(const std::string& name);
    // The screen the layouts fill: the Director's visible size, the 568 x 320 design space once
    // the launch has set it (0 x 0 before).
    static engine::Size getVisibleSize();
};
