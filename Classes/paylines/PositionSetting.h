#pragma once
// PositionSetting: the per-machine position table "<stage tag>_pts.plist" (spin and max-lines
// buttons, side-button columns, the balance label's alternative place, payline picture corners).
//
// Points are design points. Every x answered by returnPosition and returnLineSystemPosition
// carries the 44-point tall-layout shift; "diffy" does not. Every key that is missing or
// unusable in the file (see PositionTable.h) takes the shipped table's value with one log line
// naming it, so the buttons always stand on the screen. A payline the table has no corner for
// answers (0, 0) before the shift. The table of the current stage (g_nGameStage) is parsed
// once and kept: payline drawings ask for their corner every frame, and the asset never
// changes while the game runs.

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Value.h"

class PositionSetting {
  public:
    // Loads (or reloads) the current stage's table; the stage calls it when its screen is built.
    static void defineUserDefaults();
    // The current stage's table as the file holds it, read afresh from the resources.
    static engine::ValueMap getUserDefaults();

    static engine::Vec2 returnPosition(const char* name);
    static float returnDiffY(const char* name);
    // Corner of payline p's picture (p is 1-based: "lineInfo" -> "line1" is payline 1).
    static engine::Vec2 returnLineSystemPosition(int p);

    // The x shift every layout position carries on the tall (568-point) screen.
    static constexpr float kTallShiftX = 44.0f;
};
