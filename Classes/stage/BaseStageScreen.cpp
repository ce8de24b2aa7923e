// BaseStage: the screen as it is built once per visit: dressing, top bar, bottom steppers,
// spin and max-lines buttons, side line buttons, the nine labels, and the hidden shade, dim
// sprite and coin effects. Every button is a named menu item (see GameStateReport.h), each
// group in a menu at (0, 0), so the button positions are stage positions.

#include <cstdio>

#include "app/Tools.h"
#include "data/GameGlobals.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "math/Paylines.h"
#include "math/Symbols.h"
#include "paylines/PositionSetting.h"
#include "stage/BaseStage.h"

namespace {
// Draw order of the stage's children, where a higher number lies nearer the player. The gaps
// matter as much as the values: the double-up button (8) must cover the spin sprite (7), since
// they share a position, and the mask (15) must stay above the bars, labels and coins.
constexpr int kBackgroundZ = 0;
constexpr int kReelFrameZ = 3;
constexpr int kMaxLineZ = 6;
constexpr int kControlsZ = 7;
constexpr int kDoubleUpZ = 8;
constexpr int kBetLabelsZ = 8;
constexpr int kTopBarZ = 10;
constexpr int kTopLabelsZ = 11;
constexpr int kThemeStarZ = 12;
constexpr int kCoinEffectZ = 13;
constexpr int kExperienceZ = 13;
constexpr int kLevelLabelZ = 14;
constexpr int kMaskZ = 15;
constexpr float kLabelFontSize = 12.5f;
constexpr const char* kLabelFont = "Arial Rounded MT Bold";
// Added to the x of the bottom labels so that each lands between its own steppers: the line bet
// label goes to 105 + 44 = 149, between minus at 118 and plus at 178. Moving a stepper pair means
// moving its label too.
constexpr float kTallShift = 44.0f;  // the tall-phone shift of the bottom labels
// Shared by the six steppers and the three labels between them, which keeps the row level.
constexpr float kStepperY = 32.0f;
}  // namespace

// Places the backmost pictures and the mask. The mask is centred on (284, 160), the middle of a
// 568 by 320 area, and stretched by the screen ratios; the background keeps its size and has its
// position scaled instead.
void BaseStage::loadLayers() {
    m_mask = engine::Sprite::create("BG_mask-568h@2x.png");
    m_mask->setPosition(284.0f, 160.0f);
    m_mask->setScaleX(g_rX);
    m_mask->setScaleY(g_rY);
    // Stays hidden until setMaskVisible(true).
    m_mask->setVisible(false);
    addChild(m_mask, kMaskZ);

    engine::Sprite* frame = engine::Sprite::create(Tools::imageNameByStage("BG_scenes01_4"));
    frame->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    frame->setPosition(0.0f, 0.0f);
    addChild(frame, kReelFrameZ);

    engine::Sprite* background = engine::Sprite::create(Tools::imageNameByStage("BG_scenes02"));
    background->setPosition(240.0f * g_rX, 186.0f * g_rY);
    addChild(background, kBackgroundZ);
}

// Wraps one button in a menu of its own, so z orders that single button among the stage's
// children. Returns null when the item cannot be made, and then no menu is added; a caller that
// goes on to adjust the item has to test for that first.
engine::MenuItemImage* BaseStage::addButton(const std::string& name, const std::string& normal,
                                            const std::string& selected,
                                            const std::string& disabled, const engine::Vec2& at,
                                            int z, void (BaseStage::*handler)(engine::Ref*)) {
    // The callback keeps a bare pointer to the stage, so the item must not be used after the stage
    // is gone; hanging its menu under the stage ties the two together.
    engine::MenuItemImage* item = engine::MenuItemImage::create(
        normal, selected, disabled,
        [this, handler](engine::Ref* sender) { (this->*handler)(sender); });
    if (item == nullptr) {
        return nullptr;
    }
    item->setName(name);
    item->setPosition(at);
    // The null pointer ends the variable argument list; without it create() would read past the
    // last item.
    engine::Menu* menu = engine::Menu::create(item, nullptr);
    menu->setPosition(0.0f, 0.0f);
    addChild(menu, z);
    return item;
}

