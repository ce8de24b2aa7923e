// The software renderer's fast paths (pictures drawn by their alpha layout, the clear done by
// copy) draw exactly the pixels SDL's plain paths draw, for every kind of quad: whole pixels or
// not, scaled, tinted, faded, cropped, mirrored, turned, overlapping, partly or wholly outside
// the window, pictures made in memory and loaded from PNG files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "display/DisplayTestSupport.h"
#include "engine/backend/sdl/PngFile.h"
#include "engine/backend/sdl/SdlRenderDevice.h"

using engine::PixelImage;
using engine::RenderVertex;

namespace {

// Window and background share this size, and expectSameFrames uses the width to turn a byte index
// into a pixel position.
constexpr int kW = 160;
constexpr int kH = 120;

// 40 x 40: opaque body, a soft rim and an empty outer ring.
PixelImage softRimPicture() {
    PixelImage image = displaytest::solidImage(40, 40, {0, 0, 0, 0});
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            // The outer ring gets alpha 0, distance 5 gets 200, and 255 starts at distance 6,
            // which leaves an opaque body of 28 x 28. Red climbs to 235 and green falls to 44, so
            // colours stay within a byte and a shifted texel shows.
            const int edge = std::min(std::min(x, 39 - x), std::min(y, 39 - y));
            displaytest::setPixel(image, x, y,
                                  {40 + 5 * x, 200 - 4 * y, 90, edge >= 6 ? 255 : edge * 40});
        }
    }
    return image;
}

// 32 x 24 of scattered alpha: opaque, empty and see-through texels mixed.
PixelImage noisePicture() {
    PixelImage image = displaytest::solidImage(32, 24, {0, 0, 0, 0});
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 32; ++x) {
            const uint32_t v = static_cast<uint32_t>(x * 7919 + y * 104729) * 2654435761u;
            const uint32_t k = v >> 29;
            // The block from (4, 3) to (27, 20) is forced opaque, 24 x 18 texels, so an opaque
            // rectangle of some size exists amid the noise. Elsewhere the hash decides: 0 to 3
            // opaque, 4 and 5 empty, 6 and 7 alpha 120.
            const int a = k < 4 || (x > 3 && x < 28 && y > 2 && y < 21) ? 255 : k < 6 ? 0 : 120;
            displaytest::setPixel(image, x, y, {static_cast<int>(v & 255), 7 * x, 9 * y, a});
        }
    }
    return image;
}

// 36 x 32, opaque throughout.
PixelImage opaquePicture() {
    PixelImage image = displaytest::solidImage(36, 32, {0, 0, 0, 255});
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 36; ++x) {
            displaytest::setPixel(image, x, y, {7 * x, 9 * y, 255 - 5 * x, 255});
        }
    }
    return image;
}

// A quad as the engine's renderer sends it: corners bl, br, tl, tr; triangles (0 1 2) (1 3 2).
struct Quad {
    float x0, y0, x1, y1;  // window pixels, y down (x1 < x0 mirrors nothing: uv do)
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    displaytest::Rgba colour{255, 255, 255, 255};
    bool quarterTurn = false;  // texture turned by 90 degrees
};

void appendQuad(const Quad& q, std::vector<RenderVertex>& v, std::vector<int>& idx) {
    // Indices start after the vertices already present, so several quads can share one draw call:
    // the second quad has base 4 and gets 4 5 6, 5 7 6.
    const int base = static_cast<int>(v.size());
    const auto c = q.colour;
    auto vertex = [&](float x, float y, float u, float t) {
        v.push_back(RenderVertex{x, y, u, t, static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g),
                                 static_cast<uint8_t>(c.b), static_cast<uint8_t>(c.a)});
    };
    if (q.quarterTurn) {
        // The corners keep their order while the texture axes swap: v now runs along the screen's
        // x and u along its y.
        vertex(q.x0, q.y1, q.u0, q.v0);
        vertex(q.x1, q.y1, q.u0, q.v1);
        vertex(q.x0, q.y0, q.u1, q.v0);
        vertex(q.x1, q.y0, q.u1, q.v1);
    } else {
        // With y pointing down, y1 is the lower edge, so the bottom corners take v1.
        vertex(q.x0, q.y1, q.u0, q.v1);
        vertex(q.x1, q.y1, q.u1, q.v1);
        vertex(q.x0, q.y0, q.u0, q.v0);
        vertex(q.x1, q.y0, q.u1, q.v0);
    }
    const int quad[6] = {base, base + 1, base + 2, base + 1, base + 3, base + 2};
    idx.insert(idx.end(), quad, quad + 6);
}

struct Case {
    std::string name;
    std::vector<Quad> quads;  // one draw call, in order
};

