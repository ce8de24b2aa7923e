#include "engine/backend/sdl/QuadShape.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// v holds a whole number (a pixel edge).
bool wholeNumber(float v) {
    return std::isfinite(v) && std::fabs(v) < 1e7f && v == std::floor(v);
}

// The texel edge t * size, when it is a whole number in float and in double arithmetic alike
// (so it is the edge SDL takes, however it computes it).
bool wholeTexel(float t, int size, int* out) {
    const float f = t * static_cast<float>(size);
    const double d = static_cast<double>(t) * static_cast<double>(size);
    if (!wholeNumber(f) || d != static_cast<double>(f)) {
        return false;
    }
    *out = static_cast<int>(f);
    return true;
}
}  // namespace

bool arrangeParallelogram(const RenderVertex* v, int vertexCount, const int* in, int* out) {
    for (int i = 0; i < 6; ++i) {
        if (in[i] < 0 || in[i] >= vertexCount) {
            return false;
        }
    }
    // Find the vertex of the first triangle that the second does not use.
    int unique1 = -1;
    int shared[2];
    int sharedCount = 0;
    for (int i = 0; i < 3; ++i) {
        const int a = in[i];
        const bool inSecond = a == in[3] || a == in[4] || a == in[5];
        if (inSecond) {
            if (sharedCount == 2) {
                return false;
            }
            shared[sharedCount++] = a;
        } else {
            if (unique1 >= 0) {
                return false;
            }
            unique1 = a;
        }
    }
    if (sharedCount != 2 || unique1 < 0) {
        return false;
    }
    int unique2 = -1;
    for (int i = 3; i < 6; ++i) {
        if (in[i] != shared[0] && in[i] != shared[1]) {
            unique2 = in[i];
        }
    }
    if (unique2 < 0 || unique2 == unique1) {
        return false;
    }
    // A parallelogram: the diagonals share their midpoint.
    const RenderVertex& p = v[unique1];
    const RenderVertex& q = v[unique2];
    const RenderVertex& s = v[shared[0]];
    const RenderVertex& t = v[shared[1]];
    constexpr float kEps = 1e-3f;
    if (std::fabs(p.x + q.x - s.x - t.x) > kEps || std::fabs(p.y + q.y - s.y - t.y) > kEps) {
        return false;
    }
    // SDL blits an axis-aligned pair as a rectangle when it comes as (p0 p1 p2, p0 p2 p3)
    // around the outline with p0 and p2 the top-left and bottom-right corners; it then takes
    // the texture axes to follow the screen axes (mirroring is fine). A picture turned by a
    // quarter turn breaks that, so it gets the other diagonal, which SDL draws as triangles.
    auto edgeKeepsTextureAxis = [&](const RenderVertex& a, const RenderVertex& b) {
        const bool horizontal = std::fabs(a.y - b.y) <= kEps;
        const bool vertical = std::fabs(a.x - b.x) <= kEps;
        return (!horizontal || std::fabs(a.v - b.v) <= 1e-6f) &&
               (!vertical || std::fabs(a.u - b.u) <= 1e-6f);
    };
    const bool blitSafe = edgeKeepsTextureAxis(p, s) && edgeKeepsTextureAxis(s, q);
    const float uniqueMin = std::min(p.x + p.y, q.x + q.y);
    const float sharedMin = std::min(s.x + s.y, t.x + t.y);
    const bool topLeftIsUnique = uniqueMin <= sharedMin;
    // Outline: unique1, shared0, unique2, shared1.
    const int outline[4] = {unique1, shared[0], unique2, shared[1]};
    const int start = (blitSafe == topLeftIsUnique) ? 0 : 1;
    const int p0 = outline[start];
    const int p1 = outline[start + 1];
    const int p2 = outline[start + 2];
    const int p3 = outline[(start + 3) % 4];
    out[0] = p0;
    out[1] = p1;
    out[2] = p2;
    out[3] = p0;
    out[4] = p2;
    out[5] = p3;
    return true;
}

bool uprightTexelQuad(const RenderVertex* v, int vertexCount, const int* quad, int texWidth,
                      int texHeight, UprightQuad& place) {
    // Two triangles (p0 p1 p2, p0 p2 p3) over the four corners of an upright rectangle.
    if (quad[3] != quad[0] || quad[4] != quad[2]) {
        return false;
    }
    const int ids[4] = {quad[0], quad[1], quad[2], quad[5]};
    for (const int id : ids) {
        if (id < 0 || id >= vertexCount) {
            return false;
        }
    }
    const RenderVertex& first = v[ids[0]];
    float minX = first.x;
    float maxX = first.x;
    float minY = first.y;
    float maxY = first.y;
    for (const int id : ids) {
        minX = std::min(minX, v[id].x);
        maxX = std::max(maxX, v[id].x);
        minY = std::min(minY, v[id].y);
        maxY = std::max(maxY, v[id].y);
    }
    if (!(maxX > minX) || !(maxY > minY)) {
        return false;
    }
    // Each corner once; u follows x alone and v follows y alone (unturned); one colour at full
    // alpha.
    float u[2] = {0, 0};
    float t[2] = {0, 0};
    int seen = 0;
    int cornerOf[4] = {};
    for (int i = 0; i < 4; ++i) {
        const RenderVertex& c = v[ids[i]];
        const bool left = c.x == minX;
        const bool top = c.y == minY;
        if ((!left && c.x != maxX) || (!top && c.y != maxY)) {
            return false;
        }
        if (c.r != first.r || c.g != first.g || c.b != first.b || c.a != 255) {
            return false;
        }
        cornerOf[i] = (left ? 0 : 1) | (top ? 0 : 2);
        seen |= 1 << cornerOf[i];
        u[left ? 0 : 1] = c.u;
        t[top ? 0 : 1] = c.v;
    }
    if (seen != 0xF || (cornerOf[0] ^ cornerOf[2]) != 3) {
        return false;  // a corner twice, or p0 and p2 not opposite
    }
    for (int i = 0; i < 4; ++i) {
        const RenderVertex& c = v[ids[i]];
        if (c.u != u[cornerOf[i] & 1] || c.v != t[cornerOf[i] >> 1]) {
            return false;
        }
    }
    // Whole pixels, whole texels, one texel per pixel, not mirrored.
    int sx0 = 0;
    int sx1 = 0;
    int sy0 = 0;
    int sy1 = 0;
    if (!wholeNumber(minX) || !wholeNumber(maxX) || !wholeNumber(minY) || !wholeNumber(maxY) ||
        !wholeTexel(u[0], texWidth, &sx0) || !wholeTexel(u[1], texWidth, &sx1) ||
        !wholeTexel(t[0], texHeight, &sy0) || !wholeTexel(t[1], texHeight, &sy1)) {
        return false;
    }
    const int dx = static_cast<int>(minX);
    const int dy = static_cast<int>(minY);
    const int dw = static_cast<int>(maxX) - dx;
    const int dh = static_cast<int>(maxY) - dy;
    if (sx1 - sx0 != dw || sy1 - sy0 != dh || sx0 < 0 || sy0 < 0 || sx1 > texWidth ||
        sy1 > texHeight) {
        return false;
    }
    place = UprightQuad{dx, dy, {sx0, sy0, dw, dh}, first.r, first.g, first.b};
    return true;
}

}  // namespace engine
