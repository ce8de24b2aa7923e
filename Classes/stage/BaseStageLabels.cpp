// BaseStage: refreshing what the screen shows (through the HUD): the bet labels, the win label
// and the double-up offer, the balance label, the booster labels, the score and the
// experience bar with the level-up it may mark.

#include "data/GameGlobals.h"
#include "engine/base/Log.h"
#include "math/Levels.h"
#include "math/StakeRules.h"
#include "stage/BaseStage.h"

void BaseStage::dispLabelInfo() {
    m_hud.showBetLabels(m_rLineBet, getTotalBet(), m_nLineNum, g_nLevel);
}

void BaseStage::dispWinLabel() {
    m_hud.showWin(static_cast<double>(m_rWin));
    engine::logDebug("m_rWin=%d", static_cast<int>(m_rWin));
    if (m_rWin > 0.0f && !m_flags.freeSpinMode) {
        dispBtnDoubleUpGame();
    }
}

void BaseStage::dispBoosterLabel() {
    m_hud.showBoosters(g_nBoostNum, m_nBoosterPerSpin);
}

void BaseStage::dispScoreLabel() {
    m_hud.showScore(slotmath::scoreLabelValue(g_nLevel, g_rSumTotalBet));
}

void BaseStage::dispLevelSprite() {
    dispScoreLabel();
    const int threshold = slotmath::levelPointThreshold(g_nLevel);
    const double ratio = slotmath::levelRatio(g_rSumTotalBet, threshold);
    if (slotmath::isLevelReached(g_rSumTotalBet, threshold)) {
        m_flags.levelReached = true;
    }
    m_hud.showLevelBar(ratio);
}

void BaseStage::dispBtnDoubleUpGame() {
    if (m_hud.showDoubleUpButton()) {
        m_flags.doubleUpOffered = true;
    }
}

void BaseStage::hideBtnDoubleUpGame() {
    m_hud.hideDoubleUpButton();
    m_flags.doubleUpOffered = false;
}

void BaseStage::onBtnDoubleGame(engine::Ref* /*sender*/) {
    if (!isContinueProcess()) {
        return;  // the offer stays for when the round is idle again
    }
    hideBtnDoubleUpGame();
    dispDoubleUpLayer();
}
