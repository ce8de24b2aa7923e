#pragma once
// FreeSpinsTotalLayer: after the last free spin, "FREE SPINS WON" and the coins the whole
// free-spins round paid (its spins, a retrigger's spins and any wheel they gave). It only
// announces: the coins were paid as they were won. A touch anywhere closes it (its plate is
// the place the driver names "collect").

#include "ui/PopupLayer.h"

namespace engine {
class Event;
class Label;
class Touch;
}  // namespace engine

class FreeSpinsTotalLayer : public PopupLayer {
  public:
    ENGINE_CREATE_FUNC(FreeSpinsTotalLayer)

    const char* className() const override { return "FreeSpinsTotalLayer"; }

    // Shows the money text of coins (ResourceManager, "%.0f").
    void setTotal(double coins);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // "total": the coins shown.
    void reportState(StateReport& report) const override;

  protected:
    FreeSpinsTotalLayer() = default;
    bool init() override;

  private:
    engine::Label* m_amount = nullptr;  // child
    double m_total = 0.0;
};
