#pragma once
// Host grants: the coins or boosters the host application hands the player, as they are
// applied. A grant never takes the balance or the booster count below 0: a larger withdrawal
// takes what there is. A positive grant is applied as given; the booster count, an int, stops
// at the largest int instead of wrapping.

#include <cmath>
#include <cstdint>
#include <limits>

namespace slotmath {

// The coins to add to `balance` for a host grant of `coins`: `coins` itself unless it would
// take the balance below 0, then minus the whole coins held (0 for an empty or negative
// balance).
inline int appliedCoinGrant(double balance, int coins) {
    if (coins >= 0 || balance + coins >= 0.0) {
        return coins;
    }
    if (!(balance > 0.0)) {  // also NaN
        return 0;
    }
    return -static_cast<int>(std::floor(balance));  // balance < -coins <= 2^31, so it fits
}

// The boosters to add to `boosters` for a host grant of `grant`: `grant` itself unless the
// count would go below 0 (then minus what is held) or past the int range (then up to the
// largest int).
inline int appliedBoosterGrant(int boosters, int grant) {
    const std::int64_t after = static_cast<std::int64_t>(boosters) + grant;
    if (after < 0) {
        return boosters > 0 ? -boosters : 0;
    }
    if (after > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max() - boosters;
    }
    return grant;
}

}  // namespace slotmath
