/*
 * Builds the rate prompt from a background and two buttons, and pays the gift when the rate button
 * is pressed. The "isRated" flag goes through the settings store, so rated() still knows the
 * choice after a restart. Closing is left to the handler behind requestClose.
 */
#include "meta/LimitRateLayer.h"

#include "data/GameGlobals.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "host/GameUtils.h"
#include "ui/Tools.h"

bool LimitRateLayer::shownBefore() {
    return engine::UserDefault::getInstance()->getBoolForKey(kShowedKey, false);
}

bool LimitRateLayer::rated() {
    return engine::UserDefault::getInstance()->getBoolForKey(kRatedKey, false);
}

bool LimitRateLayer::init() {
    if (!BaseLayer::init()) {
        return false;
    }
    setTouchEnabled(true);
    initLoad();
    return true;
}

void LimitRateLayer::initLoad() {
    engine::Sprite* background = engine::Sprite::create(Tools::imageNameForName("bg_popup_rate"));
    background->setPosition(240.0f * g_rX, 160.0f * g_rY);
    addChild(background);

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    addButton(menu, "close", Tools::imageNameForName("btn_close"),
              Tools::imageNameForName("btn_close"), engine::Vec2(460.0f * g_rX, 300.0f * g_rY),
              [this](engine::Ref* s) { onClose(s); });
    addButton(menu, "rate", Tools::imageNameForName("btn_rate_normal"),
              Tools::imageNameForName("btn_rate_press"), engine::Vec2(240.0f * g_rX, 50.0f * g_rY),
              [this](engine::Ref* s) { onRateGame(s); });
    addChild(menu);
}

void LimitRateLayer::onClose(engine::Ref* /*sender*/) {
    requestClose();
}

void LimitRateLayer::onRateGame(engine::Ref* /*sender*/) {
    // A prompt already dismissed pays no second gift, for example when the button is pressed again
    // as it goes away.
    if (isDismissed()) {
        return;
    }
    // m_grant is read after this call, so the prompt must outlive its close handler.
    requestClose();
    if (m_grant) {
        m_grant(kRateReward);
    } else {
        GameUtils::getInstance()->onCoinBonus(kRateReward);
    }
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(kRatedKey, true);
    // Flushed before the host is asked for the store page, so the flag is kept even if the player
    // does not return to the game.
    store->flush();
    GameUtils::getInstance()->rateApp();
}

bool LimitRateLayer::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    return true;
}
