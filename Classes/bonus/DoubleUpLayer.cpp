/*
 * Runs a repeated card guess for a stake, from building the screen to paying out. A choice button
 * stores the guess, a random card is drawn at once, and the flip animation only reveals it; its
 * last callback settles the round. A win raises the stake and enables the menus again, while a
 * loss zeroes it and starts the banner that ends the screen. The stake lives in m_currentWin and
 * changes through showAmount after the build, so label and value stay together. Both ways out
 * check isDismissed first, which keeps the payment to one.
 */
#include "bonus/DoubleUpLayer.h"

#include <string>

#include "data/GameGlobals.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/Sprite.h"
#include "host/GameUtils.h"
#include "sound/SoundManager.h"
#include "ui/StateReport.h"
#include "ui/Tools.h"

namespace {
// Drawing order of the layer's children: panels and the big card at the bottom, then the strip,
// the menus and the amount, with the info panel and the loss banner over all of them.
constexpr int kPanelZ = 0;
constexpr int kStripZ = 1;
constexpr int kMenuZ = 2;
constexpr int kAmountZ = 3;
constexpr int kOverlayZ = 10;
constexpr float kSkewKick = 12.0f;

// A point of the 480 x 320 layout grid on the design canvas.
engine::Vec2 grid(float x, float y) {
    // Scales a layout point by the two global ratios, so grid(240, 160) is the middle of the 480 x
    // 320 grid on any canvas.
    return {x * g_rX, y * g_rY};
}

std::string hd(const char* name) {
    return Tools::imageNameForName(name);
}

engine::Sprite* picture(const char* name, const engine::Vec2& anchor, const engine::Vec2& at) {
    engine::Sprite* sprite = engine::Sprite::create(hd(name));
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    return sprite;
}

// A mode toggle: item 0 the unselected look, item 1 the selected look, each one picture.
engine::MenuItemToggle* modeToggle(const char* name, const char* unselected, const char* selected,
                                   const engine::MenuCallback& callback) {
    // The same picture serves as the normal and the pressed look of each item, so only the
    // selected index changes what the toggle shows. The nullptr ends the variable argument list.
    engine::MenuItemToggle* toggle = engine::MenuItemToggle::createWithCallback(
        callback, engine::MenuItemImage::create(hd(unselected), hd(unselected)),
        engine::MenuItemImage::create(hd(selected), hd(selected)), nullptr);
    toggle->setName(name);
    return toggle;
}

engine::Menu* menuAtOrigin() {
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    return menu;
}

const engine::Vec2 kCentre(0.5f, 0.5f);
const engine::Vec2 kBottomMiddle(0.5f, 0.0f);
const engine::Vec2 kLeftMiddle(0.0f, 0.5f);
}  // namespace

DoubleUpLayer* DoubleUpLayer::create(float win) {
    // The build resets both amounts to 0, so the win can be set only after create() has finished;
    // set earlier it would be lost.
    DoubleUpLayer* layer = create();
    if (layer != nullptr) {
        layer->setInitialWin(win);
    }
    return layer;
}

bool DoubleUpLayer::init() {
    if (!BaseLayer::init()) {
        return false;
    }
    setTouchEnabled(true);
    initLoad();
    return true;
}

bool DoubleUpLayer::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    return true;  // what the buttons do not take stays here: the stage below is covered
}

