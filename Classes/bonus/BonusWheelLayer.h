#pragma once
// BonusWheelLayer: the bonus wheel's screen. The player presses Spin, the wheel turns at a
// constant speed until Stop, then slows down through its deceleration bands and rests on a
// sector; the prize shows on the score label and, one second later, goes to the prize handler
// the host installed (the stage's removeBonusLayer, which takes the screen away), once.
//
// Steps (`spinStep`): 0 ready (Spin enabled), 1 turning (Stop enabled), 2 stopping (both
// disabled, and they stay so after the rest). Stop sounds "bonuswheelstop.mp3" when pressed and
// the wheel sounds it again when it rests. Unlike the other screens this one skips the base
// screen start-up: it takes no keys. It covers the stage and takes every touch on it.

#include <functional>

#include "ui/PopupLayer.h"

namespace engine {
class Event;
class Label;
class Menu;
class MenuItemImage;
class Sprite;
class Touch;
}  // namespace engine
class BonusWheel;

class BonusWheelLayer : public PopupLayer {
  public:
    ENGINE_CREATE_FUNC(BonusWheelLayer)
    using PrizeHandler = std::function<void(int prize)>;

    const char* className() const override { return "BonusWheelLayer"; }
    // The host's answer to the wheel coming to rest (the prize is never 0).
    void setPrizeHandler(PrizeHandler handler) { m_onPrize = std::move(handler); }

    static constexpr float kFinishDelaySeconds = 1.0f;

    // Builds the screen (background, wheel, rim, pin, the two buttons, the score label), then
    // startGame().
    void initLoad();
    // Step 0, buttons updated, score 0 shown.
    void startGame();
    // The score label shows `score` ("%i").
    void updateScore();
    // Both buttons visible and disabled, then Spin enabled on step 0, Stop on step 1.
    void updateButtonsState();
    // Buttons "spin" and "stop". The Spin button: the wheel's track and "button_press.mp3", step 1,
    // onTick every frame.
    void spin();
    // The Stop button: step 2, "bonuswheelstop.mp3", both buttons disabled.
    void stop();
    // Per frame: turns the wheel (decelerating on step 2 until it rests); on the rest shows the
    // prize and schedules onDelayTimer once, kFinishDelaySeconds later.
    void onTick(float dt);
    // Stops the wheel's track and hands the prize to the prize handler.
    void onDelayTimer(float dt);
    // Claims every touch its buttons leave, so nothing on the stage below is pressed.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // The driver's keys (see GameStateReport.h).
    void reportState(StateReport& report) const override;

    int getSpinStep() const { return m_spinStep; }
    int getScore() const { return m_score; }
    BonusWheel* getWheel() const { return m_wheel; }
    engine::MenuItemImage* getSpinButton() const { return m_spinButton; }
    engine::MenuItemImage* getStopButton() const { return m_stopButton; }
    engine::Label* getScoreLabel() const { return m_scoreLabel; }

  protected:
    BonusWheelLayer() = default;
    bool init() override;

  private:
    PrizeHandler m_onPrize;
    BonusWheel* m_wheel = nullptr;  // children of the layer (the buttons of its menu)
    engine::MenuItemImage* m_spinButton = nullptr;
    engine::MenuItemImage* m_stopButton = nullptr;
    engine::Label* m_scoreLabel = nullptr;
    int m_spinStep = 0;
    int m_score = 0;
};
