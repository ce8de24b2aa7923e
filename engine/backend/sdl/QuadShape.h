#pragma once
// QuadShape: what SDL's software renderer can do with a pair of triangles.
//
// SDL blits an axis-aligned pair as one scaled rectangle when it comes as (p0 p1 p2, p0 p2 p3)
// around its outline; everything else goes through its slower triangle rasteriser. These
// helpers put quads in that order, and recognise the quads that map whole texels one to one
// onto whole pixels (which the render device may then draw piece by piece).

#include <cstdint>

#include "engine/backend/Backend.h"
#include "engine/backend/sdl/AlphaLayout.h"

namespace engine {

// Rewrites two triangles (six indices of in) that share an edge and together form a
// parallelogram into the same parallelogram given around its outline as (p0 p1 p2, p0 p2 p3),
// with p0 and p2 the top-left and bottom-right corners of an upright, unturned picture (a
// picture turned by a quarter turn gets the other diagonal, which SDL draws as triangles).
// False (out untouched) when they do not form one or an index is out of range.
bool arrangeParallelogram(const RenderVertex* vertices, int vertexCount, const int* in, int* out);

// Where an upright quad puts the texels of its texture.
struct UprightQuad {
    int x = 0, y = 0;  // window pixel of the source's top-left texel
    TexelRect source;  // texels, one per pixel
    uint8_t r = 255, g = 255, b = 255;
};

// True when the six indices of quad are (p0 p1 p2, p0 p2 p3) over the corners of an upright
// rectangle at whole pixels that shows whole texels of a texWidth x texHeight texture one to
// one, unturned and unmirrored, in one colour at full alpha; out then says where.
bool uprightTexelQuad(const RenderVertex* vertices, int vertexCount, const int* quad, int texWidth,
                      int texHeight, UprightQuad& out);

}  // namespace engine
