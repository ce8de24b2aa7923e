/*
 * The load methods create sprites, labels and menu items, hand them to the stage as children and
 * keep plain pointers to those that change later; the show methods write given values through
 * these pointers. Menu items forward a press to a BaseStage handler through a member pointer. The
 * spin button is a bare sprite instead: its touches come in through onTouchBegan and onTouchEnded,
 * and a tick scheduled on the stage times the hold. setSideLayout has to run before loadLineBtns,
 * which builds from the records it stores, and the same thresholds later decide which side buttons
 * are lit and which line count each one selects.
 */
#include "stage/StageHud.h"

#include <cmath>
#include <cstdio>

#include "data/GameGlobals.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/event/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "math/Paylines.h"
#include "math/Symbols.h"
#include "paylines/PositionSetting.h"
#include "stage/BaseStage.h"
#include "stage/ReelSet.h"
#include "ui/ResourceManager.h"
#include "ui/Tools.h"

namespace {
// Draw order among the stage's children: a higher number is drawn over a lower one. Levels 1 and 2
// are left free between the background and the reel frame.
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
constexpr int kWinLabelZ = 14;  // above the coins that fly from it: the amount stays readable
constexpr int kExperienceZ = 13;
constexpr int kLevelLabelZ = 14;
// The highest level in this list, so the mask and the dim sprite, which share it, cover the
// buttons and labels when shown.
constexpr int kMaskZ = 15;
constexpr float kLabelFontSize = 12.5f;
constexpr const char* kLabelFont = "Arial Rounded MT Bold";
constexpr float kTallShift = 44.0f;  // the tall-phone shift of the bottom labels
// The common height of the six steppers and of the three values shown between them, so each row
// entry moves together with the others.
constexpr float kStepperY = 32.0f;
constexpr double kMillion = 1000000.0;
constexpr float kBalanceFontSize = 12.5f;
constexpr float kMillionFontSize = 10.0f;
constexpr float kCoinFlightSeconds = 1.7f;
constexpr float kCoinFlightStep = 0.2f;
const engine::Vec2 kCoinStartFromWin(62.0f, 12.0f);
// onTouchBegan schedules the hold tick under this key and both ways of ending a hold unschedule by
// it, so they must keep using the same one.
constexpr const char* kHoldTickKey = "keepPushingFrank";

// "%.1f" when the value has a fractional part, otherwise "%i" of its integer part.
void setBetText(engine::Label* label, float value) {
    // Label pointers are null until loadLabels has run. A value given before that is dropped, not
    // remembered, so it has to be shown again afterwards.
    if (label == nullptr) {
        return;
    }
    // Compares the value with its whole part to choose the form: 2.5 differs from 2 and is shown
    // as "2.5", while 3.0 equals 3 and is shown as "3".
    if (value != std::trunc(value)) {
        label->setString(engine::formatFixed(static_cast<double>(value), 1));
    } else {
        char text[32];
        std::snprintf(text, sizeof text, "%i", static_cast<int>(value));
        label->setString(text);
    }
}

void setIntText(engine::Label* label, int value) {
    if (label == nullptr) {
        return;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%i", value);
    label->setString(text);
}
}  // namespace

StageHud::StageHud(BaseStage& stage) : m_stage(stage) {}

void StageHud::loadLayers() {
    m_mask = engine::Sprite::create("BG_mask-568h@2x.png");
    m_mask->setPosition(284.0f, 160.0f);
    // The mask is scaled with the screen factors while its centre stays at (284, 160), the middle
    // of a 568 by 320 area.
    m_mask->setScaleX(g_rX);
    m_mask->setScaleY(g_rY);
    m_mask->setVisible(false);
    m_stage.addChild(m_mask, kMaskZ);

    engine::Sprite* frame = engine::Sprite::create(Tools::imageNameByStage("BG_scenes01_4"));
    frame->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    frame->setPosition(0.0f, 0.0f);
    m_stage.addChild(frame, kReelFrameZ);

    engine::Sprite* background = engine::Sprite::create(Tools::imageNameByStage("BG_scenes02"));
    background->setPosition(240.0f * g_rX, 186.0f * g_rY);
    m_stage.addChild(background, kBackgroundZ);
}

// Wraps one item in a menu of its own at the origin, so the item's position can be read as a stage
// position. When the item cannot be created nothing is added and null is returned, which callers
// that go on to change the item have to check. The callback keeps a pointer to this HUD, so the
// HUD must live as long as its buttons can be pressed.
engine::MenuItemImage* StageHud::addButton(const std::string& name, const std::string& normal,
                                           const std::string& selected, const std::string& disabled,
                                           const engine::Vec2& at, int z,
                                           void (BaseStage::*handler)(engine::Ref*)) {
    engine::MenuItemImage* item = engine::MenuItemImage::create(
        normal, selected, disabled,
        [this, handler](engine::Ref* sender) { (m_stage.*handler)(sender); });
    if (item == nullptr) {
        return nullptr;
    }
    item->setName(name);
    item->setPosition(at);
    // The closing nullptr ends the variable argument list; without it create would read past the
    // last item.
    engine::Menu* menu = engine::Menu::create(item, nullptr);
    menu->setPosition(0.0f, 0.0f);
    m_stage.addChild(menu, z);
    return item;
}

void StageHud::loadTopToolbar() {
    auto place = [this](const std::string& file, const engine::Vec2& at, int z) {
        engine::Sprite* sprite = engine::Sprite::create(file);
        sprite->setPosition(at);
        m_stage.addChild(sprite, z);
        return sprite;
    };
    engine::Sprite* bar = place("topbar_568.png", engine::Vec2(0.0f, 320.0f * g_rY), kTopBarZ);
    // Hung by its top left corner, so the bar grows down and right from the top edge at 320 *
    // g_rY.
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

    const engine::Vec2 barAt(382.0f, 315.0f);
    m_levelBarBack = engine::Sprite::create(Tools::imageNameForName("Top_levelbar_01"));
    // Both bar pictures share a top left anchor and position. As the fill is added second at the
    // same level it lies over the back, and cropping its width uncovers the back from the right.
    m_levelBarBack->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    m_levelBarBack->setPosition(barAt);
    m_stage.addChild(m_levelBarBack, kTopLabelsZ);
    m_levelBarFill = engine::Sprite::create(Tools::imageNameForName("Top_levelbar_02"));
    m_levelBarFill->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    m_levelBarFill->setPosition(barAt);
    // Read before any crop, while the sprite still shows its whole picture. showLevelBar
    // multiplies this width, so each crop is taken from the full size and not from the previous
    // crop.
    m_levelBarSize = m_levelBarFill->getContentSize();
    m_stage.addChild(m_levelBarFill, kTopLabelsZ);
}

void StageHud::loadLevelBtns() {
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

    // Created before the double-up button further down, which takes its first position from this
    // sprite. It is no menu item, so no menu handles its touches.
    m_spinButton = engine::Sprite::create(Tools::imageNameByStage("BT_spinhold01"));
    m_spinButton->setPosition(PositionSetting::returnPosition("btSpin"));
    m_stage.addChild(m_spinButton, kControlsZ);

    const std::string minus = Tools::imageNameByStage("BT_minus01");
    const std::string minusPressed = Tools::imageNameByStage("BT_minus02");
    const std::string plus = Tools::imageNameByStage("BT_plus01");
    const std::string plusPressed = Tools::imageNameByStage("BT_plus02");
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

    // Above the free-coins button, left of the total bet: a place no other button uses.
    const engine::Vec2 autoAt(58.0f, 62.0f);
    addButton("auto", Tools::imageNameForName("btn_auto_normal"),
              Tools::imageNameForName("btn_auto_press"), "", autoAt, kControlsZ,
              &BaseStage::onAuto);
    // The label is centred on the button's own position and one level above it, so the text is
    // drawn over the button's picture.
    m_lblAuto = makeLabel("auto", autoAt, kBetLabelsZ, engine::Color3B::WHITE, kLabelFontSize);
    // Replaces the placeholder text that makeLabel gives every label.
    showAutoplay(false, 0);

    m_btnDoubleUp = addButton("doubleUp", Tools::imageNameForName("btn_double_up_normal"),
                              Tools::imageNameForName("btn_double_up_press"), "",
                              m_spinButton->getPosition(), kDoubleUpZ, &BaseStage::onBtnDoubleGame);
    if (m_btnDoubleUp != nullptr) {
        // Anchored at the middle of its bottom edge, so showDoubleUpButton can stand it on the
        // spin button's top edge whatever the height of its picture.
        m_btnDoubleUp->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        m_btnDoubleUp->setVisible(false);
    }
}

// Copies the description's picture records into LineInfo objects held by RefPtr and takes over the
// threshold texts unchanged. Each list is replaced as a whole, so a second call leaves no old
// entries; buttons already built are not touched by it.
void StageHud::setSideLayout(const slotmath::LineLayout& layout) {
    auto images = [](const std::vector<slotmath::SideButtonImage>& from,
                     std::vector<engine::RefPtr<LineInfo>>& to) {
        to.clear();
        for (const slotmath::SideButtonImage& image : from) {
            LineInfo* info = LineInfo::create();
            info->setImgName(image.imageName);
            info->setLineIdx(image.lineIdx);
            to.emplace_back(info);
        }
    };
    images(layout.leftImages, m_side.leftImages);
    images(layout.rightImages, m_side.rightImages);
    m_side.leftThresholds = layout.leftThresholds;
    m_side.rightThresholds = layout.rightThresholds;
}

void StageHud::loadLineBtns() {
    loadSideButtons("btSide1", m_side.leftImages, m_side.leftThresholds, m_leftButtons, true);
    loadSideButtons("btSide2", m_side.rightImages, m_side.rightThresholds, m_rightButtons, false);
}

// Builds one lit and unlit pair per threshold, in threshold order, down a column. The order
// matters: dispLineInfos and sideButtonThreshold match button i with threshold i by index alone.
// The entry gives the position of the top button and the distance between buttons.
void StageHud::loadSideButtons(const char* entry,
                               const std::vector<engine::RefPtr<LineInfo>>& images,
                               const std::vector<std::string>& thresholds,
                               std::vector<SideButton>& buttons, bool left) {
    buttons.clear();
    const engine::Vec2 at = PositionSetting::returnPosition(entry);
    // Position and spacing are cut to whole points before use, so the gaps between the buttons
    // stay equal.
    const int x = static_cast<int>(at.x);
    const int y = static_cast<int>(at.y);
    const int diffy = static_cast<int>(PositionSetting::returnDiffY(entry));
    // More thresholds than kMaxLineSystems get no button; with fewer, the column is simply
    // shorter.
    const size_t count =
        std::min(thresholds.size(), static_cast<size_t>(slotmath::kMaxLineSystems));
    for (size_t i = 0; i < count; ++i) {
        const int threshold = slotmath::leadingInt(thresholds[i].c_str());
        // Looks for the picture whose line index equals the threshold; the first match wins. With
        // line indexes 1, 5 and 9, threshold 5 takes record 1, while threshold 7 matches none and
        // falls back to the last picture, record 2.
        int record = -1;
        for (size_t k = 0; k < images.size(); ++k) {
            if (images[k]->getLineIdx() == threshold) {
                record = static_cast<int>(k);
                break;
            }
        }
        if (record < 0) {
            // With no pictures at all this gives -1 again, which is why the index is checked once
            // more before it is used.
            record = static_cast<int>(images.size()) - 1;
        }
        const std::string base =
            record >= 0 ? images[static_cast<size_t>(record)]->getImgName() : std::string();
        auto handler = left ? &BaseStage::onLeftLineBtns : &BaseStage::onRightLineBtns;
        // Makes one variant of the pair. Both get the same name, place and handler, so a press
        // does the same job whichever of the two is showing.
        auto make = [&](const char* suffix) {
            const std::string file = Tools::imageNameByStage(base + suffix);
            engine::MenuItemImage* item = engine::MenuItemImage::create(
                file, file, [this, handler](engine::Ref* sender) { (m_stage.*handler)(sender); });
            char name[24];
            std::snprintf(name, sizeof name, "%s%zu", left ? "sideLeft" : "sideRight", i + 1);
            item->setName(name);
            item->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
            // The position is the top left corner, and each further button goes one spacing down:
            // from y 250 with a spacing of 40, the third one (i = 2) sits at 170.
            item->setPosition(static_cast<float>(x),
                              static_cast<float>(y - diffy * static_cast<int>(i)));
            return item;
        };
        SideButton button;
        // Neither variant is hidden here. dispLineInfos has to run after the build to leave just
        // one of each pair showing.
        button.lit = make("_02");
        button.unlit = make("_00");
        button.menu = engine::Menu::create(button.lit, button.unlit, nullptr);
        button.menu->setPosition(0.0f, 0.0f);
        m_stage.addChild(button.menu, kControlsZ);
        buttons.push_back(button);
    }
}

engine::Label* StageHud::makeLabel(const std::string& name, const engine::Vec2& at, int z,
                                   const engine::Color3B& colour, float fontSize) {
    // The font size is multiplied by g_rScale, but the position is used as given. "11" is only a
    // placeholder until the first show call writes the real value.
    engine::Label* label = engine::Label::createWithSystemFont(
        "11", kLabelFont, fontSize * g_rScale, engine::Size::ZERO, engine::TextHAlignment::LEFT,
        engine::TextVAlignment::TOP);
    label->setName(name);
    // Centred on its point, so a longer number grows evenly to both sides and stays in the middle
    // of its box.
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setTextColor(engine::Color4B(colour.r, colour.g, colour.b, 255));
    label->setPosition(at);
    m_stage.addChild(label, z);
    return label;
}

void StageHud::loadLabels() {
    const engine::Color3B yellow = engine::Color3B::YELLOW;
    m_lblLineBet = makeLabel("lineBet", engine::Vec2(105.0f + kTallShift, kStepperY), kBetLabelsZ,
                             yellow, kLabelFontSize);
    m_lblLines = makeLabel("lines", engine::Vec2(195.0f + kTallShift, kStepperY), kBetLabelsZ,
                           yellow, kLabelFontSize);
    m_lblBoosterPerSpin = makeLabel("boosterPerSpin", engine::Vec2(290.0f + kTallShift, kStepperY),
                                    kBetLabelsZ, yellow, kLabelFontSize);
    m_lblTotalBet = makeLabel("totalBet", engine::Vec2(168.0f + kTallShift, 62.0f), kBetLabelsZ,
                              yellow, kLabelFontSize);
    m_lblWin = makeLabel("win", engine::Vec2(355.0f + kTallShift, 62.0f), kWinLabelZ, yellow,
                         kLabelFontSize);
    m_lblBalance =
        makeLabel("balance", engine::Vec2(70.0f, 305.0f), kTopLabelsZ, yellow, kLabelFontSize);
    m_lblBoosterCount = makeLabel("boosterCount", engine::Vec2(235.0f, 305.0f), kTopLabelsZ, yellow,
                                  kLabelFontSize);
    m_lblLevel =
        makeLabel("level", engine::Vec2(368.0f, 306.0f), kLevelLabelZ, yellow, kLabelFontSize);
    m_lblExperience = makeLabel("experience", engine::Vec2(415.0f, 306.0f), kExperienceZ,
                                engine::Color3B::WHITE, kLabelFontSize);
}

void StageHud::loadLuxury() {
    m_dimSprite = engine::Sprite::create(Tools::imageNameForName("bg_popup_rate_2"));
    m_dimSprite->setPosition(240.0f * g_rX, 160.0f * g_rY);
    m_dimSprite->setVisible(false);
    m_stage.addChild(m_dimSprite, kMaskZ);
    // Iterates by reference, so the new sprites are stored in the array itself. They stay hidden
    // until showEffectWinCoins sends them off, and are used again for each win.
    for (engine::Sprite*& coin : m_coinEffects) {
        coin = engine::Sprite::create(Tools::imageNameForName("coin_effect"));
        coin->setVisible(false);
        m_stage.addChild(coin, kCoinEffectZ);
    }
}

void StageHud::setMaskVisible(bool visible) {
    if (m_mask != nullptr) {
        m_mask->setVisible(visible);
    }
}

void StageHud::setDimVisible(bool visible) {
    if (m_dimSprite != nullptr) {
        m_dimSprite->setVisible(visible);
    }
}

// ---- labels ----

void StageHud::showBetLabels(float lineBet, float totalBet, int lines, int level) {
    setBetText(m_lblLineBet, lineBet);
    setBetText(m_lblTotalBet, totalBet);
    setIntText(m_lblLines, lines);
    setIntText(m_lblLevel, level);
}

void StageHud::showWin(double amount) {
    if (m_lblWin != nullptr) {
        m_lblWin->setString(ResourceManager::returnFloatThousandCommaStringByPoint1(amount));
    }
}

// The label is built anew only when the amount crosses a million in either direction, because the
// font size is set at creation; otherwise just its text changes. Going from 999,990 to 1,000,010
// replaces it with one in the smaller font, and the next 1,000,030 reuses that one. A pointer
// taken from getBalanceLabel before a crossing is no longer the label shown.
void StageHud::dispBalanceLabel(double balance) {
    const bool nowMillion = balance >= kMillion;
    const bool wasMillion = m_rLastLabelBalance >= kMillion;
    if (nowMillion != wasMillion || m_lblBalance == nullptr) {
        if (m_lblBalance != nullptr) {
            m_lblBalance->removeFromParent();
        }
        // A rebuilt label takes the "labelBalance" position in both directions, also when the
        // amount falls back under a million.
        const engine::Vec2 at = PositionSetting::returnPosition("labelBalance");
        m_lblBalance = makeLabel("balance", at, kTopLabelsZ, engine::Color3B::YELLOW,
                                 nowMillion ? kMillionFontSize : kBalanceFontSize);
    }
    m_lblBalance->setString(ResourceManager::returnFloatThousandCommaStringByPoint1(balance));
    // Remembered for the next call's comparison, so it has to be set after the choice above.
    m_rLastLabelBalance = balance;
}

void StageHud::resetBalance(double balance) {
    m_rShownBalance = balance;
    // Zero makes the next display count as coming from under a million, which fits the larger
    // label loadLabels builds. A player who opens the stage with 2,000,000 therefore gets the
    // smaller font at the first step. The label's text is not changed here.
    m_rLastLabelBalance = 0.0;
}

void StageHud::stepBalance(double balance) {
    // The step is worked out anew from the gap that is left, so the count slows down as it nears
    // the balance. From 100 towards 300 the first step is 10 and the next 9.5. A falling balance
    // gives negative steps and works the same way.
    const double step = (balance - m_rShownBalance) / 20.0;
    if (step > -0.5 && step < 0.5) {
        // Without this jump the steps would keep shrinking and never quite arrive. It is taken
        // when the gap is under 10 coins: from 100 to 109 the step would be 0.45, so 109 is shown
        // at once.
        m_rShownBalance = balance;
    } else {
        m_rShownBalance += step;
    }
    dispBalanceLabel(m_rShownBalance);
}

void StageHud::showBoosters(int owned, int perSpin) {
    setIntText(m_lblBoosterCount, owned);
    setIntText(m_lblBoosterPerSpin, perSpin);
}

void StageHud::showScore(int score) {
    setIntText(m_lblExperience, score);
}

void StageHud::showLevelBar(double ratio) {
    if (m_levelBarFill != nullptr) {
        // Held to the range so the crop neither gets a negative width nor reaches beyond the
        // picture.
        const double shown = ratio < 0.0 ? 0.0 : (ratio > 1.0 ? 1.0 : ratio);
        const float width =
            static_cast<float>(static_cast<int>(m_levelBarSize.width)) * static_cast<float>(shown);
        // The crop starts at the picture's left edge, so the bar fills from left to right. For a
        // picture 80.6 wide and a ratio of 0.25, the width is cut to 80 and 20 points are shown.
        m_levelBarFill->setTextureRect(engine::Rect(
            0.0f, 0.0f, width, static_cast<float>(static_cast<int>(m_levelBarSize.height))));
    }
}

bool StageHud::showDoubleUpButton() {
    if (m_btnDoubleUp == nullptr || m_spinButton == nullptr) {
        return false;
    }
    const engine::Vec2& spin = m_spinButton->getPosition();
    // Half the sprite's height above its centre is its top edge: a spin button centred at y 50 and
    // 60 high puts the double-up button's bottom at 80. It is worked out at each showing, so it
    // follows the spin button if that has moved.
    m_btnDoubleUp->setPosition(spin.x, spin.y + m_spinButton->getContentSize().height / 2.0f);
    m_btnDoubleUp->setVisible(true);
    return true;
}

void StageHud::hideDoubleUpButton() {
    if (m_btnDoubleUp != nullptr) {
        m_btnDoubleUp->setVisible(false);
    }
}

void StageHud::showEffectWinCoins() {
    if (m_lblWin == nullptr || m_lblBalance == nullptr) {
        return;
    }
    // From the right end of the WIN box, clear of the amount, which stays readable.
    const engine::Vec2 from = m_lblWin->getPosition() + kCoinStartFromWin;
    // Both ends are read from the labels at each call, so the flight still ends at the balance
    // after dispBalanceLabel has rebuilt its label elsewhere.
    const engine::Vec2 to = m_lblBalance->getPosition() - engine::Vec2(40.0f, 0.0f);
    for (size_t k = 0; k < m_coinEffects.size(); ++k) {
        engine::Sprite* coin = m_coinEffects[k];
        if (coin == nullptr) {
            continue;
        }
        // A coin may still be flying from an earlier win. Its old move and hide would otherwise
        // run on and pull it about or hide it in the middle of the new flight.
        coin->stopAllActions();
        coin->setPosition(from);
        coin->setVisible(true);
        // Each coin takes a little longer than the one before, 1.7, 1.9 and 2.1 seconds, so coins
        // that start together spread out on the way.
        const float seconds = kCoinFlightSeconds + kCoinFlightStep * static_cast<float>(k);
        // The ease draws the coin back slightly before it speeds off, and Hide runs only after the
        // move has ended, which leaves the sprite ready for the next win.
        coin->runAction(engine::Sequence::create(
            engine::EaseBackIn::create(engine::MoveTo::create(seconds, to)), engine::Hide::create(),
            nullptr));
    }
}

void StageHud::showAutoplay(bool running, int remaining) {
    if (m_lblAuto != nullptr) {
        m_lblAuto->setString(running ? "STOP " + std::to_string(remaining) : "AUTO");
    }
}

// ---- side line buttons ----

void StageHud::dispLineInfos(int lines) {
    auto light = [lines](std::vector<SideButton>& buttons,
                         const std::vector<std::string>& thresholds) {
        for (size_t i = 0; i < buttons.size(); ++i) {
            // A button without a threshold counts as 0 and so is lit for any line count from 0 up.
            const int threshold =
                i < thresholds.size() ? slotmath::leadingInt(thresholds[i].c_str()) : 0;
            // With thresholds 1, 5, 9 and 15 and 9 lines, the first three buttons are lit and the
            // last is not. Exactly one variant of each pair is visible afterwards.
            const bool lit = lines >= threshold;
            if (buttons[i].lit != nullptr) {
                buttons[i].lit->setVisible(lit);
            }
            if (buttons[i].unlit != nullptr) {
                buttons[i].unlit->setVisible(!lit);
            }
        }
    };
    light(m_leftButtons, m_side.leftThresholds);
    light(m_rightButtons, m_side.rightThresholds);
}

int StageHud::sideButtonThreshold(engine::Ref* sender, bool left) const {
    const std::vector<SideButton>& buttons = left ? m_leftButtons : m_rightButtons;
    const std::vector<std::string>& thresholds =
        left ? m_side.leftThresholds : m_side.rightThresholds;
    size_t index = 0;
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Either variant can be the sender, since both carry the handler and the line count
        // decides which one can be pressed.
        if (buttons[i].lit == sender || buttons[i].unlit == sender) {
            index = i;
            break;
        }
    }
    // The thresholds can be empty, in which case 0 is returned instead of reading past the end.
    return index < thresholds.size() ? slotmath::leadingInt(thresholds[index].c_str()) : 0;
}

