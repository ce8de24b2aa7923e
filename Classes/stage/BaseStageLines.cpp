// BaseStage: the active line count: the side line buttons that show it (lit from their
// threshold up) and select it, and the payline drawings (the win presenter's) that show it.

#include "engine/base/Log.h"
#include "math/Symbols.h"
#include "sound/SoundManager.h"
#include "stage/BaseStage.h"

void BaseStage::dispLineInfos() {
    m_hud.dispLineInfos(m_stake.lines());
}

void BaseStage::callLineSystem(int n) {
    if (!isContinueProcess() || !m_stake.selectLines(n)) {
        return;
    }
    m_winPresenter.stopWinDisplay();
    SoundManager::sharedSoundManager()->playEffect(n == 1 ? "button_decrease.mp3"
                                                          : "button_increase.mp3");
    nonVisibleLineSys();
    dispLineSysInfo(n);
    dispLabelInfo();
}

void BaseStage::showLineCount() {
    m_reelSet.changeSymbolsZOrder(ReelSet::kSymbolZOrder);
    nonVisibleLineSys();
    dispLineSysInfo(m_stake.lines());
    dispLabelInfo();
    dispLineInfos();
}

void BaseStage::onLeftLineBtns(engine::Ref* sender) {
    onSideButton(sender, true);
}

void BaseStage::onRightLineBtns(engine::Ref* sender) {
    onSideButton(sender, false);
}

void BaseStage::onSideButton(engine::Ref* sender, bool left) {
    if (!isContinueProcess()) {
        return;
    }
    m_reelSet.changeSymbolsZOrder(ReelSet::kSymbolZOrder);
    callLineSystem(m_hud.sideButtonThreshold(sender, left));
    dispLineInfos();
}
