// The bonus wheel: its twenty sectors and their prizes, the motion of the disc frame by frame
// (constant speed, then four deceleration bands), the snap onto a sector edge and the prize
// under the pointer. The wheel screen and the simulator both use these; nothing here knows of
// pictures or sounds.
//
// Angles are degrees in the engine's rotation sense (positive = clockwise). The disc starts on a
// sector edge and the angle is rounded to a whole degree after every frame, so a wheel that
// comes to rest always rests on a multiple of 18 degrees.
#pragma once

#include <array>
#include <cstddef>

namespace slotmath {

inline constexpr int kWheelSectors = 20;
inline constexpr float kWheelSectorDegrees = 18.0f;
inline constexpr std::array<int, kWheelSectors> kBonusWheelPrizes = {
    20, 800, 200, 1000, 100, 20, 50, 600, 50, 200, 400, 20, 650, 400, 50, 400, 100, 800, 200, 100};

// Speed at creation and after every stop (degrees per second), and the deceleration (degrees
// per second squared) that the bands scale.
inline constexpr float kWheelStartSpeed = 1000.0f;
inline constexpr float kWheelDeceleration = 200.0f;

// The disc's motion. `alpha` is not folded while the disc turns; the prize lookup folds it.
struct WheelMotion {
    float alpha = 0.0f;
    float speed = kWheelStartSpeed;
    float deceleration = kWheelDeceleration;
};

// What one frame did.
struct WheelFrame {
    bool stopped = false;     // the wheel came to rest on this frame
    float correction = 0.0f;  // on a stop: the degrees the snap adds to alpha (-9 < c <= 9)
};

// Speed lost over one decelerating frame, chosen on the speed before it: below 5 the
// deceleration x 0.07, below 10 x 0.085, below 100 x 0.1, else all of it; times dt. The scaled
// products are formed in double and narrowed to float.
float wheelDecelerationStep(float speed, float deceleration, float dt);

// The snap of a stopping disc onto a sector edge: back to the lower edge for a remainder below
// 9 degrees, on to the next edge from 9 up (float arithmetic, truncation toward zero; 0 for a
// remainder outside [0, 18), as a negative angle gives).
float wheelSnapCorrection(float alpha);

// Starting angle of a disc whose start sector is k (0-19): k x 18.
constexpr float wheelStartAngle(int sector) {
    return static_cast<float>(sector) * kWheelSectorDegrees;
}

// Advances the disc by one frame of dt seconds. Without deceleration: alpha += speed x dt,
// rounded. With it: the speed drops by its band's step; while it stays above 0 the disc moves
// on with the new speed (rounded); at 0 or below the wheel stops on this frame without moving
// further: alpha takes the snap correction and the speed is back at its start value.
WheelFrame turnWheel(WheelMotion& motion, bool decelerate, float dt);

// alpha - trunc(alpha / 360) x 360, in float.
float foldWheelAngle(float alpha);

// Band under the pointer for a disc angle: t = alpha folded, - 9 + 360 (in double, narrowed to
// float), folded again; band i covers [18 i, 18 (i + 1)), and everything from 342 up is 19.
int wheelBandForAngle(float alpha);
int wheelPrizeForAngle(float alpha);

// Prize of a disc resting on sector k (angle 18 k), by the same lookup: band (k + 19) mod 20.
inline int wheelPrizeAtSector(int sector) {
    return wheelPrizeForAngle(wheelStartAngle(sector % kWheelSectors));
}

constexpr double meanWheelPrize() {
    double sum = 0.0;
    for (int prize : kBonusWheelPrizes) {
        sum += prize;
    }
    return sum / kWheelSectors;
}

}  // namespace slotmath
