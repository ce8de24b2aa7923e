#pragma once
// LimitRateLayer: the rate prompt the stage shows now and then after a spin ("bg_popup_rate"
// with a close button and a rate button). The stage builds it once per visit, keeps it hidden
// and shows it with popIn(0.5, 0.7); the close handler hides it again.
//
// Rate, in this order: the prompt closes (the close handler), 5000 coins go to the host
// listener through GameUtils::onCoinBonus (the stage adds them with its coin effect), "isRated"
// is set and flushed in the settings store, and the host opens the store page. The coins and
// the flag do not depend on the host being able to open the page.

#include <functional>

#include "ui/PopupLayer.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class LimitRateLayer : public PopupLayer {
  public:
    static constexpr int kRateReward = 5000;
    // Settings-store keys: the prompt has been shown once; the player chose to rate.
    static constexpr const char* kShowedKey = "isShowedLimitRate";
    static constexpr const char* kRatedKey = "isRated";
    // The two flags as the settings store holds them now (false when never set).
    static bool shownBefore();
    static bool rated();
    // The scales the stage shows the prompt between.
    static constexpr float kShowFrom = 0.5f;
    static constexpr float kShowTo = 0.7f;

    ENGINE_CREATE_FUNC(LimitRateLayer)
    const char* className() const override { return "LimitRateLayer"; }

    // How the rating gift reaches the player; by default GameUtils::onCoinBonus(coins). A host
    // that keeps a ledger wraps that call to tell the gift from the host's own grants.
    using GrantHandler = std::function<void(int coins)>;
    void setGrantHandler(GrantHandler handler) { m_grant = std::move(handler); }

    void onClose(engine::Ref* sender);
    void onRateGame(engine::Ref* sender);
    // Touches outside the buttons are taken and do nothing while the prompt shows.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  protected:
    LimitRateLayer() = default;
    bool init() override;
    void initLoad();

  private:
    GrantHandler m_grant;
};
