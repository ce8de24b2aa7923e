/*
 * Supplies a time that does not run backwards and stamps the collect countdown with it.
 * saveBonusTimer() goes through seenNow(), so saving the countdown can also move the latest time
 * forward.
 */
#include "data/ProfileTime.h"

#include <cstdint>
#include <optional>

#include "data/AppSettings.h"
#include "data/GameGlobals.h"
#include "data/WallClock.h"
#include "math/CollectTimer.h"

std::time_t ProfileTime::seenNow() {
    const std::time_t now = wallClock().now();
    const std::optional<std::int64_t> latest = AppSettings::getLatestTime();
    // With 1000 kept and a clock at 900 the answer is 1000, and the kept time stays.
    if (latest && static_cast<std::int64_t>(now) < *latest) {
        return static_cast<std::time_t>(*latest);
    }
    AppSettings::setLatestTime(static_cast<std::int64_t>(now));
    return now;
}

void ProfileTime::saveBonusTimer(bool writeNow) {
    const std::tm local = wallClock().localTime(seenNow());
    // The fields are passed on as std::tm counts them: years from 1900, months from 0.
    const slotmath::SavedClock saved{local.tm_year, local.tm_mon, local.tm_mday,
                                     local.tm_hour, local.tm_min, local.tm_sec};
    if (writeNow) {
        AppSettings::setBonusTimer(slotmath::formatSavedClock(saved), g_nBonusTimeSec);
    } else {
        AppSettings::keepBonusTimer(slotmath::formatSavedClock(saved), g_nBonusTimeSec);
    }
}
