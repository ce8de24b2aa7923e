/*
 * Describes the coin store in an Art record and hands it to initWithArt, which builds the screen
 * and decides whether init succeeds.
 */
#include "meta/CoinStoreLayer.h"

#include "data/GameConstants.h"

bool CoinStoreLayer::init() {
    Art art{};
    art.background = "BG_coin-568h@2x.png";
    art.decoration = "BG_coins01";
    art.decorationAt = engine::Vec2(429.0f, 54.0f);
    art.selectBox = "select box";
    art.selectBoxRaise = 27.0f;
    art.buyNormal = "BT_buy1";
    art.buySelected = "BT_buy2";
    art.buyAt = engine::Vec2(453.0f, 96.0f);
    // Coins, free coins and total, in that order. The lambdas read the tables when they are called
    // with a pack index, not while the record is filled.
    art.amounts = {
        [](int i) { return GameConstants::sharedGameConstants()->returnStoreCoins(i); },
        [](int i) { return GameConstants::sharedGameConstants()->returnStoreFreeCoins(i); },
        [](int i) { return GameConstants::sharedGameConstants()->returnStoreTotalCoins(i); }};
    art.notice =
        "Coin packs cannot be bought in this version.\n"
        "Collect free coins every hour, every day and from videos.";
    return initWithArt(art);
}
