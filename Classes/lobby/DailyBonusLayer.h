#pragma once
// DailyBonusLayer: the daily gift pop-up. A five-day ladder of cards with their amounts, the
// current day picked out, a collect button that pays the day's amount and a close button that
// pays nothing. Creating it sets g_fDailyBonusDisp; collect and close both clear it and
// g_fDailyBonusDue and take the pop-up off its parent. Modal: while it is up it claims
// every touch, so nothing under it is pressed.
//
// The ladder tops out: from day 7 on every day pays the day-7 amount (the day counter itself
// keeps counting). Past day 5 the fifth card is picked out and its label reads the amount that
// collect pays.

#include <array>

#include "ui/BaseLayer.h"

namespace engine {
class Label;
class MenuItemImage;
class Ref;
class Sprite;
class Touch;
}  // namespace engine

class DailyBonusLayer : public BaseLayer {
  public:
    static constexpr int kCards = 5;

    ENGINE_CREATE_FUNC(DailyBonusLayer)

    // Picks out card `day` (1-5; higher days pick out the fifth); 0 picks out none.
    void setDailyBonusInfo(int day);
    // Coins the collect button pays on day `day` of the counter.
    static int amountForDay(int day);

    void onCollection(engine::Ref* sender);
    void onClose(engine::Ref* sender);

    bool isCardPickedOut(int day) const;
    engine::Label* getAmountLabel(int day) const;
    engine::MenuItemImage* getCollectButton() const { return m_collectButton; }
    engine::MenuItemImage* getCloseButton() const { return m_closeButton; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // "card": the card picked out (0 for none). Buttons "collect", "close"; labels "amount1"
    // ... "amount5".
    void reportState(StateReport& report) const override;

  protected:
    DailyBonusLayer() = default;
    bool init() override;
    // The back key presses the close button.
    engine::MenuItem* backKeyButton() override;

  private:
    void initLoad();
    void close();

    std::array<engine::Sprite*, kCards> m_cards{};  // children of the pop-up
    std::array<engine::Sprite*, kCards> m_litCards{};
    std::array<engine::Label*, kCards> m_amountLabels{};
    engine::MenuItemImage* m_collectButton = nullptr;
    engine::MenuItemImage* m_closeButton = nullptr;
};
