// Working out a picture's alpha layout (engine/backend/sdl/AlphaLayout.h), done once per picture
// when the software renderer first loads it: on alpha planes the size and shape of the lobby's
// machine tiles (560 x 440 texels) and of a full-screen frame (1136 x 640).
//
//   bench_alpha_layout

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/backend/sdl/AlphaLayout.h"

namespace {

// An opaque body with a soft rim `rim` texels wide, an empty border, and round see-through
// lamps along the top, like a machine tile.
std::vector<uint8_t> tilePlane(int w, int h, int rim) {
    std::vector<uint8_t> a(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y)) - 4;
            uint8_t v = edge < 0 ? 0 : edge >= rim ? 255 : static_cast<uint8_t>(edge * 255 / rim);
            const int lx = x % 40 - 20;
            const int ly = y - 30;
            if (lx * lx + ly * ly < 100) {
                v = 128;
            }
            a[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = v;
        }
    }
    return a;
}

// A frame over the whole screen: opaque edges around a see-through window.
std::vector<uint8_t> framePlane(int w, int h) {
    std::vector<uint8_t> a(static_cast<size_t>(w) * static_cast<size_t>(h), 255);
    for (int y = 90; y < h - 120; ++y) {
        for (int x = 60; x < w - 60; ++x) {
            a[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = 0;
        }
    }
    return a;
}

void BM_AlphaLayoutOfATile(benchmark::State& state) {
    const std::vector<uint8_t> a = tilePlane(560, 440, 12);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::analyseAlpha(a.data(), 560, 440));
    }
}
BENCHMARK(BM_AlphaLayoutOfATile)->Unit(benchmark::kMicrosecond);

void BM_AlphaLayoutOfAScreenFrame(benchmark::State& state) {
    const std::vector<uint8_t> a = framePlane(1136, 640);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::analyseAlpha(a.data(), 1136, 640));
    }
}
BENCHMARK(BM_AlphaLayoutOfAScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