void DoubleUpLayer::initLoad() {
    m_initialWin = 0;
    m_currentWin = 0;

    addChild(picture("doubleup_bg", kCentre, grid(240, 160)), kPanelZ);
    addChild(picture("top_banner", kCentre, grid(240, 285)), kPanelZ);
    m_instruction = picture("instruction_2x", kCentre, grid(240, 235));
    addChild(m_instruction, kPanelZ);
    engine::Sprite* deck = picture("deck", kCentre, grid(240, 150));
    addChild(deck, kPanelZ);
    // The deck is anchored at its centre, so half its height below its position is its lower edge.
    // The big card stands on a bottom anchor 15 grid units above that edge.
    const float deckBottom = deck->getPositionY() - deck->getContentSize().height / 2.0f;
    m_bigCard = picture(m_bigCardName, kBottomMiddle, grid(240, 0));
    m_bigCard->setPositionY(deckBottom + 15.0f * g_rY);
    addChild(m_bigCard, kPanelZ);
    engine::Sprite* winPanel = picture("bg_youwin", kCentre, grid(380, 160));
    addChild(winPanel, kPanelZ);

    // The strip opens with random cards, not real results. The value array and the sprite array
    // are filled at the same index, which pushCardToListPrevious relies on when it redraws the
    // sprites.
    for (int i = 0; i < kStripLength; ++i) {
        const auto card = static_cast<ETypeFinalCard>(
            engine::random().uniformInt(slotmath::kFirstCard, slotmath::kLastCard));
        m_listPrevious[static_cast<size_t>(i)] = card;
        engine::Sprite* small = picture(getFileNameCardSmall(card), kCentre, grid(60, 160));
        const float cardWidth = small->getContentSize().width;
        // The step is half a card's width, so neighbouring cards overlap and later ones, added
        // after, lie on top. The x set by the grid call above is only provisional, because the
        // width is known once the sprite exists.
        small->setPositionX((60.0f + static_cast<float>(i) * cardWidth / 2.0f) * g_rX);
        addChild(small, kStripZ);
        m_previousCardSprites[static_cast<size_t>(i)] = small;
    }

    engine::Sprite* bottomPanel = picture("bg_bot_panel", kBottomMiddle, grid(240, 0));
    addChild(bottomPanel, kPanelZ);
    // The bottom panel is anchored at its lower edge, so position plus height is its top; the
    // toggles stand on that line, raised by half their own height.
    const float panelTop = bottomPanel->getPositionY() + bottomPanel->getContentSize().height;

    m_mainMenu = menuAtOrigin();
    m_take = addButton(m_mainMenu, "take", hd("btn_take_normal"), hd("btn_take_press"),
                       grid(380, 135), [this](engine::Ref* sender) { onBtnTake(sender); });
    m_info = addButton(m_mainMenu, "info", hd("btn_info_normal"), hd("btn_info_press"),
                       grid(412, 283), [this](engine::Ref* sender) { onBtnInfo(sender); });
    m_toggle2X = modeToggle("mode2x", "btn_2x_unselect", "btn_2x_select",
                            [this](engine::Ref* sender) { onBtnMode2X(sender); });
    m_toggle4X = modeToggle("mode4x", "btn_4x_unselect", "btn_4x_select",
                            [this](engine::Ref* sender) { onBtnMode4X(sender); });
    m_toggle2X->setPosition(200.0f * g_rX, panelTop + m_toggle2X->getContentSize().height / 2.0f);
    m_toggle4X->setPosition(280.0f * g_rX, panelTop + m_toggle4X->getContentSize().height / 2.0f);
    m_mainMenu->addChild(m_toggle2X);
    m_mainMenu->addChild(m_toggle4X);
    addChild(m_mainMenu, kMenuZ);

    // The choices of each mode sit in their own menu, so setCurMode can swap a whole set by
    // showing one menu and hiding the other.
    m_menu2X = menuAtOrigin();
    m_black2X = addButton(m_menu2X, "black", hd("btn_black_normal"), hd("btn_black_press"),
                          grid(185, 20), [this](engine::Ref* sender) { onBtnBlack2X(sender); });
    m_red2X = addButton(m_menu2X, "red", hd("btn_red_normal"), hd("btn_red_press"), grid(295, 20),
                        [this](engine::Ref* sender) { onBtnRed2X(sender); });
    addChild(m_menu2X, kMenuZ);

    m_menu4X = menuAtOrigin();
    m_black1 =
        addButton(m_menu4X, "black1", hd("btn_small_black_1_normal"), hd("btn_small_black_1_press"),
                  grid(175, 20), [this](engine::Ref* sender) { onBtnBlack1In4X(sender); });
    m_red1 = addButton(m_menu4X, "red1", hd("btn_small_red_1_normal"), hd("btn_small_red_1_press"),
                       grid(220, 20), [this](engine::Ref* sender) { onBtnRed1In4X(sender); });
    m_black2 =
        addButton(m_menu4X, "black2", hd("btn_small_black_2_normal"), hd("btn_small_black_2_press"),
                  grid(265, 20), [this](engine::Ref* sender) { onBtnBlack2In4X(sender); });
    m_red2 = addButton(m_menu4X, "red2", hd("btn_small_red_2_normal"), hd("btn_small_red_2_press"),
                       grid(305, 20), [this](engine::Ref* sender) { onBtnRed2In4X(sender); });
    addChild(m_menu4X, kMenuZ);

    m_amountLabel = engine::Label::createWithSystemFont(
        std::to_string(m_currentWin), "Arial Rounded MT Bold", 25.0f * g_rScale, engine::Size::ZERO,
        engine::TextHAlignment::CENTER);
    m_amountLabel->setTextColor(engine::Color4B::WHITE);
    m_amountLabel->setName("amount");
    m_amountLabel->setPosition(winPanel->getPositionX(), 175.0f * g_rY);
    addChild(m_amountLabel, kAmountZ);

    // Anchored at its left edge and placed at x 480, the banner starts just past the right side of
    // the grid, ready to slide in.
    m_tooBad = picture("too_bad", kLeftMiddle, grid(480, 160));
    m_tooBad->setVisible(false);
    addChild(m_tooBad, kOverlayZ);

    // The current mode's toggle shows its selected look and is disabled, so a tap cannot switch
    // off the mode in use; the other one stays tappable. onBtnMode2X and onBtnMode4X keep the same
    // rule.
    m_toggle2X->setSelectedIndex(1);
    m_toggle2X->setEnabled(false);
    m_toggle4X->setSelectedIndex(0);
    m_toggle4X->setEnabled(true);

    initInfoLayer();
    // Must come after both choice menus and the instruction sprite are built, since setCurMode
    // uses all three pointers without a check.
    setCurMode(slotmath::kDoubleUpTwoTimes);
}

