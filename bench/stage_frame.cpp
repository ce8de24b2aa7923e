// CPU per frame of the real machine (machine 4: 25 paylines, its real pictures, the game's
// fonts, every label, the payline drawings and the pulsing symbols), on the null backend and on
// SDL's software renderer drawing every frame:
//   - during the longest spin: two scatters and two bonus symbols on reels 1 and 2, so reels 3,
//     4 and 5 run the longest lengthening, with the longest base strips;
//   - during the win display of a window that wins on many lines;
//   - an idle machine, with the "allocs/frame" counter proving that it allocates nothing.
// Per-frame figures are the "frame" counter (time per frame, 1/60 s steps).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "GameFonts.h"
#include "app/ResourcePaths.h"
#include "data/GameGlobals.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "stage/BaseStage.h"
#include "support/CountingAllocator.h"
#include "support/ForcedWindows.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Scatters on reels 1 and 2 (top row), bonus symbols on reels 1 and 2 (bottom row).
constexpr slotmath::Window kLongestSpin = {8, 8, 0, 1, 2, 3, 4, 5, 6, 7, 10, 10, 0, 1, 2};
// Wins on many of machine 4's lines: symbol 1 across the top, the middle and the bottom rows.
constexpr slotmath::Window kManyWins = {0, 0, 0, 0, 0, 9, 0, 0, 9, 0, 0, 0, 9, 0, 0};

// The draw the game makes, with the longest base strips (D = 4).
class LongStripsRandom : public engine::SeededRandom {
  public:
    LongStripsRandom() : SeededRandom(3) {}
    long lrand48() override { return 4; }
};

// Machine 4 open on the real resources, on the null backend or the software renderer.
class MachineRig {
  public:
    explicit MachineRig(bool software) {
        m_data = std::filesystem::temp_directory_path() /
                 ("quorrel_bench_stage_frame_" + std::to_string(::getpid()));
        engine::setLogEchoToStderr(false);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(QUORREL_SOURCE_DIR);
        files->setSearchPaths(resourceSearchPaths());
        files->setWritablePath(m_data.string());
        engine::setRandomSource(std::make_unique<LongStripsRandom>());
        if (software) {
            engine::SdlBackendOptions options;
            options.headless = true;
            options.audio = false;
            options.readableFrames = false;
            options.frameDrawing = engine::FrameDrawing::Always;
            std::string error;
            m_sdl = engine::SdlBackend::create(options, &error);
            if (!m_sdl) {
                skipReason = "no offscreen driver: " + error;
                return;
            }
            quorrelapp::registerGameFonts();
            engine::Director::getInstance()->setBackend(m_sdl.get());
        } else {
            engine::Director::getInstance()->setBackend(&m_null);
        }
        engine::Director* director = engine::Director::getInstance();
        director->setContentScaleFactor(2.0f);
        director->setDesignResolutionSize(568, 320, engine::ResolutionPolicy::ExactFit);
        resetGameGlobals();
        g_rX = kLayoutScaleX;
        g_rY = kLayoutScaleY;
        g_nGameStage = 3;
        g_rMyBalance = 1e9;
        openMachine();
    }
    // A fresh machine 4 at rest (its round idle).
    void openMachine() {
        engine::Director::getInstance()->runWithScene(BaseStage::scene());
        stage = BaseStage::instance();
        if (stage == nullptr || stage->stake().maxLines() != 25) {
            skipReason = "machine 4 did not open with its 25 lines";
            return;
        }
        for (int i = 0; i < 60; ++i) {
            step();
        }
    }
    ~MachineRig() {
        benchsupport::forcedWindows().clear();
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::drain();
        m_sdl.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_data, ec);
    }
    void step() { engine::Director::getInstance()->stepFrame(kFrame); }
    // Spins on window and steps until the reels have stopped; the frames it took.
    long spinOn(const slotmath::Window& window) {
        benchsupport::forcedWindows().push(window);
        stage->processSpin();
        long frames = 0;
        while (stage->isSpinning() && frames < 100000) {
            step();
            ++frames;
        }
        return frames;
    }

    BaseStage* stage = nullptr;
    std::string skipReason;

  private:
    std::filesystem::path m_data;
    engine::NullBackend m_null;
    std::unique_ptr<engine::SdlBackend> m_sdl;
};

void perFrame(benchmark::State& state, long frames) {
    state.counters["frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}

void BM_LongestSpin(benchmark::State& state) {
    MachineRig rig(state.range(0) == 1);
    if (!rig.skipReason.empty()) {
        state.SkipWithError(rig.skipReason.c_str());
        return;
    }
    long frames = 0;
    for (auto _ : state) {
        frames += rig.spinOn(kLongestSpin);
        state.PauseTiming();
        rig.openMachine();  // the round it started (the wheel) is left with the machine
        state.ResumeTiming();
    }
    perFrame(state, frames);
}
BENCHMARK(BM_LongestSpin)->ArgName("software")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WinDisplayFrame(benchmark::State& state) {
    MachineRig rig(state.range(0) == 1);
    if (!rig.skipReason.empty()) {
        state.SkipWithError(rig.skipReason.c_str());
        return;
    }
    rig.spinOn(kManyWins);
    state.counters["wins"] = static_cast<double>(rig.stage->round().spin().wins.size());
    long frames = 0;
    for (auto _ : state) {
        rig.step();
        ++frames;
    }
    perFrame(state, frames);
}
BENCHMARK(BM_WinDisplayFrame)->ArgName("software")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_IdleMachineFrame(benchmark::State& state) {
    MachineRig rig(state.range(0) == 1);
    if (!rig.skipReason.empty()) {
        state.SkipWithError(rig.skipReason.c_str());
        return;
    }
    long frames = 0;
    const long before = benchsupport::allocationCount();
    for (auto _ : state) {
        rig.step();
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(benchsupport::allocationCount() - before) / static_cast<double>(frames);
    perFrame(state, frames);
}
BENCHMARK(BM_IdleMachineFrame)->ArgName("software")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
