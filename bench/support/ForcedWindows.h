#pragma once
// Windows the benchmarks' spins stop on: one queue, the round's feed from first use on.

#include "math/WindowQueue.h"
#include "stage/RoundWindows.h"

namespace benchsupport {

inline slotmath::WindowQueue& forcedWindows() {
    static slotmath::WindowQueue queue;
    RoundWindows::setFeed(&queue);
    return queue;
}

}  // namespace benchsupport
