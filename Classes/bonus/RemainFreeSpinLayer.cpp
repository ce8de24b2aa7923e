/*
 * Shows a count that changes while the layer stays up. init() creates a single label, and
 * setRemainSpinNum() rewrites and moves that same label, so it can be called for each spin without
 * piling up children.
 */
#include "bonus/RemainFreeSpinLayer.h"

#include <string>

#include "bonus/ResultLabels.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/Tools.h"

bool RemainFreeSpinLayer::init() {
    if (!BaseLayer::init()) {
        return false;
    }
    setTouchEnabled(true);  // claims nothing: touches reach the stage
    initLoad();
    return true;
}

void RemainFreeSpinLayer::initLoad() {
    engine::Sprite* background =
        engine::Sprite::create(Tools::imageNameForName("bg_remainFreeSpin"));
    background->setPosition(180.0f, 290.0f);
    addChild(background);
    // The pointer is kept because setRemainSpinNum() writes through it without a null check.
    m_label = resultlabels::addCharMapNumber(this, "remaining", "freespinLabel", 13, 16, "0",
                                             engine::Vec2(160.0f, 280.0f));
    m_label->setColor(engine::Color3B::WHITE);
}

void RemainFreeSpinLayer::setRemainSpinNum(int spins) {
    m_nRemain = spins;
    m_label->setString(std::to_string(spins));
    m_label->setPosition(spins >= 10 ? 157.0f : 160.0f, 270.0f);
}
