// The desktop window's cost, measured by the game's own loop: the real game (machine 4) in a
// real window
// (whatever display SDL finds, e.g. Xvfb), SDL's software renderer, frames that look like the
// last one neither drawn nor presented, vsync where the renderer has it, the Director's real-time
// main loop. Prints two figures, each over the given seconds:
//   idle:     the stage at rest; CPU of the whole process (every thread) in % of one core;
//   spinning: a new spin asked for as soon as the stage is idle (stopping on a win and a loss in
//             turn, forced, so no feature waits for a tap); CPU, frames per second, and the
//             frames that came later than 1.5 frame intervals after the one before (dropped).
//
//   bench_window_cost [SECONDS] [--draw-every-frame]
// SECONDS defaults to 10 for each phase; --draw-every-frame draws and presents every frame, as
// the window did before unchanged frames were skipped, for comparison.
// A tool's report, not a Google Benchmark: the figures depend on the display it runs on.

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "GameFonts.h"
#include "app/AppDelegate.h"
#include "app/ResourcePaths.h"
#include "data/AppSettings.h"
#include "data/GameGlobals.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "stage/BaseStage.h"
#include "support/ForcedWindows.h"

namespace {

using Clock = std::chrono::steady_clock;

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct PhaseFigures {
    double cpuPercent = 0;
    double framesPerSecond = 0;
    long frames = 0;
    long dropped = 0;
    long spins = 0;
};

// Runs the Director's main loop for `seconds`; with `spin`, asks for a spin whenever the stage
// is idle. The first half second is not counted (the phase settles).
PhaseFigures runPhase(double seconds, bool spin) {
    engine::Director* director = engine::Director::getInstance();
    const double interval = director->getAnimationInterval();
    PhaseFigures figures;
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    Clock::time_point countFrom{};
    double cpuFrom = 0;
    bool counting = false;
    static const int kTarget = 0;
    director->getScheduler()->scheduleUpdate(
        [&](float) {
            const Clock::time_point now = Clock::now();
            const double sinceStart = std::chrono::duration<double>(now - start).count();
            if (!counting && sinceStart >= 0.5) {
                counting = true;
                countFrom = now;
                cpuFrom = processCpuSeconds();
            } else if (counting) {
                ++figures.frames;
                if (std::chrono::duration<double>(now - last).count() > 1.5 * interval) {
                    ++figures.dropped;
                }
            }
            last = now;
            BaseStage* stage = BaseStage::instance();
            if (spin && stage != nullptr && stage->isContinueProcess()) {
                // A win on the middle line and a loss in turn: no feature waits for a tap.
                static bool winning = false;
                winning = !winning;
                benchsupport::forcedWindows().push(*slotmath::parseWindow(
                    winning ? "0,1,2,3,4,5,5,5,5,5,6,7,1,2,3" : "0,1,2,3,4,5,6,7,0,1,2,3,4,5,6",
                    nullptr));
                stage->onSpin(0);
                figures.spins += counting ? 1 : 0;
            }
            if (sinceStart >= seconds + 0.5) {
                const double wall = std::chrono::duration<double>(now - countFrom).count();
                figures.cpuPercent = 100.0 * (processCpuSeconds() - cpuFrom) / wall;
                figures.framesPerSecond = static_cast<double>(figures.frames) / wall;
                director->end();
            }
        },
        &kTarget, 0, false);
    director->mainLoop();
    director->getScheduler()->unscheduleUpdate(&kTarget);
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    const bool everyFrame = argc > 2 && std::string(argv[2]) == "--draw-every-frame";
    if (!(seconds > 0) || argc > 3 || (argc == 3 && !everyFrame)) {
        std::fprintf(stderr, "usage: bench_window_cost [SECONDS] [--draw-every-frame]\n");
        return 2;
    }
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("quorrel_window_cost_" + std::to_string(::getpid()));
    engine::setLogEchoToStderr(false);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(QUORREL_SOURCE_DIR);
    files->setWritablePath(data.string());

    engine::SdlBackendOptions options;
    options.renderer = engine::RendererChoice::Software;
    options.readableFrames = false;
    options.vsync = true;
    options.frameDrawing =
        everyFrame ? engine::FrameDrawing::Always : engine::FrameDrawing::WhenChanged;
    std::string error;
    auto backend = engine::SdlBackend::create(options, &error);
    if (!backend) {
        std::fprintf(stderr, "bench_window_cost: %s\n", error.c_str());
        return 1;
    }
    // A player at level 30, far from the next level, who has seen the once-only rate prompt:
    // no pop-up that waits for a tap comes up while spins are measured.
    engine::FileUtils::getInstance()->setSearchPaths(resourceSearchPaths());
    AppSettings::defineUserDefaults();
    AppSettings::setLevel(30);
    engine::UserDefault::getInstance()->setBoolForKey("isShowedLimitRate", true);
    quorrelapp::registerGameFonts();
    int status = 0;
    {
        AppDelegate app;
        app.setFirstSceneFactory([] {
            g_nGameStage = 3;  // machine 4, 25 lines
            return BaseStage::scene();
        });
        engine::SdlBackend* view = backend.get();
        app.setViewFactory([view]() -> engine::Backend* { return view; });
        app.initGLContextAttrs();
        if (!app.applicationDidFinishLaunching() || BaseStage::instance() == nullptr) {
            std::fprintf(stderr, "bench_window_cost: the game did not open a machine\n");
            status = 1;
        } else {
            std::printf("renderer: %s, window %d x %d\n", backend->rendererName().c_str(),
                        backend->windowWidth(), backend->windowHeight());
            const PhaseFigures idle = runPhase(seconds, false);
            const uint64_t drawnBefore = backend->frameGate().framesDrawn();
            const PhaseFigures spinning = runPhase(seconds, true);
            std::printf("idle stage:     %5.1f %% of a core, %.1f frames/s stepped\n",
                        idle.cpuPercent, idle.framesPerSecond);
            std::printf(
                "spinning stage: %5.1f %% of a core, %.1f frames/s, %ld of %ld frames late "
                "(> 1.5 intervals), %ld spins, %llu frames drawn\n",
                spinning.cpuPercent, spinning.framesPerSecond, spinning.dropped, spinning.frames,
                spinning.spins,
                static_cast<unsigned long long>(backend->frameGate().framesDrawn() - drawnBefore));
        }
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::drain();
    }
    backend.reset();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return status;
}
