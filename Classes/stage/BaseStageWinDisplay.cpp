// BaseStage: what the stop of a spin shows. The machine has evaluated and paid the window; the
// stage plays the win sound, marks the scatter symbols' sound, logs the symbols the wins name
// and has the win presenter cycle the wins. At the end of each display phase the wheel or the
// free-spins pop-up the round asked for shows on its own win, and an awaited free spin starts.

#include <cstdio>

#include "engine/base/Log.h"
#include "math/Features.h"
#include "sound/SoundManager.h"
#include "stage/BaseStage.h"

void BaseStage::dispMatchingInfo() {
    if (m_wins.empty()) {
        scheduleContinuation();  // the next free spin, if one is due, after 2 s
        return;
    }
    for (const slotmath::WinRecord& win : m_wins) {
        if (win.kind == slotmath::kScatterKind) {
            m_reelSet
                .getSymbolInfoArray()[static_cast<size_t>(m_reelSet.returnIdxBySymbolIdx(win.kind))]
                ->setSound(true);
        }
        if (win.logged) {
            if (const char* name = slotmath::makeSymbolLog(win.kind)) {
                engine::logDebug("%s", name);
            }
        }
    }
    char sound[16];
    std::snprintf(sound, sizeof sound, "win%d.mp3",
                  slotmath::winSoundFor(m_rWin, m_round->spinStake().lineBet));
    SoundManager::sharedSoundManager()->playEffect(sound);
    m_reelSet.changeSymbolsZOrder(WinPresenter::kWinSymbolZOrder);
    m_winPresenter.start();
}

bool BaseStage::onWinPhaseEnded(const slotmath::WinRecord& shown) {
    const bool heldWinShown =
        (m_heldPopup == slotmath::Popup::BonusWheel && shown.kind == slotmath::kBonusKind) ||
        (m_heldPopup == slotmath::Popup::FreeSpinsWon && shown.kind == slotmath::kScatterKind);
    if (heldWinShown) {
        showHeldPopup();
        return true;
    }
    if (m_freeSpinAfterWinDisplay) {
        m_freeSpinAfterWinDisplay = false;
        processFreeSpin();
        return isSpinning();
    }
    return false;
}
