#include "engine/backend/sdl/AlphaLayout.h"

#include <algorithm>

namespace engine {
namespace {

// An opaque part smaller than this (texels) is not worth a draw of its own.
constexpr int kMinOpaqueTexels = 256;

// The smallest rectangle inside r that holds every texel of r with alpha above 0. Each row is
// searched from both ends, so a row that shows from edge to edge costs two reads.
TexelRect visibleBounds(const uint8_t* alpha, int width, const TexelRect& r) {
    int x0 = r.x + r.w;
    int x1 = r.x;
    int y0 = r.y + r.h;
    int y1 = r.y;
    for (int y = r.y; y < r.y + r.h; ++y) {
        const uint8_t* row = alpha + static_cast<size_t>(y) * static_cast<size_t>(width);
        int first = r.x;
        while (first < r.x + r.w && row[first] == 0) {
            ++first;
        }
        if (first == r.x + r.w) {
            continue;  // nothing shows on this row
        }
        int last = r.x + r.w - 1;
        while (row[last] == 0) {
            --last;
        }
        x0 = std::min(x0, first);
        x1 = std::max(x1, last + 1);
        y0 = std::min(y0, y);
        y1 = y + 1;
    }
    if (x1 <= x0 || y1 <= y0) {
        return {};
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

TexelRect largestOpaqueRect(const uint8_t* alpha, int width, int height) {
    // Per row, the run of opaque texels ending in each column (a histogram); the largest
    // rectangle under each row's histogram, found with a stack of rising bars.
    TexelRect best;
    if (alpha == nullptr || width <= 0 || height <= 0) {
        return best;
    }
    std::vector<int> run(static_cast<size_t>(width), 0);
    std::vector<int> stack;
    stack.reserve(static_cast<size_t>(width) + 1);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = alpha + static_cast<size_t>(y) * static_cast<size_t>(width);
        // When the next row is opaque in the same columns, every rectangle ending on this row
        // grows by a row there: none ending here can be the largest.
        const bool lastRow = y + 1 == height;
        const uint8_t* next = lastRow ? row : row + width;
        int tallest = 0;
        int differ = 0;
        for (int x = 0; x < width; ++x) {  // branch-free, so it runs many texels at a time
            const int opaque = row[x] == 255 ? 1 : 0;
            int& r = run[static_cast<size_t>(x)];
            r = (r + 1) & -opaque;
            tallest = std::max(tallest, r);
            differ |= opaque ^ (next[x] == 255 ? 1 : 0);
        }
        const bool sameAsNext = !lastRow && differ == 0;
        // No rectangle ending on this row can beat the best one: skip the stack pass (most
        // rows of a picture with a see-through rim, and every row without an opaque texel).
        if (sameAsNext || tallest * width <= best.area()) {
            continue;
        }
        stack.clear();
        for (int x = 0; x <= width; ++x) {
            const int h = x < width ? run[static_cast<size_t>(x)] : 0;
            while (!stack.empty() && run[static_cast<size_t>(stack.back())] >= h) {
                const int top = run[static_cast<size_t>(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const int w = x - left;
                if (top * w > best.area()) {
                    best = {left, y - top + 1, w, top};
                }
            }
            stack.push_back(x);
        }
    }
    return best;
}

AlphaLayout analyseAlpha(const uint8_t* alpha, int width, int height) {
    AlphaLayout layout;
    if (alpha == nullptr || width <= 0 || height <= 0) {
        return layout;
    }
    const TexelRect whole{0, 0, width, height};
    const TexelRect visible = visibleBounds(alpha, width, whole);
    TexelRect opaque = largestOpaqueRect(alpha, width, height);
    if (opaque.area() < kMinOpaqueTexels) {
        opaque = {};
    }
    if (opaque.area() == width * height) {
        return layout;  // opaque throughout: copied whole anyway
    }
    layout.opaque = opaque;
    if (opaque.empty()) {
        if (!visible.empty()) {
            layout.blended.push_back(visible);
        }
    } else {
        // The visible area minus the opaque rectangle: a band above, a band below, and the
        // strips left and right of it; each shrunk to the texels that show.
        const int oy1 = opaque.y + opaque.h;
        const int vy1 = visible.y + visible.h;
        const int ox1 = opaque.x + opaque.w;
        const int vx1 = visible.x + visible.w;
        const TexelRect parts[4] = {
            {visible.x, visible.y, visible.w, opaque.y - visible.y},
            {visible.x, oy1, visible.w, vy1 - oy1},
            {visible.x, opaque.y, opaque.x - visible.x, opaque.h},
            {ox1, opaque.y, vx1 - ox1, opaque.h},
        };
        for (const TexelRect& part : parts) {
            if (!part.empty()) {
                const TexelRect shown = visibleBounds(alpha, width, part);
                if (!shown.empty()) {
                    layout.blended.push_back(shown);
                }
            }
        }
    }
    int blendedArea = 0;
    for (const TexelRect& r : layout.blended) {
        blendedArea += r.area();
    }
    // Worth it when it copies instead of blending, or skips an empty border.
    layout.useful = !layout.opaque.empty() || blendedArea < width * height;
    return layout;
}

}  // namespace engine
