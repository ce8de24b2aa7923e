/*
 * Collects quads and triangles given in design space in one vertex list and one index list, and
 * hands them to the device when the texture changes or the frame ends. The drawing methods choose
 * their texture before appending, because that step can flush and empty both lists, and new
 * indices count from the current end of the vertex list. Counters run during the frame and
 * endFrame() publishes them for the getters. Without a device the same bookkeeping runs and only
 * the submission is left out.
 */
#include "engine/scene/Renderer.h"

#include <algorithm>

namespace engine {

// A design side of zero or less gives scale 1 instead of a division by zero. A 568 x 320 design in
// a 1136 x 640 window gives scale 2 both ways, so design y 320 lands at 640 - 320 * 2 = 0, the
// window's top row.
void Renderer::setViewport(const Size& designSize, const Size& windowPixels) {
    m_scaleX = designSize.width > 0 ? windowPixels.width / designSize.width : 1.0f;
    m_scaleY = designSize.height > 0 ? windowPixels.height / designSize.height : 1.0f;
    m_windowHeight = windowPixels.height;
    m_designSize = designSize;
}

bool Renderer::isOutsideView(const Vec2 (&corners)[4]) const {
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    // Touching an edge counts as outside. The test uses the bounding box, so a rotated quad near a
    // corner may be kept although no part of it shows.
    return maxX <= 0.0f || maxY <= 0.0f || minX >= m_designSize.width ||
           minY >= m_designSize.height;
}

void Renderer::beginFrame(const Color3B& clearColor) {
    m_vertices.clear();
    m_indices.clear();
    m_batchTexture = kNoTexture;
    m_drawCalls = 0;
    m_triangles = 0;
    m_inFrame = true;
    if (m_device != nullptr) {
        m_device->beginFrame(clearColor.r, clearColor.g, clearColor.b);
    }
}

void Renderer::endFrame() {
    // Submits the last batch while the device's frame is still open, and before the counters are
    // copied, since it adds a draw call.
    flush();
    if (m_device != nullptr && m_inFrame) {
        m_device->endFrame();
    }
    m_lastDrawCalls = m_drawCalls;
    m_lastTriangles = m_triangles;
    m_inFrame = false;
}

void Renderer::useTexture(TextureHandle texture) {
    if (texture != m_batchTexture) {
        // Pending triangles belong to the old texture, so they go out before the handle changes.
        flush();
        m_batchTexture = texture;
    }
}

void Renderer::drawQuad(TextureHandle texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4],
                        const Color4B& color) {
    if (!m_inFrame) {
        return;
    }
    useTexture(texture);
    // Read after useTexture(), which may have emptied the list; an earlier value would point past
    // the new batch.
    const int base = static_cast<int>(m_vertices.size());
    for (int i = 0; i < 4; ++i) {
        const Vec2 w = designToWindow(corners[i]);
        RenderVertex v;
        v.x = w.x;
        v.y = w.y;
        v.u = uvs[i].x;
        v.v = uvs[i].y;
        v.r = color.r;
        v.g = color.g;
        v.b = color.b;
        v.a = color.a;
        m_vertices.push_back(v);
    }
    // bl, br, tl / br, tr, tl
    const int quad[6] = {base, base + 1, base + 2, base + 1, base + 3, base + 2};
    m_indices.insert(m_indices.end(), quad, quad + 6);
    m_triangles += 2;
}

void Renderer::drawSolidQuad(const Vec2 (&corners)[4], const Color4B& color) {
    static constexpr Vec2 kNoUv[4] = {};
    drawQuad(kNoTexture, corners, kNoUv, color);
}

void Renderer::drawSolidTriangles(const Vec2* points, const Color4B* colors, int pointCount,
                                  const int* indices, int indexCount) {
    if (!m_inFrame || points == nullptr || colors == nullptr || indices == nullptr ||
        pointCount <= 0 || indexCount <= 0) {
        return;
    }
    useTexture(kNoTexture);
    const int base = static_cast<int>(m_vertices.size());
    for (int i = 0; i < pointCount; ++i) {
        const Vec2 w = designToWindow(points[i]);
        RenderVertex v;
        v.x = w.x;
        v.y = w.y;
        v.r = colors[i].r;
        v.g = colors[i].g;
        v.b = colors[i].b;
        v.a = colors[i].a;
        m_vertices.push_back(v);
    }
    for (int i = 0; i < indexCount; ++i) {
        if (indices[i] >= 0 && indices[i] < pointCount) {
            m_indices.push_back(base + indices[i]);
        } else {
            m_indices.push_back(base);  // a bad index degenerates, it never reads out of range
        }
    }
    m_triangles += indexCount / 3;
}

void Renderer::drawPoints(const Vec2* points, int count, float pointSize, const Color4B& color) {
    const float h = pointSize / 2;
    for (int i = 0; points != nullptr && i < count; ++i) {
        const Vec2& p = points[i];
        const Vec2 corners[4] = {
            {p.x - h, p.y - h}, {p.x + h, p.y - h}, {p.x - h, p.y + h}, {p.x + h, p.y + h}};
        drawSolidQuad(corners, color);
    }
}

void Renderer::flush() {
    if (m_indices.empty()) {
        return;
    }
    if (m_device != nullptr) {
        m_device->drawTriangles(m_batchTexture, m_vertices.data(),
                                static_cast<int>(m_vertices.size()), m_indices.data(),
                                static_cast<int>(m_indices.size()));
    }
    // Counted even without a device; an empty batch returned above and is not counted.
    ++m_drawCalls;
    m_vertices.clear();
    m_indices.clear();
}

}  // namespace engine
