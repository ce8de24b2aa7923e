#pragma once
// FrameClock: the wall clock of a run started with --clock. It starts at the given time and
// moves on with the seconds its source reports (the script's frames when headless, real time
// in a window), so time-based rules (the collect countdown, the daily gift) replay exactly.
// Its local time is UTC, like the ManualClock it builds on.

#include <ctime>
#include <functional>
#include <utility>

#include "data/WallClock.h"

namespace quorrelapp {

class FrameClock : public ManualClock {
  public:
    using Elapsed = std::function<double()>;  // seconds since the start
    FrameClock(std::time_t start, Elapsed elapsed)
        : ManualClock(start), m_start(start), m_elapsed(std::move(elapsed)) {}

    std::time_t now() override {
        set(m_start + static_cast<std::time_t>(m_elapsed ? m_elapsed() : 0.0));
        return ManualClock::now();
    }

  private:
    std::time_t m_start;
    Elapsed m_elapsed;
};

}  // namespace quorrelapp
