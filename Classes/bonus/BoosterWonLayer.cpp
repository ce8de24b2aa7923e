/*
 * Builds the booster pop-up with its two buttons, keeps the announced number for getValue, and
 * sends the close button, a stray touch and the settings button to the base class's closing calls.
 */
#include "bonus/BoosterWonLayer.h"

#include <string>

#include "bonus/ResultLabels.h"
#include "data/GameGlobals.h"
#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "ui/Tools.h"

bool BoosterWonLayer::init() {
    if (!BaseLayer::init()) {
        return false;
    }
    setTouchEnabled(true);
    initLoad();
    return true;
}

void BoosterWonLayer::initLoad() {
    engine::Sprite* background = engine::Sprite::create(Tools::imageNameForName("BG_freeboosters"));
    background->setPosition(284.0f, 160.0f);
    addChild(background);

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    addButton(
        menu, "close", Tools::imageNameForName("BT_close01"), Tools::imageNameForName("BT_close02"),
        engine::Vec2(377.0f, 236.5f), [this](engine::Ref* s) { onClose(s); },
        engine::Vec2(0.0f, 1.0f));
    // Half the window width keeps the settings button in the middle whatever the screen's width,
    // unlike the fixed x of the other items.
    const float width = engine::Director::getInstance()->getWinSize().width;
    addButton(menu, "setting", Tools::imageNameForName("BT_setting01"),
              Tools::imageNameForName("BT_setting02"), engine::Vec2(width / 2.0f, 80.0f),
              [this](engine::Ref* s) { onSetting(s); });
    addChild(menu);
}

void BoosterWonLayer::setLabel(int boosters) {
    // Stored as well as drawn, so the number can still be read through getValue when the pop-up
    // closes.
    m_nValue = boosters;
    resultlabels::addCharMapNumber(this, "boosters", "nb_freespins", 34, 42,
                                   std::to_string(boosters), engine::Vec2(284.0f, 200.0f * g_rY));
}

void BoosterWonLayer::onSetting(engine::Ref* sender) {
    // An empty handler must not be called, so this case takes the plain close path and the button
    // still works.
    if (!m_onSetting) {
        onClose(sender);
        return;
    }
    answer(m_onSetting);
}

void BoosterWonLayer::onClose(engine::Ref* /*sender*/) {
    requestClose();
}

bool BoosterWonLayer::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    requestClose();
    return true;
}
