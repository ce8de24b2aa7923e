#pragma once
// FreeSpinWonLayer: announces the free spins a spin won ("Bg_FreeSpin" with the number in the
// "nb_freespins" char map). The close button or a touch anywhere else closes it; the connect
// button does nothing and keeps it open. The stage pays nothing here: its close handler starts
// the free spins.

#include "ui/PopupLayer.h"

namespace engine {
class Event;
class Label;
class Touch;
}  // namespace engine

class FreeSpinWonLayer : public PopupLayer {
  public:
    ENGINE_CREATE_FUNC(FreeSpinWonLayer)

    const char* className() const override { return "FreeSpinWonLayer"; }

    // Shows "%i" of freeSpins centred at (284, 200 x g_rY). Each call adds one label.
    void setLabel(int freeSpins);
    int getValue() const { return m_nValue; }

    // The connect button: nothing happens and the pop-up stays.
    void onFB(engine::Ref* sender);
    void onClose(engine::Ref* sender);
    // A touch outside the buttons closes the pop-up.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  protected:
    FreeSpinWonLayer() = default;
    bool init() override;
    void initLoad();

  private:
    int m_nValue = 0;
};
