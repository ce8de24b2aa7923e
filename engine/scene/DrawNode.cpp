/*
 * Turns simple shapes into a kept list of triangles and hands that list to the renderer in one
 * indexed call. The shape methods end in addTriangle, either directly or through another shape:
 * points become solid rectangles, outlines become four segments, and a segment of no length
 * becomes a dot. Points and colours are stored untransformed and unfaded, so moving or fading the
 * node needs no rebuild; draw() works out placed and faded copies each time it runs.
 */
#include "engine/scene/DrawNode.h"

#include <cmath>
#include <numbers>

#include "engine/scene/Renderer.h"

namespace engine {
namespace {

constexpr int kCircleSegments = 32;

}  // namespace

void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color) {
    // Read before the insert, while the size is still the index of the first new point: with two
    // triangles stored it is 6, and the new indices are 6, 7, 8. Points and colours must grow
    // together, because draw() reads both with one index.
    const int base = static_cast<int>(m_points.size());
    m_points.insert(m_points.end(), {a, b, c});
    m_colors.insert(m_colors.end(), {color, color, color});
    m_indices.insert(m_indices.end(), {base, base + 1, base + 2});
}

// A fan of 32 triangles around the centre. The angle is computed afresh from i, so rounding errors
// do not add up around the circle.
void DrawNode::drawDot(const Vec2& center, float radius, const Color4F& color) {
    const Color4B c(color);
    for (int i = 0; i < kCircleSegments; ++i) {
        const double a0 = 2 * std::numbers::pi * i / kCircleSegments;
        const double a1 = 2 * std::numbers::pi * (i + 1) / kCircleSegments;
        addTriangle(center,
                    center + Vec2(static_cast<float>(std::cos(a0) * radius),
                                  static_cast<float>(std::sin(a0) * radius)),
                    center + Vec2(static_cast<float>(std::cos(a1) * radius),
                                  static_cast<float>(std::sin(a1) * radius)),
                    c);
    }
}

void DrawNode::drawPoint(const Vec2& point, float pointSize, const Color4F& color) {
    const float h = pointSize / 2;
    drawSolidRect(point - Vec2(h, h), point + Vec2(h, h), color);
}

void DrawNode::drawPoints(const Vec2* points, unsigned count, float pointSize,
                          const Color4F& color) {
    // The null test sits in the loop condition, so a null array draws nothing whatever the count
    // says.
    for (unsigned i = 0; points != nullptr && i < count; ++i) {
        drawPoint(points[i], pointSize, color);
    }
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    const Color4B c(color);
    const Vec2 bl = origin, tr = destination;
    const Vec2 br(destination.x, origin.y), tl(origin.x, destination.y);
    addTriangle(bl, br, tl, c);
    addTriangle(br, tr, tl, c);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    const Vec2 br(destination.x, origin.y), tl(origin.x, destination.y);
    drawLine(origin, br, color);
    drawLine(br, destination, color);
    drawLine(destination, tl, color);
    drawLine(tl, origin, color);
}

// Offsets both ends sideways by n, the direction turned a quarter turn and scaled to radius. From
// (0, 0) to (10, 0) with radius 0.5, n is (0, 0.5) and the band covers y from -0.5 to 0.5.
void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    const Vec2 d = to - from;
    const float len = d.length();
    // With no length there is no direction, and the division below would be by zero.
    if (len <= 0) {
        drawDot(from, radius, color);
        return;
    }
    const Vec2 n = Vec2(-d.y, d.x) * (radius / len);
    const Color4B c(color);
    addTriangle(from - n, to - n, from + n, c);
    addTriangle(to - n, to + n, from + n, c);
}

void DrawNode::drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color) {
    addTriangle(p1, p2, p3, Color4B(color));
}

void DrawNode::drawSolidPoly(const Vec2* vertices, unsigned count, const Color4F& color) {
    if (vertices == nullptr || count < 3) {
        return;
    }
    const Color4B c(color);
    // A fan from the first vertex: five vertices give (0,1,2), (0,2,3) and (0,3,4). Writing i + 1
    // < count avoids subtracting from an unsigned count.
    for (unsigned i = 1; i + 1 < count; ++i) {
        addTriangle(vertices[0], vertices[i], vertices[i + 1], c);
    }
}

void DrawNode::clear() {
    m_points.clear();
    m_colors.clear();
    m_indices.clear();
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& transform) {
    if (m_indices.empty()) {
        return;
    }
    m_worldPoints.clear();
    m_drawColors.clear();
    const unsigned opacity = getDisplayedOpacity();
    for (size_t i = 0; i < m_points.size(); ++i) {
        m_worldPoints.push_back(transform.apply(m_points[i]));
        Color4B c = m_colors[i];
        // 255 keeps the alpha as it is; an alpha of 128 at opacity 128 gives 16384 / 255, cut to
        // 64.
        c.a = static_cast<uint8_t>(c.a * opacity / 255);
        m_drawColors.push_back(c);
    }
    renderer.drawSolidTriangles(m_worldPoints.data(), m_drawColors.data(),
                                static_cast<int>(m_worldPoints.size()), m_indices.data(),
                                static_cast<int>(m_indices.size()));
}

}  // namespace engine