// w and h are the size of the picture, so a quad from at() with scale 1 puts one texel on one
// pixel.
std::vector<Case> cases(float w, float h) {
    auto at = [&](float x, float y, float scale = 1.0f) {
        return Quad{x, y, x + w * scale, y + h * scale};
    };
    Quad tinted = at(20, 30);
    tinted.colour = {255, 128, 0, 255};
    Quad faded = at(30, 20);
    faded.colour = {255, 255, 255, 128};
    Quad cropped = at(50, 40);
    // The crop spans half the texture each way and the quad is halved to match, so texels still
    // map one to one onto pixels.
    cropped.u0 = 0.25f;
    cropped.u1 = 0.75f;
    cropped.v0 = 0.125f;
    cropped.v1 = 0.625f;
    cropped.x1 = cropped.x0 + w * 0.5f;
    cropped.y1 = cropped.y0 + h * 0.5f;
    Quad oddCrop = cropped;  // texel edges SDL may round either way
    // On a picture 32 texels wide, 0.1 falls at texel 3.2, between two texel edges; at 40 wide it
    // is texel 4.
    oddCrop.u0 = 0.1f;
    oddCrop.u1 = 0.6f;
    Quad mirrored = at(60, 10);
    // Mirroring swaps the texture coordinates and leaves the screen corners in their usual order.
    std::swap(mirrored.u0, mirrored.u1);
    Quad flipped = at(70, 50);
    std::swap(flipped.v0, flipped.v1);
    // A turned picture takes h pixels across and w down, so its scale stays 1.
    Quad turned{40, 20, 40 + h, 20 + w};
    turned.quarterTurn = true;
    // Order matters within a case: where quads overlap, a later one blends over the earlier ones,
    // and the fast path has to keep that result.
    return {
        {"whole pixels", {at(10, 10), at(100, 60)}},
        {"overlapping in one call", {at(10, 10), at(22, 18), at(30, 26), at(16, 30)}},
        {"half pixels", {at(10.5f, 10.5f), at(60.25f, 40.75f)}},
        {"scaled", {at(10, 10, 2.0f), at(90, 50, 0.5f)}},
        {"tinted", {tinted}},
        {"faded", {faded}},
        {"cropped", {cropped, oddCrop}},
        {"mirrored and flipped", {mirrored, flipped}},
        {"quarter turn", {turned}},
        {"partly outside", {at(-13, -7), at(kW - 17.0f, kH - 11.0f), at(-5, kH - 9.0f)}},
        {"wholly outside", {at(-100, 10), at(kW + 5.0f, 10), at(10, -90), at(10, kH + 1.0f)}},
    };
}

class SdlFastPathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        backend = displaytest::makeHeadlessBackend(kW, kH);
        ASSERT_NE(backend, nullptr);
        device = &backend->sdlRenderer();
        if (!device->isSoftware()) {
            // Skipping in SetUp also skips the test body, so the tests can assume a software
            // renderer.
            GTEST_SKIP() << "the fast paths are the software renderer's";
        }
        // Something to blend over that is not one flat colour.
        PixelImage ground = displaytest::solidImage(kW, kH, {0, 0, 0, 255});
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                // Red runs from 0 to 253 across and green from 0 to 252 down, so blending at a
                // wrong place gives another colour.
                displaytest::setPixel(ground, x, y, {x * 255 / kW, y * 255 / kH, 128, 255});
            }
        }
        background = device->createTexture(ground);
    }

    // Draws one case from clear to read-back. The switch is set before beginFrame so that it
    // governs the clear as well as the quads.
    PixelImage render(engine::TextureHandle texture, const Case& c, bool fast) {
        device->setFastPaths(fast);
        std::vector<RenderVertex> v;
        std::vector<int> idx;
        device->beginFrame(30, 60, 90);
        // The background covers the left half only; the right half keeps the clear colour, so
        // quads are blended over both.
        appendQuad(Quad{0, 0, kW / 2.0f, static_cast<float>(kH)}, v, idx);
        device->drawTriangles(background, v.data(), static_cast<int>(v.size()), idx.data(),
                              static_cast<int>(idx.size()));
        // The second draw call sends its own arrays, so its indices have to start from 0 again.
        v.clear();
        idx.clear();
        for (const Quad& q : c.quads) {
            appendQuad(q, v, idx);
        }
        device->drawTriangles(texture, v.data(), static_cast<int>(v.size()), idx.data(),
                              static_cast<int>(idx.size()));
        device->endFrame();
        PixelImage frame;
        EXPECT_TRUE(device->readPixels(frame));
        return frame;
    }

    // Every case draws the same frame both ways; returns how many quads went by the layout.
    size_t expectSameFrames(engine::TextureHandle texture, int w, int h) {
        // The device's counter runs on from texture to texture, so only the difference belongs to
        // this call.
        const size_t before = device->layoutQuadCount();
        for (const Case& c : cases(static_cast<float>(w), static_cast<float>(h))) {
            SCOPED_TRACE(c.name);
            const PixelImage plain = render(texture, c, false);
            const PixelImage fast = render(texture, c, true);
            EXPECT_EQ(plain.width, fast.width);
            EXPECT_EQ(plain.height, fast.height);
            // Equal sizes keep the search inside both buffers, and unequal contents guarantee that
            // it stops.
            if (plain.rgba.size() == fast.rgba.size() && plain.rgba != fast.rgba) {
                size_t first = 0;
                while (plain.rgba[first] == fast.rgba[first]) {
                    ++first;
                }
                // Four bytes make a pixel: byte 6500 is in pixel 1625, which at width 160 is (25,
                // 10).
                const int px = static_cast<int>(first / 4);
                ADD_FAILURE() << "first difference at (" << px % kW << "," << px / kW
                              << "): " << displaytest::pixelAt(plain, px % kW, px / kW) << " vs "
                              << displaytest::pixelAt(fast, px % kW, px / kW);
            }
        }
        return device->layoutQuadCount() - before;
    }

    std::unique_ptr<engine::SdlBackend> backend;
    engine::SdlRenderDevice* device = nullptr;
    engine::TextureHandle background = engine::kNoTexture;
};

