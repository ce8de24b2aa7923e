/*
 * The static functions share one State, built on first use. draw() seeds its generator once,
 * unless seed() came first, and a later seed() restarts the sequence from the new value.
 */
#include "stage/RoundWindows.h"

#include "engine/base/Random.h"

namespace {

struct State {
    slotmath::WindowFeed* feed = nullptr;
    slotmath::Xoshiro256 draw;
    bool seeded = false;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void RoundWindows::setFeed(slotmath::WindowFeed* feed) {
    state().feed = feed;
}

slotmath::WindowFeed* RoundWindows::feed() {
    return state().feed;
}

int RoundWindows::pending() {
    return state().feed != nullptr ? state().feed->pending() : 0;
}

void RoundWindows::seed(std::uint64_t seed) {
    state().draw.reseed(seed);
    state().seeded = true;
}

slotmath::Xoshiro256& RoundWindows::draw() {
    State& s = state();
    if (!s.seeded) {
        const std::uint64_t high = engine::random().arc4random();
        // Two 32-bit values fill the 64-bit seed; the one drawn first becomes its upper half.
        seed((high << 32) | engine::random().arc4random());
    }
    return s.draw;
}
