/*
 * Turns a tap on a stake button into a change of the stake, a sound and refreshed labels. Each
 * handler first checks that the change is allowed, lets StakeControls make it, and only then reads
 * the new values back for the HUD and the line drawings. The stake has no link to the display, so
 * a change made without the disp calls leaves old figures on screen.
 */
#include "stage/StakeButtons.h"

#include <utility>

#include "data/GameGlobals.h"
#include "sound/SoundManager.h"
#include "stage/ReelSet.h"
#include "stage/StageHud.h"
#include "stage/WinPresenter.h"

namespace {
constexpr const char* kIncrease = "button_increase.mp3";
constexpr const char* kDecrease = "button_decrease.mp3";

void play(const char* sound) {
    SoundManager::sharedSoundManager()->playEffect(sound);
}
}  // namespace

StakeButtons::StakeButtons(StakeControls& stake, StageHud& hud, WinPresenter& wins, ReelSet& reels,
                           Hooks hooks)
    : m_stake(stake), m_hud(hud), m_wins(wins), m_reels(reels), m_hooks(std::move(hooks)) {}

void StakeButtons::betPlus() {
    if (!m_hooks.idle()) {
        return;
    }
    m_stake.betPlus();
    dispLabelInfo();
    play(kIncrease);
}

void StakeButtons::betMinus() {
    if (!m_hooks.idle()) {
        return;
    }
    m_stake.betMinus();
    dispLabelInfo();
    play(kDecrease);
}

void StakeButtons::linesPlus() {
    if (!m_hooks.idle()) {
        return;
    }
    m_wins.stopWinDisplay();
    m_stake.linesPlus();
    // A plus step that leaves a single line sounds as a decrease.
    play(m_stake.lines() == 1 ? kDecrease : kIncrease);
    showLineCount();
}

void StakeButtons::linesMinus() {
    if (!m_hooks.idle()) {
        return;
    }
    m_wins.stopWinDisplay();
    m_stake.linesMinus();
    // The step down to one line is silent.
    if (m_stake.lines() != 1) {
        play(kDecrease);
    }
    showLineCount();
}

void StakeButtons::boosterPlus() {
    // False means the count did not change, so neither sound nor label follows.
    if (!m_stake.boosterPlus(g_nBoostNum)) {
        return;
    }
    play(kIncrease);
    dispBoosterLabel();
}

void StakeButtons::boosterMinus() {
    if (!m_stake.boosterMinus()) {
        return;
    }
    play(kDecrease);
    dispBoosterLabel();
}

void StakeButtons::maxLines() {
    if (!m_hooks.idle()) {
        return;
    }
    m_stake.allLines();
    dispLabelInfo();
    dispLineInfos();
    m_hooks.spinSoon();
}

void StakeButtons::sideButton(engine::Ref* sender, bool left) {
    if (!m_hooks.idle()) {
        return;
    }
    m_reels.changeSymbolsZOrder(ReelSet::kSymbolZOrder);
    callLineSystem(m_hud.sideButtonThreshold(sender, left));
    dispLineInfos();
}

void StakeButtons::callLineSystem(int n) {
    // The order matters: while the stage is not idle, selectLines() is not reached and the count
    // stays as it was.
    if (!m_hooks.idle() || !m_stake.selectLines(n)) {
        return;
    }
    m_wins.stopWinDisplay();
    play(n == 1 ? kDecrease : kIncrease);
    // Old drawings are hidden first; going from 9 lines to 5 would otherwise leave 6 to 9 on
    // screen.
    m_wins.nonVisibleLineSys();
    m_wins.dispLineSysInfo(n);
    dispLabelInfo();
}

void StakeButtons::showLineCount() {
    m_reels.changeSymbolsZOrder(ReelSet::kSymbolZOrder);
    m_wins.nonVisibleLineSys();
    m_wins.dispLineSysInfo(m_stake.lines());
    dispLabelInfo();
    dispLineInfos();
}

void StakeButtons::dispLabelInfo() {
    m_hud.showBetLabels(m_stake.lineBet(), m_stake.totalBet(), m_stake.lines(), g_nLevel);
}

void StakeButtons::dispBoosterLabel() {
    m_hud.showBoosters(g_nBoostNum, m_stake.boosterPerSpin());
}

void StakeButtons::dispLineInfos() {
    m_hud.dispLineInfos(m_stake.lines());
}
