#pragma once
// StakeButtons: what the stake's buttons do on a stage. The bet, line and booster plus and
// minus buttons, max lines and the side line buttons each step the controls' stake
// (StakeControls: the rules and the saving of the line bet), play their sound and show the
// new stake: the bet labels, the side buttons lit up to the line count and, for a new line
// count, its payline drawings. The bet and line buttons do nothing unless the round is idle;
// the booster buttons work at any time (the round copies the stake when a spin starts).

#include <functional>

#include "stage/StakeControls.h"

namespace engine {
class Ref;
}  // namespace engine

class ReelSet;
class StageHud;
class WinPresenter;

class StakeButtons {
  public:
    struct Hooks {
        std::function<bool()> idle;      // the stage's idle test
        std::function<void()> spinSoon;  // a spin on the next frame
    };
    // All are the stage's and outlive the buttons.
    StakeButtons(StakeControls& stake, StageHud& hud, WinPresenter& wins, ReelSet& reels,
                 Hooks hooks);

    void betPlus();
    void betMinus();
    void linesPlus();
    void linesMinus();
    void boosterPlus();
    void boosterMinus();
    // All lines, the labels and side buttons, then a spin on the next frame; no drawing.
    void maxLines();
    // A side line button selects its threshold's line count (callLineSystem).
    void sideButton(engine::Ref* sender, bool left);
    // Makes n the active line count when 0 < n <= maximum and the stage is idle: the win
    // display ends, its sound, drawings 1 .. n shown, the labels refreshed.
    void callLineSystem(int n);

    // Line bet, total bet, lines and level labels.
    void dispLabelInfo();
    // The booster count and boosters-per-spin labels.
    void dispBoosterLabel();
    // Side buttons lit from their threshold up to the line count.
    void dispLineInfos();

  private:
    // The line count changed: symbols back to z-order 1, drawings 1 .. count shown, labels
    // and side buttons refreshed.
    void showLineCount();

    StakeControls& m_stake;
    StageHud& m_hud;
    WinPresenter& m_wins;
    ReelSet& m_reels;
    Hooks m_hooks;
};