void DoubleUpLayer::initInfoLayer() {
    // The panel is an item of the close button's menu that does nothing when pressed: a tap on
    // it is taken there and never reaches a choice button hidden under it.
    m_infoMenu = menuAtOrigin();
    m_infoPanel = engine::MenuItemImage::create(hd("doubleup_info"), hd("doubleup_info"));
    m_infoPanel->setAnchorPoint(kBottomMiddle);
    m_infoPanel->setPosition(grid(240, 0));
    m_infoPanel->setVisible(false);
    m_infoMenu->addChild(m_infoPanel);
    m_closeInfo =
        addButton(m_infoMenu, "closeInfo", hd("btn_close"), hd("btn_close"), grid(455, 240),
                  [this](engine::Ref* sender) { onBtnCloseInfo(sender); });
    m_closeInfo->setVisible(false);
    addChild(m_infoMenu, kOverlayZ);
}

void DoubleUpLayer::setInitialWin(float win) {
    // Both amounts start equal, so taking at once yields no gain. With a win of 50.8 the stake is
    // 50, and one two-times win makes it 100, a gain of 50.
    m_initialWin = slotmath::doubleUpStake(win);
    showAmount(m_initialWin);
}

void DoubleUpLayer::setCurMode(EModeDoubleUp mode) {
    m_curMode = mode;
    const bool twoTimes = mode == slotmath::kDoubleUpTwoTimes;
    m_menu2X->setVisible(twoTimes);
    m_menu4X->setVisible(!twoTimes);
    // The instruction sprite is kept and only its texture changes, so its place and drawing order
    // stay as built.
    m_instruction->setTexture(hd(twoTimes ? "instruction_2x" : "instruction_4x"));
}

void DoubleUpLayer::onBtnMode2X(engine::Ref* /*sender*/) {
    // Only the mode, the visible choices and the toggles change here; the stake carries over, so a
    // player may switch between rounds.
    setCurMode(slotmath::kDoubleUpTwoTimes);
    m_toggle2X->setEnabled(false);
    m_toggle4X->setEnabled(true);
    m_toggle2X->setSelectedIndex(1);
    m_toggle4X->setSelectedIndex(0);
}

void DoubleUpLayer::onBtnMode4X(engine::Ref* /*sender*/) {
    setCurMode(slotmath::kDoubleUpFourTimes);
    m_toggle2X->setEnabled(true);
    m_toggle4X->setEnabled(false);
    m_toggle2X->setSelectedIndex(0);
    m_toggle4X->setSelectedIndex(1);
}

void DoubleUpLayer::onBtnBlack2X(engine::Ref* /*sender*/) {
    // In two-times mode only the colour counts, so the first black card stands for black, and the
    // first red card likewise for red in onBtnRed2X.
    choose(slotmath::kCardBlack1);
}
void DoubleUpLayer::onBtnRed2X(engine::Ref* /*sender*/) {
    choose(slotmath::kCardRed1);
}
void DoubleUpLayer::onBtnBlack1In4X(engine::Ref* /*sender*/) {
    choose(slotmath::kCardBlack1);
}
void DoubleUpLayer::onBtnBlack2In4X(engine::Ref* /*sender*/) {
    choose(slotmath::kCardBlack2);
}
void DoubleUpLayer::onBtnRed1In4X(engine::Ref* /*sender*/) {
    choose(slotmath::kCardRed1);
}
void DoubleUpLayer::onBtnRed2In4X(engine::Ref* /*sender*/) {
    choose(slotmath::kCardRed2);
}

