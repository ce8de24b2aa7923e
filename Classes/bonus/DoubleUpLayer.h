#pragma once
// DoubleUpLayer: the card gamble on a spin's win. The player guesses the colour of a face-down
// card (two-times mode, a win doubles the stake) or the card itself (four-times mode, a win
// quadruples it), again and again, until Take or a wrong guess. The spin's win was credited when
// the spin ended and is never taken back: Take pays only the gain above it through the pay
// handler the host installed (the stage's addCoinsWinDoubleUpGame); a loss pays nothing and
// deducts nothing. Either way the screen ends through the close handler (the stage's
// removeDoubleUpLayer), once; Take then shows an advert for half of its draws.
//
// The rules (which guess wins, the multiplier, the stake and the gain) are slotmath's
// (DoubleUp.h); the screen owns the cards, the animations and when the buttons answer:
//   waiting   the current mode's choices, Take, Info and the other mode's toggle answer;
//   flipping  0.85 s, nothing answers; then settling;
//   won       waiting again while the stake counts up for 0.5 s (Take pays what it shows);
//   lost      nothing answers; the too-bad banner slides in and 0.5 s after it the screen ends.
// The back key is Take while Take answers (it closes the info panel first when that shows).

#include <array>
#include <functional>

#include "math/DoubleUp.h"
#include "ui/PopupLayer.h"

namespace engine {
class Event;
class Label;
class Menu;
class MenuItem;
class MenuItemImage;
class MenuItemToggle;
class Ref;
class Sprite;
class Touch;
}  // namespace engine

using EModeDoubleUp = slotmath::DoubleUpMode;
using ETypeFinalCard = slotmath::DoubleUpCard;

class DoubleUpLayer : public PopupLayer {
  public:
    ENGINE_CREATE_FUNC(DoubleUpLayer)
    using PayHandler = std::function<void(double coins)>;
    // create() on the spin's win: the stake is the win truncated to whole coins.
    static DoubleUpLayer* create(float win);

    const char* className() const override { return "DoubleUpLayer"; }
    // The host's payment of a gain (amounts below 1 pay nothing there).
    void setPayHandler(PayHandler handler) { m_onPay = std::move(handler); }

    static constexpr int kStripLength = 5;
    static constexpr float kFlipHalfSeconds = 0.175f;
    static constexpr float kFlipHoldSeconds = 0.5f;
    static constexpr float kCountUpSeconds = 0.5f;
    static constexpr float kTooBadSlideSeconds = 1.5f;
    static constexpr float kTooBadHoldSeconds = 0.5f;

    // Builds the screen: stake 0, a strip of five random cards, two-times mode.
    void initLoad();
    // The stake the game opens with (and the amount Take measures the gain from).
    void setInitialWin(float win);
    // The hidden info panel and its close button. While it shows, taps on the panel go nowhere.
    void initInfoLayer();
    // Shows the mode's choices and instruction (the stake is unaffected).
    void setCurMode(EModeDoubleUp mode);

    void onBtnMode2X(engine::Ref* sender);
    void onBtnMode4X(engine::Ref* sender);
    void onBtnBlack2X(engine::Ref* sender);
    void onBtnRed2X(engine::Ref* sender);
    void onBtnBlack1In4X(engine::Ref* sender);
    void onBtnBlack2In4X(engine::Ref* sender);
    void onBtnRed1In4X(engine::Ref* sender);
    void onBtnRed2In4X(engine::Ref* sender);
    void onBtnTake(engine::Ref* sender);
    void onBtnInfo(engine::Ref* sender);
    void onBtnCloseInfo(engine::Ref* sender);

