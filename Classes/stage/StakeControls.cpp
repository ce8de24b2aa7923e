/*
 * Holds the stake and saves the line bet. The bet is kept as a ladder index with the amount
 * derived from it: a bet change moves m_betIdx and then runs calcBet(), which looks up the amount
 * and stores it. open() has to run first, as it sets the limits that the later steps are checked
 * against.
 */
#include "stage/StakeControls.h"

#include "data/AppSettings.h"
#include "engine/base/Log.h"
#include "math/Levels.h"

void StakeControls::open(int maxLines, int level) {
    m_maxLines = maxLines;
    m_lines = maxLines;
    m_boosterPerSpin = AppSettings::getCurCoinBooster();
    // Must come before openingBet(), which checks the stored bet against m_maxBetIdx.
    calcMaxBetIdx(level);
    const double stored = AppSettings::getLineBet();
    const slotmath::OpeningBet bet = slotmath::openingBet(stored, m_maxBetIdx);
    m_lineBet = bet.lineBet;
    m_betIdx = bet.betIdx;
    if (bet.change != slotmath::OpeningBetChange::None) {
        engine::logWarning(
            bet.change == slotmath::OpeningBetChange::Lowered
                ? "BaseStage: stored line bet %g is above level %d's maximum; opening at %g"
                : "BaseStage: stored line bet %g is not a step of the ladder (level %d); "
                  "opening at %g",
            stored, level, static_cast<double>(m_lineBet));
    }
    // Written only when the opening bet differs from the stored one.
    if (static_cast<double>(m_lineBet) != stored) {
        AppSettings::setLineBet(static_cast<double>(m_lineBet));  // the bet the stage opens at
    }
}

void StakeControls::calcBet() {
    m_lineBet = slotmath::lineBetAt(m_betIdx);
    AppSettings::setLineBet(static_cast<double>(m_lineBet));
}

void StakeControls::calcMaxBetIdx(int level) {
    // The present maximum goes in so that the result can carry the previous one along.
    const slotmath::MaxBetIndex max = slotmath::calcMaxBetIdx(level, m_maxBetIdx);
    m_maxBetIdx = max.maxIdx;
    m_prevMaxBetIdx = max.prevMaxIdx;
}

void StakeControls::raiseTo(int maxBetIdx, int prevMaxBetIdx) {
    m_maxBetIdx = maxBetIdx;
    m_prevMaxBetIdx = prevMaxBetIdx;
    // The bet jumps to the new maximum, whatever it was before.
    m_betIdx = m_maxBetIdx;
    calcBet();
}

void StakeControls::betPlus() {
    m_betIdx = slotmath::betPlus(m_betIdx, m_maxBetIdx);
    calcBet();
}

void StakeControls::betMinus() {
    m_betIdx = slotmath::betMinus(m_betIdx);
    calcBet();
}

bool StakeControls::selectLines(int n) {
    // With a maximum of 20, both 0 and 21 are refused and the count is left alone, while 1 and 20
    // pass.
    if (n <= 0 || n > m_maxLines) {
        return false;
    }
    m_lines = n;
    return true;
}

bool StakeControls::boosterPlus(int owned) {
    const int next = slotmath::boosterPlus(m_boosterPerSpin, owned);
    // An unchanged count tells the caller that the step was refused at a limit.
    const bool changed = next != m_boosterPerSpin;
    m_boosterPerSpin = next;
    return changed;
}

bool StakeControls::boosterMinus() {
    const int next = slotmath::boosterMinus(m_boosterPerSpin);
    const bool changed = next != m_boosterPerSpin;
    m_boosterPerSpin = next;
    return changed;
}
