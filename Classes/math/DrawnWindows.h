// Where a round machine's windows come from, by what the machine keeps of a spin. The stage's
// machine (SpinResult) draws each window as its spin starts. The simulator's (SpinScore) draws
// them ahead, a block at a time, and scores the lines of a whole block at once: the generator
// stays in registers across the block, and no branch waits on what one window shows.
//
// Both draw every window with drawWindow from the machine's generator, in the order the spins
// take them, so a seed gives the same windows either way. Both give the generator back as it
// stands after the windows taken (giveBack), so what a machine shows of its generator never
// depends on how far ahead it drew.
#pragma once

#include <array>
#include <cstdint>

#include "math/Rng.h"
#include "math/Round.h"

namespace slotmath {

// The reels' marks and the special symbols of a window handed in (one that may not keep the
// reel rule: every special symbol it shows is marked).
inline SpecialCounts marksOfWindow(const Window& w, std::array<ReelMarks, kReelCount>& marks) {
    SpecialCounts counts;
    for (int reel = 0; reel < kReelCount; ++reel) {
        ReelMarks m;
        for (int position = 0; position < kRowCount; ++position) {
            markOnReel(w[static_cast<std::size_t>(cellOfReelPosition(reel, position))], m);
        }
        marks[static_cast<std::size_t>(reel)] = m;
        counts.scatters += m.scatter ? 1 : 0;
        counts.bonus += m.bonus ? 1 : 0;
        counts.boosters += m.booster ? 1 : 0;
    }
    return counts;
}

// One window drawn per spin, evaluated when the reels stop.
class WindowByWindow {
  public:
    void take(Xoshiro256& draw, const RoundConfig& /*config*/, SpinResult& spin) {
        Xoshiro256 local = draw;  // drawn from a local copy, which stays in registers
        drawWindow(local, spin.window, spin.marks);
        draw = local;
    }
    // A window handed in (a feed's, or a saved round's).
    void given(const Window& window, const RoundConfig& /*config*/, SpinResult& spin) {
        spin.window = window;
        marksOfWindow(window, spin.marks);
    }
    void giveBack(Xoshiro256& /*draw*/) {}
    const Window& windowOf(const SpinResult& spin) const { return spin.window; }
};

// Windows drawn a block ahead, each with its marks, special counts and lines' score on the
// active lines of the spin that takes it (a block scored for other lines is scored again).
class ScoredWindowBlocks {
  public:
    static constexpr int kBlock = 64;

    // The next window in draw order into `spin`, with its special counts and lines' score; a
    // new block is drawn from `draw` when this one is used up.
    [[gnu::always_inline]] void take(Xoshiro256& draw, const RoundConfig& config, SpinScore& spin) {
        if (m_next == m_size) {
            fill(draw, config);
        } else if (config.activeLines != m_active) {
            rescore(config);
        }
        const auto i = static_cast<std::size_t>(m_next++);
        m_takenFromBlock = true;
        spin.window = m_windows[i];
        spin.counts = m_counts[i];
        spin.lines = m_lines[i];
    }
    // A window handed in, which may not keep the reel rule: its special symbols are counted
    // cell by cell, as the win list counts them.
    void given(const Window& window, const RoundConfig& config, SpinScore& spin) {
        m_takenFromBlock = false;
        spin.window = window;
        WinList specialsOnly;
        spin.counts = processMatchingSymbols(window, config.cells, 0, specialsOnly);
        spin.lines = scoreLines(window, config.cells, config.activeLines);
    }
    // Puts `draw` where it stood after the last window taken; the windows drawn beyond it
    // are forgotten (and will be drawn again).
    void giveBack(Xoshiro256& draw);
    // The window of the spin taken last (spin.window), read where the block keeps it: a copy
    // just made would be read back across the pieces it was written in, which stalls.
    const Window& windowOf(const SpinScore& spin) const {
        return m_takenFromBlock && m_next > 0 ? m_windows[static_cast<std::size_t>(m_next - 1)]
                                              : spin.window;
    }

  private:
    void fill(Xoshiro256& draw, const RoundConfig& config);
    void rescore(const RoundConfig& config);

    Xoshiro256 m_start;             // the generator before this block
    int m_next = 0;                 // windows of the block taken
    int m_size = 0;                 // windows in the block (0 or kBlock)
    int m_active = -1;              // the active lines the block is scored on
    bool m_takenFromBlock = false;  // the last window came from the block, not handed in
    std::array<Window, kBlock> m_windows{};
    std::array<SpecialCounts, kBlock> m_counts{};
    std::array<LineScore, kBlock> m_lines{};
};

template <class Scratch>
struct WindowSourceOf;
template <>
struct WindowSourceOf<SpinResult> {
    using type = WindowByWindow;
};
template <>
struct WindowSourceOf<SpinScore> {
    using type = ScoredWindowBlocks;
};

}  // namespace slotmath
