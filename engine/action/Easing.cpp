/*
 * Computes eased progress without keeping state: power curves shaped by a rate, and back curves
 * with a fixed overshoot.
 */
#include "engine/action/Easing.h"

#include <cmath>

namespace engine::easing {

float easeIn(float t, float rate) {
    return std::pow(t, rate);
}

float easeOut(float t, float rate) {
    return 1.0f - std::pow(1.0f - t, rate);
}

float easeInOut(float t, float rate) {
    float u = t * 2.0f;
    // The halves meet at t = 0.5, where u = 1 and the second formula gives 0.5.
    if (u < 1.0f) {
        return 0.5f * std::pow(u, rate);
    }
    return 1.0f - 0.5f * std::pow(2.0f - u, rate);
}

float backIn(float t) {
    const float s = kBackOvershoot;
    // Returning the ends directly keeps rounding in the polynomial from missing them.
    if (t == 0.0f || t == 1.0f) {
        return t;
    }
    return t * t * ((s + 1.0f) * t - s);
}

float backOut(float t) {
    const float s = kBackOvershoot;
    if (t == 0.0f || t == 1.0f) {
        return t;
    }
    float u = t - 1.0f;
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}

float backInOut(float t) {
    const float s = kBackOvershoot * 1.525f;
    if (t == 0.0f || t == 1.0f) {
        return t;
    }
    float u = t * 2.0f;
    if (u < 1.0f) {
        return (u * u * ((s + 1.0f) * u - s)) / 2.0f;
    }
    // Maps the second half from [1, 2] to [-1, 0].
    u -= 2.0f;
    return (u * u * ((s + 1.0f) * u + s)) / 2.0f + 1.0f;
}

}  // namespace engine::easing
