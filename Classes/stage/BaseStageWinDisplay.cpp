// BaseStage: the wins of a spin. Evaluation and pricing are slotmath's (the same functions
// quorrel-sim runs); the stage pays, plays the win sound and cycles the wins on screen: all
// winning lines together, then one win at a time with its symbols pulsing and its line drawn.

#include <cstdio>

#include "data/CoinLedger.h"
#include "engine/base/Log.h"
#include "math/Features.h"
#include "paylines/DrawLine.h"
#include "sound/SoundManager.h"
#include "stage/BaseStage.h"

namespace {
constexpr const char* kMatchDispKey = "onMatchDisp";
constexpr const char* kDelayNonMatchKey = "onDelayNonMatch";
constexpr float kMatchDispSeconds = 0.04f;
constexpr float kContinuationSeconds = 2.0f;
constexpr double kDispStep = 0.05;       // added per tick, whatever the real time step
constexpr float kPhaseSeconds = 1.5f;    // a display phase ends
constexpr double kHideLinesAfter = 1.2;  // lines hidden late in a phase
constexpr int kWinSymbolZOrder = 5;
}  // namespace

void BaseStage::processMatchingSymbols() {
    const slotmath::SpecialCounts counts =
        slotmath::processMatchingSymbols(currentWindow(), m_lineCells, m_nLineNum, m_wins);
    m_nBonusCount = counts.bonus;
    m_nBoosterCount = counts.boosters;
    for (const slotmath::WinRecord& win : m_wins) {
        if (win.kind == slotmath::kScatterKind) {
            m_symbolInfoArray[static_cast<size_t>(returnIdxBySymbolIdx(win.kind))]->setSound(true);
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
    const slotmath::Stake stake{m_rLineBet, m_nBoosterPerSpin, m_flags.freeSpinMode,
                                m_nFreeSpinScatters};
    const slotmath::Payout payout = slotmath::calcWinScore(m_wins, stake);
    m_flags.boosterWon = m_flags.boosterWon || payout.boosterWon;
    m_flags.bonusWon = m_flags.bonusWon || payout.bonusWon;
    if (payout.rawScore == 0.0) {
        return;
    }
    m_rWin = static_cast<float>(payout.amount);
    addToBalanceAndSave(static_cast<double>(m_rWin), CoinChange::Win);
    dispWinLabel();
}

void BaseStage::dispMatchingInfo() {
    ++m_nSpinsThisVisit;
    m_flags.spinning = false;
    if (m_wins.empty()) {
        schedule([this](float dt) { onDelayNonMatch(dt); }, kDelayNonMatchKey,
                 kContinuationSeconds);
        return;
    }
    repeatWinRemove(0.0f);
    calcWinScore();
    if (m_rWin > 0.0f && slotmath::isBigWin(m_rWin, m_rTotalBet)) {
        dispBigWinLayer();
    }
    char sound[16];
    std::snprintf(sound, sizeof sound, "win%d.mp3", slotmath::winSoundFor(m_rWin, m_rLineBet));
    SoundManager::sharedSoundManager()->playEffect(sound);
    if (m_flags.boosterWon) {
        dispBoosterWonLayer(m_nBoosterCount);
    }
    m_rDispTimer = 0.0f;
    m_nDispWinIdx = 0;
    m_nPauseCount = 0;
    m_fShowAll = true;
    changeSymbolsZOrder(kWinSymbolZOrder);
    schedule([this](float dt) { onMatchDisp(dt); }, kMatchDispKey, kMatchDispSeconds);
    m_fThisSpinWon = true;
    ++m_nWinningSpinsThisVisit;
}

void BaseStage::onMatchDisp(float /*dt*/) {
    if (m_wins.empty()) {
        unschedule(kMatchDispKey);
        return;
    }
    if (m_nDispWinIdx >= m_wins.size()) {
        m_nDispWinIdx = 0;
    }
    m_rDispTimer = static_cast<float>(static_cast<double>(m_rDispTimer) + kDispStep);
    const slotmath::WinRecord& shown = m_wins[m_nDispWinIdx];
    if (m_rDispTimer > kPhaseSeconds) {
        m_rDispTimer = 0.0f;
        if (m_nPauseCount <= 0) {
            ++m_nPauseCount;
            return;
        }
        m_nPauseCount = 0;
        switch (slotmath::featureStepFor(shown.kind, m_flags)) {
            case slotmath::FeatureStep::FreeSpinsPopup:
                dispFreeSpinWonLayer(shown.matchNum);
                return;
            case slotmath::FeatureStep::BonusWheel:
                dispBonusLayer();
                return;
            case slotmath::FeatureStep::BoosterPopup:
                dispBoosterWonLayer(m_nBoosterCount);
                return;
            case slotmath::FeatureStep::None:
                break;
        }
        if (slotmath::mayTakeNextFreeSpin(m_flags)) {
            takeNextFreeSpin();
            if (m_flags.spinning) {
                return;
            }
        }
        if (m_fShowAll) {
            m_fShowAll = false;
        } else if (m_nDispWinIdx + 1 >= m_wins.size()) {
            m_nDispWinIdx = 0;
            m_fShowAll = true;
        } else {
            stopSymbolAni(m_nDispWinIdx);
            ++m_nDispWinIdx;
        }
    } else if (static_cast<double>(m_rDispTimer) > kHideLinesAfter) {
        nonVisibleLineSys();
    } else if (m_fShowAll) {
        for (int i = 0; i < m_wins.size(); ++i) {
            const slotmath::WinRecord& win = m_wins[i];
            if (slotmath::isSpecialKind(win.kind)) {
                m_fShowAll = false;
            } else if (DrawLine* line = getDrawLine(win.lineIdx - 1)) {
                line->setWin(false);
                line->setVisible(true);
                stopSymbolAni(i);
            }
        }
    } else {
        dispSymbolAni(m_nDispWinIdx);
        if (!slotmath::isSpecialKind(shown.kind)) {
            if (DrawLine* line = getDrawLine(shown.lineIdx - 1)) {
                line->setSymbolType(shown.kind);
                line->setMatchingNum(shown.matchNum);
                line->setWin(true);
                line->setVisible(true);
            }
        }
    }
}

namespace {

template <class Step>
void forWinCells(const slotmath::WinRecord& win,
                 const std::vector<engine::RefPtr<LineSystemInfo>>& lines, Step step) {
    if (slotmath::isSpecialKind(win.kind)) {
        for (int k = 0; k < win.slotCount; ++k) {
            step(win.slotIdx[static_cast<size_t>(k)]);
        }
        return;
    }
    const size_t line = static_cast<size_t>(win.lineIdx - 1);
    if (win.lineIdx < 1 || line >= lines.size()) {
        return;
    }
    for (int k = 0; k < win.matchNum && k < slotmath::kReelCount; ++k) {
        step(lines[line]->getLineSystemInfo(k) - 1);
    }
}

}  // namespace

void BaseStage::dispSymbolAni(int winIdx) {
    if (winIdx < 0 || winIdx >= m_wins.size()) {
        return;
    }
    forWinCells(m_wins[winIdx], m_lineSystemInfoArray, [this](int cell) {
        if (SymbolSprite* holder = holderAtCell(cell)) {
            holder->dispAnimation();
        }
    });
}

void BaseStage::stopSymbolAni(int winIdx) {
    if (winIdx < 0 || winIdx >= m_wins.size()) {
        return;
    }
    forWinCells(m_wins[winIdx], m_lineSystemInfoArray, [this](int cell) {
        if (SymbolSprite* holder = holderAtCell(cell)) {
            holder->stopAnimation();
        }
    });
}

void BaseStage::stopWinDisplay() {
    unschedule(kMatchDispKey);
    for (int i = 0; i < m_wins.size(); ++i) {
        stopSymbolAni(i);
    }
}