void BaseStage::loadTopToolbar() {
    // Returns the sprite so that a caller can still change it, as the bar's anchor is changed
    // below.
    auto place = [this](const std::string& file, const engine::Vec2& at, int z) {
        engine::Sprite* sprite = engine::Sprite::create(file);
        sprite->setPosition(at);
        addChild(sprite, z);
        return sprite;
    };
    engine::Sprite* bar = place("topbar_568.png", engine::Vec2(0.0f, 320.0f * g_rY), kTopBarZ);
    // Anchored by its top left corner, the bar hangs down from y = 320 * g_rY, whatever the height
    // of its picture.
    bar->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    place(Tools::imageNameForName("ThemeTopStar"), engine::Vec2(380.0f, 304.0f), kThemeStarZ);
    place("coin_background.png", engine::Vec2(65.0f, 302.0f), kTopBarZ);
    place("booster_background.png", engine::Vec2(230.0f, 302.0f), kTopBarZ);
    place("level_background.png", engine::Vec2(400.0f, 301.0f), kTopBarZ);
    addButton("freeCoins", "free_coin.png", "free_coin.png", "", engine::Vec2(150.0f, 306.0f),
              kTopBarZ, &BaseStage::onFreeCoins);
    addButton("freeBoosters", "free_booster.png", "free_booster.png", "",
              engine::Vec2(310.0f, 306.0f), kTopBarZ, &BaseStage::onFreeBooster);
    m_btnPaytable = addButton("paytable", "paytable.png", "paytable.png", "",
                              engine::Vec2(490.0f, 306.0f), kTopBarZ, &BaseStage::onInfo);
    addButton("home", "home.png", "home.png", "", engine::Vec2(550.0f, 306.0f), kTopBarZ,
              &BaseStage::onSetting);

    // One point and one top left anchor for both pictures, so the fill lies exactly on its back
    // and keeps its left edge when its width changes.
    const engine::Vec2 barAt(382.0f, 315.0f);
    m_levelBarBack = engine::Sprite::create(Tools::imageNameForName("Top_levelbar_01"));
    m_levelBarBack->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    m_levelBarBack->setPosition(barAt);
    addChild(m_levelBarBack, kTopLabelsZ);
    m_levelBarFill = engine::Sprite::create(Tools::imageNameForName("Top_levelbar_02"));
    m_levelBarFill->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    m_levelBarFill->setPosition(barAt);
    // Measured while the fill still has its whole picture, so this must come before
    // dispLevelSprite() first applies the level ratio.
    m_levelBarSize = m_levelBarFill->getContentSize();
    addChild(m_levelBarFill, kTopLabelsZ);
    // This writes the score as well, through dispScoreLabel(); loadLabels() repeats that part once
    // its own labels are made.
    dispLevelSprite();
}

void BaseStage::loadLevelBtns() {
    engine::MenuItemImage* video = addButton(
        "freeCoinsByVideo", "Button_Free_Coins_Bottom-hd.png", "Button_Free_Coins_Bottom-hd.png",
        "", engine::Vec2(20.0f, 5.0f), kControlsZ, &BaseStage::onGetFreeCoins);
    if (video != nullptr) {
        video->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    }
    m_btnMaxLine =
        addButton("maxLines", Tools::imageNameByStage("BT_maxline01"),
                  Tools::imageNameByStage("BT_maxline02"), "",
                  PositionSetting::returnPosition("btMaxLine"), kMaxLineZ, &BaseStage::onMaxLine);

    // A plain sprite with no callback attached, unlike the addButton() items. It has to exist
    // before the double-up button below, which copies its position.
    m_spinButton = engine::Sprite::create(Tools::imageNameByStage("BT_spinhold01"));
    m_spinButton->setPosition(PositionSetting::returnPosition("btSpin"));
    addChild(m_spinButton, kControlsZ);

    const std::string minus = Tools::imageNameByStage("BT_minus01");
    const std::string minusPressed = Tools::imageNameByStage("BT_minus02");
    const std::string plus = Tools::imageNameByStage("BT_plus01");
    const std::string plusPressed = Tools::imageNameByStage("BT_plus02");
    // The bet and line steppers use their pressed picture as the disabled one too, so a disabled
    // stepper looks held down.
    addButton("betMinus", minus, minusPressed, minusPressed, engine::Vec2(118.0f, kStepperY),
              kControlsZ, &BaseStage::onBetMinus);
    addButton("betPlus", plus, plusPressed, plusPressed, engine::Vec2(178.0f, kStepperY),
              kControlsZ, &BaseStage::onBetPlus);
    addButton("linesMinus", minus, minusPressed, minusPressed, engine::Vec2(210.0f, kStepperY),
              kControlsZ, &BaseStage::onLineMinus);
    addButton("linesPlus", plus, plusPressed, plusPressed, engine::Vec2(270.0f, kStepperY),
              kControlsZ, &BaseStage::onLinePlus);
    addButton("boosterMinus", minus, minusPressed, "", engine::Vec2(305.0f, kStepperY), kControlsZ,
              &BaseStage::onBoostMinus);
    addButton("boosterPlus", plus, plusPressed, "", engine::Vec2(365.0f, kStepperY), kControlsZ,
              &BaseStage::onBoostPlus);

    m_btnDoubleUp = addButton("doubleUp", Tools::imageNameForName("btn_double_up_normal"),
                              Tools::imageNameForName("btn_double_up_press"), "",
                              m_spinButton->getPosition(), kDoubleUpZ, &BaseStage::onBtnDoubleGame);
    if (m_btnDoubleUp != nullptr) {
        // Anchored at the middle of its bottom edge, the button rises from the centre of the spin
        // sprite rather than covering it evenly.
        m_btnDoubleUp->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        // Shown when the round machine sends OfferDoubleUp and hidden again on WithdrawDoubleUp,
        // both carried out by carryOut().
        m_btnDoubleUp->setVisible(false);
    }
}

