/*
 * Supplies the coin pictures; PromptLayer does the layout and the buttons.
 */
#include "meta/NoMoneyLayer.h"

bool NoMoneyLayer::init() {
    return initWithArt({"BG_nomoney", "BT_buycoins01", "BT_buycoins02"});
}
