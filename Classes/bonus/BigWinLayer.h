#pragma once
// BigWinLayer: the celebration of a large win. It counts the amount up on a label (a twentieth
// of the remaining distance per frame, landing exactly on the amount), turns a ray picture at
// 30 degrees per second, pulses the title and throws three spinning coins every 0.2 s. When the
// count has landed it throws no more coins, stops the big-win sound and becomes closable: the
// next touch runs the close handler the host installed (the stage's removeBigWinLayer), once.
// Touches before that do nothing, and every touch is kept from the screen below. The driver
// names the whole screen "close". The layer pays nothing.
//
// The count always lands: a step too small for the float to move the shown amount (large
// amounts) snaps to the amount as a step below half a coin does, and an amount of 0 or less is
// landed at once.

#include <vector>

#include "engine/action/Animate.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "ui/PopupLayer.h"

namespace engine {
class Label;
}  // namespace engine

class BigWinLayer : public PopupLayer {
  public:
    ENGINE_CREATE_FUNC(BigWinLayer)
    const char* className() const override { return "BigWinLayer"; }
    // create() followed by init(amount); nullptr if either fails.
    static BigWinLayer* create(float amount);

    static constexpr float kRaysDegreesPerSecond = 30.0f;
    static constexpr float kCoinInterval = 0.2f;
    static constexpr float kCoinSpinInterval = 0.01f;
    static constexpr float kCoinGoneBelowY = -200.0f;

    // The amount to reach, then initLoad(). Returns true.
    bool init(float amount);
    // Builds the pictures and the label and starts the update, the coin timers and the touch.
    void initLoad();
    // Per frame: the rays turn; the count moves one step or, once landed, finishes.
    void update(float dt) override;
    // Three coins from the middle, the left and the right quarter, jumping off the screen.
    void makeCoin(float dt);
    // Coins in flight turn by 2 degrees; those below y = -200 are let go.
    void coinMoveAction(float dt);
    // No more coins are made; those in flight keep flying.
    void stopCoinAction();
    // The label shows value with one decimal.
    void setWinLabel(float value);
    // Closes once the count has finished; claims every touch.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // The driver's keys (see GameStateReport.h).
    void reportState(StateReport& report) const override;

    virtual void setCoinAnimation(engine::Animate* animate) { m_coinAnimation = animate; }

    // The next shown amount of a count from `shown` toward `target`.
    static float nextShownWin(float shown, float target);

    // ---- state, read by the driver and by tests ----
    float getTargetWin() const { return m_targetWin; }
    float getShownWin() const { return m_shownWin; }
    bool isCounting() const { return m_counting; }
    bool isClosable() const { return m_closable; }
    size_t getFlyingCoinCount() const { return m_coins.size(); }
    engine::Label* getWinLabel() const { return m_winLabel; }
    engine::Sprite* getRays() const { return m_rays; }

  protected:
    BigWinLayer() = default;
    bool init() override;

  private:
    engine::Size m_winSize;
    engine::RefPtr<engine::Animate> m_coinAnimation;
    std::vector<engine::RefPtr<engine::Sprite>> m_coins;
    engine::Sprite* m_background = nullptr;  // children of the layer
    engine::Sprite* m_rays = nullptr;
    engine::Sprite* m_title = nullptr;
    engine::Label* m_winLabel = nullptr;
    float m_targetWin = 0.0f;
    float m_shownWin = 0.0f;
    float m_raysAngle = 0.0f;
    bool m_counting = false;
    bool m_closable = false;
};
