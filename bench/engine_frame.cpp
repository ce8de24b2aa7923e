// Cost of one engine frame on the null backend, and proof that a steady frame allocates
// nothing: the "allocs/frame" counter counts every operator new during the timed frames.
//
// Scene: five reel strips of 40 sprites each (moved by 0.04 s timers, as a spinning stage does),
// a background, nine labels and a shape node; frames of exactly 1/60 s.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/backend/null/NullBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/CountingAllocator.h"

namespace {

// Times the engine's per-frame work in two ways: a whole director frame over a fixed scene, and
// the scheduler alone with a chosen number of timers. The frame benchmark first writes two
// header-only PNG files, builds its scene from them, steps it until it is warm, and then reads the
// allocation count on both sides of the timed loop. The director is a process-wide singleton while
// the backend lives on the benchmark's stack, so each run starts from reset() and must end with it
// before the backend goes out of scope.
std::string writePngHeader(const std::string& path, uint32_t w, uint32_t h) {
    const auto be = [](uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 8), static_cast<char>(v)};
    };
    // The chunk length is 13: two big-endian sizes of 4 bytes plus 5 more bytes. Those 5 need
    // their explicit length, because a plain C string would stop at the first zero.
    std::ofstream(path, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n") + be(13) + "IHDR" +
                                                 be(w) + be(h) +
                                                 std::string("\x08\x06\x00\x00\x00", 5) + be(0);
    return path;
}

void BM_SteadyFrame(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("quorrel_bench_frame_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string symbol = writePngHeader((dir / "item-hd.png").string(), 120, 120);
    const std::string bg = writePngHeader((dir / "bg-hd.png").string(), 1136, 640);

    engine::NullBackend backend;
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setBackend(&backend);
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    scene->addChild(engine::Sprite::create(bg), -1);
    for (int reel = 0; reel < 5; ++reel) {
        engine::Node* strip = engine::Node::create();
        scene->addChild(strip, 1);
        for (int q = 0; q < 40; ++q) {
            engine::Sprite* s = engine::Sprite::create(symbol);
            s->setPosition(127.0f + 78 * reel, 116.0f + 69 * q);
            strip->addChild(s, 1);
        }
        // Fires about every 2.4 frames. A sprite starting at 116 steps down by 38 to -112, and the
        // next tick sends it back to 2600. Only sprites below 420 stay visible, so most of a strip
        // is moved but hidden.
        strip->schedule(
            [strip](float) {
                for (engine::Node* s : strip->getChildren()) {
                    s->setPositionY(s->getPositionY() > -100 ? s->getPositionY() - 38 : 2600);
                    s->setVisible(s->getPositionY() < 420);
                }
            },
            "tick", 0.04f);
    }
    for (int i = 0; i < 9; ++i) {
        auto* label = engine::Label::createWithSystemFont("1000", "Arial", 12.5f);
        label->setPosition(60.0f * i + 20, 32);
        scene->addChild(label, 8);
    }
    engine::DrawNode* dots = engine::DrawNode::create();
    for (int i = 0; i < 6; ++i) {
        dots->drawPoint(engine::Vec2(260.0f + 16 * i, 20), 16, engine::Color4F(1, 1, 1, 1));
    }
    scene->addChild(dots, 9);
    for (int warm = 0; warm < 120; ++warm) {  // buffers reach their steady size
        director->stepFrame(1.0f / 60);
    }

    const long before = benchsupport::allocationCount();
    long frames = 0;
    for (auto _ : state) {
        director->pollAndDispatchInput();
        director->stepFrame(1.0f / 60);
        ++frames;
    }
    // Taken before the counters are filled in, since adding entries to that map may itself
    // allocate.
    const long allocations = benchsupport::allocationCount() - before;
    state.counters["allocs/frame"] =
        benchmark::Counter(frames > 0 ? static_cast<double>(allocations) / frames : 0.0);
    state.counters["triangles"] = director->getRenderer()->getTriangleCount();
    state.counters["drawCalls"] = director->getRenderer()->getDrawCallCount();
    // The scene and its timers go first, then the pooled objects, then the picture folder; the
    // backend outlives them all.
    director->reset();
    engine::AutoreleasePool::drain();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SteadyFrame);

void BM_SchedulerTimers(benchmark::State& state) {
    engine::Scheduler scheduler;
    const int timers = static_cast<int>(state.range(0));
    // Only the addresses matter: they give each timer its own target under the shared key "tick".
    // The array must be at least as long as the largest Arg, 1024.
    static int targets[1024];
    long fired = 0;
    for (int i = 0; i < timers; ++i) {
        scheduler.schedule([&fired](float) { ++fired; }, &targets[i], 0.04f, false, "tick");
    }
    const long before = benchsupport::allocationCount();
    for (auto _ : state) {
        scheduler.update(1.0f / 60);
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(benchsupport::allocationCount() - before) /
                           static_cast<double>(state.iterations()));
    // Keeps the callbacks' increments observable, so the compiler can't drop them.
    benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_SchedulerTimers)->Arg(16)->Arg(256)->Arg(1024);

}  // namespace

BENCHMARK_MAIN();
