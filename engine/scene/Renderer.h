#pragma once
// Renderer: collects what the scene draws in one frame, in design space (points, y up), maps it
// onto the window with the exact-fit policy (x and y stretched independently, y flipped to the
// device's y-down pixels) and submits it to the backend's RenderDevice.
//
// Consecutive draws with the same texture are batched into one drawTriangles call; a change of
// texture flushes. Buffers are reused from frame to frame, so a steady frame allocates nothing.
// Draws outside beginFrame()/endFrame() are ignored (visiting a tree without a frame draws
// nothing).

#include <cstdint>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/base/Geometry.h"

namespace engine {

class Renderer {
  public:
    void setDevice(RenderDevice* device) { m_device = device; }
    RenderDevice* getDevice() const { return m_device; }

    // Design size in points and window size in pixels for the mapping.
    void setViewport(const Size& designSize, const Size& windowPixels);
    Vec2 designToWindow(const Vec2& p) const {
        return {p.x * m_scaleX, m_windowHeight - p.y * m_scaleY};
    }

    // Whether a quad (corners in design space) lies wholly beside, above or below the design
    // area, so drawing it would change no pixel.
    bool isOutsideView(const Vec2 (&corners)[4]) const;

    void beginFrame(const Color3B& clearColor);
    void endFrame();

    // One textured quad. corners: bottom-left, bottom-right, top-left, top-right in design
    // space; uvs likewise (0..1, v down as in the picture). color multiplies the texels.
    void drawQuad(TextureHandle texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4],
                  const Color4B& color);
    // A plain-colour quad.
    void drawSolidQuad(const Vec2 (&corners)[4], const Color4B& color);
    // Indexed triangles of plain colour (per-vertex colours), points in design space.
    void drawSolidTriangles(const Vec2* points, const Color4B* colors, int pointCount,
                            const int* indices, int indexCount);
    // Filled squares of side pointSize points centred on each point (design space), for draw
    // hooks that mark places on the screen (page dots and the like).
    void drawPoints(const Vec2* points, int count, float pointSize, const Color4B& color);
    void flush();

    // Draw calls submitted and quads/triangles drawn during the last finished frame.
    int getDrawCallCount() const { return m_lastDrawCalls; }
    int getTriangleCount() const { return m_lastTriangles; }

  private:
    void useTexture(TextureHandle texture);

    RenderDevice* m_device = nullptr;
    Size m_designSize{568, 320};
    float m_scaleX = 2.0f;
    float m_scaleY = 2.0f;
    float m_windowHeight = 640.0f;
    TextureHandle m_batchTexture = kNoTexture;
    std::vector<RenderVertex> m_vertices;
    std::vector<int> m_indices;
    int m_drawCalls = 0;
    int m_triangles = 0;
    int m_lastDrawCalls = 0;
    int m_lastTriangles = 0;
    bool m_inFrame = false;
};

}  // namespace engine
