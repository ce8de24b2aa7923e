/*
 * Bounds the opening stake and its multiplied target before either is narrowed to int.
 */
#include "math/DoubleUp.h"

#include <cstdint>

namespace slotmath {

int doubleUpStake(float win) {
    // Negated so that NaN also returns here and never reaches the cast.
    if (!(win > 0.0f)) {
        return 0;
    }
    if (win >= static_cast<float>(kMaxDoubleUpStake)) {
        return kMaxDoubleUpStake;
    }
    return static_cast<int>(win);
}

int doubleUpTarget(int stake, int multiplier) {
    // Widened before multiplying, since 2147483520 x 2 overflows an int.
    const std::int64_t product = static_cast<std::int64_t>(stake) * multiplier;
    if (product > kMaxDoubleUpStake) {
        return kMaxDoubleUpStake;
    }
    return product < 0 ? 0 : static_cast<int>(product);
}

}  // namespace slotmath
