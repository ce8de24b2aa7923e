#pragma once
// RoundWindows: where the windows of the stage's spins come from, handed to each stage's round
// machine. A feed set by a driver (its queued windows first), otherwise the weighted draw with
// the reel rule from the round's own generator: seeded by seed() (the program's --seed), or from
// the engine's random source on first use. Nothing else draws from that generator (the strips'
// run-through symbols and the wheel's start use the engine's source), so a seeded game shows the
// windows `quorrel-sim rounds` prints for the same seed. Main thread only.

#include <cstdint>

#include "math/RoundMachine.h"

class RoundWindows {
  public:
    // The feed is not owned; nullptr removes it.
    static void setFeed(slotmath::WindowFeed* feed);
    static slotmath::WindowFeed* feed();
    // Windows the feed still holds (0 without one).
    static int pending();
    static void seed(std::uint64_t seed);
    // The round's generator.
    static slotmath::Xoshiro256& draw();
};