TEST_F(SdlFastPathTest, PicturesMadeInMemoryDrawTheSamePixels) {
    const PixelImage rim = softRimPicture();
    const PixelImage noise = noisePicture();
    const PixelImage opaque = opaquePicture();
    // whole pixels 2, overlapping 4, tinted 1, cropped 1, partly outside 3, wholly outside 4.
    for (const PixelImage* picture : {&rim, &noise, &opaque}) {
        const auto texture = device->createTexture(*picture);
        // The counts above add up to 15, which leaves none for half pixel, scaled, faded, mirrored
        // or turned quads. The count also proves that the layout path ran; equal pixels alone
        // would not.
        EXPECT_EQ(expectSameFrames(texture, picture->width, picture->height), 15u);
    }
}

TEST_F(SdlFastPathTest, PicturesLoadedFromPngFilesDrawTheSamePixels) {
    const std::string dir = displaytest::scratchDir("fast_paths");
    ASSERT_TRUE(engine::savePng(softRimPicture(), dir + "/rim.png"));
    // An opaque picture stored as RGB (three bytes a pixel once decoded).
    const PixelImage opaque = opaquePicture();
    SDL_Surface* rgb =
        SDL_CreateRGBSurfaceWithFormat(0, opaque.width, opaque.height, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(rgb, nullptr);
    // The source rows are packed, width * 4 bytes each, while SDL may pad the rows of a surface,
    // so the target uses its own pitch.
    SDL_ConvertPixels(opaque.width, opaque.height, SDL_PIXELFORMAT_RGBA32, opaque.rgba.data(),
                      opaque.width * 4, SDL_PIXELFORMAT_RGB24, rgb->pixels, rgb->pitch);
    ASSERT_EQ(IMG_SavePNG(rgb, (dir + "/opaque.png").c_str()), 0);
    // The file is written by now and the texture is loaded from it, so the surface is no longer
    // needed.
    SDL_FreeSurface(rgb);
    for (const char* name : {"/rim.png", "/opaque.png"}) {
        SCOPED_TRACE(name);
        int w = 0;
        int h = 0;
        const auto texture = device->loadTexture(dir + name, &w, &h);
        ASSERT_NE(texture, engine::kNoTexture);
        // The cases are built from the size loadTexture reported, and both files must take the
        // layout path as often as pictures made in memory.
        EXPECT_EQ(expectSameFrames(texture, w, h), 15u);
    }
}

// Changes the colour and then the window size on one device, so a clear kept from an earlier frame
// would show up as a difference.
TEST_F(SdlFastPathTest, TheClearByCopyFollowsColourAndWindowSize) {
    for (const auto& size : {std::pair{kW, kH}, std::pair{101, 37}}) {
        backend->resizeWindow(size.first, size.second);
        for (const uint8_t r : {uint8_t{0}, uint8_t{200}}) {
            device->setFastPaths(true);
            device->beginFrame(r, 17, 255);
            device->endFrame();
            PixelImage fast;
            ASSERT_TRUE(device->readPixels(fast));
            // Shows that the frame took the new size before any pixels are compared.
            ASSERT_EQ(fast.width, size.first);
            device->setFastPaths(false);
            device->beginFrame(r, 17, 255);
            device->endFrame();
            PixelImage plain;
            ASSERT_TRUE(device->readPixels(plain));
            EXPECT_EQ(fast.rgba, plain.rgba);
            // The bottom right pixel is the one a copy of too small an area would miss; tolerance
            // 0 asks for the exact colour.
            EXPECT_TRUE(displaytest::near(
                displaytest::pixelAt(fast, size.first - 1, size.second - 1), {r, 17, 255, 255}, 0));
        }
    }
}

}  // namespace
