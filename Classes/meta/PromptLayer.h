#pragma once
// PromptLayer: the prompt a screen puts up when a spin is refused for want of coins or
// boosters: a background centred on the screen, a close button and a buy button that leads to
// the matching store. The prompt itself grants nothing; its host removes it on either choice
// and, for the buy button, opens the store.

#include <string>

#include "ui/PopupLayer.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class PromptLayer : public PopupLayer {
  public:
    // The host's answer to the buy button (remove the prompt, then open the store).
    void setBuyHandler(Handler handler) { m_onBuy = std::move(handler); }

    void onClose(engine::Ref* sender);
    void onBuyCoins(engine::Ref* sender);
    // Touches outside the buttons are taken and do nothing: the screen below waits.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  protected:
    struct Art {
        const char* background;   // "BG_nomoney"
        const char* buyNormal;    // "BT_buycoins01"
        const char* buySelected;  // "BT_buycoins02"
    };
    PromptLayer() = default;
    // Base screen start-up, touch on, then the layout of art.
    bool initWithArt(const Art& art);

  private:
    Handler m_onBuy;
};
