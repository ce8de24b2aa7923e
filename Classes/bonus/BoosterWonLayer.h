#pragma once
// BoosterWonLayer: announces the boosters a spin won ("BG_freeboosters" with the number in the
// "nb_freespins" char map). The close button or a touch anywhere else closes it; the settings
// button closes it too and then asks for the settings screen. Its host grants the boosters when
// it closes, whichever way.

#include "ui/PopupLayer.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class BoosterWonLayer : public PopupLayer {
  public:
    ENGINE_CREATE_FUNC(BoosterWonLayer)

    const char* className() const override { return "BoosterWonLayer"; }

    // Shows "%i" of boosters centred at (284, 200 x g_rY). Each call adds one label.
    void setLabel(int boosters);
    int getValue() const { return m_nValue; }

    // The host's answer to the settings button: it closes the pop-up (granting the boosters)
    // and then opens the settings screen. Without one the button closes like the close button.
    void setSettingHandler(Handler handler) { m_onSetting = std::move(handler); }

    void onSetting(engine::Ref* sender);
    void onClose(engine::Ref* sender);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  protected:
    BoosterWonLayer() = default;
    bool init() override;
    void initLoad();

  private:
    Handler m_onSetting;
    int m_nValue = 0;
};
