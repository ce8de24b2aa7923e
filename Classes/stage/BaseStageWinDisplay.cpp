// BaseStage: the wins of a spin. Evaluation and pricing are slotmath's (the same functions
// quorrel-sim runs); the stage pays, plays the win sound and has the win presenter cycle the
// wins on screen, deciding at the end of each display phase whether the round goes on (a
// feature pop-up, the next free spin).

#include <cstdio>

#include "data/CoinLedger.h"
#include "engine/base/Log.h"
#include "math/Features.h"
#include "sound/SoundManager.h"
#include "stage/BaseStage.h"

namespace {
constexpr const char* kDelayNonMatchKey = "onDelayNonMatch";
constexpr float kContinuationSeconds = 2.0f;
}  // namespace

void BaseStage::processMatchingSymbols() {
    const slotmath::SpecialCounts counts =
        slotmath::processMatchingSymbols(currentWindow(), m_lineCells, m_nLineNum, m_wins);
    m_nBonusCount = counts.bonus;
    m_nBoosterCount = counts.boosters;
    for (const slotmath::WinRecord& win : m_wins) {
        if (win.kind == slotmath::kScatterKind) {
            getsymbolInfoArray()[static_cast<size_t>(returnIdxBySymbolIdx(win.kind))]->setSound(
                true);
        }
        if (win.logged) {
            if (const char* name = slotmath::makeSymbolLog(win.kind)) {
                engine::logDebug("%s", name);
            }
        }
    }
}

void BaseStage::repeatWinRemove(float /*dt*/) {
    m_rWin = 0.0f;
    slotmath::repeatWinRemove(m_wins);
}

void BaseStage::calcWinScore() {
    const slotmath::Payout payout = slotmath::calcWinScore(m_wins, m_spinStake);
    m_flags.boosterWon = m_flags.boosterWon || payout.boosterWon;
    m_flags.bonusWon = m_flags.bonusWon || payout.bonusWon;
    const SpinWindow spin = spinWindow();
    if (payout.rawScore == 0.0) {
        addToBalanceAndSave(0.0, CoinChange::Win, &spin);  // the spin's line, paying nothing
        return;
    }
    m_rWin = static_cast<float>(payout.amount);
    addToBalanceAndSave(static_cast<double>(m_rWin), CoinChange::Win, &spin);
    dispWinLabel();
}

void BaseStage::dispMatchingInfo() {
    ++m_nSpinsThisVisit;
    m_flags.spinning = false;
    if (m_wins.empty()) {
        const SpinWindow spin = spinWindow();
        addToBalanceAndSave(0.0, CoinChange::Win, &spin);  // the spin's line, paying nothing
        schedule([this](float dt) { onDelayNonMatch(dt); }, kDelayNonMatchKey,
                 kContinuationSeconds);
        return;
    }
    repeatWinRemove(0.0f);
    calcWinScore();
    if (m_rWin > 0.0f && slotmath::isBigWin(m_rWin, spinTotalBet())) {
        dispBigWinLayer();
    }
    char sound[16];
    std::snprintf(sound, sizeof sound, "win%d.mp3", slotmath::winSoundFor(m_rWin, spinLineBet()));
    SoundManager::sharedSoundManager()->playEffect(sound);
    if (m_flags.boosterWon) {
        dispBoosterWonLayer(m_nBoosterCount);
    }
    changeSymbolsZOrder(WinPresenter::kWinSymbolZOrder);
    m_winPresenter.start();
    m_fThisSpinWon = true;
    ++m_nWinningSpinsThisVisit;
}

bool BaseStage::onWinPhaseEnded(const slotmath::WinRecord& shown) {
    switch (slotmath::featureStepFor(shown.kind, m_flags)) {
        case slotmath::FeatureStep::FreeSpinsPopup:
            dispFreeSpinWonLayer(shown.matchNum);
            return true;
        case slotmath::FeatureStep::BonusWheel:
            dispBonusLayer();
            return true;
        case slotmath::FeatureStep::BoosterPopup:
            dispBoosterWonLayer(m_nBoosterCount);
            return true;
        case slotmath::FeatureStep::None:
            break;
    }
    if (slotmath::mayTakeNextFreeSpin(m_flags)) {
        takeNextFreeSpin();
        if (m_flags.spinning) {
            return true;
        }
    }
    return false;
}