// ---- buttons and the hold-to-spin spin button ----

void StageHud::spinBtnEnable(bool enabled) {
    if (m_btnPaytable != nullptr) {
        m_btnPaytable->setEnabled(enabled);
    }
    if (m_btnMaxLine != nullptr) {
        m_btnMaxLine->setEnabled(enabled);
    }
    for (std::vector<SideButton>* side : {&m_leftButtons, &m_rightButtons}) {
        for (SideButton& button : *side) {
            button.lit->setEnabled(enabled);
            button.unlit->setEnabled(enabled);
        }
    }
    // A hold that spins leaves the pressed picture up, as onSpinHoldTick does not change it.
    // Enabling never touches the picture, so a press in progress keeps its look.
    if (!enabled && m_spinButton != nullptr) {
        m_spinButton->setTexture(Tools::imageNameByStage("BT_spinhold01"));
    }
}

bool StageHud::isInsideSpinButton(const engine::Vec2& point) const {
    if (m_spinButton == nullptr) {
        return false;
    }
    const int w = static_cast<int>(m_spinButton->getContentSize().width);
    const int h = static_cast<int>(m_spinButton->getContentSize().height);
    const engine::Vec2& at = m_spinButton->getPosition();
    const int halfW = w / 2;  // whole points, as the button's picture is laid out
    const int halfH = h / 2;
    // The halves are rounded down, so an odd size reaches one point further right and up: a width
    // of 85 runs from 42 left of the centre to 43 right of it.
    const engine::Rect rect(at.x - static_cast<float>(halfW), at.y - static_cast<float>(halfH),
                            static_cast<float>(w), static_cast<float>(h));
    return rect.containsPoint(point);
}

