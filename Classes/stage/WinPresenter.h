#pragma once
// WinPresenter: how the wins of a spin are shown. It owns the payline drawings over the reel
// window and the win display tick ("onMatchDisp", every 0.04 s on the owner node): all winning
// lines together, then one win at a time with its symbols pulsing and its line drawn, each
// phase 1.5 s, the lines hidden late in a phase. The wins are the round's (read, never
// changed); at the end of each phase (after one pause) the owner's hook decides whether the
// round takes over (a feature pop-up, the next free spin), which ends this tick's work.

#include <array>
#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "math/Evaluation.h"
#include "math/Paylines.h"

namespace engine {
class Node;
}  // namespace engine

class DrawLine;
class ReelSet;

class WinPresenter {
  public:
    static constexpr int kWinSymbolZOrder = 5;  // winning symbols over the payline drawings
    struct Hooks {
        // A display phase ended on win `shown`; true when the round took over.
        std::function<bool(const slotmath::WinRecord& shown)> phaseEnded;
    };

    // wins and lines are the owner's and outlive the presenter.
    WinPresenter(engine::Node& owner, const ReelSet& reels, const slotmath::WinList& wins,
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

  private:
    engine::Node& m_owner;
    const ReelSet& m_reels;
    const slotmath::WinList& m_wins;
    const std::vector<slotmath::Payline>& m_lines;  // payline p is p - 1
    Hooks m_hooks;
    std::array<DrawLine*, slotmath::kMaxLineSystems> m_drawLines{};  // children of the owner

    float m_rDispTimer = 0.0f;
    int m_nDispWinIdx = 0;
    int m_nPauseCount = 0;
    bool m_fShowAll = false;
    bool m_running = false;
};
