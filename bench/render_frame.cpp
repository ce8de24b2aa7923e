// CPU time of one whole frame (scene visit, quads to SDL, present) for 500 sprites of 50 x 50
// points in the 1136 x 640 window, on SDL's software renderer (offscreen driver) and, when a
// display offers one, on an accelerated renderer; and a stage-like frame for scale.
//
//   SDL_VIDEODRIVER=offscreen bench_render_frame            software only
//   xvfb-run -a bench_render_frame                            also the accelerated renderer

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlRenderDevice.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"

namespace {

// Builds a scene once, outside the timing, and then times nothing but the director stepping it.
// Each benchmark is one call of runFrames with its own switches; that call constructs a Bench,
// which picks the renderer, makes the pictures in memory, fills the scene and draws a first frame.
// A Bench left without a backend means the wanted renderer is unavailable, and the run is reported
// as skipped with the reason. The director is shared by all runs, so a Bench detaches it before
// its backend is destroyed.
constexpr int kSprites = 500;
// Both the length of the texture array and the modulus that deals textures out. It also bounds the
// picture seed to 0 to 5, which keeps the green value 255 - 30 * seed between 255 and 105.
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
            // Distance in pixels to the nearest side: 0 on the outermost ring, 49 at the centre.
            const int edge = std::min(std::min(x, 99 - x), std::min(y, 99 - y));
            // Passes 255 for the highest seed (40 * 5 + 99 = 299) and wraps to 43, which only
            // changes the colour.
            image.rgba[i] = static_cast<uint8_t>(40 * seed + x);
            image.rgba[i + 1] = static_cast<uint8_t>(255 - 30 * seed);
            image.rgba[i + 2] = static_cast<uint8_t>(y * 2);
            // The rim's alpha climbs in steps of 32, from 0 at the side to 224 at distance 7. The
            // ramp has to stop there: 8 * 32 is 256, which would wrap to 0 in a byte.
            image.rgba[i + 3] = static_cast<uint8_t>(opaque || edge >= 8 ? 255 : edge * 32);
        }
    }
    return image;
}

// A full-screen opaque picture of w x h pixels.
engine::PixelImage backgroundPicture(int w, int h) {
    engine::PixelImage image;
    image.width = w;
    image.height = h;
    image.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        // i / 4 is the pixel's index. As 1136 leaves 132 when divided by 251, each row of that
        // width starts at a different shade from the one above.
        image.rgba[i] = static_cast<uint8_t>(i / 4 % 251);
        image.rgba[i + 1] = 90;
        image.rgba[i + 2] = 160;
        image.rgba[i + 3] = 255;
    }
    return image;
}

// Owns the backend for one run. After construction either backend is set and a scene is running on
// the director, or backend is null and skipReason says why; callers must check before stepping.
struct Bench {
    std::unique_ptr<engine::SdlBackend> backend;
    std::string skipReason;

    // A stage-like frame instead of the 500 sprites: an opaque background, a 5 x 3 window of
    // symbols plus the rows scrolling in, 30 buttons and panels, 9 labels.
    bool stage = false;

