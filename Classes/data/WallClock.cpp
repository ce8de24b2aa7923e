/*
 * Holds the one clock the game reads time from, created on first use, and carries out the real and
 * the manual conversions.
 */
#include "data/WallClock.h"

#include <utility>

namespace {

std::unique_ptr<WallClock>& installed() {
    static std::unique_ptr<WallClock> clock;
    return clock;
}

}  // namespace

std::time_t WallClock::now() {
    return std::time(nullptr);
}

std::tm WallClock::localTime(std::time_t t) {
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

std::time_t WallClock::makeTime(std::tm broken) {
    // mktime normalises its argument in place; here that is the by-value copy.
    return std::mktime(&broken);
}

WallClock& wallClock() {
    auto& clock = installed();
    if (!clock) {
        clock = std::make_unique<WallClock>();
    }
    return *clock;
}

// Destroys the previous clock, so references from wallClock() end here.
void setWallClock(std::unique_ptr<WallClock> clock) {
    installed() = std::move(clock);
}

std::tm ManualClock::localTime(std::time_t t) {
    std::tm out{};
    gmtime_r(&t, &out);
    return out;
}

std::time_t ManualClock::makeTime(std::tm broken) {
    return timegm(&broken);
}
