// The alpha layout of a picture: its rectangles never overlap, cover every texel that shows and
// no other, and its opaque rectangle holds only opaque texels.

#include "engine/backend/sdl/AlphaLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// alpha is asked for x from 0 to w - 1 and y from 0 to h - 1; name goes into the failure trace.
struct Picture {
    std::string name;
    int w = 0;
    int h = 0;
    std::function<uint8_t(int x, int y)> alpha;
};

// Evaluates alpha for each texel in row order, giving the one byte per texel that analyseAlpha
// reads.
std::vector<uint8_t> plane(const Picture& p) {
    std::vector<uint8_t> out(static_cast<size_t>(p.w) * static_cast<size_t>(p.h));
    for (int y = 0; y < p.h; ++y) {
        for (int x = 0; x < p.w; ++x) {
            out[static_cast<size_t>(y * p.w + x)] = p.alpha(x, y);
        }
    }
    return out;
}

// edge is the distance to the nearest side: the outermost ring gets 0, the next 32, distance 7
// gets 224, and 255 starts at distance 8.
uint8_t softRim(int x, int y, int w, int h) {
    const int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
    return static_cast<uint8_t>(edge >= 8 ? 255 : edge * 32);
}

TEST(AlphaLayoutTest, CoversExactlyTheVisibleTexelsWithoutOverlap) {
    const std::vector<Picture> pictures = {
        {"soft rim", 100, 100, [](int x, int y) { return softRim(x, y, 100, 100); }},
        {"disc", 60, 50,
         [](int x, int y) {
             const int dx = x - 30;
             const int dy = y - 25;
             // Comparing the squared distance avoids a root: below 300 is opaque, below 500
             // see-through, the rest empty.
             const int d2 = dx * dx + dy * dy;
             return static_cast<uint8_t>(d2 < 300 ? 255 : d2 < 500 ? 100 : 0);
         }},
        {"opaque bar in an empty margin", 40, 30,
         [](int x, int y) {
             return static_cast<uint8_t>(x >= 5 && x < 35 && y >= 10 && y < 26 ? 255 : 0);
         }},
        {"opaque with one hole", 32, 32,
         [](int x, int y) { return static_cast<uint8_t>(x == 20 && y == 3 ? 0 : 255); }},
        {"noise", 37, 23,
         [](int x, int y) {
             // Unsigned multiplication wraps, so this hash is the same on each run. Its top three
             // bits choose the kind: 0 to 2 opaque, 3 to 5 empty, 6 and 7 see-through.
             const uint32_t v = static_cast<uint32_t>(x * 7919 + y * 104729) * 2654435761u;
             const uint32_t k = v >> 29;
             return static_cast<uint8_t>(k < 3 ? 255 : k < 6 ? 0 : 90);
         }},
        {"empty", 20, 20, [](int, int) { return uint8_t{0}; }},
        {"faint throughout", 20, 20, [](int, int) { return uint8_t{40}; }},
    };
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.name);
        const std::vector<uint8_t> a = plane(p);
        const engine::AlphaLayout layout = engine::analyseAlpha(a.data(), p.w, p.h);
        // cover counts the rectangles that take a texel and inOpaque remembers whether the opaque
        // one did, so overlaps and gaps can be judged texel by texel once all rectangles are
        // marked.
        std::vector<int> cover(a.size(), 0);
        std::vector<bool> inOpaque(a.size(), false);
        auto mark = [&](const engine::TexelRect& r, bool opaque) {
            // Bounds come first because the loops below index cover directly. A failed ASSERT here
            // ends the lambda call, not the test.
            ASSERT_GE(r.x, 0);
            ASSERT_GE(r.y, 0);
            ASSERT_LE(r.x + r.w, p.w);
            ASSERT_LE(r.y + r.h, p.h);
            for (int y = r.y; y < r.y + r.h; ++y) {
                for (int x = r.x; x < r.x + r.w; ++x) {
                    const size_t i = static_cast<size_t>(y * p.w + x);
                    ++cover[i];
                    inOpaque[i] = inOpaque[i] || opaque;
                }
            }
        };
        // A rectangle of zero width or height marks nothing, so pictures without an opaque body go
        // through the same checks.
        mark(layout.opaque, true);
        for (const auto& r : layout.blended) {
            EXPECT_FALSE(r.empty());
            mark(r, false);
        }
        for (size_t i = 0; i < a.size(); ++i) {
            // Blending a texel twice would change its colour, hence at most one rectangle each.
            ASSERT_LE(cover[i], 1) << "texel " << i << " drawn twice";
            // Coverage is demanded of nonzero alpha; an empty texel may still lie inside a blended
            // rectangle.
            if (a[i] != 0) {
                ASSERT_EQ(cover[i], 1) << "visible texel " << i << " left out";
            }
            if (inOpaque[i]) {
                ASSERT_EQ(a[i], 255) << "see-through texel " << i << " copied";
            }
        }
    }
}

