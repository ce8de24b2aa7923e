// The real game as the headless driver runs it: the SDL backend on the offscreen driver with the
// frames drawn on demand, the real pictures, fonts and stage files, machine 4 (25 lines). Measures
// an idle stage frame (input poll, scheduler, actions, the scene's draw traversal) and a whole spin
// from the spin request until the stage is idle again, at 1/60 s frames; and, for comparison, an
// idle frame that is rasterised as a screenshot would need; and what a paid spin writes to the
// disk (profile saves, fsyncs, ledger lines), losing and winning.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "GameFonts.h"
#include "app/AppDelegate.h"
#include "app/GameStateReport.h"
#include "app/ResourcePaths.h"
#include "data/AppSettings.h"
#include "data/CoinLedger.h"
#include "data/GameGlobals.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "stage/BaseStage.h"
#include "support/DiskFlushCounter.h"
#include "support/ForcedWindows.h"
#include "ui/BaseLayer.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A small line win (no big win, no feature) and a window that wins nothing.
constexpr const char* kWinningWindow = "0,1,2,3,4,5,5,5,5,5,6,7,1,2,3";
constexpr const char* kLosingWindow = "0,1,2,3,4,5,6,7,0,1,2,3,4,5,6";

// One launched game on a scratch data folder; everything is torn down in order at the end.
class HeadlessGame {
  public:
    HeadlessGame() {
        m_data = std::filesystem::temp_directory_path() /
                 ("quorrel_bench_headless_" + std::to_string(::getpid()));
        engine::setLogEchoToStderr(false);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(QUORREL_SOURCE_DIR);
        files->setWritablePath(m_data.string());
        engine::setRandomSource(std::make_unique<engine::SeededRandom>(11));
        engine::SdlBackendOptions options;
        options.headless = true;
        options.audio = false;
        options.frameDrawing = engine::FrameDrawing::OnDemand;
        std::string error;
        m_backend = engine::SdlBackend::create(options, &error);
        if (!m_backend) {
            skipReason = "no offscreen driver: " + error;
            return;
        }
        // A player at level 30, far from the next level, who has seen the once-only rate prompt:
        // no pop-up that waits for a tap comes up while spins are measured.
        engine::FileUtils::getInstance()->setSearchPaths(resourceSearchPaths());
        AppSettings::defineUserDefaults();
        AppSettings::setLevel(30);
        engine::UserDefault::getInstance()->setBoolForKey("isShowedLimitRate", true);
        quorrelapp::registerGameFonts();
        m_app = std::make_unique<AppDelegate>();
        m_app->setFirstSceneFactory([] {
            g_nGameStage = 3;  // machine 4, 25 lines
            return BaseStage::scene();
        });
        engine::SdlBackend* view = m_backend.get();
        m_app->setViewFactory([view]() -> engine::Backend* { return view; });
        m_app->initGLContextAttrs();
        if (!m_app->applicationDidFinishLaunching() || BaseStage::instance() == nullptr) {
            skipReason = "the game did not open a machine";
            return;
        }
        for (int i = 0; i < 120; ++i) {
            step();  // the opening settles
        }
    }
    ~HeadlessGame() {
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::drain();
        m_app.reset();
        m_backend.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_data, ec);
    }

    void step() {
        engine::Director* director = engine::Director::getInstance();
        director->pollAndDispatchInput();
        director->stepFrame(kFrame);
    }
    engine::SdlBackend& backend() { return *m_backend; }

    // One paid spin on `window` from the spin request until the stage is idle again; the
    // frames it took.
    long paidSpin(const char* window) {
        BaseStage* stage = BaseStage::instance();
        benchsupport::forcedWindows().push(*slotmath::parseWindow(window, nullptr));
        stage->onSpin(0);
        step();
        long frames = 1;
        for (int guard = 0; !stage->isContinueProcess() && guard < 100000; ++guard) {
            step();
            ++frames;
            // A pop-up that waits for the player (a level reached) is closed as Escape would.
            if (!stage->isSpinning()) {
                const ShownLayers shown = shownLayers();
                if (!shown.popups.empty()) {
                    shown.popups.back()->closeByBackKey();
                }
            }
        }
        return frames;
    }

    std::string skipReason;

  private:
    std::filesystem::path m_data;
    std::unique_ptr<engine::SdlBackend> m_backend;
    std::unique_ptr<AppDelegate> m_app;
};

void BM_HeadlessIdleStageFrame(benchmark::State& state) {
    HeadlessGame game;
    if (!game.skipReason.empty()) {
        state.SkipWithError(game.skipReason.c_str());
        return;
    }
    for (auto _ : state) {
        game.step();
    }
    state.SetItemsProcessed(state.iterations());  // items/s reads as frames per second
}
BENCHMARK(BM_HeadlessIdleStageFrame)->Unit(benchmark::kMicrosecond);

void BM_HeadlessWholeSpin(benchmark::State& state) {
    HeadlessGame game;
    if (!game.skipReason.empty()) {
        state.SkipWithError(game.skipReason.c_str());
        return;
    }
    long frames = 0;
    bool winning = true;
    for (auto _ : state) {
        frames += game.paidSpin(winning ? kWinningWindow : kLosingWindow);
        winning = !winning;
    }
    state.counters["frames/spin"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HeadlessWholeSpin)->Unit(benchmark::kMillisecond);

// What a paid spin costs the disk, losing (0) and winning (1): whole-profile saves, fsyncs
// (files and folders, the ledger's included) and ledger lines per spin.
void BM_HeadlessPaidSpinDiskWrites(benchmark::State& state) {
    HeadlessGame game;
    if (!game.skipReason.empty()) {
        state.SkipWithError(game.skipReason.c_str());
        return;
    }
    const char* window = state.range(0) == 1 ? kWinningWindow : kLosingWindow;
    benchsupport::countReplacesOf(AppSettings::kProfileFileName);
    const benchsupport::DiskFlushes before = benchsupport::diskFlushes();
    const int64_t firstLine = CoinLedger::lastSequence();
    for (auto _ : state) {
        game.paidSpin(window);
    }
    const benchsupport::DiskFlushes after = benchsupport::diskFlushes();
    const auto perSpin = [&](double count) {
        return benchmark::Counter(count / static_cast<double>(state.iterations()));
    };
    state.counters["saves/spin"] = perSpin(static_cast<double>(after.replaces - before.replaces));
    state.counters["fsyncs/spin"] = perSpin(static_cast<double>(after.fsyncs - before.fsyncs));
    state.counters["ledgerLines/spin"] =
        perSpin(static_cast<double>(CoinLedger::lastSequence() - firstLine));
}
BENCHMARK(BM_HeadlessPaidSpinDiskWrites)
    ->ArgName("winning")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);

// What every frame cost before frames were drawn on demand: the same idle frame, rasterised.
void BM_HeadlessIdleStageFrameRasterised(benchmark::State& state) {
    HeadlessGame game;
    if (!game.skipReason.empty()) {
        state.SkipWithError(game.skipReason.c_str());
        return;
    }
    game.backend().frameGate().setPolicy(engine::FrameDrawing::Always);
    for (auto _ : state) {
        game.step();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeadlessIdleStageFrameRasterised)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
