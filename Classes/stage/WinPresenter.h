#pragma once
// WinPresenter: how the wins of a spin are shown. It owns the payline drawings over the reel
// window and the win display tick ("onMatchDisp", every 0.04 s on the owner node): all winning
// lines together, then one win at a time with its symbols pulsing and its line drawn, each
// phase 1.5 s, the lines hidden late in a phase. The wins are the round's (read, never
// changed). What the round owes after a stop with wins waits for the display: the wheel and
// the free-spins pop-ups are held until a phase (after one pause) ends on their own win (the
// bonus win, the scatter win), so a spin's wins are seen first, and an awaited free spin
// starts at the end of the next phase; either ends this tick's work.

#include <array>
#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "math/Evaluation.h"
#include "math/Paylines.h"
#include "math/RoundMachine.h"

namespace engine {
class Node;
}  // namespace engine

class DrawLine;
class ReelSet;

class WinPresenter {
  public:
    static constexpr int kWinSymbolZOrder = 5;  // winning symbols over the payline drawings
    struct Hooks {
        std::function<void(slotmath::Popup)> showHeld;  // a held pop-up's win was shown
        std::function<bool()> freeSpin;  // the awaited free spin; true when it started
    };

    // wins and lines are the owner's and outlive the presenter.
    WinPresenter(engine::Node& owner, ReelSet& reels, const slotmath::WinList& wins,
                 const std::vector<slotmath::Payline>& lines, Hooks hooks);

    // ---- payline drawings ----
    // One hidden drawing per payline, up to the most a stage has.
    void drawLineMode(int lineCount);
    // Hides every drawing and clears its win look.
    void nonVisibleLineSys();
    // Shows drawings 1 .. n without their win look.
    void dispLineSysInfo(int n);
    DrawLine* getDrawLine(int i) const;

    // ---- the win display ----
    // The stop's display of its wins: the win sound for win at lineBet, the scatter symbols'
    // sound mark, the logged symbols' log lines, the winning symbols over the drawings, and
    // the tick (start). Nothing for a stop without wins.
    void showStop(double win, double lineBet);
    // Starts the tick on the wins now held: all lines together first.
    void start();
    // The win display tick.
    void onMatchDisp(float dt);
    void dispSymbolAni(int winIdx);
    void stopSymbolAni(int winIdx);
    // Ends the win display: its tick stops and no symbol of the last spin keeps pulsing.
    void stopWinDisplay();
    // Whether the display tick runs (from start() to stopWinDisplay(), while there are wins).
    bool isRunning() const { return m_running; }

    // ---- what waits for the display ----
    // Holds the wheel or the free-spins pop-up until its win is shown; false (nothing held)
    // when the display does not run, so the owner shows it at once.
    bool hold(slotmath::Popup popup);
    // The pop-up held (None when nothing is).
    slotmath::Popup held() const { return m_held; }
    // The round awaits a free spin after this stop: it starts at the end of the next phase
    // (nothing for a stop without wins, which has its own continuation).
    void awaitFreeSpin() { m_freeSpinAfterPhase = !m_wins.empty(); }
    // A spin starts: nothing held, no free spin awaited, the display stopped, no drawing shown.
    void spinStarts();

  private:
    // The end of a display phase on win shown: the held pop-up when it is that win's, or the
    // awaited free spin; true when the round took over.
    bool phaseEnded(const slotmath::WinRecord& shown);

    engine::Node& m_owner;
    ReelSet& m_reels;
    const slotmath::WinList& m_wins;
    const std::vector<slotmath::Payline>& m_lines;  // payline p is p - 1
    Hooks m_hooks;
    std::array<DrawLine*, slotmath::kMaxLineSystems> m_drawLines{};  // children of the owner

    float m_rDispTimer = 0.0f;
    int m_nDispWinIdx = 0;
    int m_nPauseCount = 0;
    bool m_fShowAll = false;
    bool m_running = false;
    slotmath::Popup m_held = slotmath::Popup::None;
    bool m_freeSpinAfterPhase = false;
};