TEST(AlphaLayoutTest, FindsTheOpaqueBodyAndSkipsTheEmptyBorder) {
    std::vector<uint8_t> a(100 * 100);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            a[static_cast<size_t>(y * 100 + x)] = softRim(x, y, 100, 100);
        }
    }
    const engine::AlphaLayout layout = engine::analyseAlpha(a.data(), 100, 100);
    EXPECT_TRUE(layout.useful);
    // Full alpha starts 8 texels in from each side, which leaves 100 - 2 * 8 = 84 both ways.
    EXPECT_EQ(layout.opaque.x, 8);
    EXPECT_EQ(layout.opaque.y, 8);
    EXPECT_EQ(layout.opaque.w, 84);
    EXPECT_EQ(layout.opaque.h, 84);
    int blended = 0;
    for (const auto& r : layout.blended) {
        blended += r.area();
    }
    // Without the empty ring 98 * 98 = 9604 texels show; less the 7056 opaque ones, 2548 are left
    // to blend.
    EXPECT_EQ(blended, 98 * 98 - 84 * 84) << "the outermost ring (alpha 0) is not drawn";

    const std::vector<uint8_t> opaque(64, 255);
    EXPECT_FALSE(engine::analyseAlpha(opaque.data(), 8, 8).useful) << "copied whole already";
    const std::vector<uint8_t> faint(64, 40);
    EXPECT_FALSE(engine::analyseAlpha(faint.data(), 8, 8).useful) << "nothing to gain";
}

}  // namespace

namespace {

// The largest all-opaque rectangle by trying every one.
int bruteForceLargestOpaqueArea(const std::vector<uint8_t>& a, int w, int h) {
    // The corner (x1, y1) is inclusive, so one opaque texel counts as 1, and 0 means there is
    // none. The work grows with roughly the cube of the texel count, which suits only small masks.
    int best = 0;
    for (int y0 = 0; y0 < h; ++y0) {
        for (int x0 = 0; x0 < w; ++x0) {
            for (int y1 = y0; y1 < h; ++y1) {
                for (int x1 = x0; x1 < w; ++x1) {
                    bool opaque = true;
                    for (int y = y0; y <= y1 && opaque; ++y) {
                        for (int x = x0; x <= x1 && opaque; ++x) {
                            opaque = a[static_cast<size_t>(y * w + x)] == 255;
                        }
                    }
                    if (opaque) {
                        best = std::max(best, (x1 - x0 + 1) * (y1 - y0 + 1));
                    }
                }
            }
        }
    }
    return best;
}

}  // namespace

TEST(AlphaLayoutTest, TheOpaqueRectangleIsTheLargestOneOnRandomMasks) {
    // The fixed seed makes each run use the same masks, so a failing round can be repeated.
    uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        // The upper bits are taken because the low bits of such a generator repeat after short
        // periods.
        return state >> 16;
    };
    for (int round = 0; round < 300; ++round) {
        const int w = 1 + static_cast<int>(next() % 11);
        const int h = 1 + static_cast<int>(next() % 9);
        const unsigned density = 40 + next() % 60;  // percent of opaque texels
        std::vector<uint8_t> a(static_cast<size_t>(w * h));
        for (uint8_t& texel : a) {
            // The remainder is 0 to 254, so a texel outside the opaque share never becomes 255 by
            // chance.
            texel = next() % 100 < density ? 255 : static_cast<uint8_t>(next() % 255);
        }
        const engine::TexelRect r = engine::largestOpaqueRect(a.data(), w, h);
        SCOPED_TRACE("round " + std::to_string(round));
        // Areas are compared, not positions, because several rectangles can tie for the largest.
        // The loops below then prove that the one returned is opaque.
        ASSERT_EQ(r.area(), bruteForceLargestOpaqueArea(a, w, h));
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) {
                ASSERT_EQ(a[static_cast<size_t>(y * w + x)], 255);
            }
        }
    }
}
