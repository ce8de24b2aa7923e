/*
 * Checks the plain maths under the engine: the order in which transforms combine, inversion,
 * rectangle edges and colour conversion, each on small numbers that can be followed by hand.
 */
#include "engine/base/Geometry.h"

#include <gtest/gtest.h>

namespace {

using engine::AffineTransform;
using engine::Rect;
using engine::Vec2;

TEST(Geometry, ConcatAppliesTheFirstTransformFirst) {
    const AffineTransform scale = AffineTransform::scaling(2, 3);
    const AffineTransform move = AffineTransform::translation(10, 20);
    const Vec2 p(1, 1);
    // Scaling (1, 1) gives (2, 3) and moving it gives (12, 23). The other way round, (11, 21) is
    // scaled to (22, 63).
    EXPECT_EQ(scale.concat(move).apply(p), Vec2(12, 23));
    EXPECT_EQ(move.concat(scale).apply(p), Vec2(22, 63));
}

TEST(Geometry, InvertUndoesAGeneralTransform) {
    // The determinant is 0.8 * 1.6 + 0.6 * 1.2 = 2, so an inverse exists.
    const AffineTransform t = AffineTransform::make(0.8f, 0.6f, -1.2f, 1.6f, 5, -7);
    const Vec2 p(3.5f, -2.25f);
    const Vec2 back = t.invert().apply(t.apply(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
    EXPECT_TRUE(AffineTransform::scaling(0, 1).invert().isIdentity()) << "singular: identity";
}

TEST(Geometry, RectEdgesCount) {
    const Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.containsPoint(Vec2(10, 20)));
    EXPECT_TRUE(r.containsPoint(Vec2(40, 60)));
    EXPECT_FALSE(r.containsPoint(Vec2(40.01f, 60)));
    EXPECT_TRUE(r.intersectsRect(Rect(40, 60, 5, 5)));
    EXPECT_FALSE(r.intersectsRect(Rect(41, 20, 5, 5)));
    // The turn maps (x, y) to (-y, x). The y range 20 to 60 becomes x from -60 to -20, and the x
    // range 10 to 40 becomes y.
    const Rect box = AffineTransform::make(0, 1, -1, 0, 0, 0).apply(r);  // a quarter turn
    EXPECT_EQ(box, Rect(-60, 10, 40, 30));
}

TEST(Geometry, ColorConversionsRoundAndClamp) {
    // 0.5 * 255 = 127.5 rounds up to 128.
    EXPECT_EQ(engine::Color4B(engine::Color4F(1.0f, 0.5f, -1.0f, 2.0f)),
              engine::Color4B(255, 128, 0, 255));
    EXPECT_FLOAT_EQ(engine::Color4F(engine::Color4B(51, 0, 255, 255)).r, 0.2f);
}

}  // namespace
