#pragma once
// ProfileTime: the wall-clock times the game's time rules use and the profile keeps.
// seenNow() is the clock (WallClock), or the latest time the game has seen, kept in the profile
// as "latestTime", when the clock reads earlier: a clock set back counts as no time passed, so
// neither the collect nor the daily gift comes due again early. saveBonusTimer keeps the
// collect countdown with that time.

#include <ctime>

class ProfileTime {
  public:
    static std::time_t seenNow();
    // Saves the collect countdown (g_nBonusTimeSec) with the time now ("bonusTime",
    // "currentTime"): at once, or (writeNow false) with the next save of the profile, so that a
    // payment and the countdown it starts are one write.
    static void saveBonusTimer(bool writeNow);
};
