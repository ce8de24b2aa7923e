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

void ScoredWindowBlocks::fill(Xoshiro256& draw, const RoundConfig& config) {
    m_start = draw;
    Xoshiro256 local = draw;  // in registers across the block
    for (std::size_t w = 0; w < static_cast<std::size_t>(kBlock); ++w) {
        m_counts[w] = drawWindow(local, m_windows[w], m_marks[w]);
    }
    draw = local;
    m_next = 0;
    m_size = kBlock;
    rescore(config);
}

void ScoredWindowBlocks::rescore(const RoundConfig& config) {
    m_active = config.activeLines;
    scoreLines(m_windows, config.cells, config.activeLines, m_lines);
}

}  // namespace slotmath
