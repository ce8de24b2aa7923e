#pragma once
// BaseLayer: the common base of every screen and pop-up of the game. An engine layer with a
// fixed start-up (it logs the configured screen size and takes key releases) and one hook for
// the device's back key (code 6, shared with Escape), which by default only logs.
//
// Creation convention of every screen: static create() allocates without throwing, every field
// starts zero, init() runs; true hands the screen to the autorelease pool, false destroys it
// and create() answers nullptr.

#include "engine/event/KeyCode.h"
#include "engine/scene/Layer.h"

class StateReport;
namespace engine {
class MenuItem;
}

class BaseLayer : public engine::Layer {
  public:
    ENGINE_CREATE_FUNC(BaseLayer)

    // The back-key hook: logs "onBackKeyPress", nothing else.
    virtual void onBackKeyPress();
    // Logs "onBackKeyPress" and runs the hook for the back key (6). No listener calls it.
    virtual void keyPressed(engine::KeyCode code, engine::Event* event);

    // The back key reached this layer as the pop-up in front (see DesktopKeys.h): it closes
    // the way its own close button does, pressing backKeyButton() when that is shown and
    // enabled. True when it did; a layer with no such button stays.
    virtual bool closeByBackKey();

    // Logs "onKeyReleased"; the back key (6) then runs onBackKeyPress().
    void onKeyReleased(engine::KeyCode code, engine::Event* event) override;

    // Adds the layer's own keys, and buttons that are not menu items, to the game's state
    // report (see GameStateReport.h: named menu items and labels are found without this).
    // Nothing by default.
    virtual void reportState(StateReport& report) const;

  protected:
    BaseLayer() = default;
    // The button the back key presses: by default the first menu item named "close" among the
    // layer's descendants (nullptr when there is none).
    virtual engine::MenuItem* backKeyButton();
    // The engine layer's start-up, the "Visible Size: %f,%f" log line (Tools::getVisibleSize),
    // keys on. Returns the
    // engine layer's result.
    bool init() override;
};
