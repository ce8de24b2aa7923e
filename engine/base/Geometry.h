/*
 * Holds coordinates, boxes, transforms and colours as small structs that own nothing and can be
 * copied freely. A Rect is a Vec2 origin plus a Size, and AffineTransform maps both points and
 * rectangles. Comparison with == or equals is exact on each field; Vec2 alone also offers a
 * tolerance. Colours are bytes from 0 to 255 or floats where 1 is full, and the two four-channel
 * forms convert into each other only through explicit constructors.
 */
#pragma once
// Plain value types of the 2D design space (points, y up, origin bottom-left) and colours.

#include <cmath>
#include <cstdint>

namespace engine {

// Serves as both a position and an offset; a default one is the origin.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor is not checked, so the caller keeps s away from zero.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact float comparison: values reached by different arithmetic may differ in the last bit,
    // which is what fuzzyEquals is for.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    // For (3, 4) this is the square root of 9 + 16, which is 5.
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    bool equals(const Vec2& o) const { return *this == o; }
    // Equal within epsilon on both axes.
    bool fuzzyEquals(const Vec2& o, float epsilon) const {
        // The tolerance is a square, not a circle: with epsilon 1, an offset of (1, 1) passes
        // although its length is about 1.41. A NaN coordinate never passes.
        return std::fabs(x - o.x) <= epsilon && std::fabs(y - o.y) <= epsilon;
    }

    // Only declared here, because a constexpr object of Vec2 cannot be defined until the struct is
    // complete; the inline definitions follow it. The other types do the same with their
    // constants.
    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
};

// Lets the factor stand on the left as well, with the same result as v * s.
inline constexpr Vec2 operator*(float s, const Vec2& v) {
    return v * s;
}
inline constexpr Vec2 Vec2::ZERO{0, 0};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size& o) const {
        return width == o.width && height == o.height;
    }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    bool equals(const Size& o) const { return *this == o; }

    static const Size ZERO;
};

inline constexpr Size Size::ZERO{0, 0};

// Stores a corner and an extent, and works out the far edges on request, so moving origin moves
// the whole box. Width and height are expected to be zero or more; nothing normalises them.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    // This is the right edge only while width is not negative. With x 0 and width -2 it returns
    // -2, below getMinX, and containsPoint then accepts no point.
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }

    // Edges included.
    constexpr bool containsPoint(const Vec2& p) const {
        // Because both edges count, {0, 0, 10, 10} and {10, 0, 10, 10} both contain (10, 5). Code
        // that hands a point to one of several adjoining boxes has to settle such ties by order.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Touching edges count as intersecting.
    constexpr bool intersectsRect(const Rect& r) const {
        // Tests for a gap on either axis and negates it: {0, 0, 10, 10} and {10, 0, 5, 5} have no
        // gap, so they intersect. A box of zero size can still intersect.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }
    bool equals(const Rect& o) const { return *this == o; }

    static const Rect ZERO;
};

inline constexpr Rect Rect::ZERO{0, 0, 0, 0};

// x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    // The defaults form the identity, which identity() relies on when it returns an empty
    // initialiser.
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    // Arguments go column by column: (a, b) is where the x axis lands, (c, d) where the y axis
    // lands, then the offset. Swapping b and c reverses the direction of a rotation.
    static constexpr AffineTransform make(float a, float b, float c, float d, float tx, float ty) {
        AffineTransform t;
        t.a = a;
        t.b = b;
        t.c = c;
        t.d = d;
        t.tx = tx;
        t.ty = ty;
        return t;
    }
    static constexpr AffineTransform translation(float x, float y) {
        return make(1, 0, 0, 1, x, y);
    }
    static constexpr AffineTransform scaling(float sx, float sy) {
        return make(sx, 0, 0, sy, 0, 0);
    }

    // The offset is added to every point, so this suits positions. For a direction or a distance,
    // use a transform whose tx and ty are zero.
    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The axis-aligned box around the transformed rectangle.
    Rect apply(const Rect& r) const;
    // This transform followed by then: concat(t).apply(p) == then.apply(this->apply(p)).
    AffineTransform concat(const AffineTransform& then) const;
    // The inverse; a singular transform (zero scale) inverts to identity.
    AffineTransform invert() const;
    // Exact, so a transform multiplied by its own inverse may fail this by a rounding error.
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    bool operator==(const AffineTransform& o) const {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }
};

// Opaque colour without an alpha channel; white by default.
struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t pr, uint8_t pg, uint8_t pb) : r(pr), g(pg), b(pb) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    static const Color3B WHITE;
    static const Color3B BLACK;
    static const Color3B RED;
    static const Color3B GREEN;
    static const Color3B BLUE;
    static const Color3B YELLOW;
    static const Color3B GRAY;
};

inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::GREEN{0, 255, 0};
inline constexpr Color3B Color3B::BLUE{0, 0, 255};
inline constexpr Color3B Color3B::YELLOW{255, 255, 0};
inline constexpr Color3B Color3B::GRAY{166, 166, 166};

// Declared ahead because Color4B's constructor names Color4F, while Color4F's inline constructor
// reads Color4B's fields and so needs that type complete first.
struct Color4F;

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa)
        : r(pr), g(pg), b(pb), a(pa) {}
    // Adds an alpha to a plain colour; the three channels are copied unchanged.
    constexpr Color4B(const Color3B& c, uint8_t pa) : r(c.r), g(c.g), b(c.b), a(pa) {}
    // Explicit because it loses information: channels are clamped to 0 through 1 and rounded to
    // bytes.
    explicit Color4B(const Color4F& c);
    constexpr bool operator==(const Color4B& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
    constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }

    static const Color4B WHITE;
    static const Color4B BLACK;
};

inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};

// Channels are not clamped here, so values outside 0 to 1 survive until conversion to Color4B.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float pr, float pg, float pb, float pa) : r(pr), g(pg), b(pb), a(pa) {}
    // 128 becomes about 0.502. Converting back to Color4B restores each byte, since rounding
    // absorbs the small float error.
    constexpr explicit Color4F(const Color4B& c)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
    constexpr bool operator==(const Color4F& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }

    static const Color4F WHITE;
    static const Color4F BLACK;
};

inline constexpr Color4F Color4F::WHITE{1, 1, 1, 1};
inline constexpr Color4F Color4F::BLACK{0, 0, 0, 1};

}  // namespace engine
