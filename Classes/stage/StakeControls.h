#pragma once
// StakeControls: the stake the player sets on a machine. The line bet is a step of the ladder
// at most the level's maximum, the lines run from 1 to the machine's paylines, the boosters
// per spin up to those owned; every step is slotmath's rule (StakeRules.h, Levels.h). The line
// bet is saved where it changes (calcBet), so the next visit opens at it. Plain values: the
// stage shows them and hands them to the round machine when a spin is asked, which copies
// them, so a change during a spin is the next spin's.

#include "math/StakeRules.h"

class StakeControls {
  public:
    // Opens a machine of maxLines paylines at the level: all lines, the stored boosters per
    // spin, and the stored line bet, lowered to the level's maximum or to the step below when
    // off the ladder (with a log line), saved when it changed.
    void open(int maxLines, int level);

    // The line bet of the bet index, saved for the next visit.
    void calcBet();
    // The maximum bet index of the level (slotmath::calcMaxBetIdx).
    void calcMaxBetIdx(int level);
    // A level-up's new maximum bet index, which it bets at once.
    void raiseTo(int maxBetIdx, int prevMaxBetIdx);

    void betPlus();
    void betMinus();
    void linesPlus() { m_lines = slotmath::linesPlus(m_lines, m_maxLines); }
    void linesMinus() { m_lines = slotmath::linesMinus(m_lines); }
    void allLines() { m_lines = m_maxLines; }
    // Makes n the line count when 0 < n <= the machine's paylines; false otherwise.
    bool selectLines(int n);
    // One booster more (up to those owned) or fewer; false when the count stays.
    bool boosterPlus(int owned);
    bool boosterMinus();

    float lineBet() const { return m_lineBet; }
    int betIdx() const { return m_betIdx; }
    int maxBetIdx() const { return m_maxBetIdx; }
    int prevMaxBetIdx() const { return m_prevMaxBetIdx; }
    int lines() const { return m_lines; }
    int maxLines() const { return m_maxLines; }
    int boosterPerSpin() const { return m_boosterPerSpin; }
    // Line bet x lines (slotmath::totalBetFor).
    float totalBet() const { return slotmath::totalBetFor(m_lineBet, m_lines); }

  private:
    int m_maxLines = 0;
    int m_lines = 0;
    float m_lineBet = 1.0f;
    int m_betIdx = 0;
    int m_maxBetIdx = 0;
    int m_prevMaxBetIdx = 0;
    int m_boosterPerSpin = 0;
};
