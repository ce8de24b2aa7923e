/*
 * Builds a refusal prompt from three picture names: a background and a menu with a close and a buy
 * button. Neither button changes any game state here; each press is handed on to the host's
 * handlers.
 */
#include "meta/PromptLayer.h"

#include "data/GameGlobals.h"
#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "ui/Tools.h"

// Returns false before anything is added when the base start-up fails, so a derived init can
// return this result unchanged.
bool PromptLayer::initWithArt(const Art& art) {
    if (!BaseLayer::init()) {
        return false;
    }
    setTouchEnabled(true);

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* background = engine::Sprite::create(Tools::imageNameForName(art.background));
    background->setPosition(win.width / 2.0f, win.height / 2.0f);
    addChild(background);

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    // Both button positions give the top left corner of the picture, not its centre.
    const engine::Vec2 topLeft(0.0f, 1.0f);
    addButton(
        menu, "close", Tools::imageNameForName("BT_close01"), Tools::imageNameForName("BT_close02"),
        engine::Vec2(451.0f, 305.0f * g_rY), [this](engine::Ref* s) { onClose(s); }, topLeft);
    addButton(
        menu, "buy", Tools::imageNameForName(art.buyNormal),
        Tools::imageNameForName(art.buySelected), engine::Vec2(210.0f, 72.0f),
        [this](engine::Ref* s) { onBuyCoins(s); }, topLeft);
    addChild(menu);
    return true;
}

void PromptLayer::onClose(engine::Ref* /*sender*/) {
    requestClose();
}

void PromptLayer::onBuyCoins(engine::Ref* /*sender*/) {
    // The handler is looked up at the press, so the host may set it after the prompt is created.
    answer(m_onBuy);
}

bool PromptLayer::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    return true;
}
