#pragma once
// WindowFeed: where a round's windows come from when they are handed in instead of drawn.

#include <optional>

#include "math/ReelRule.h"

namespace slotmath {

// Windows handed in from outside (a test's or a tool's queue). next() answers nothing when
// the queue is empty, and the machine draws.
class WindowFeed {
  public:
    virtual ~WindowFeed() = default;
    virtual std::optional<Window> next() = 0;
    // Windows still queued (for the state report).
    virtual int pending() const { return 0; }
};

}  // namespace slotmath
