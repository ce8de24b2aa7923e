/*
 * Bounds-checks access to a win's cell list; the slot index is checked, the cell value stored as
 * given.
 */
#include "stage/WinInfo.h"

#include "engine/base/Log.h"

void WinInfo::setSlotIdx(int i, int cell) {
    if (i < 0 || i >= kSlotCount) {
        engine::log("WinInfo::setSlotIdx: slot %i outside 0-14 ignored", i);
        return;
    }
    m_slotIdx[i] = cell;
}

int WinInfo::getSlotIdx(int i) const {
    if (i < 0 || i >= kSlotCount) {
        return -1;
    }
    return m_slotIdx[i];
}
