// CPU time of one whole frame (scene visit, quads to SDL, present) for 500 sprites in the
// 1136 x 640 window, on SDL's software renderer (offscreen driver) and, when a display offers
// one, on an accelerated renderer.
//
//   SDL_VIDEODRIVER=offscreen bench_render_frame            software only
//   xvfb-run -a bench_render_frame                            also the accelerated renderer

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"

namespace {

constexpr int kSprites = 500;
constexpr int kTextures = 6;

engine::PixelImage symbolPicture(int seed, bool opaque) {
    // 100 x 100 pixels (50 x 50 points, a reel symbol), opaque centre, soft transparent rim
    // (or opaque throughout).
    engine::PixelImage image;
    image.width = 100;
    image.height = 100;
    image.rgba.resize(100 * 100 * 4);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const size_t i = static_cast<size_t>(y * 100 + x) * 4;
            const int edge = std::min(std::min(x, 99 - x), std::min(y, 99 - y));
            image.rgba[i] = static_cast<uint8_t>(40 * seed + x);
            image.rgba[i + 1] = static_cast<uint8_t>(255 - 30 * seed);
            image.rgba[i + 2] = static_cast<uint8_t>(y * 2);
            image.rgba[i + 3] = static_cast<uint8_t>(opaque || edge >= 8 ? 255 : edge * 32);
        }
    }
    return image;
}

struct Bench {
    std::unique_ptr<engine::SdlBackend> backend;
    std::string skipReason;

    Bench(bool accelerated, float rotation, bool opaque) {
        engine::SdlBackendOptions options;
        options.headless = !accelerated;
        options.audio = false;
        options.readableFrames = false;  // as in play mode
        std::string error;
        backend = engine::SdlBackend::create(options, &error);
        if (!backend) {
            skipReason =
                "no " + std::string(accelerated ? "display" : "offscreen driver") + ": " + error;
            return;
        }
        if (accelerated && backend->rendererName() == "software") {
            skipReason = "the display offers no accelerated renderer";
            backend.reset();
            return;
        }
        auto* director = engine::Director::getInstance();
        director->reset();
        director->setBackend(backend.get());
        engine::Texture2D* textures[kTextures];
        for (int t = 0; t < kTextures; ++t) {
            textures[t] = engine::Texture2D::createWithImage(symbolPicture(t, opaque));
        }
        auto* scene = engine::Scene::create();
        for (int i = 0; i < kSprites; ++i) {
            // Interleaved textures: every sprite starts a new batch (the worst case).
            auto* sprite = engine::Sprite::createWithTexture(textures[i % kTextures]);
            sprite->setPosition(static_cast<float>((i * 37) % 568),
                                static_cast<float>((i * 53) % 320));
            sprite->setRotation(rotation);
            scene->addChild(sprite);
        }
        director->runWithScene(scene);
        director->stepFrame(1.0f / 60.0f);
        engine::AutoreleasePool::drain();
    }
    ~Bench() {
        if (backend) {
            engine::Director::getInstance()->reset();
            engine::AutoreleasePool::drain();
        }
    }
};

void runFrames(benchmark::State& state, bool accelerated, float rotation, bool opaque = false) {
    Bench bench(accelerated, rotation, opaque);
    if (!bench.backend) {
        state.SkipWithError(bench.skipReason.c_str());
        return;
    }
    auto* director = engine::Director::getInstance();
    for (auto _ : state) {
        director->stepFrame(1.0f / 60.0f);
    }
    state.SetLabel(bench.backend->rendererName());
    state.counters["draw_calls"] = static_cast<double>(
        director->getRenderer() ? director->getRenderer()->getDrawCallCount() : 0);
}

void BM_Software500Sprites(benchmark::State& state) {
    runFrames(state, false, 0.0f);
}
void BM_Software500OpaqueSprites(benchmark::State& state) {
    runFrames(state, false, 0.0f, true);
}
void BM_Software500SpritesRotated(benchmark::State& state) {
    runFrames(state, false, 30.0f);
}
void BM_Accelerated500Sprites(benchmark::State& state) {
    runFrames(state, true, 0.0f);
}
void BM_Accelerated500SpritesRotated(benchmark::State& state) {
    runFrames(state, true, 30.0f);
}

BENCHMARK(BM_Software500Sprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Software500OpaqueSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Software500SpritesRotated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Accelerated500Sprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Accelerated500SpritesRotated)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
