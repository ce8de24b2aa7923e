/*
 * Draws its panel in code: init() stacks a rimmed plate, a title, an amount that starts at "0" and
 * a hint around the centre of the window. setTotal() then fills in the amount and keeps the plain
 * number, which reportState() hands out without reading it back from the label text.
 */
#include "bonus/FreeSpinsTotalLayer.h"

#include "engine/director/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "ui/ResourceManager.h"
#include "ui/RoundedPlate.h"
#include "ui/StateReport.h"

namespace {
constexpr const char* kFont = "Arial Rounded MT Bold";
const engine::Color4B kGold(255, 226, 120, 255);
const engine::Color4B kYellow(255, 255, 0, 255);
const engine::Size kPlateSize(300.0f, 150.0f);
}  // namespace

bool FreeSpinsTotalLayer::init() {
    if (!PopupLayer::init()) {
        return false;
    }
    setTouchEnabled(true);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 centre(win.width / 2, win.height / 2);

    engine::DrawNode* plate =
        rimmedPlate(kPlateSize, 18.0f, 3.0f, engine::Color4F(0.98f, 0.80f, 0.30f, 1.0f),
                    engine::Color4F(0.20f, 0.06f, 0.32f, 0.97f));
    // The plate is placed by its lower left corner, so half its size is taken off the centre. In a
    // 568 by 320 window that gives (284 - 150, 160 - 75) = (134, 85).
    plate->setPosition(centre.x - kPlateSize.width / 2, centre.y - kPlateSize.height / 2);
    addChild(plate);
    addTouchZone("collect", plate);

    engine::Label* title = engine::Label::createWithSystemFont("FREE SPINS WON", kFont, 24.0f);
    title->setName("title");
    title->setTextColor(kGold);
    title->setPosition(centre.x, centre.y + 38.0f);
    addChild(title);

    // The label is created here and kept, so setTotal() only swaps its text and may be called
    // repeatedly. setTotal() uses the pointer unchecked and therefore needs init() to have run.
    m_amount = engine::Label::createWithSystemFont("0", kFont, 34.0f);
    m_amount->setName("total");
    m_amount->setTextColor(kYellow);
    m_amount->setPosition(centre.x, centre.y - 6.0f);
    addChild(m_amount);

    engine::Label* hint = engine::Label::createWithSystemFont("TAP TO CONTINUE", kFont, 11.0f);
    hint->setPosition(centre.x, centre.y - 50.0f);
    addChild(hint);
    return true;
}

void FreeSpinsTotalLayer::setTotal(double coins) {
    m_total = coins;
    m_amount->setString(ResourceManager::returnFloatThousandCommaStringByPoint1(coins));
}

bool FreeSpinsTotalLayer::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    requestClose();
    return true;
}

void FreeSpinsTotalLayer::reportState(StateReport& report) const {
    report.addNumber("total", m_total);
}