void BaseStage::loadLineBtns() {
    loadSideButtons("btSide1", m_leftImages, m_leftThresholds, m_leftButtons, true);
    loadSideButtons("btSide2", m_rightImages, m_rightThresholds, m_rightButtons, false);
}

// Builds one column of side buttons, a lit and an unlit item for each threshold, from the top
// down. Clearing the list drops only the records: menus added by an earlier call would remain
// children of the stage, so call this once per side.
void BaseStage::loadSideButtons(const char* entry,
                                const std::vector<engine::RefPtr<LineInfo>>& images,
                                const std::vector<std::string>& thresholds,
                                std::vector<SideButton>& buttons, bool left) {
    buttons.clear();
    const engine::Vec2 at = PositionSetting::returnPosition(entry);
    // Position and step are cut to whole units, so a y of 200.7 becomes 200 and the rows stay
    // evenly spaced.
    const int x = static_cast<int>(at.x);
    const int y = static_cast<int>(at.y);
    const int diffy = static_cast<int>(PositionSetting::returnDiffY(entry));
    // Thresholds beyond kMaxLineSystems get no button.
    const size_t count =
        std::min(thresholds.size(), static_cast<size_t>(slotmath::kMaxLineSystems));
    for (size_t i = 0; i < count; ++i) {
        const int threshold = slotmath::leadingInt(thresholds[i].c_str());
        // Finds the first picture record whose line index equals the threshold; -1 means none so
        // far. With records for 1, 9 and 25, a threshold of 20 matches nothing and takes the last
        // record, index 2.
        int record = -1;
        for (size_t k = 0; k < images.size(); ++k) {
            if (images[k]->getLineIdx() == threshold) {
                record = static_cast<int>(k);
                break;
            }
        }
        if (record < 0) {
            // With no records at all this gives -1 again, which the next statement tests before
            // indexing.
            record = static_cast<int>(images.size()) - 1;
        }
        const std::string base =
            record >= 0 ? images[static_cast<size_t>(record)]->getImgName() : std::string();
        auto handler = left ? &BaseStage::onLeftLineBtns : &BaseStage::onRightLineBtns;
        // Captures by reference because it runs only within this pass of the loop. The click
        // callback inside outlives the function, so it copies the handler instead.
        auto make = [&](const char* suffix) {
            const std::string file = Tools::imageNameByStage(base + suffix);
            engine::MenuItemImage* item = engine::MenuItemImage::create(
                file, file, [this, handler](engine::Ref* sender) { (this->*handler)(sender); });
            char name[24];
            // Numbered from 1, as in sideLeft1. The lit and unlit items of a pair get the same
            // name, so the name alone does not tell them apart.
            std::snprintf(name, sizeof name, "%s%zu", left ? "sideLeft" : "sideRight", i + 1);
            item->setName(name);
            item->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
            // Row i sits i steps below the first: with y = 200 and a step of 20, the third button
            // is at 160.
            item->setPosition(static_cast<float>(x),
                              static_cast<float>(y - diffy * static_cast<int>(i)));
            return item;
        };
        SideButton button;
        // Both items share one spot and neither is hidden here; dispLineInfos() settles which one
        // shows for the current line count.
        button.lit = make("_02");
        button.unlit = make("_00");
        button.menu = engine::Menu::create(button.lit, button.unlit, nullptr);
        button.menu->setPosition(0.0f, 0.0f);
        addChild(button.menu, kControlsZ);
        // No threshold is skipped, so buttons[i] always belongs to thresholds[i].
        buttons.push_back(button);
    }
}

