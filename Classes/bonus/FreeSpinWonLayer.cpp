/*
 * Builds the pop-up in two stages: init() lays out the background and the two buttons, and
 * setLabel() adds the number above them once the caller knows it. The close button and a touch
 * that reaches the layer both end in requestClose(), so there is one way out.
 */
#include "bonus/FreeSpinWonLayer.h"

#include <string>

#include "bonus/ResultLabels.h"
#include "data/GameGlobals.h"
#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "ui/Tools.h"

bool FreeSpinWonLayer::init() {
    if (!BaseLayer::init()) {
        return false;
    }
    setTouchEnabled(true);
    initLoad();
    return true;
}

void FreeSpinWonLayer::initLoad() {
    engine::Sprite* background = engine::Sprite::create(Tools::imageNameForName("Bg_FreeSpin"));
    background->setPosition(284.0f, 160.0f);
    addChild(background);

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    addButton(
        menu, "close", Tools::imageNameForName("BT_close01"), Tools::imageNameForName("BT_close02"),
        engine::Vec2(377.0f, 236.0f), [this](engine::Ref* s) { onClose(s); },
        engine::Vec2(0.0f, 1.0f));
    // Half the window width keeps this button in the middle at other widths, while the background
    // and the close button stay at fixed points. At a width of 568 it lands on x = 284, the
    // background's own centre.
    const float width = engine::Director::getInstance()->getWinSize().width;
    addButton(menu, "connect", Tools::imageNameForName("BT_connect01"),
              Tools::imageNameForName("BT_connect02"), engine::Vec2(width / 2.0f, 80.0f),
              [this](engine::Ref* s) { onFB(s); });
    addChild(menu);
}

void FreeSpinWonLayer::setLabel(int freeSpins) {
    m_nValue = freeSpins;
    resultlabels::addCharMapNumber(this, "freeSpins", "nb_freespins", 34, 42,
                                   std::to_string(freeSpins), engine::Vec2(284.0f, 200.0f * g_rY));
}

void FreeSpinWonLayer::onFB(engine::Ref* /*sender*/) {}

void FreeSpinWonLayer::onClose(engine::Ref* /*sender*/) {
    requestClose();
}

bool FreeSpinWonLayer::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    requestClose();
    return true;
}
