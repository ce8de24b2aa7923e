/*
 * Copies a loaded payline into a record: createWithPayline appends the cells in reel order, and
 * m_cellCount marks both the next free slot and the end of what may be read.
 */
#include "paylines/LineSystemInfo.h"

#include "engine/base/Log.h"

LineSystemInfo* LineSystemInfo::createWithPayline(const slotmath::Payline& line) {
    LineSystemInfo* record = create();
    if (record == nullptr) {
        return nullptr;
    }
    for (int cell : line.cells) {
        record->setLineSystemInfo(cell);
    }
    record->setLineNum(line.lineNum);
    return record;
}

bool LineSystemInfo::setLineSystemInfo(int cell) {
    if (m_cellCount >= slotmath::kReelCount) {
        engine::logWarning("LineSystemInfo: a payline holds %d cells; cell %d ignored",
                           slotmath::kReelCount, cell);
        return false;
    }
    m_cells[static_cast<size_t>(m_cellCount++)] = cell;
    return true;
}

int LineSystemInfo::getLineSystemInfo(int k) const {
    // Checked against the cells appended so far: after three of them, k = 3 gives 0.
    if (k < 0 || k >= m_cellCount) {
        return 0;
    }
    return m_cells[static_cast<size_t>(k)];
}
