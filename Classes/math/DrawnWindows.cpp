#include "math/DrawnWindows.h"

namespace slotmath {

void ScoredWindowBlocks::giveBack(Xoshiro256& draw) {
    if (m_size == 0) {
        return;
    }
    draw = m_start;
    draw.discard32(static_cast<std::uint64_t>(m_next) * kCellCount);
    m_next = 0;
    m_size = 0;
}

namespace {

// Draws the windows of a block from `draw` with drawWindow, in order, the caller having
// checked whether the generator keeps a half (kHalfKept): a pair of windows takes 30 values,
// an even count, so each pair starts as the block does and no cell tests the half.
template <bool kHalfKept, std::size_t kCount>
void drawWindowPairs(Xoshiro256& draw, std::array<Window, kCount>& windows,
                     std::array<SpecialCounts, kCount>& counts) {
    static_assert(kCount % 2 == 0);
    Xoshiro256 local = draw;  // in registers across the block
    Xoshiro256::KeptHalf half{kHalfKept, draw.keptHalf().value};
    auto random32 = [&local, &half] { return local.next32(half); };
    for (std::size_t w = 0; w < kCount; w += 2) {
        counts[w] = drawWindow(random32, windows[w], nullptr);  // the figures need no marks
        counts[w + 1] = drawWindow(random32, windows[w + 1], nullptr);
    }
    local.keepHalf(half);
    draw = local;
}

}  // namespace

void ScoredWindowBlocks::fill(Xoshiro256& draw, const RoundConfig& config) {
    m_start = draw;
    if (draw.keptHalf().kept) {
        drawWindowPairs<true>(draw, m_windows, m_counts);
    } else {
        drawWindowPairs<false>(draw, m_windows, m_counts);
    }
    m_next = 0;
    m_size = kBlock;
    rescore(config);
}

void ScoredWindowBlocks::rescore(const RoundConfig& config) {
    m_active = config.activeLines;
    scoreLines(m_windows, config.cells, config.activeLines, m_lines);
}

}  // namespace slotmath