void DoubleUpLayer::choose(ETypeFinalCard choice) {
    // The guess must be stored before the flip starts, because onRandomFinalCardCompleted compares
    // it with the drawn card after the animation.
    m_typeUserChoice = choice;
    startRandomFinalCard();
}

void DoubleUpLayer::startRandomFinalCard() {
    // The result is fixed here, before the card moves; the animation only delays showing it.
    m_typeFinalCard = static_cast<ETypeFinalCard>(
        engine::random().uniformInt(slotmath::kFirstCard, slotmath::kLastCard));
    engine::logDebug("Type Random: %d", static_cast<int>(m_typeFinalCard));
    runAnimFlipCardFinal(m_bigCard);
    // With the menus disabled no second guess can overwrite the drawn card or the choice while
    // this round is still open.
    toggleButtons(false);
}

void DoubleUpLayer::runAnimFlipCardFinal(engine::Sprite* card) {
    // Stays true until the round settles, and makes closeByBackKey refuse during that time.
    m_flipping = true;
    // The scale is read first so that the card can be widened back to exactly its former size
    // after shrinking to zero width.
    const float scaleX = card->getScaleX();
    const float scaleY = card->getScaleY();
    // The face changes at the moment the width is 0, so the swap is not seen. The steps take 0.175
    // + 0.175 + 0.5 = 0.85 s before the guess settles.
    card->runAction(engine::Sequence::create(
        engine::ScaleTo::create(kFlipHalfSeconds, 0.0f, scaleY),
        engine::CallFunc::create([this] { updateTextureCardFinal(); }),
        engine::ScaleTo::create(kFlipHalfSeconds, scaleX, scaleY),
        engine::DelayTime::create(kFlipHoldSeconds),
        engine::CallFunc::create([this] { onRandomFinalCardCompleted(); }), nullptr));
    // Runs beside the scaling with the same half time: the card leans to 12, jumps to -12 while it
    // has no width, then straightens to 0 as it widens. The jump would be visible if the two
    // halves differed in length.
    card->runAction(engine::Sequence::create(engine::SkewBy::create(kFlipHalfSeconds, 0, kSkewKick),
                                             engine::SkewTo::create(0.0f, 0, -kSkewKick),
                                             engine::SkewTo::create(kFlipHalfSeconds, 0, 0),
                                             nullptr));
}

void DoubleUpLayer::updateTextureCardFinal() {
    // The name is stored along with the texture because getBigCardName and reportState read it
    // from there.
    m_bigCardName = getFileNameCardFinal(m_typeFinalCard);
    engine::logDebug("name: %s", hd(m_bigCardName).c_str());
    m_bigCard->setTexture(hd(m_bigCardName));
}

void DoubleUpLayer::onRandomFinalCardCompleted() {
    m_flipping = false;
    // Worked out before the card and the guess are reset below; afterwards both are kCardBack and
    // the result could no longer be found.
    const bool won = slotmath::doubleUpGuessWins(m_curMode, m_typeUserChoice, m_typeFinalCard);
    if (won) {
        const int multiplier = slotmath::doubleUpMultiplier(m_curMode);
        engine::logDebug(multiplier == 4 ? "User win => X4 coins!" : "User win => X2 coins!");
        // The target is fixed from the stake before the count-up begins to change it: a stake of
        // 50 aims at 100 in two-times mode and 200 in four-times mode.
        const int target = slotmath::doubleUpTarget(m_currentWin, multiplier);
        // Each step writes the stake as well as the label, so m_currentWin passes through the
        // values in between. The count lasts 0.5 s and a new flip 0.85 s, so it has ended before
        // the next guess settles and multiplies the stake.
        runAction(engine::ActionFloat::create(
            kCountUpSeconds, static_cast<float>(m_currentWin), static_cast<float>(target),
            [this](float value) { showAmount(slotmath::doubleUpStake(value)); }));
    }
    // The strip needs the drawn card, so it is pushed before the reset turns the big card face
    // down for the next round.
    pushCardToListPrevious(m_typeFinalCard);
    m_typeFinalCard = slotmath::kCardBack;
    m_typeUserChoice = slotmath::kCardBack;
    m_bigCardName = getFileNameCardFinal(slotmath::kCardBack);
    m_bigCard->setTexture(hd(m_bigCardName));
    if (won) {
        SoundManager::sharedSoundManager()->playEffect("bonus_winning_item.mp3");
        toggleButtons(true);
    } else {
        // The stake must be 0 before the banner runs, because its last step calls onCloseLayer,
        // which pays whatever the stake is. The menus stay disabled on this path.
        showAmount(0);
        showEffectTooBad();
    }
}

