#pragma once
// Easing curves: functions from linear progress t (0..1) to eased progress, with f(0) = 0 and
// f(1) = 1. The "back" curves overshoot (dip below 0 or rise above 1) by the standard
// overshoot constant 1.70158 (scaled by 1.525 for the in-out form).

namespace engine::easing {

inline constexpr float kBackOvershoot = 1.70158f;

// t^rate.
float easeIn(float t, float rate);
// 1 - (1 - t)^rate.
float easeOut(float t, float rate);
// Accelerates with t^rate over the first half, decelerates symmetrically over the second:
// 0.5 * (2t)^rate for t < 0.5, else 1 - 0.5 * (2 - 2t)^rate.
float easeInOut(float t, float rate);
// t^2 * ((s + 1) t - s): pulls back before moving forward.
float backIn(float t);
// Overshoots the end and settles back.
float backOut(float t);
// backIn over the first half, backOut over the second, with s * 1.525.
float backInOut(float t);

}  // namespace engine::easing