// The font size is scaled by g_rScale but the position is used as given. The centre anchor keeps a
// number centred on its point as it gains digits.
engine::Label* BaseStage::makeLabel(const std::string& name, const engine::Vec2& at, int z,
                                    const engine::Color3B& colour, float fontSize) {
    engine::Label* label = engine::Label::createWithSystemFont(
        "11", kLabelFont, fontSize * g_rScale, engine::Size::ZERO, engine::TextHAlignment::LEFT,
        engine::TextVAlignment::TOP);
    label->setName(name);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setTextColor(engine::Color4B(colour.r, colour.g, colour.b, 255));
    label->setPosition(at);
    addChild(label, z);
    return label;
}

void BaseStage::loadLabels() {
    const engine::Color3B yellow = engine::Color3B::YELLOW;
    m_lblLineBet = makeLabel("lineBet", engine::Vec2(105.0f + kTallShift, kStepperY), kBetLabelsZ,
                             yellow, kLabelFontSize);
    m_lblLines = makeLabel("lines", engine::Vec2(195.0f + kTallShift, kStepperY), kBetLabelsZ,
                           yellow, kLabelFontSize);
    m_lblBoosterPerSpin = makeLabel("boosterPerSpin", engine::Vec2(290.0f + kTallShift, kStepperY),
                                    kBetLabelsZ, yellow, kLabelFontSize);
    m_lblTotalBet = makeLabel("totalBet", engine::Vec2(168.0f + kTallShift, 62.0f), kBetLabelsZ,
                              yellow, kLabelFontSize);
    m_lblWin = makeLabel("win", engine::Vec2(355.0f + kTallShift, 62.0f), kBetLabelsZ, yellow,
                         kLabelFontSize);
    m_lblBalance =
        makeLabel("balance", engine::Vec2(70.0f, 305.0f), kTopLabelsZ, yellow, kLabelFontSize);
    m_lblBoosterCount = makeLabel("boosterCount", engine::Vec2(235.0f, 305.0f), kTopLabelsZ, yellow,
                                  kLabelFontSize);
    m_lblLevel =
        makeLabel("level", engine::Vec2(368.0f, 306.0f), kLevelLabelZ, yellow, kLabelFontSize);
    m_lblExperience = makeLabel("experience", engine::Vec2(415.0f, 306.0f), kExperienceZ,
                                engine::Color3B::WHITE, kLabelFontSize);
    // The labels are filled only after all nine exist, because these calls write to them.
    dispLabelInfo();
    dispWinLabel();
    // The balance on screen is kept apart from the real one: it starts from m_rShownBalance, and
    // update() hands g_rMyBalance to the HUD's stepBalance().
    dispBallanceLabel(m_rShownBalance);
    dispBoosterLabel();
    dispScoreLabel();
}

void BaseStage::loadLuxury() {
    m_dimSprite = engine::Sprite::create(Tools::imageNameForName("bg_popup_rate_2"));
    m_dimSprite->setPosition(240.0f * g_rX, 160.0f * g_rY);
    m_dimSprite->setVisible(false);
    addChild(m_dimSprite, kMaskZ);
    // A reference to the pointer, so the assignment fills the array itself; a plain pointer copy
    // would leave its entries unset. The coins get no position here and stay hidden until a pay
    // calls for the effect.
    for (engine::Sprite*& coin : m_coinEffects) {
        coin = engine::Sprite::create(Tools::imageNameForName("coin_effect"));
        coin->setVisible(false);
        addChild(coin, kCoinEffectZ);
    }
}

void BaseStage::setMaskVisible(bool visible) {
    // With no mask the call does nothing.
    if (m_mask != nullptr) {
        m_mask->setVisible(visible);
    }
}
