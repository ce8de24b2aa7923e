/*
 * Plays the wins of a stopped spin as a repeating cycle, driven by a scheduled tick on the owner
 * node. showStop plays the sound and raises the symbols, then start resets the cycle; onMatchDisp
 * moves a timer, a win index and a show-all flag through it. A held pop-up or an awaited free spin
 * is released by phaseEnded at a phase boundary. Call spinStarts while the win list still holds
 * the displayed wins, because stopping their pulses looks up their cells there.
 */
#include "stage/WinPresenter.h"

#include <cstdio>
#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "math/Features.h"
#include "math/Symbols.h"
#include "paylines/DrawLine.h"
#include "sound/SoundManager.h"
#include "stage/ReelSet.h"

namespace {
constexpr const char* kMatchDispKey = "onMatchDisp";
constexpr float kMatchDispSeconds = 0.04f;
// The timer counts ticks, not time: about 30 steps of 0.05 reach 1.5, so at 0.04 s a tick one
// period takes near 1.2 s.
constexpr double kDispStep = 0.05;       // added per tick, whatever the real time step
constexpr float kPhaseSeconds = 1.5f;    // a display phase ends
constexpr double kHideLinesAfter = 1.2;  // lines hidden late in a phase
constexpr int kDrawLineZ = 4;

// Runs step on every cell the win names (slotmath::winCells).
template <class Step>
void forWinCells(const slotmath::WinRecord& win, const std::vector<slotmath::Payline>& lines,
                 Step step) {
    std::array<std::int8_t, slotmath::kCellCount> cells{};
    const int count = slotmath::winCells(win, lines, cells);
    for (int k = 0; k < count; ++k) {
        step(cells[static_cast<size_t>(k)]);
    }
}
}  // namespace

WinPresenter::WinPresenter(engine::Node& owner, ReelSet& reels, const slotmath::WinList& wins,
                           const std::vector<slotmath::Payline>& lines, Hooks hooks)
    : m_owner(owner), m_reels(reels), m_wins(wins), m_lines(lines), m_hooks(std::move(hooks)) {}

// ---- payline drawings ----

void WinPresenter::drawLineMode(int lineCount) {
    for (int i = 0; i < lineCount && i < slotmath::kMaxLineSystems; ++i) {
        DrawLine* line = DrawLine::create();
        // A drawing that cannot be created leaves its slot null, so code that reads m_drawLines
        // tests the pointer first.
        if (line == nullptr) {
            continue;
        }
        line->setLineSysIdx(i);
        m_owner.addChild(line, kDrawLineZ);
        line->setVisible(false);
        m_drawLines[static_cast<size_t>(i)] = line;
    }
}

void WinPresenter::nonVisibleLineSys() {
    for (DrawLine* line : m_drawLines) {
        if (line != nullptr) {
            line->setVisible(false);
            line->setWin(false);
        }
    }
}

void WinPresenter::dispLineSysInfo(int n) {
    nonVisibleLineSys();
    for (int i = 0; i < n && i < slotmath::kMaxLineSystems; ++i) {
        if (DrawLine* line = m_drawLines[static_cast<size_t>(i)]) {
            line->setWin(false);
            line->setVisible(true);
        }
    }
}

DrawLine* WinPresenter::getDrawLine(int i) const {
    return (i >= 0 && i < slotmath::kMaxLineSystems) ? m_drawLines[static_cast<size_t>(i)]
                                                     : nullptr;
}

// ---- the win display ----

void WinPresenter::showStop(double win, double lineBet) {
    if (m_wins.empty()) {
        return;
    }
    for (const slotmath::WinRecord& record : m_wins) {
        if (record.kind == slotmath::kScatterKind) {
            m_reels
                .getSymbolInfoArray()[static_cast<size_t>(
                    m_reels.returnIdxBySymbolIdx(record.kind))]
                ->setSound(true);
        }
        if (record.logged) {
            if (const char* name = slotmath::makeSymbolLog(record.kind)) {
                engine::logDebug("%s", name);
            }
        }
    }
    char sound[16];
    std::snprintf(sound, sizeof sound, "win%d.mp3", slotmath::winSoundFor(win, lineBet));
    SoundManager::sharedSoundManager()->playEffect(sound);
    m_reels.changeSymbolsZOrder(kWinSymbolZOrder);
    start();
}

