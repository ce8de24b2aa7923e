// BaseStage: the player's controls. Line bet, lines and boosters per spin with their plus and
// minus buttons (the rules are slotmath's), max lines, and the spin button: a plain sprite
// with a hold-to-spin touch. A press released inside the button spins at release; a press
// held 1.6 s spins at that moment; every touch is claimed, so one that starts elsewhere and
// ends on the button spins, and one released outside leaves the hold tick running.

#include "data/AppSettings.h"
#include "data/GameGlobals.h"
#include "engine/base/Log.h"
#include "engine/event/Touch.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "math/Levels.h"
#include "math/StakeRules.h"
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

// The line bet of the bet index, kept for the next visit.
void BaseStage::calcBet() {
    m_rLineBet = slotmath::lineBetAt(m_nBetIdx);
    AppSettings::setLineBet(static_cast<double>(m_rLineBet));
}

void BaseStage::calcMaxBetIdx() {
    const slotmath::MaxBetIndex max = slotmath::calcMaxBetIdx(g_nLevel, m_nMaxBetIdx);
    m_nMaxBetIdx = max.maxIdx;
    m_nPrevMaxBetIdx = max.prevMaxIdx;
}

void BaseStage::onBetPlus(engine::Ref* /*sender*/) {
    if (!isContinueProcess()) {
        return;
    }
    m_nBetIdx = slotmath::betPlus(m_nBetIdx, m_nMaxBetIdx);
    calcBet();
    dispLabelInfo();
    play(kIncrease);
}

void BaseStage::onBetMinus(engine::Ref* /*sender*/) {
    if (!isContinueProcess()) {
        return;
    }
    m_nBetIdx = slotmath::betMinus(m_nBetIdx);
    calcBet();
    dispLabelInfo();
    play(kDecrease);
}

void BaseStage::onLinePlus(engine::Ref* /*sender*/) {
    if (!isContinueProcess()) {
        return;
    }
    stopWinDisplay();
    m_nLineNum = slotmath::linesPlus(m_nLineNum, m_nMaxLineNum);
    play(m_nLineNum == 1 ? kDecrease : kIncrease);
    showLineCount();
}

void BaseStage::onLineMinus(engine::Ref* /*sender*/) {
    if (!isContinueProcess()) {
        return;
    }
    stopWinDisplay();
    m_nLineNum = slotmath::linesMinus(m_nLineNum);
    if (m_nLineNum != 1) {
        play(kDecrease);
    }
    showLineCount();
}

void BaseStage::onBoostPlus(engine::Ref* /*sender*/) {
    const int next = slotmath::boosterPlus(m_nBoosterPerSpin, g_nBoostNum);
    if (next == m_nBoosterPerSpin) {
        return;
    }
    m_nBoosterPerSpin = next;
    play(kIncrease);
    dispBoosterLabel();
}

void BaseStage::onBoostMinus(engine::Ref* /*sender*/) {
    const int next = slotmath::boosterMinus(m_nBoosterPerSpin);
    if (next == m_nBoosterPerSpin) {
        return;
    }
    m_nBoosterPerSpin = next;
    play(kDecrease);
    dispBoosterLabel();
}

void BaseStage::onMaxLine(engine::Ref* /*sender*/) {
    if (!isContinueProcess()) {
        return;
    }
    m_nLineNum = m_nMaxLineNum;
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