void DoubleUpLayer::showAmount(int amount) {
    m_currentWin = amount;
    m_amountLabel->setString(std::to_string(amount));
}

void DoubleUpLayer::pushCardToListPrevious(ETypeFinalCard card) {
    // Shifts each card one place to the left, front to back so that no value is overwritten before
    // it is copied: 1-2-3-4-2 with a new 3 becomes 2-3-4-2-3.
    for (int i = 0; i + 1 < kStripLength; ++i) {
        m_listPrevious[static_cast<size_t>(i)] = m_listPrevious[static_cast<size_t>(i + 1)];
    }
    m_listPrevious[kStripLength - 1] = card;
    engine::logDebug("New Array Previous: %d-%d-%d-%d-%d", static_cast<int>(m_listPrevious[0]),
                     static_cast<int>(m_listPrevious[1]), static_cast<int>(m_listPrevious[2]),
                     static_cast<int>(m_listPrevious[3]), static_cast<int>(m_listPrevious[4]));
    // The sprites stay where they are and only take new pictures, so the strip seems to move
    // without any node being added or removed.
    for (size_t i = 0; i < m_previousCardSprites.size(); ++i) {
        m_previousCardSprites[i]->setTexture(hd(getFileNameCardSmall(m_listPrevious[i])));
    }
}

const char* DoubleUpLayer::getFileNameCardFinal(ETypeFinalCard card) {
    switch (card) {
        case slotmath::kCardBlack1:
            return "card_big_black_1";
        case slotmath::kCardBlack2:
            return "card_big_black_2";
        case slotmath::kCardRed1:
            return "card_big_red_1";
        case slotmath::kCardRed2:
            return "card_big_red_2";
        // kCardBack and any value outside the four faces give the back of the card, so the result
        // is never null.
        default:
            return "card_big_back";
    }
}

const char* DoubleUpLayer::getFileNameCardSmall(ETypeFinalCard card) {
    switch (card) {
        case slotmath::kCardBlack1:
            return "card_small_black_1";
        case slotmath::kCardBlack2:
            return "card_small_black_2";
        case slotmath::kCardRed1:
            return "card_small_red_1";
        case slotmath::kCardRed2:
            return "card_small_red_2";
        default:
            return "card_small_back";
    }
}

void DoubleUpLayer::toggleButtons(bool enabled) {
    // The info menu is left out, so the close button of an open info panel does not depend on the
    // state of the round.
    m_mainMenu->setEnabled(enabled);
    m_menu2X->setEnabled(enabled);
    m_menu4X->setEnabled(enabled);
}

void DoubleUpLayer::showEffectTooBad() {
    SoundManager::sharedSoundManager()->playEffect("bonus_losing_item.mp3");
    // Visibility is also the mark of a lost game: isTooBadShown reads it, so from here on the back
    // key is refused while the banner moves.
    m_tooBad->setVisible(true);
    // The left edge travels to x 0 at an unchanged height. Slide and hold take 1.5 + 0.5 = 2 s,
    // after which the screen closes itself.
    m_tooBad->runAction(engine::Sequence::create(
        engine::EaseBackInOut::create(engine::MoveTo::create(
            kTooBadSlideSeconds, engine::Vec2(0.0f, m_tooBad->getPositionY()))),
        engine::DelayTime::create(kTooBadHoldSeconds),
        engine::CallFunc::create([this] { onCloseLayer(); }), nullptr));
}

void DoubleUpLayer::pay(int coins) {
    // The handler is optional; without one the amount is dropped and the screen still closes.
    if (m_onPay) {
        m_onPay(static_cast<double>(coins));
    }
}

void DoubleUpLayer::onCloseLayer() {
    // A screen already dismissed must neither pay nor ask to close a second time.
    if (isDismissed()) {
        return;
    }
    const engine::RefPtr<DoubleUpLayer> keepAlive(this);  // the close handler removes the screen
    // Payment comes before the close request, while the screen is still in place.
    pay(m_currentWin);
    requestClose();
}

