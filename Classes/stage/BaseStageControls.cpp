// BaseStage: the player's controls. The stake's buttons are StakeButtons' (the bet, line and
// booster steppers, max lines, the side line buttons); the spin button is a plain sprite with
// a hold-to-spin touch (StageHud): a press released inside the button spins at release; a
// press held 1.6 s spins at that moment; every touch is claimed, so one that starts elsewhere
// and ends on the button spins, and one released outside leaves the hold tick running.

#include "engine/base/Log.h"
#include "stage/BaseStage.h"

namespace {
constexpr const char* kSpinSoonKey = "onSpin";
}  // namespace

StakeButtons::Hooks BaseStage::stakeButtonsHooks() {
    StakeButtons::Hooks hooks;
    hooks.idle = [this] { return isContinueProcess(); };
    hooks.spinSoon = [this] { scheduleOnce([this](float dt) { onSpin(dt); }, 0.0f, kSpinSoonKey); };
    return hooks;
}

bool BaseStage::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    m_hud.onTouchBegan(touch);
    return true;  // every touch is claimed, so one that ends on the button spins
}

void BaseStage::onTouchEnded(engine::Touch* touch, engine::Event* /*event*/) {
    m_hud.onTouchEnded(touch);
}

void BaseStage::setBtnEnabled(bool enabled) {
    engine::logDebug("Touch Enable ========= %s", enabled ? "true" : "false");
    m_hud.spinBtnEnable(enabled);
}
