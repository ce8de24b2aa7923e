/*
 * Advances a turning wheel frame by frame and turns its resting angle into a prize. turnWheel
 * slows the wheel and, once its speed is used up, snaps it to a sector multiple;
 * wheelPrizeForAngle then looks up the band at that angle.
 */
#include "math/WheelMotion.h"

#include <cmath>

namespace slotmath {

float wheelDecelerationStep(float speed, float deceleration, float dt) {
    // Braking weakens as the wheel slows, stretching out the last turns; a speed of exactly 5
    // takes the 0.085 rate.
    if (speed < 5.0f) {
        return static_cast<float>(static_cast<double>(deceleration) * 0.07 * dt);
    }
    if (speed < 10.0f) {
        return static_cast<float>(static_cast<double>(deceleration) * 0.085 * dt);
    }
    if (speed < 100.0f) {
        return static_cast<float>(static_cast<double>(deceleration) * 0.1 * dt);
    }
    return deceleration * dt;
}

float wheelSnapCorrection(float alpha) {
    const float g = alpha - std::trunc(alpha / kWheelSectorDegrees) * kWheelSectorDegrees;
    if (g >= 0.0f && g < kWheelSectorDegrees / 2.0f) {
        return -g;
    }
    // Exactly half a sector snaps forward; a negative remainder gets no correction.
    if (g >= kWheelSectorDegrees / 2.0f && g < kWheelSectorDegrees) {
        return kWheelSectorDegrees - g;
    }
    return 0.0f;
}

WheelFrame turnWheel(WheelMotion& motion, bool decelerate, float dt) {
    if (!decelerate) {
        motion.alpha = std::roundf(motion.alpha + motion.speed * dt);
        return {};
    }
    motion.speed = motion.speed - wheelDecelerationStep(motion.speed, motion.deceleration, dt);
    if (motion.speed > 0.0f) {
        motion.alpha = std::roundf(motion.alpha + motion.speed * dt);
        return {};
    }
    // The stopping frame only snaps: alpha already includes the returned correction, and speed is
    // reset for the next spin.
    WheelFrame frame;
    frame.stopped = true;
    frame.correction = wheelSnapCorrection(motion.alpha);
    motion.alpha = motion.alpha + frame.correction;
    motion.speed = kWheelStartSpeed;
    return frame;
}

float foldWheelAngle(float alpha) {
    return alpha - std::trunc(alpha / 360.0f) * 360.0f;
}

int wheelBandForAngle(float alpha) {
    alpha = foldWheelAngle(alpha);
    // Adding 360 before folding keeps small angles positive: 5 becomes 356, not -4.
    float t = static_cast<float>(static_cast<double>(alpha) - 9.0 + 360.0);
    t = foldWheelAngle(t);
    for (int i = 0; i < kWheelSectors - 1; ++i) {
        if (t >= kWheelSectorDegrees * static_cast<float>(i) &&
            t < kWheelSectorDegrees * static_cast<float>(i + 1)) {
            return i;
        }
    }
    return kWheelSectors - 1;
}

int wheelPrizeForAngle(float alpha) {
    return kBonusWheelPrizes[static_cast<std::size_t>(wheelBandForAngle(alpha))];
}

}  // namespace slotmath
