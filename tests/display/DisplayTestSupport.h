/*
 * Builds RGBA pictures in memory, four bytes a texel and row after row, and reads single pixels
 * back as values that gtest can compare and print. A picture gets its buffer from solidImage
 * before setPixel overwrites texels in it; pixelAt and near then judge a frame read back from the
 * backend. The caller owns the backend it is given.
 */
#pragma once
// Shared helpers of the display tests: a headless SDL backend (offscreen video driver,
// software renderer, dummy audio) and pixel probes on read-back frames.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "engine/backend/Backend.h"
#include "engine/backend/sdl/SdlBackend.h"

namespace displaytest {

// Channels are int, not bytes, so the tolerance arithmetic in near can go below 0 or above 255
// without wrapping.
struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// gtest picks this operator up to print colours in failed assertions.
inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "rgba(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

inline Rgba pixelAt(const engine::PixelImage& image, int x, int y) {
    // An outside probe records a failure and yields all zeros, so the test goes on without reading
    // past the buffer.
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
        ADD_FAILURE() << "probe (" << x << "," << y << ") outside " << image.width << "x"
                      << image.height;
        return {};
    }
    // Casting before multiplying keeps the product in size_t. At width 160, pixel (3, 2) starts at
    // byte (2 * 160 + 3) * 4 = 1292.
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

// Colour channels within tolerance (alpha ignored: frames are opaque).
inline ::testing::AssertionResult near(const Rgba& actual, const Rgba& expected, int tolerance) {
    // Both ends count: 100 with tolerance 5 accepts 95 to 105.
    auto close = [&](int a, int e) { return a >= e - tolerance && a <= e + tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << actual << " is not within " << tolerance << " of " << expected;
}

inline engine::PixelImage solidImage(int w, int h, Rgba c) {
    engine::PixelImage image;
    image.width = w;
    image.height = h;
    image.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = static_cast<uint8_t>(c.r);
        image.rgba[i + 1] = static_cast<uint8_t>(c.g);
        image.rgba[i + 2] = static_cast<uint8_t>(c.b);
        image.rgba[i + 3] = static_cast<uint8_t>(c.a);
    }
    return image;
}

// Nothing checks bounds here: x and y must lie inside the image and its buffer must already be
// sized.
inline void setPixel(engine::PixelImage& image, int x, int y, Rgba c) {
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
    image.rgba[i] = static_cast<uint8_t>(c.r);
    image.rgba[i + 1] = static_cast<uint8_t>(c.g);
    image.rgba[i + 2] = static_cast<uint8_t>(c.b);
    image.rgba[i + 3] = static_cast<uint8_t>(c.a);
}

inline std::unique_ptr<engine::SdlBackend> makeHeadlessBackend(int width = 1136, int height = 640,
                                                               bool audio = false) {
    engine::SdlBackendOptions options;
    // QUORREL_TEST_DISPLAY=1 runs the same probes on a real display's (accelerated) renderer.
    const char* onDisplay = std::getenv("QUORREL_TEST_DISPLAY");
    options.headless = onDisplay == nullptr || std::string(onDisplay) != "1";
    options.width = width;
    options.height = height;
    options.audio = audio;
    std::string error;
    auto backend = engine::SdlBackend::create(options, &error);
    // Null is still returned after this failure, so callers assert on the result before using it.
    EXPECT_NE(backend, nullptr) << error;
    return backend;
}

// A scratch folder under the build tree, emptied for each test that asks.
std::string scratchDir(const std::string& name);

}  // namespace displaytest
