// The SDL render device on the software renderer under the offscreen driver: triangles land on
// the right pixels, colours modulate and blend by source alpha, filters and texture
// coordinates sample as asked, frames read back, bad input is refused without harm.

#include <gtest/gtest.h>

#include <string>

#include "display/DisplayTestSupport.h"
#include "engine/backend/sdl/PngFile.h"
#include "engine/backend/sdl/SdlRenderDevice.h"
#include "engine/base/Log.h"

using displaytest::near;
using displaytest::pixelAt;
using displaytest::Rgba;
using engine::PixelImage;
using engine::RenderVertex;

namespace {

// Every test here builds a fresh 64 by 48 headless backend and uses its render device. Drawing
// goes between beginFrame and endFrame, and the finished frame is then copied into a PixelImage
// whose single pixels are compared with colours worked out by hand. The fixture owns the backend
// and borrows the device from it, so the two share one lifetime. Order matters for reading back:
// there is no picture before the first finished frame, and a window resize discards the one that
// was there.
constexpr int kW = 64;
constexpr int kH = 48;

// Quad from (x0,y0) to (x1,y1) in window pixels, uv from (u0,v0) to (u1,v1), one colour.
struct Quad {
    // Corner order is top left, top right, bottom left, bottom right, with y growing downwards.
    RenderVertex v[4];
    // Two triangles share the edge between corners 1 and 2: 0-1-2 fills the upper left half and
    // 2-1-3 the lower right. Reordering the corners without these indices would leave a gap or an
    // overlap.
    int idx[6] = {0, 1, 2, 2, 1, 3};
    // The default texture coordinates, 0 to 1 both ways, stretch the whole texture over the quad.
    // The far edges are exclusive: x from 0 to 32 covers columns 0 to 31.
    Quad(float x0, float y0, float x1, float y1, Rgba c, float u0 = 0, float v0 = 0, float u1 = 1,
         float v1 = 1) {
        // The four arrays are read in step, so corner 1 becomes (x1, y0) with (u1, v0), and corner
        // 2 becomes (x0, y1) with (u0, v1).
        const float xs[4] = {x0, x1, x0, x1};
        const float ys[4] = {y0, y0, y1, y1};
        const float us[4] = {u0, u1, u0, u1};
        const float vs[4] = {v0, v0, v1, v1};
        for (int i = 0; i < 4; ++i) {
            // The casts keep the low eight bits, so channels have to lie within 0 to 255; 256
            // would turn into 0.
            v[i] = RenderVertex{xs[i],
                                ys[i],
                                us[i],
                                vs[i],
                                static_cast<uint8_t>(c.r),
                                static_cast<uint8_t>(c.g),
                                static_cast<uint8_t>(c.b),
                                static_cast<uint8_t>(c.a)};
        }
    }
};

// GoogleTest makes a new fixture object for each test, so textures and finished frames do not
// carry over from one test to the next.
class SdlRenderDeviceTest : public ::testing::Test {
  protected:
    // A fatal assertion leaves SetUp at once, and GoogleTest then skips the test body, so no test
    // runs with a null device.
    void SetUp() override {
        backend = displaytest::makeHeadlessBackend(kW, kH);
        ASSERT_NE(backend, nullptr);
        device = &backend->sdlRenderer();
    }
    // Call this between beginFrame and endFrame. The counts 4 and 6 match the arrays in Quad and
    // have to change with them.
    void draw(engine::TextureHandle texture, const Quad& q) {
        device->drawTriangles(texture, q.v, 4, q.idx, 6);
    }
    // This uses EXPECT because a fatal ASSERT cannot return from a function that yields a value. A
    // failed read therefore marks the test as failed but still hands back the image.
    PixelImage frame() {
        PixelImage image;
        EXPECT_TRUE(device->readPixels(image));
        return image;
    }

