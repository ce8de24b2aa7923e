/*
 * Builds a pop-up from a background, a plate and an amount label, then closes on the first touch
 * it receives; setLabel fills in the amount once init has created the label.
 */
#include "bonus/BonusWinLayer.h"

#include "data/GameGlobals.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "ui/ResourceManager.h"
#include "ui/Tools.h"

namespace {
const engine::Color4B kYellow(255, 255, 0, 255);
}  // namespace

bool BonusWinLayer::init() {
    if (!BaseLayer::init()) {
        return false;
    }
    setTouchEnabled(true);
    initLoad();
    return true;
}

void BonusWinLayer::initLoad() {
    engine::Sprite* background = engine::Sprite::create(Tools::imageNameForName("BG_totalbonus"));
    background->setPosition(240.0f * g_rX, 160.0f * g_rY);
    addChild(background);

    engine::Menu* menu = engine::Menu::create();  // no buttons: any touch closes
    menu->setPosition(0.0f, 0.0f);
    addChild(menu);

    // The plate and the label share this point, so the amount sits on the plate; the label is
    // added after it and is drawn on top.
    const engine::Vec2 at(240.0f * g_rX, 140.0f * g_rY + 7.0f);
    m_plate = engine::Sprite::create(Tools::imageNameForName("BT_bonus01"));
    m_plate->setPosition(at);
    addChild(m_plate);
    addTouchZone("collect", m_plate);

    m_label =
        engine::Label::createWithSystemFont("11", "Arial Rounded MT Bold", 25.0f * g_rScale,
                                            engine::Size::ZERO, engine::TextHAlignment::CENTER);
    m_label->setName("amount");
    m_label->setTextColor(kYellow);
    m_label->setPosition(at);
    addChild(m_label);
}

void BonusWinLayer::setLabel(float amount) {
    // The raw float is kept for getValue, while the label shows only the formatted text.
    setValue(amount);
    m_label->setString(ResourceManager::returnFloatThousandCommaStringByPoint1(amount));
}

bool BonusWinLayer::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    requestClose();
    return true;
}