void WinPresenter::start() {
    m_rDispTimer = 0.0f;
    m_nDispWinIdx = 0;
    m_nPauseCount = 0;
    m_fShowAll = true;
    m_running = true;
    m_owner.schedule([this](float dt) { onMatchDisp(dt); }, kMatchDispKey, kMatchDispSeconds);
}

void WinPresenter::onMatchDisp(float /*dt*/) {
    if (m_wins.empty()) {
        m_owner.unschedule(kMatchDispKey);
        m_running = false;
        return;
    }
    // The list belongs to the round and can be shorter than at the last tick, so a stale index
    // returns to the first win before it is used.
    if (m_nDispWinIdx >= m_wins.size()) {
        m_nDispWinIdx = 0;
    }
    m_rDispTimer = static_cast<float>(static_cast<double>(m_rDispTimer) + kDispStep);
    const slotmath::WinRecord& shown = m_wins[m_nDispWinIdx];
    if (m_rDispTimer > kPhaseSeconds) {
        m_rDispTimer = 0.0f;
        // A phase runs the timer twice: the first expiry only raises the pause count and restarts
        // the timer on the same win, the second clears the count and moves on.
        if (m_nPauseCount <= 0) {
            ++m_nPauseCount;
            return;
        }
        m_nPauseCount = 0;
        // shown refers into the round's win list, so once a hook has taken over, this tick must
        // not touch the wins or the index again.
        if (phaseEnded(shown)) {
            return;
        }
        // With three payline wins the phases run all, 0, 1, 2, all. The index is still 0 when the
        // show-all phase ends, so the first single phase shows win 0.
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
                // One special win ends the show-all phase on its first tick: the loop still shows
                // the remaining lines, and the next tick turns to single wins.
                m_fShowAll = false;
            } else if (DrawLine* line = getDrawLine(win.lineIdx - 1)) {
                line->setWin(false);
                line->setVisible(true);
                // The wrap back to show-all does not stop the last win's pulse, so a payline win's
                // symbols are stilled here.
                stopSymbolAni(i);
            }
        }
    } else {
        // This repeats on every tick of the phase; dispAnimation ignores a symbol that already
        // pulses.
        dispSymbolAni(m_nDispWinIdx);
        if (!slotmath::isSpecialKind(shown.kind)) {
            if (DrawLine* line = getDrawLine(shown.lineIdx - 1)) {
                line->setWin(true);
                line->setVisible(true);
            }
        }
    }
}

void WinPresenter::dispSymbolAni(int winIdx) {
    if (winIdx < 0 || winIdx >= m_wins.size()) {
        return;
    }
    forWinCells(m_wins[winIdx], m_lines, [this](int cell) {
        if (SymbolSprite* holder = m_reels.holderAtCell(cell)) {
            holder->dispAnimation();
        }
    });
}

void WinPresenter::stopSymbolAni(int winIdx) {
    if (winIdx < 0 || winIdx >= m_wins.size()) {
        return;
    }
    forWinCells(m_wins[winIdx], m_lines, [this](int cell) {
        if (SymbolSprite* holder = m_reels.holderAtCell(cell)) {
            holder->stopAnimation();
        }
    });
}

void WinPresenter::stopWinDisplay() {
    m_owner.unschedule(kMatchDispKey);
    m_running = false;
    for (int i = 0; i < m_wins.size(); ++i) {
        stopSymbolAni(i);
    }
}

// ---- what waits for the display ----

bool WinPresenter::hold(slotmath::Popup popup) {
    if (!m_running) {
        return false;
    }
    m_held = popup;
    return true;
}

void WinPresenter::spinStarts() {
    m_held = slotmath::Popup::None;
    m_freeSpinAfterPhase = false;
    stopWinDisplay();
    nonVisibleLineSys();
}

bool WinPresenter::phaseEnded(const slotmath::WinRecord& shown) {
    const bool heldWinShown =
        (m_held == slotmath::Popup::BonusWheel && shown.kind == slotmath::kBonusKind) ||
        (m_held == slotmath::Popup::FreeSpinsWon && shown.kind == slotmath::kScatterKind);
    if (heldWinShown) {
        const slotmath::Popup popup = m_held;
        // Cleared before the hook runs, so a pop-up held from inside the hook is not wiped
        // afterwards.
        m_held = slotmath::Popup::None;
        m_hooks.showHeld(popup);
        return true;
    }
    if (m_freeSpinAfterPhase) {
        // The wait is used up even when the hook answers false; the display then simply goes on to
        // its next phase.
        m_freeSpinAfterPhase = false;
        return m_hooks.freeSpin();
    }
    return false;
}
