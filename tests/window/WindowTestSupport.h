#pragma once
// The X display of the window tests and frame comparison.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/backend/Backend.h"

namespace windowtest {

// The display the test command started for these tests (":N"), or "" when there is none.
inline std::string testDisplay() {
    const char* display = std::getenv("QUORREL_TEST_X_DISPLAY");
    return display != nullptr ? display : "";
}

// Points SDL at the test display (its X11 video driver, the dummy audio driver); false when
// the test command started none.
inline bool useTestDisplay() {
    if (testDisplay().empty()) {
        return false;
    }
    ::setenv("DISPLAY", testDisplay().c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    return true;
}

// How far two frames of the same size are apart. A pixel of `a` is compared with the pixels
// of `b` at most `reach` pixels away and the closest counts (reach 0: the same place only), so
// an edge drawn one pixel over by another rasteriser is not a difference. The difference of two
// pixels is that of the colour channel furthest apart.
struct FrameDifference {
    int largest = 0;        // the largest difference of a pixel
    long pixelsBeyond = 0;  // pixels that differ by more than the tolerance
    long pixels = 0;
    double mean = 0.0;  // the average difference of a pixel
};

inline FrameDifference compareFrames(const engine::PixelImage& a, const engine::PixelImage& b,
                                     int tolerance, int reach = 0) {
    FrameDifference d;
    if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) {
        ADD_FAILURE() << a.width << "x" << a.height << " against " << b.width << "x" << b.height;
        d.largest = 255;
        return d;
    }
    auto at = [](const engine::PixelImage& image, int x, int y) {
        return (static_cast<size_t>(y) * static_cast<size_t>(image.width) +
                static_cast<size_t>(x)) *
               4;
    };
    d.pixels = static_cast<long>(a.width) * a.height;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const size_t i = at(a, x, y);
            int closest = 256;
            for (int ny = std::max(0, y - reach); ny <= std::min(a.height - 1, y + reach); ++ny) {
                for (int nx = std::max(0, x - reach); nx <= std::min(a.width - 1, x + reach);
                     ++nx) {
                    const size_t j = at(b, nx, ny);
                    int worst = 0;
                    for (size_t c = 0; c < 3; ++c) {
                        worst = std::max(worst, std::abs(int{a.rgba[i + c]} - int{b.rgba[j + c]}));
                    }
                    closest = std::min(closest, worst);
                }
            }
            d.largest = std::max(d.largest, closest);
            d.mean += closest;
            d.pixelsBeyond += closest > tolerance ? 1 : 0;
        }
    }
    d.mean /= static_cast<double>(std::max(1L, d.pixels));
    return d;
}

}  // namespace windowtest
