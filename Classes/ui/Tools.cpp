/*
 * Builds picture file names from a base name, the stage's tag where needed, and a resolution
 * suffix: "reel" with the tag "stage2" becomes "reel_stage2-hd.png".
 */
#include "ui/Tools.h"

#include "data/AppSettings.h"
#include "data/GameGlobals.h"
#include "engine/director/Director.h"

bool Tools::isHighRes() {
    return true;
}

std::string Tools::imageNameForName(const std::string& name) {
    return name + (isHighRes() ? "-hd.png" : ".png");
}

std::string Tools::imageNameByStage(const std::string& name) {
    std::string tag = AppSettings::getStageTag(g_nGameStage);
    return name + "_" + tag + (isHighRes() ? "-hd.png" : ".png");
}

engine::Size Tools::getVisibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}
