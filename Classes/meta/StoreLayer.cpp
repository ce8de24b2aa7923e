/*
 * Lays out a store from the pictures, texts and amount functions handed over in an Art, so that
 * stores differ by data rather than by code. initWithArt runs the base start-up, adds the
 * pictures, has loadLabels fill the table and creates the notice, hidden, at the end. From then on
 * m_notice is the shared state: onBuy shows it and schedules its hiding, and isNoticeShown reads
 * its visibility for reportState. getCellText reads the labels back from m_cells, so it needs the
 * layout done first.
 */
#include "meta/StoreLayer.h"

#include <cstdio>

#include "data/GameConstants.h"
#include "data/GameGlobals.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/base/NumberText.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "ui/StateReport.h"
#include "ui/Tools.h"

namespace {
constexpr int kLabelZ = 3;
constexpr int kMenuZ = 4;
constexpr int kDecorationZ = 4;
constexpr int kNoticeZ = 10;
constexpr int kNoticeActionTag = 71;
// Left edges, not centres, because the cell labels are anchored at their top-left corner.
constexpr float kColumnX[StoreLayer::kColumnCount] = {129.0f, 194.0f, 265.0f, 348.0f};
const engine::Color4B kInk(51, 58, 74, 255);
const engine::Color4B kRed(255, 0, 0, 255);
// The notice: a dark plate under the table, clear of the buy button.
const engine::Vec2 kNoticeCentre(250.0f, 30.0f);
const engine::Size kNoticeSize(390.0f, 46.0f);
}  // namespace

bool StoreLayer::initWithArt(const Art& art) {
    if (!BaseLayer::init()) {
        return false;
    }
    setTouchEnabled(true);
    // The text is copied into a string, so getNoticeText stays valid after art is gone.
    m_noticeText = art.notice;

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* background = engine::Sprite::create(art.background);
    background->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    background->setPosition(0.0f, win.height);
    addChild(background);

    engine::Sprite* decoration = engine::Sprite::create(Tools::imageNameForName(art.decoration));
    decoration->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    decoration->setPosition(art.decorationAt);
    addChild(decoration, kDecorationZ);

    engine::Sprite* box = engine::Sprite::create(Tools::imageNameForName(art.selectBox));
    box->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    box->setPosition(92.0f, 198.0f * g_rY + art.selectBoxRaise);
    addChild(box);

    loadLabels(art);

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    const engine::Vec2 topLeft(0.0f, 1.0f);
    addButton(
        menu, "close", Tools::imageNameForName("BT_close01"), Tools::imageNameForName("BT_close02"),
        engine::Vec2(448.0f, 273.0f * g_rY), [this](engine::Ref* s) { onClose(s); }, topLeft);
    addButton(
        menu, "buy", Tools::imageNameForName(art.buyNormal),
        Tools::imageNameForName(art.buySelected), art.buyAt, [this](engine::Ref* s) { onBuy(s); },
        topLeft);
    addChild(menu, kMenuZ);

    engine::LayerColor* notice = engine::LayerColor::create(engine::Color4B(20, 12, 40, 230),
                                                            kNoticeSize.width, kNoticeSize.height);
    // Lets the anchor count for the position; without it the centre anchor set next would not put
    // the plate's middle on kNoticeCentre.
    notice->setIgnoreAnchorPointForPosition(false);
    notice->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    notice->setPosition(kNoticeCentre);
    engine::Label* text =
        engine::Label::createWithSystemFont(m_noticeText, "Arial Rounded MT Bold", 11.0f * g_rScale,
                                            engine::Size::ZERO, engine::TextHAlignment::CENTER);
    text->setName("notice");
    // The plate's children are placed from its bottom-left corner, so half its size, 195 by 23, is
    // its middle.
    text->setPosition(kNoticeSize.width / 2.0f, kNoticeSize.height / 2.0f);
    notice->addChild(text);
    notice->setVisible(false);
    addChild(notice, kNoticeZ);
    m_notice = notice;
    return true;
}

void StoreLayer::loadLabels(const Art& art) {
    GameConstants* constants = GameConstants::sharedGameConstants();
    for (int i = 0; i < kPackCount; ++i) {
        const std::string price =
            "$" + engine::formatFixed(static_cast<double>(constants->returnStoreMoney(i)), 2);
        const std::string texts[kColumnCount] = {std::to_string(art.amounts[0](i)),
                                                 std::to_string(art.amounts[1](i)),
                                                 std::to_string(art.amounts[2](i)), price};
        for (int c = 0; c < kColumnCount; ++c) {
            engine::Label* label = engine::Label::createWithSystemFont(
                texts[c], "Arial Rounded MT Bold", 14.0f * g_rScale);
            label->setTextColor(c == 1 ? kRed : kInk);
            label->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
            // Rows go down by 26: the tops are at 213 for row 0, 187 for row 1 and 109 for row 4.
            label->setPosition(kColumnX[c], 213.0f - 26.0f * static_cast<float>(i));
            addChild(label, kLabelZ);
            m_cells[static_cast<size_t>(i)][static_cast<size_t>(c)] = label;
        }
    }
}

std::string StoreLayer::getCellText(int row, int column) const {
    // The bounds are checked before the casts below, because -1 as a size_t would become a huge
    // index.
    if (row < 0 || row >= kPackCount || column < 0 || column >= kColumnCount) {
        return "";
    }
    return m_cells[static_cast<size_t>(row)][static_cast<size_t>(column)]->getString();
}

void StoreLayer::onClose(engine::Ref* /*sender*/) {
    requestClose();
}

void StoreLayer::onBuy(engine::Ref* /*sender*/) {
    // An earlier tap may still have a hide pending. Without this, taps at 0 s and 3 s would hide
    // the notice at 4 s, one second after the second tap, instead of at 7 s.
    m_notice->stopActionByTag(kNoticeActionTag);
    m_notice->setVisible(true);
    engine::Action* hide = engine::Sequence::create(engine::DelayTime::create(kNoticeSeconds),
                                                    engine::Hide::create(), nullptr);
    // The tag is what lets the next tap find and stop this action.
    hide->setTag(kNoticeActionTag);
    m_notice->runAction(hide);
}

void StoreLayer::reportState(StateReport& report) const {
    report.addBool("noticeShown", isNoticeShown());
}

bool StoreLayer::isNoticeShown() const {
    // m_notice is null until the end of initWithArt, so the test covers a store whose layout has
    // not run.
    return m_notice != nullptr && m_notice->isVisible();
}

bool StoreLayer::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    return true;
}