void DoubleUpLayer::onBtnTake(engine::Ref* /*sender*/) {
    if (isDismissed()) {
        return;
    }
    const engine::RefPtr<DoubleUpLayer> keepAlive(this);  // the close handler removes the screen
    // Only the part above the opening win is paid, since that win is already credited: a stake of
    // 200 from an opening 50 pays 150. With no gain the handler is not called at all.
    const int gain = slotmath::doubleUpTakeGain(m_currentWin, m_initialWin);
    if (gain > 0) {
        pay(gain);
    }
    requestClose();
    // The draw is made after the close request and does not depend on whether a gain was paid.
    if (slotmath::doubleUpTakeShowsAdvert(
            engine::random().uniformInt(1, slotmath::kDoubleUpAdvertDrawMax))) {
        GameUtils::getInstance()->showAds();
    }
}

bool DoubleUpLayer::closeByBackKey() {
    if (isDismissed() || m_flipping || isTooBadShown()) {
        return false;  // a card is turning, or the lost game is closing by itself
    }
    // An open info panel uses up the key press, so a second press is needed to take the stake.
    if (isInfoShown()) {
        onBtnCloseInfo(m_closeInfo);
        return true;
    }
    // The key may do only what a tap on Take could do now, so a disabled main menu blocks it too.
    // Returning false tells the caller that nothing was closed.
    if (!isButtonAnswering("take")) {
        return false;
    }
    onBtnTake(m_take);
    return true;
}

void DoubleUpLayer::onBtnInfo(engine::Ref* /*sender*/) {
    // Panel and close button are shown and hidden as a pair; the panel's visibility is the only
    // record that the info is open.
    m_infoPanel->setVisible(true);
    m_closeInfo->setVisible(true);
}

void DoubleUpLayer::onBtnCloseInfo(engine::Ref* /*sender*/) {
    m_infoPanel->setVisible(false);
    m_closeInfo->setVisible(false);
}

bool DoubleUpLayer::isInfoShown() const {
    return m_infoPanel->isVisible();
}

bool DoubleUpLayer::isTooBadShown() const {
    return m_tooBad->isVisible();
}

engine::MenuItem* DoubleUpLayer::getMenuItem(const char* name) const {
    const std::string key = name;
    // The items must stand in the same order as kButtonNames, since the index found in one is used
    // in the other. A name added there without an item here would leave a null entry at the end.
    const std::array<engine::MenuItem*, kButtonNames.size()> items = {
        m_black2X, m_red2X, m_black1,   m_red1,     m_black2,   m_red2,
        m_take,    m_info,  m_toggle2X, m_toggle4X, m_closeInfo};
    for (size_t i = 0; i < kButtonNames.size(); ++i) {
        if (key == kButtonNames[i]) {
            return items[i];
        }
    }
    return nullptr;
}

engine::Menu* DoubleUpLayer::menuOf(const engine::MenuItem* item) const {
    // Gives nullptr when the item has no parent or its parent is not a menu, which
    // isButtonAnswering treats as not answering.
    return dynamic_cast<engine::Menu*>(item->getParent());
}

bool DoubleUpLayer::isButtonAnswering(const char* name) const {
    const engine::MenuItem* item = getMenuItem(name);
    if (item == nullptr) {
        return false;
    }
    const engine::Menu* menu = menuOf(item);
    // The menu is checked as well as the item because modes and rounds are switched on whole
    // menus: in two-times mode "black1" may itself be visible and enabled, yet its hidden menu
    // makes the answer false.
    return item->isVisible() && item->isEnabled() && menu != nullptr && menu->isVisible() &&
           menu->isEnabled();
}

void DoubleUpLayer::reportState(StateReport& report) const {
    report.addInt("mode", m_curMode);
    report.addInt("stake", m_currentWin);
    report.addInt("initialWin", m_initialWin);
    // Builds a JSON array by hand, oldest card first, with a comma before each entry but the
    // first, such as [2, 3, 4, 2, 3].
    std::string cards = "[";
    for (size_t i = 0; i < m_listPrevious.size(); ++i) {
        cards += (i == 0 ? "" : ", ") + std::to_string(static_cast<int>(m_listPrevious[i]));
    }
    report.addJson("cards", cards + "]");
    report.addString("bigCard", m_bigCardName);
    report.addBool("flipping", m_flipping);
    report.addBool("lost", isTooBadShown());
    report.addBool("infoShown", isInfoShown());
}