    Bench(bool accelerated, float rotation, bool opaque, bool stageFrame = false,
          bool plainSdl = false)
        : stage(stageFrame) {
        engine::SdlBackendOptions options;
        options.headless = !accelerated;
        options.audio = false;
        options.readableFrames = false;                       // as in play mode
        options.frameDrawing = engine::FrameDrawing::Always;  // the same frame, rasterised
        std::string error;
        backend = engine::SdlBackend::create(options, &error);
        if (!backend) {
            skipReason =
                "no " + std::string(accelerated ? "display" : "offscreen driver") + ": " + error;
            return;
        }
        // Asking for a display doesn't guarantee acceleration, so the renderer's name decides.
        // Dropping the backend here is what marks the run as skipped, and the director hasn't been
        // given it yet.
        if (accelerated && backend->rendererName() == "software") {
            skipReason = "the display offers no accelerated renderer";
            backend.reset();
            return;
        }
        // Chosen before any texture is made or frame drawn, so set-up and timed frames go through
        // the same paths.
        backend->sdlRenderer().setFastPaths(!plainSdl);
        auto* director = engine::Director::getInstance();
        director->reset();
        director->setBackend(backend.get());
        engine::Texture2D* textures[kTextures];
        for (int t = 0; t < kTextures; ++t) {
            textures[t] = engine::Texture2D::createWithImage(symbolPicture(t, opaque));
        }
        auto* scene = engine::Scene::create();
        if (stage) {
            buildStage(scene, textures);
            director->runWithScene(scene);
            director->stepFrame(1.0f / 60.0f);
            engine::AutoreleasePool::drain();
            return;
        }
        for (int i = 0; i < kSprites; ++i) {
            // Interleaved textures: every sprite starts a new batch (the worst case).
            auto* sprite = engine::Sprite::createWithTexture(textures[i % kTextures]);
            // Scatters the sprites the same way on every run, within 568 x 320 points: sprite 16
            // lands at x = 592 % 568 = 24 and y = 848 % 320 = 208. Many overlap, and those near
            // the borders reach outside the window.
            sprite->setPosition(static_cast<float>((i * 37) % 568),
                                static_cast<float>((i * 53) % 320));
            sprite->setRotation(rotation);
            scene->addChild(sprite);
        }
        director->runWithScene(scene);
        // Drawn here so that the one-time work of a first frame stays out of the timed loop.
        director->stepFrame(1.0f / 60.0f);
        engine::AutoreleasePool::drain();
    }
    static void buildStage(engine::Scene* scene, engine::Texture2D* const* textures) {
        auto* background = engine::Sprite::createWithTexture(
            engine::Texture2D::createWithImage(backgroundPicture(1136, 640)));
        // The middle of the 568 x 320 point window, which the 1136 x 640 pixel picture covers at
        // two pixels a point.
        background->setPosition(284, 160);
        scene->addChild(background);
        for (int reel = 0; reel < 5; ++reel) {
            for (int row = 0; row < 5; ++row) {
                auto* symbol =
                    engine::Sprite::createWithTexture(textures[(reel + row) % kTextures]);
                symbol->setPosition(110.0f + 87.0f * static_cast<float>(reel),
                                    40.0f + 62.0f * static_cast<float>(row));
                scene->addChild(symbol);
            }
        }
        for (int i = 0; i < 30; ++i) {
            auto* button = engine::Sprite::createWithTexture(textures[i % kTextures]);
            button->setScale(0.6f);
            // Odd buttons go to the bottom row and even ones to the top. Within a row they stand
            // 36 points apart and are 30 wide, so they don't overlap.
            button->setPosition(20.0f + 18.0f * static_cast<float>(i), i % 2 ? 20.0f : 300.0f);
            scene->addChild(button);
        }
        // Must come before the labels below, which ask for the font by this alias. The path starts
        // at the source folder, so the working directory doesn't matter.
        engine::Label::registerFontAlias(
            "bench", std::string(QUORREL_SOURCE_DIR) + "/res/fonts/Comfortaa-Bold.ttf");
        for (int i = 0; i < 9; ++i) {
            auto* label = engine::Label::createWithSystemFont("1234567", "bench", 12.5f);
            label->setPosition(60.0f + 55.0f * static_cast<float>(i), 305);
            scene->addChild(label);
        }
    }

    ~Bench() {
        // Members are destroyed after this body, so the director lets go of the scene and the pool
        // is emptied while the backend still exists. Without a backend the constructor returned
        // before touching the director, and there is nothing to undo.
        if (backend) {
            engine::Director::getInstance()->reset();
            engine::AutoreleasePool::drain();
        }
    }
};

void runFrames(benchmark::State& state, bool accelerated, float rotation, bool opaque = false,
               bool stage = false, bool plainSdl = false) {
    Bench bench(accelerated, rotation, opaque, stage, plainSdl);
    if (!bench.backend) {
        state.SkipWithError(bench.skipReason.c_str());
        return;
    }
    auto* director = engine::Director::getInstance();
    for (auto _ : state) {
        director->stepFrame(1.0f / 60.0f);
    }
    state.SetLabel(bench.backend->rendererName());
    // Read after the loop, while the Bench is still alive.
    state.counters["draw_calls"] = static_cast<double>(
        director->getRenderer() ? director->getRenderer()->getDrawCallCount() : 0);
}

void BM_Software500Sprites(benchmark::State& state) {
    runFrames(state, false, 0.0f);
}
// The same frame through SDL's plain paths only (no alpha layout, SDL's own clear), for
// comparison on the same machine at the same moment.
void BM_Software500SpritesPlainSdl(benchmark::State& state) {
    runFrames(state, false, 0.0f, false, false, true);
}
void BM_Software500OpaqueSprites(benchmark::State& state) {
    runFrames(state, false, 0.0f, true);
}
void BM_Software500SpritesRotated(benchmark::State& state) {
    runFrames(state, false, 30.0f);
}
void BM_SoftwareStageFrame(benchmark::State& state) {
    // The rotation has no effect here, because buildStage isn't given it.
    runFrames(state, false, 0, false, true);
}
void BM_Accelerated500Sprites(benchmark::State& state) {
    runFrames(state, true, 0.0f);
}
void BM_Accelerated500SpritesRotated(benchmark::State& state) {
    runFrames(state, true, 30.0f);
}

BENCHMARK(BM_Software500Sprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Software500SpritesPlainSdl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Software500OpaqueSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Software500SpritesRotated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareStageFrame)->Unit(benchmark::kMillisecond);
// Without UseRealTime() the iteration count follows CPU time, so any time the thread sleeps
// waiting for the graphics driver shows only in the wall-clock column.
BENCHMARK(BM_Accelerated500Sprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Accelerated500SpritesRotated)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
