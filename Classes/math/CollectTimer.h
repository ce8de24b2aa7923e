#pragma once
// The collect-bonus countdown across background periods and restarts: the seconds left when
// the app went away, less the wall-clock seconds since, with a clock set back by up to an hour
// absorbed and the countdown never longer than its period. Plain arithmetic; the caller reads
// the clock and the profile.

#include <cstdint>
#include <string>

namespace slotmath {

// The six fields of the C library's broken-down local time as the profile keeps them:
// years since 1900, month 0-11, day of month, hour, minute, second.
struct SavedClock {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const SavedClock&) const = default;
};

// "%i,%i,%i,%i,%i,%i" of the six fields.
std::string formatSavedClock(const SavedClock& clock);
// Splits at ","; every field reads its leading integer (clamped to the int range), a missing
// or unreadable field reads 0.
SavedClock parseSavedClock(const std::string& text);

// Whole seconds from a difference of two time stamps: truncated toward zero and clamped to
// the int range (a NaN reads 0).
std::int64_t wholeSeconds(double elapsed);

// Seconds left on the countdown: saved - elapsed; above `period` the period is taken off once
// (a clock set back by up to an hour); 0 or less gives 0; never more than `period`.
int collectSecondsLeft(int savedSeconds, std::int64_t elapsedSeconds, int period);

}  // namespace slotmath
