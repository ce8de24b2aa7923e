#pragma once
// BonusWinLayer: announces the coins the bonus wheel won ("BG_totalbonus", the amount in the
// money text on the "BT_bonus01" plate). It has no buttons: a touch anywhere closes it, and its
// host pays the amount then. The driver names the plate "collect".

#include "ui/PopupLayer.h"

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace engine

class BonusWinLayer : public PopupLayer {
  public:
    ENGINE_CREATE_FUNC(BonusWinLayer)

    const char* className() const override { return "BonusWinLayer"; }

    // Shows the money text of amount (ResourceManager, "%.0f") on the plate.
    void setLabel(float amount);
    virtual float getValue() const { return m_rValue; }
    virtual void setValue(float value) { m_rValue = value; }

    engine::Label* getLabel() const { return m_label; }
    // The plate under the amount; a touch on it closes the pop-up like any other.
    engine::Sprite* getPlate() const { return m_plate; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  protected:
    BonusWinLayer() = default;
    bool init() override;
    void initLoad();

  private:
    engine::Label* m_label = nullptr;   // child
    engine::Sprite* m_plate = nullptr;  // child
    float m_rValue = 0.0f;
};
