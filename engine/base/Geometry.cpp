/*
 * Holds the geometry and colour operations that need rounding, corner scans or matrix algebra.
 */
#include "engine/base/Geometry.h"

#include <algorithm>

namespace engine {
namespace {

uint8_t toByte(float unit) {
    const float clamped = std::clamp(unit, 0.0f, 1.0f);
    return static_cast<uint8_t>(std::lround(clamped * 255.0f));
}

}  // namespace

Color4B::Color4B(const Color4F& c)
    : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)), a(toByte(c.a)) {}

Rect AffineTransform::apply(const Rect& r) const {
    // All four corners are needed because rotation can move the extremes to any of them: a quarter
    // turn (a 0, b 1, c -1, d 0) takes {0, 0, 2, 1} to {-1, 0, 1, 2}.
    const Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                       apply(Vec2(r.getMinX(), r.getMaxY())),
                       apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::concat(const AffineTransform& t) const {
    // Apply this first, then t: t * this in matrix terms.
    return make(t.a * a + t.c * b, t.b * a + t.d * b, t.a * c + t.c * d, t.b * c + t.d * d,
                t.a * tx + t.c * ty + t.tx, t.b * tx + t.d * ty + t.ty);
}

AffineTransform AffineTransform::invert() const {
    // Worked in double to limit rounding loss in the difference of products.
    const double det = static_cast<double>(a) * d - static_cast<double>(b) * c;
    if (det == 0.0) {
        return identity();
    }
    const double inv = 1.0 / det;
    const double ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
    // The inverse offset undoes the translation after the inverse matrix: scale 2 with tx 10 gives
    // ia 0.5 and itx -5, so 14 maps back to 2.
    const double itx = -(ia * tx + ic * ty);
    const double ity = -(ib * tx + id * ty);
    return make(static_cast<float>(ia), static_cast<float>(ib), static_cast<float>(ic),
                static_cast<float>(id), static_cast<float>(itx), static_cast<float>(ity));
}

}  // namespace engine
