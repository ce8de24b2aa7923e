/*
 * Checks a gate that stands in front of a render device and decides which finished frames are
 * passed on to it. Each test sends small frames through the gate and compares the device's count
 * of presented frames with what the drawing mode allows. One mode passes on every frame, one only
 * frames that differ from the last drawn one, and one holds the latest frame until its pixels are
 * read. The tests also cover what makes an unchanged frame worth drawing again, and how long a
 * destroyed texture has to live when a held frame still names it.
 */
#include "engine/backend/FrameGate.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/null/RecordingRenderDevice.h"

namespace {

using engine::FrameDrawing;
using engine::FrameGate;
using engine::RecordingRenderDevice;
using engine::RenderVertex;
using engine::TextureHandle;

class FrameGateTest : public ::testing::Test {
  protected:
    // Two by two pixels of four bytes make the 16 bytes. The texture is created on the device
    // directly, while the tests destroy it through the gate, which may have to delay that.
    TextureHandle picture() {
        engine::PixelImage image;
        image.width = 2;
        image.height = 2;
        image.rgba.assign(16, 200);
        return device.createTexture(image);
    }

    // One frame of one quad of texture at x.
    void frame(FrameGate& gate, TextureHandle texture, float x, uint8_t clear = 0) {
        const RenderVertex v[4] = {
            {x, 0, 0, 0}, {x + 10, 0, 1, 0}, {x, 10, 0, 1}, {x + 10, 10, 1, 1}};
        // Two triangles that share the edge between corners 1 and 2 cover the 10 by 10 quad.
        const int idx[6] = {0, 1, 2, 1, 3, 2};
        gate.beginFrame(clear, 0, 0);
        gate.drawTriangles(texture, v, 4, idx, 6);
        gate.endFrame();
    }

    // The gates are locals of the test bodies, so they are gone before the device they draw to.
    RecordingRenderDevice device{100, 100};
};

TEST_F(FrameGateTest, WhenChangedDrawsOnlyFramesThatDifferFromTheLastDrawnOne) {
    FrameGate gate(device, FrameDrawing::WhenChanged);
    const TextureHandle a = picture();
    const TextureHandle b = picture();
    struct Step {
        const char* what;
        TextureHandle texture;
        float x;
        uint8_t clear;
        // A running total of presented frames: a step that repeats the number above it expects its
        // frame to be skipped.
        int drawnAfter;
    };
    const Step steps[] = {
        {"the first frame", a, 0, 0, 1},
        {"the same frame", a, 0, 0, 1},
        {"and again", a, 0, 0, 1},
        {"a quad moved by a pixel", a, 1, 0, 2},
        {"another picture", b, 1, 0, 3},
        {"another clear colour", b, 1, 9, 4},
        {"back to a seen frame", a, 0, 0, 5},
        {"held", a, 0, 0, 5},
    };
    // The comparison reaches back to the last drawn frame only. Going back to the first picture
    // therefore draws again, although the same frame was shown earlier.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        frame(gate, s.texture, s.x, s.clear);
        EXPECT_EQ(device.framesPresented(), s.drawnAfter);
    }
    // Skipped frames count as finished but not as drawn: eight steps, five of them different from
    // the drawn frame before.
    EXPECT_EQ(gate.framesFinished(), 8u);
    EXPECT_EQ(gate.framesDrawn(), 5u);
    ASSERT_EQ(device.lastFrame().size(), 1u);
    EXPECT_EQ(device.lastFrame()[0].texture, a);
}

// The frame sent is the same each time, so a comparison of draw calls alone would skip it. What
// forces a redraw here is an event between the frames that affects the shown picture.
TEST_F(FrameGateTest, WhenChangedRedrawsAfterTheShownFrameLosesWhatItShowed) {
    FrameGate gate(device, FrameDrawing::WhenChanged);
    const TextureHandle a = picture();
    const TextureHandle unused = picture();
    frame(gate, a, 0);
    gate.invalidate();  // the window was uncovered
    frame(gate, a, 0);
    EXPECT_EQ(device.framesPresented(), 2);
    gate.setTextureFilter(a, engine::TextureFilter::Nearest);
    frame(gate, a, 0);
    EXPECT_EQ(device.framesPresented(), 3) << "a filter change of a shown picture";
    gate.destroyTexture(unused);
    frame(gate, a, 0);
    EXPECT_EQ(device.framesPresented(), 3) << "a picture the frame does not name changes nothing";
    // The shown frame is already drawn, so the texture is released at once. The next frame is
    // drawn even though it names the same handle, because its content is no longer what was shown.
    gate.destroyTexture(a);
    EXPECT_EQ(device.textureInfo(a), nullptr) << "shown frames do not hold pictures back";
    frame(gate, a, 0);
    EXPECT_EQ(device.framesPresented(), 4);
}

