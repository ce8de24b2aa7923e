// BaseStage: refreshing what the screen shows (through the HUD): the win label, the score and
// the experience bar (the bet and booster labels are the stake buttons').

#include "data/GameGlobals.h"
#include "engine/base/Log.h"
#include "math/Levels.h"
#include "math/StakeRules.h"
#include "stage/BaseStage.h"

void BaseStage::dispWinLabel() {
    m_hud.showWin(static_cast<double>(m_rWin));
    engine::logDebug("m_rWin=%d", static_cast<int>(m_rWin));
}

void BaseStage::dispScoreLabel() {
    m_hud.showScore(slotmath::scoreLabelValue(g_nLevel, g_rSumTotalBet));
}

void BaseStage::dispLevelSprite() {
    dispScoreLabel();
    const int threshold = slotmath::levelPointThreshold(g_nLevel);
    m_hud.showLevelBar(slotmath::levelRatio(g_rSumTotalBet, threshold));
}

void BaseStage::onBtnDoubleGame(engine::Ref* /*sender*/) {
    // Refused while the round is busy: the offer stays for when it is idle again.
    openPopup(slotmath::Popup::DoubleUp);
}
