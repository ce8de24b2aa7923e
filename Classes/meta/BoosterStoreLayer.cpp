/*
 * Describes the booster store as data (pictures, positions, amount getters and notice) and leaves
 * the building of the screen to initWithArt, whose result init passes on.
 */
#include "meta/BoosterStoreLayer.h"

#include "data/GameConstants.h"
#include "data/GameGlobals.h"

bool BoosterStoreLayer::init() {
    Art art{};
    art.background = "BG_boosterMain-568h@2x.png";
    art.decoration = "BG_boosterWoman";
    art.decorationAt = engine::Vec2(397.0f, 55.0f);
    art.selectBox = "BG_boosterSel";
    art.selectBoxRaise = 25.0f;
    art.buyNormal = "BT_buybooster1";
    art.buySelected = "BT_buybooster2";
    art.buyAt = engine::Vec2(432.0f, 97.0f * g_rY);
    // The getters are matched by position alone: boosters, free boosters, then the total, each for
    // pack i.
    art.amounts = {
        [](int i) { return GameConstants::sharedGameConstants()->returnStoreBoosters(i); },
        [](int i) { return GameConstants::sharedGameConstants()->returnStoreFreeBoosters(i); },
        [](int i) { return GameConstants::sharedGameConstants()->returnStoreTotalBoosters(i); }};
    art.notice =
        "Booster packs cannot be bought in this version.\n"
        "Win boosters with three booster symbols, or ask for free ones.";
    return initWithArt(art);
}
