/*
 * Builds the folder list in one pass: the general and device folders first, then the shared screen
 * folders, then the stage folders, then sound, fonts and stage data. Position is priority, so
 * moving an entry can change which of two files with the same name is found.
 */
#include "app/ResourcePaths.h"

std::vector<std::string> resourceSearchPaths() {
    // Both "res/images" and "res/Images" occur. A case-sensitive file system treats them as
    // different folders, so the spelling has to match the disk.
    std::vector<std::string> paths = {
        "res",
        "res/icon",
        "res/images",
        "res/Images/iPad",
        "res/Images/iPad/Others",
        "res/Images/iPad/Stage",
        "res/Images/iPhone",
        "res/Images/iPhone/Others",
        "res/Images/iPhone/Stage",
        "res/images/iphone_retina",
        "res/images/iphone_retina/Others",
    };
    static const char* const kOthers[] = {
        "AddFunds",
        "BettingScreen",
        "BigWinAnimation",
        "BonusWheel",
        "Booster",
        "BoosterWonScreen",
        "CoinBooster",
        "CoinStoreScreen",
        "DailyBonusScreen",
        "FreeSpinScreen",
        "FireAnimation",
        "Freebooster",
        "LevelCompleteScreen",
        "LoadingScreen",
        "LogBet",
        "NoMoreBoosters",
        "NoMoneyScreen",
        "Paytable",
        "Power",
        "RemainedFreeSpinScreen",
        "SelectThemeScreen",
        "SettingScreen",
        "NewResources",
        "NewResources/DoubleUp",
        "StageOtherBtns",
        "TotalBonusScreen",
    };
    for (const char* folder : kOthers) {
        paths.push_back(std::string("res/images/iphone_retina/Others/") + folder);
    }
    paths.push_back("res/images/iphone_retina/Stage");
    static const char* const kStageParts[] = {
        "Layer",           "Line_Frame",      "Symbols",      "Symbols/bonus",
        "Symbols/booster", "Symbols/scatter", "Symbols/wild",
    };
    // Each stage adds its own folder and then its seven parts, so "Stage_1" is followed by
    // "Stage_1/Layer" and so on: 8 entries a stage, 48 in all. A name found in two stages resolves
    // to the lower stage number.
    for (int stage = 1; stage <= 6; ++stage) {
        std::string folder = "res/images/iphone_retina/Stage/Stage_" + std::to_string(stage);
        paths.push_back(folder);
        for (const char* part : kStageParts) {
            paths.push_back(folder + "/" + part);
        }
    }
    for (const char* folder :
         {"res/sound", "res/sound/allsound", "res/sound/stage", "res/fonts", "res/stageinfo"}) {
        paths.push_back(folder);
    }
    return paths;
}