void StageHud::onTouchBegan(engine::Touch* touch) {
    if (isInsideSpinButton(touch->getLocation())) {
        m_spinButton->setTexture(Tools::imageNameByStage("BT_spinhold02"));
        // The first tick comes after one interval, not at the press itself, so eight ticks make
        // the full hold time.
        m_stage.schedule([this](float dt) { onSpinHoldTick(dt); }, kHoldTickKey, kHoldTickSeconds);
    }
}

void StageHud::onTouchEnded(engine::Touch* touch) {
    if (!isInsideSpinButton(touch->getLocation())) {
        return;  // the hold tick keeps running: the press still spins 1.6 s after it began
    }
    // Stopping the tick and clearing the count come before the spin, so this press cannot spin a
    // second time through the hold and the next one counts from zero.
    m_stage.unschedule(kHoldTickKey);
    m_nHoldCounter = 0;
    m_spinButton->setTexture(Tools::imageNameByStage("BT_spinhold01"));
    m_stage.onSpin(0.0f);
}

// Counts ticks instead of adding up the elapsed time: calls one to seven only count, and the
// eighth spins, ends the schedule and clears the count for the next press.
void StageHud::onSpinHoldTick(float /*dt*/) {
    ++m_nHoldCounter;
    if (m_nHoldCounter < kHoldTicksToSpin) {
        return;
    }
    m_stage.onSpin(0.0f);
    m_stage.unschedule(kHoldTickKey);
    m_nHoldCounter = 0;
}
