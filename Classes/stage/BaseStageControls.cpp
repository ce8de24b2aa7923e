// BaseStage: the player's controls. Line bet, lines and boosters per spin with their plus and
// minus buttons (the values and their rules are StakeControls'), max lines, and the spin button: a
// plain sprite with a hold-to-spin touch. A press released inside the button spins at release; a
// press held 1.6 s spins at that moment; every touch is claimed, so one that starts elsewhere and
// ends on the button spins, and one released outside leaves the hold tick running.

#include "data/GameGlobals.h"
#include "engine/base/Log.h"
#include "engine/event/Touch.h"
#include "engine/scene/Sprite.h"
#include "sound/SoundManager.h"
#include "stage/BaseStage.h"
#include "ui/Tools.h"

namespace {
constexpr const char* kSpinSoonKey = "onSpin";
constexpr const char* kIncrease = "button_increase.mp3";
constexpr const char* kDecrease = "button_decrease.mp3";

void play(const char* sound) {
    SoundManager::sharedSoundManager()->playEffect(sound);
}
}  // namespace

void BaseStage::onBetPlus(engine::Ref* /*sender*/) {
    if (!isContinueProcess()) {
        return;
    }
    m_stake.betPlus();
    dispLabelInfo();
    play(kIncrease);
}

void BaseStage::onBetMinus(engine::Ref* /*sender*/) {
    if (!isContinueProcess()) {
        return;
    }
    m_stake.betMinus();
    dispLabelInfo();
    play(kDecrease);
}

void BaseStage::onLinePlus(engine::Ref* /*sender*/) {
    if (!isContinueProcess()) {
        return;
    }
    m_winPresenter.stopWinDisplay();
    m_stake.linesPlus();
    play(m_stake.lines() == 1 ? kDecrease : kIncrease);
    showLineCount();
}

void BaseStage::onLineMinus(engine::Ref* /*sender*/) {
    if (!isContinueProcess()) {
        return;
    }
    m_winPresenter.stopWinDisplay();
    m_stake.linesMinus();
    if (m_stake.lines() != 1) {
        play(kDecrease);
    }
    showLineCount();
}

void BaseStage::onBoostPlus(engine::Ref* /*sender*/) {
    if (!m_stake.boosterPlus(g_nBoostNum)) {
        return;
    }
    play(kIncrease);
    dispBoosterLabel();
}

void BaseStage::onBoostMinus(engine::Ref* /*sender*/) {
    if (!m_stake.boosterMinus()) {
        return;
    }
    play(kDecrease);
    dispBoosterLabel();
}

void BaseStage::onMaxLine(engine::Ref* /*sender*/) {
    if (!isContinueProcess()) {
        return;
    }
    m_stake.allLines();
    dispLabelInfo();
    dispLineInfos();
    scheduleOnce([this](float dt) { onSpin(dt); }, 0.0f, kSpinSoonKey);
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
