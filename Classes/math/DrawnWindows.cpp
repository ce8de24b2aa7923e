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
    // The block's random values first, then the windows: their table lookups do not wait on
    // the generator, nor one window on another.
    std::array<std::uint32_t, static_cast<std::size_t>(kBlock) * kCellCount> values;
    draw.fill32(values.data(), values.size());
    for (std::size_t w = 0; w < static_cast<std::size_t>(kBlock); ++w) {
        const std::uint32_t* value = values.data() + w * kCellCount;
        m_counts[w] = drawWindow([&value] { return *value++; }, m_windows[w], m_marks[w]);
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
