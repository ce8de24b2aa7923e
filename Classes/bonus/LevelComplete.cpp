/*
 * Lays out a background and one button in init(), then leaves the three announced values to
 * separate setters, each of which stores its value and adds a label above the background. The
 * setters do not depend on one another, so their order is free. Button and touch both lead to
 * requestClose(); no coins are handled here.
 */
#include "bonus/LevelComplete.h"

#include "bonus/ResultLabels.h"
#include "data/GameGlobals.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "ui/Tools.h"

bool LevelComplete::init() {
    if (!BaseLayer::init()) {
        return false;
    }
    setTouchEnabled(true);
    initLoad();
    return true;
}

void LevelComplete::initLoad() {
    engine::Sprite* background = engine::Sprite::create(Tools::imageNameForName("BG_Levelup"));
    background->setPosition(240.0f * g_rX, 160.0f * g_rY);
    addChild(background);

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    addButton(menu, "next", Tools::imageNameForName("BT_next01"),
              Tools::imageNameForName("BT_next02"), engine::Vec2(288.0f, 110.0f),
              [this](engine::Ref* s) { onClose(s); });
    addChild(menu);
}

void LevelComplete::setLevelString(int level) {
    m_nLevel = level;
    resultlabels::addCharMapNumber(this, "level", "nb_level", 37, 44, std::to_string(level),
                                   engine::Vec2(181.0f, 220.0f));
}

void LevelComplete::setGiftString(const std::string& text) {
    m_gift = text;
    // Only y follows the screen scale here: with g_rY at 1.2 the text sits at y = 186, still at x
    // = 359.
    resultlabels::addCharMapNumber(this, "gift", "nb_score", 20, 25, text,
                                   engine::Vec2(359.0f, 155.0f * g_rY));
}

void LevelComplete::setMaxBetString(const std::string& text) {
    m_maxBet = text;
    // The font size is scaled by g_rScale, since a system font has no fixed cells as the char maps
    // above do. An empty text still adds a label named "maxBet".
    engine::Label* label = engine::Label::createWithSystemFont(
        text, "Arial", 22.0f * g_rScale, engine::Size::ZERO, engine::TextHAlignment::CENTER);
    label->setName("maxBet");
    label->setPosition(355.0f, 60.0f * g_rY);
    addChild(label);
}

void LevelComplete::onClose(engine::Ref* /*sender*/) {
    requestClose();
}

bool LevelComplete::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    requestClose();
    return true;
}
