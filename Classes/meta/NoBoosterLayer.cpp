/*
 * Supplies the booster pictures; PromptLayer does the layout and the buttons.
 */
#include "meta/NoBoosterLayer.h"

bool NoBoosterLayer::init() {
    return initWithArt({"BG_booster", "BT_buybooster01", "BT_buybooster02"});
}
