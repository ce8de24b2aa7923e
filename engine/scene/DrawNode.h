#pragma once
// DrawNode: custom drawing. Shapes are kept (in the node's own space) until clear() and drawn
// every frame with the node's transform; colours are multiplied by the node's displayed opacity.

#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class DrawNode : public Node {
  public:
    ENGINE_CREATE_FUNC(DrawNode)

    // A filled circle.
    void drawDot(const Vec2& center, float radius, const Color4F& color);
    // A filled square of side pointSize points centred on point.
    void drawPoint(const Vec2& point, float pointSize, const Color4F& color);
    void drawPoints(const Vec2* points, unsigned count, float pointSize, const Color4F& color);
    // A filled axis-aligned rectangle between two corners.
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // A rectangle outline one point wide.
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // A straight band of half-width radius from one point to another.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
        drawSegment(from, to, 0.5f, color);
    }
    void drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color);
    // A filled convex polygon.
    void drawSolidPoly(const Vec2* vertices, unsigned count, const Color4F& color);
    void clear();

    size_t getTriangleCount() const { return m_indices.size() / 3; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

  protected:
    DrawNode() = default;

  private:
    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color);

    std::vector<Vec2> m_points;
    std::vector<Color4B> m_colors;
    std::vector<int> m_indices;
    std::vector<Vec2> m_worldPoints;  // reused every frame
    std::vector<Color4B> m_drawColors;
};

}  // namespace engine
