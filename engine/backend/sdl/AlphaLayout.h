#pragma once
// AlphaLayout: where a picture is opaque, see-through and empty, for drawing it with as little
// blending as possible.
//
// A picture drawn by source alpha leaves the target unchanged wherever its alpha is 0, and
// replaces the target wherever its alpha is 255 (at full vertex alpha). So a copy of the
// opaque part, plus a blended draw of the see-through parts, gives the same pixels as one
// blended draw of the whole picture; the empty rows and columns need no draw at all.
// The layout names one opaque rectangle (the largest one, when it is worth a draw of its own)
// and the see-through rectangles that, with it, cover every texel whose alpha is above 0.
// Rectangles never overlap.

#include <cstdint>
#include <vector>

namespace engine {

struct TexelRect {
    int x = 0, y = 0, w = 0, h = 0;  // texels, rows top to bottom
    bool empty() const { return w <= 0 || h <= 0; }
    int area() const { return empty() ? 0 : w * h; }
};

struct AlphaLayout {
    // False when drawing the whole picture with blending is as good as it gets (no empty
    // border, no opaque part worth a copy): the layout is then not used.
    bool useful = false;
    TexelRect opaque;                // every texel alpha 255; may be empty
    std::vector<TexelRect> blended;  // the rest of the visible texels
};

// alpha: width * height values, rows top to bottom.
AlphaLayout analyseAlpha(const uint8_t* alpha, int width, int height);

// Largest rectangle of texels with alpha 255 (empty when there is none).
TexelRect largestOpaqueRect(const uint8_t* alpha, int width, int height);

}  // namespace engine
