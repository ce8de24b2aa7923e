/*
 * Builds and runs the daily gift pop-up. init fills it with two pictures per card, plain and lit,
 * at the same spot, and setDailyBonusInfo later shows one of each pair. Collecting pays through
 * CoinLedger and then closes; closing alone pays nothing. Two globals are shared with the lobby:
 * g_fDailyBonusDisp is raised while the pop-up is being built and makes the lobby ignore tile
 * taps, and close lowers it together with g_fDailyBonusDue.
 */
#include "lobby/DailyBonusLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/AppSettings.h"
#include "data/CoinLedger.h"
#include "data/GameGlobals.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "ui/StateReport.h"
#include "ui/Tools.h"

namespace {

constexpr int kTopPayingDay = 7;
constexpr float kCardStep = 79.0f;
constexpr const char* kFont = "Arial Rounded MT Bold";

std::string cardImage(int day, int lit) {
    char name[32];
    // Gives day03_02 for day 3 and lit 2; the zeros are fixed text, so both numbers are meant to
    // be one digit.
    std::snprintf(name, sizeof name, "day0%d_0%d", day, lit);
    return Tools::imageNameForName(name);
}

}  // namespace

bool DailyBonusLayer::init() {
    if (!BaseLayer::init()) {
        return false;
    }
    setTouchEnabled(true);
    initLoad();
    return true;
}

int DailyBonusLayer::amountForDay(int day) {
    // Day 4 pays the value of day 4, day 9 that of day 7.
    return AppSettings::getDailyValue(std::min(day, kTopPayingDay));
}

void DailyBonusLayer::initLoad() {
    g_fDailyBonusDisp = true;
    engine::Sprite* background = engine::Sprite::create(Tools::imageNameForName("bg_bonus"));
    background->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    background->setPosition(41.0f * g_rX, 2.5f * g_rY);
    addChild(background);

    for (int i = 0; i < kCards; ++i) {
        const engine::Vec2 at(43.0f + kCardStep * static_cast<float>(i), 227.0f);
        m_cards[static_cast<size_t>(i)] = engine::Sprite::create(cardImage(i + 1, 1));
        m_litCards[static_cast<size_t>(i)] = engine::Sprite::create(cardImage(i + 1, 2));
        // Both pictures of a day share one position, so swapping their visibility looks like the
        // card lighting up. Neither is hidden until setDailyBonusInfo is called.
        for (engine::Sprite* card :
             {m_cards[static_cast<size_t>(i)], m_litCards[static_cast<size_t>(i)]}) {
            card->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
            card->setPosition(at);
            addChild(card);
        }
    }

    m_closeButton = engine::MenuItemImage::create(Tools::imageNameForName("BT_close01"),
                                                  Tools::imageNameForName("BT_close02"),
                                                  [this](engine::Ref* sender) { onClose(sender); });
    m_closeButton->setName("close");
    m_closeButton->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    m_closeButton->setPosition(350.0f * g_rX, 294.0f * g_rY);
    m_collectButton = engine::MenuItemImage::create(
        Tools::imageNameForName("bt_collectbonus1"), Tools::imageNameForName("bt_collectbonus2"),
        [this](engine::Ref* sender) { onCollection(sender); });
    m_collectButton->setName("collect");
    m_collectButton->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    m_collectButton->setPosition(160.0f * g_rX, 50.0f * g_rY);
    engine::Menu* menu = engine::Menu::create(m_closeButton, m_collectButton, nullptr);
    menu->setPosition(0.0f, 0.0f);
    addChild(menu);

    // The start is cut to whole units and the step is the cards' own: with g_rX at 1 the labels
    // stand at 75, 154, 233, 312 and 391, each 32 to the right of its card's left edge.
    const int x0 = static_cast<int>(75.0f * g_rX);
    const int y0 = static_cast<int>(110.0f * g_rY);
    for (int i = 0; i < kCards; ++i) {
        engine::Label* label = engine::Label::createWithSystemFont(
            std::to_string(AppSettings::getDailyValue(i + 1)), kFont, 12.5f * g_rScale);
        label->setTextColor(engine::Color4B::BLACK);
        label->setName("amount" + std::to_string(i + 1));
        label->setPosition(static_cast<float>(x0) + kCardStep * static_cast<float>(i),
                           static_cast<float>(y0));
        addChild(label);
        m_amountLabels[static_cast<size_t>(i)] = label;
    }
}

void DailyBonusLayer::setDailyBonusInfo(int day) {
    // Goes back to the plain state first, so an earlier pick, or a fifth label changed for a later
    // day, does not linger.
    for (int i = 0; i < kCards; ++i) {
        m_cards[static_cast<size_t>(i)]->setVisible(true);
        m_litCards[static_cast<size_t>(i)]->setVisible(false);
        m_amountLabels[static_cast<size_t>(i)]->setString(
            std::to_string(AppSettings::getDailyValue(i + 1)));
    }
    if (day <= 0) {
        return;
    }
    const int card = std::min(day, kCards);
    m_cards[static_cast<size_t>(card - 1)]->setVisible(false);
    m_litCards[static_cast<size_t>(card - 1)]->setVisible(true);
    // On day 6 the fifth card is lit and its label changes from the day 5 value to the day 6
    // value.
    if (day > kCards) {
        m_amountLabels[static_cast<size_t>(card - 1)]->setString(std::to_string(amountForDay(day)));
    }
}

bool DailyBonusLayer::isCardPickedOut(int day) const {
    return day >= 1 && day <= kCards && m_litCards[static_cast<size_t>(day - 1)]->isVisible();
}

engine::Label* DailyBonusLayer::getAmountLabel(int day) const {
    // Day 0 or day 6 gives nullptr instead of reading outside the array.
    return day >= 1 && day <= kCards ? m_amountLabels[static_cast<size_t>(day - 1)] : nullptr;
}

void DailyBonusLayer::onCollection(engine::Ref* /*sender*/) {
    // The day comes from the stored counter, not from the lit card, so day 6 pays its own amount
    // although the fifth card is picked out.
    CoinLedger::apply(CoinChange::DailyGift, amountForDay(AppSettings::getDailyBonusInfo()));
    close();
}

void DailyBonusLayer::onClose(engine::Ref* /*sender*/) {
    close();
}

void DailyBonusLayer::close() {
    g_fDailyBonusDue = false;
    g_fDailyBonusDisp = false;
    engine::RefPtr<DailyBonusLayer> self(this);  // alive until the menu's callback returns
    setVisible(false);
    removeFromParent();
}

void DailyBonusLayer::reportState(StateReport& report) const {
    int card = 0;
    for (int day = 1; day <= kCards; ++day) {
        // Ends as the last lit card, or 0 when none is lit.
        card = isCardPickedOut(day) ? day : card;
    }
    report.addInt("card", card);
}

bool DailyBonusLayer::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    // Returning true claims the touch; once close has hidden the pop-up, touches are let through.
    return isVisible();
}

engine::MenuItem* DailyBonusLayer::backKeyButton() {
    return m_closeButton;
}