    // Draws the card (1-4), starts the flip, disables every menu.
    void startRandomFinalCard();
    // Narrows the card to nothing, shows the drawn face, widens it back, with a skew kick; 0.5 s
    // later the guess settles.
    void runAnimFlipCardFinal(engine::Sprite* card);
    // The big card shows the drawn kind.
    void updateTextureCardFinal();
    // Settles the guess: win (count-up, sound, menus back) or loss (stake 0, banner).
    void onRandomFinalCardCompleted();
    // Drops the oldest card of the strip and shows `card` as the newest.
    void pushCardToListPrevious(ETypeFinalCard card);
    static const char* getFileNameCardFinal(ETypeFinalCard card);
    static const char* getFileNameCardSmall(ETypeFinalCard card);
    // Enables or disables all three menus together.
    void toggleButtons(bool enabled);
    // "bonus_losing_item.mp3", then the banner slides in; 0.5 s after it the screen closes.
    void showEffectTooBad();
    // Claims every touch its buttons leave, so nothing on the stage below is pressed.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Pays the stake (0 after a loss: nothing) and ends the screen through the close handler.
    void onCloseLayer();
    // The back key: closes the info panel when it shows, otherwise is Take (the gain at stake
    // is paid). Ignored while a card turns and after a loss (the screen then closes by itself).
    bool closeByBackKey() override;
    // The driver's keys (see GameStateReport.h).
    void reportState(StateReport& report) const override;

    // ---- state, read by the driver and by tests ----
    EModeDoubleUp getCurMode() const { return m_curMode; }
    int getCurrentWin() const { return m_currentWin; }
    int getInitialWin() const { return m_initialWin; }
    const std::array<ETypeFinalCard, kStripLength>& getListPrevious() const {
        return m_listPrevious;
    }
    // The picture the big card shows now (a card name without "-hd.png").
    const char* getBigCardName() const { return m_bigCardName; }
    bool isFlipping() const { return m_flipping; }
    bool isInfoShown() const;
    bool isTooBadShown() const;
    // The buttons by the names the driver reports them under: "black", "red", "black1", "red1",
    // "black2", "red2", "take", "info", "mode2x", "mode4x", "closeInfo". nullptr for any other
    // name.
    engine::MenuItem* getMenuItem(const char* name) const;
    static constexpr std::array<const char*, 11> kButtonNames = {
        "black", "red",  "black1", "red1",   "black2",   "red2",
        "take",  "info", "mode2x", "mode4x", "closeInfo"};
    // Whether a named button answers a tap now: visible with its menu, and enabled.
    bool isButtonAnswering(const char* name) const;

  protected:
    DoubleUpLayer() = default;
    bool init() override;

  private:
    void choose(ETypeFinalCard choice);
    void pay(int coins);
    void showAmount(int amount);
    engine::Menu* menuOf(const engine::MenuItem* item) const;

    PayHandler m_onPay;
    EModeDoubleUp m_curMode = slotmath::kDoubleUpTwoTimes;
    ETypeFinalCard m_typeFinalCard = slotmath::kCardBack;
    ETypeFinalCard m_typeUserChoice = slotmath::kCardBack;
    std::array<ETypeFinalCard, kStripLength> m_listPrevious{};
    std::array<engine::Sprite*, kStripLength> m_previousCardSprites{};  // children
    int m_initialWin = 0;
    int m_currentWin = 0;
    const char* m_bigCardName = "card_big_back";
    bool m_flipping = false;

    // Children of the layer (the buttons of their menus).
    engine::Sprite* m_bigCard = nullptr;
    engine::Sprite* m_instruction = nullptr;
    engine::Sprite* m_tooBad = nullptr;
    engine::MenuItemImage* m_infoPanel = nullptr;  // an item of the info menu
    engine::Label* m_amountLabel = nullptr;
    engine::Menu* m_mainMenu = nullptr;  // Take, Info and the two toggles
    engine::Menu* m_menu2X = nullptr;
    engine::Menu* m_menu4X = nullptr;
    engine::Menu* m_infoMenu = nullptr;
    engine::MenuItemImage* m_take = nullptr;
    engine::MenuItemImage* m_info = nullptr;
    engine::MenuItemToggle* m_toggle2X = nullptr;
    engine::MenuItemToggle* m_toggle4X = nullptr;
    engine::MenuItemImage* m_black2X = nullptr;
    engine::MenuItemImage* m_red2X = nullptr;
    engine::MenuItemImage* m_black1 = nullptr;
    engine::MenuItemImage* m_red1 = nullptr;
    engine::MenuItemImage* m_black2 = nullptr;
    engine::MenuItemImage* m_red2 = nullptr;
    engine::MenuItemImage* m_closeInfo = nullptr;
};