TEST_F(FrameGateTest, AlwaysHandsEveryFrameOn) {
    FrameGate gate(device, FrameDrawing::Always);
    const TextureHandle a = picture();
    for (int i = 0; i < 3; ++i) {
        frame(gate, a, 0);
    }
    EXPECT_EQ(device.framesPresented(), 3);
}

// Fifty frames with x from 0 to 49 cost no drawing. The first read draws the one with x = 49.
TEST_F(FrameGateTest, OnDemandDrawsTheLastFinishedFrameOnlyWhenItIsRead) {
    FrameGate gate(device, FrameDrawing::OnDemand);
    const TextureHandle a = picture();
    for (int i = 0; i < 50; ++i) {
        frame(gate, a, static_cast<float>(i));
    }
    EXPECT_EQ(device.framesPresented(), 0);
    engine::PixelImage image;
    gate.readPixels(image);
    ASSERT_EQ(device.framesPresented(), 1);
    ASSERT_EQ(device.lastFrame().size(), 1u);
    EXPECT_EQ(device.lastFrame()[0].vertices[0].x, 49.0f) << "the last frame, not an earlier one";
    gate.readPixels(image);
    // A new frame equal to the one on the device does not make the next read draw again; only the
    // frame at x = 50 does.
    frame(gate, a, 49);
    gate.readPixels(image);
    EXPECT_EQ(device.framesPresented(), 1) << "the device already holds that frame";
    frame(gate, a, 50);
    gate.readPixels(image);
    EXPECT_EQ(device.framesPresented(), 2);
}

TEST_F(FrameGateTest, OnDemandDrawsTheKeptFrameAgainAfterTheDeviceLostIt) {
    FrameGate gate(device, FrameDrawing::OnDemand);
    engine::PixelImage image;
    // Marking the device's content as lost before a frame has finished must not make the read draw
    // an empty frame.
    gate.invalidate();
    gate.readPixels(image);
    EXPECT_EQ(device.framesPresented(), 0) << "no frame finished yet: nothing to draw";
    const TextureHandle a = picture();
    frame(gate, a, 7);
    gate.readPixels(image);
    ASSERT_EQ(device.framesPresented(), 1);
    // The gate has to keep the frame after drawing it, since it is the only source for drawing it
    // again.
    gate.invalidate();
    gate.readPixels(image);
    ASSERT_EQ(device.framesPresented(), 2) << "the same frame, drawn again";
    EXPECT_EQ(device.lastFrame()[0].vertices[0].x, 7.0f);
    gate.readPixels(image);
    EXPECT_EQ(device.framesPresented(), 2) << "once";
}

// A held frame refers to its textures by handle, so destroying one has to wait. The two halves
// show the two ways the wait ends: the frame is drawn, or a newer frame takes its place.
TEST_F(FrameGateTest, OnDemandKeepsAPictureTheUndrawnFrameNamesUntilThatFrameIsDone) {
    FrameGate gate(device, FrameDrawing::OnDemand);
    const TextureHandle label = picture();
    frame(gate, label, 0);
    gate.destroyTexture(label);  // say a label changed its text right after the frame
    EXPECT_NE(device.textureInfo(label), nullptr);
    engine::PixelImage image;
    gate.readPixels(image);
    ASSERT_EQ(device.lastFrame().size(), 1u);
    EXPECT_EQ(device.lastFrame()[0].texture, label) << "the screenshot shows the old text";
    EXPECT_EQ(device.textureInfo(label), nullptr) << "and the picture goes once it is drawn";

    const TextureHandle other = picture();
    frame(gate, other, 0);
    gate.destroyTexture(other);
    frame(gate, picture(), 5);  // replaced undrawn
    EXPECT_EQ(device.textureInfo(other), nullptr);
    // Still the one draw from the screenshot: neither of the two later frames was read.
    EXPECT_EQ(device.framesPresented(), 1);
}

}  // namespace