    // Sole owner of the backend; the raw device pointer below is valid only as long as this lives.
    std::unique_ptr<engine::SdlBackend> backend;
    engine::SdlRenderDevice* device = nullptr;
};

TEST_F(SdlRenderDeviceTest, DrawsPlainTrianglesOverTheClearColourAndReadsTheFrameBack) {
    // This has to come before any drawing, since the refusal is tied to no frame having been
    // finished.
    PixelImage none;
    EXPECT_FALSE(device->readPixels(none)) << "no frame was finished yet";
    EXPECT_EQ(device->outputWidth(), kW);
    EXPECT_EQ(device->outputHeight(), kH);

    device->beginFrame(10, 20, 30);
    draw(engine::kNoTexture, Quad(0, 0, 32, 48, {255, 0, 0, 255}));
    // A slanted triangle: lower-left half of the right part of the window.
    RenderVertex tri[3] = {{32, 0, 0, 0, 0, 255, 0, 255},
                           {32, 48, 0, 0, 0, 255, 0, 255},
                           {64, 48, 0, 0, 0, 255, 0, 255}};
    // With no indices the vertices are taken in order, three to a triangle. The slanted edge runs
    // from (32,0) to (64,48), falling 1.5 rows per column: at column 36 it is at row 6, so row 40
    // lies inside; at column 60 it is at row 42, so row 4 lies outside.
    device->drawTriangles(engine::kNoTexture, tri, 3, nullptr, 0);
    device->endFrame();

    const PixelImage image = frame();
    ASSERT_EQ(image.width, kW);
    ASSERT_EQ(image.height, kH);
    EXPECT_TRUE(near(pixelAt(image, 8, 8), {255, 0, 0, 255}, 0));
    // The last column and last row of the red quad, so a quad drawn one pixel short would show up
    // here.
    EXPECT_TRUE(near(pixelAt(image, 31, 47), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(near(pixelAt(image, 36, 40), {0, 255, 0, 255}, 0)) << "under the diagonal";
    EXPECT_TRUE(near(pixelAt(image, 60, 4), {10, 20, 30, 255}, 0)) << "above the diagonal";
}

TEST_F(SdlRenderDeviceTest, VertexColourTintsTexelsAndAlphaBlendsOverWhatIsBelow) {
    const auto white = device->createTexture(displaytest::solidImage(4, 4, {255, 255, 255, 255}));
    const auto halfRed = device->createTexture(displaytest::solidImage(4, 4, {255, 0, 0, 128}));
    // A missing handle has to stop the test here: kNoTexture draws the plain vertex colour, which
    // looks the same as a white texture, and the tint check would pass without any texture.
    ASSERT_NE(white, engine::kNoTexture);
    ASSERT_NE(halfRed, engine::kNoTexture);

    // The window is split into four strips, 16 columns wide, each sampled in its middle at columns
    // 8, 24, 40 and 56, well away from its neighbours.
    device->beginFrame(0, 0, 255);
    draw(white, Quad(0, 0, 16, 48, {0, 255, 0, 255}));         // tint: white texel x green
    draw(white, Quad(16, 0, 32, 48, {255, 0, 0, 128}));        // half-transparent vertex colour
    draw(halfRed, Quad(32, 0, 48, 48, {255, 255, 255, 255}));  // half-transparent texel
    draw(white, Quad(48, 0, 64, 48, {255, 255, 255, 0}));      // fully transparent: nothing shows
    device->endFrame();

    const PixelImage image = frame();
    EXPECT_TRUE(near(pixelAt(image, 8, 24), {0, 255, 0, 255}, 0));
    // Source alpha 128 over blue gives red 255 * 128 / 255 = 128 and blue 255 * 127 / 255 = 127.
    // The allowance of 2 leaves room for rounding. The next strip expects the same result with the
    // alpha coming from the texel instead of the vertex.
    EXPECT_TRUE(near(pixelAt(image, 24, 24), {128, 0, 127, 255}, 2));
    EXPECT_TRUE(near(pixelAt(image, 40, 24), {128, 0, 127, 255}, 2));
    EXPECT_TRUE(near(pixelAt(image, 56, 24), {0, 0, 255, 255}, 0));
}

TEST_F(SdlRenderDeviceTest, TextureCoordinatesCropAndFiltersSampleAsAsked) {
    // Two texels side by side: black | white.
    PixelImage pair = displaytest::solidImage(2, 1, {0, 0, 0, 255});
    displaytest::setPixel(pair, 1, 0, {255, 255, 255, 255});
    const auto nearest = device->createTexture(pair);
    const auto linear = device->createTexture(pair);
    // Only one of the two textures is given a filter. The other keeps what a new texture starts
    // with, so this test also fixes smooth sampling as the default.
    device->setTextureFilter(nearest, engine::TextureFilter::Nearest);

    device->beginFrame(255, 0, 0);
    // Two texels over 64 columns give each 32, which puts the edge at column 32; columns 30 and 33
    // are checked on either side of it.
    draw(nearest, Quad(0, 0, 64, 16, {255, 255, 255, 255}));
    draw(linear, Quad(0, 16, 64, 32, {255, 255, 255, 255}));
    draw(nearest, Quad(0, 32, 64, 48, {255, 255, 255, 255}, 0.5f, 0, 1, 1));  // right half only
    device->endFrame();

    const PixelImage image = frame();
    // Nearest: a hard edge in the middle.
    EXPECT_TRUE(near(pixelAt(image, 30, 8), {0, 0, 0, 255}, 0));
    EXPECT_TRUE(near(pixelAt(image, 33, 8), {255, 255, 255, 255}, 0));
    // Linear: a ramp, so the middle is grey and the pixels near it differ from both ends.
    const Rgba middle = pixelAt(image, 32, 24);
    // The centre of column 32 falls almost midway between the two texel centres, so about half of
    // 255 is expected. The wide bounds accept differences in sampling precision but reject an
    // unfiltered black or white.
    EXPECT_GT(middle.r, 40);
    EXPECT_LT(middle.r, 215);
    // A ramp has to rise from left to right: by linear weights column 24 comes out near 68 and
    // column 40 near 195.
    EXPECT_LT(pixelAt(image, 24, 24).r, pixelAt(image, 40, 24).r);
    // The cropped quad shows only the white texel.
    EXPECT_TRUE(near(pixelAt(image, 2, 40), {255, 255, 255, 255}, 0));
    EXPECT_TRUE(near(pixelAt(image, 61, 40), {255, 255, 255, 255}, 0));
}

TEST_F(SdlRenderDeviceTest, PngRoundTripThroughLoadTexture) {
    PixelImage picture = displaytest::solidImage(6, 4, {0, 0, 255, 255});
    // The odd pixel sits in the last column and last row, so a flipped or transposed picture
    // cannot pass.
    displaytest::setPixel(picture, 5, 3, {255, 255, 0, 255});
    const std::string path = displaytest::scratchDir("png_roundtrip") + "/picture.png";
    ASSERT_TRUE(engine::savePng(picture, path));

    PixelImage back;
    ASSERT_TRUE(engine::loadPng(path, back));
    EXPECT_EQ(back.width, 6);
    EXPECT_EQ(back.height, 4);
    // PNG is lossless, so the bytes are compared exactly, alpha included.
    EXPECT_EQ(back.rgba, picture.rgba);

    int w = 0;
    int h = 0;
    const auto texture = device->loadTexture(path, &w, &h);
    ASSERT_NE(texture, engine::kNoTexture);
    EXPECT_EQ(w, 6);
    EXPECT_EQ(h, 4);
    device->setTextureFilter(texture, engine::TextureFilter::Nearest);
    device->beginFrame(0, 0, 0);
    // Six by four texels over 60 by 40 pixels make blocks of 10 by 10. Pixel (5,5) is the middle
    // of texel (0,0) and (55,35) the middle of texel (5,3), the yellow one.
    draw(texture, Quad(0, 0, 60, 40, {255, 255, 255, 255}));
    device->endFrame();
    const PixelImage image = frame();
    EXPECT_TRUE(near(pixelAt(image, 5, 5), {0, 0, 255, 255}, 0));
    EXPECT_TRUE(near(pixelAt(image, 55, 35), {255, 255, 0, 255}, 0));
}

TEST_F(SdlRenderDeviceTest, RefusesBadInputWithALogLineAndNoHarm) {
    engine::LogCapture capture;
    // Starting from 7 shows that a failed load writes zeros to the sizes instead of leaving them
    // alone.
    int w = 7;
    int h = 7;
    EXPECT_EQ(device->loadTexture("/no/such/picture.png", &w, &h), engine::kNoTexture);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);

    PixelImage shortData;
    shortData.width = 4;
    shortData.height = 4;
    // A 4 by 4 picture needs 4 * 4 * 4 = 64 bytes; these 10 must be refused before anything reads
    // past them.
    shortData.rgba.resize(10);
    EXPECT_EQ(device->createTexture(shortData), engine::kNoTexture);
    EXPECT_EQ(device->createTexture(PixelImage{}), engine::kNoTexture);
    // Three refusals so far, the load and two creations, and at least one log line for each.
    EXPECT_GE(capture.lines().size(), 3u);

    // Counting relative to this value keeps the check independent of textures the device may
    // already hold.
    const size_t before = device->textureCount();
    const auto texture = device->createTexture(displaytest::solidImage(2, 2, {9, 9, 9, 255}));
    EXPECT_EQ(device->textureCount(), before + 1);
    device->destroyTexture(texture);
    device->destroyTexture(texture);  // twice: the second is a no-op
    EXPECT_EQ(device->textureCount(), before);

    device->beginFrame(1, 2, 3);
    draw(texture, Quad(0, 0, 64, 48, {255, 255, 255, 255}));  // destroyed: draws nothing
    Quad q(0, 0, 64, 48, {255, 255, 255, 255});
    // The quad has vertices 0 to 3, so index 99 would read far outside the array.
    q.idx[5] = 99;  // out of range: refused
    device->drawTriangles(engine::kNoTexture, q.v, 4, q.idx, 6);
    device->drawTriangles(engine::kNoTexture, nullptr, 0, nullptr, 0);
    device->endFrame();
    const PixelImage image = frame();
    // Both refused quads would have covered the whole window in another colour, so the clear
    // colour at the centre shows that neither got there.
    EXPECT_TRUE(near(pixelAt(image, 32, 24), {1, 2, 3, 255}, 0));
}

TEST_F(SdlRenderDeviceTest, FollowsTheWindowSize) {
    backend->resizeWindow(100, 30);
    EXPECT_EQ(backend->windowWidth(), 100);
    EXPECT_EQ(backend->windowHeight(), 30);
    device->beginFrame(0, 0, 0);
    // Columns 90 to 99 do not exist in the 64 wide window the fixture opened, so this quad shows
    // only if the output has followed the resize.
    draw(engine::kNoTexture, Quad(90, 20, 100, 30, {255, 255, 255, 255}));
    device->endFrame();
    const PixelImage image = frame();
    EXPECT_EQ(image.width, 100);
    EXPECT_EQ(image.height, 30);
    EXPECT_TRUE(near(pixelAt(image, 95, 25), {255, 255, 255, 255}, 0));

    // The frame just read was 100 by 30. Reading it now would give a picture that no longer
    // matches the window, so the device has to refuse until another frame is finished.
    backend->resizeWindow(80, 40);
    PixelImage stale;
    EXPECT_FALSE(device->readPixels(stale)) << "the frame went with the old window size";
}

}  // namespace
