// quorrel: the desktop game. Plays in a window, or runs a script headless (see --help).

#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "FrameClock.h"
#include "GameFonts.h"
#include "Options.h"
#include "ReplayRandom.h"
#include "ScriptRunner.h"
#include "app/AppDelegate.h"
#include "data/GameGlobals.h"
#include "data/WallClock.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "stage/BaseStage.h"

namespace {

int runHeadless(AppDelegate& app, engine::SdlBackend& backend, const quorrelapp::Options& options) {
    const std::string& script = options.script;
    // Made before the launch so the script's first "log" shows the launch's lines too.
    quorrelapp::ScriptRunner runner(
        [&backend](const engine::InputEvent& e) { backend.pushEvent(e); }, std::cout);
    // The clock reads the runner's frames, so it must not outlive it.
    struct ClockGuard {
        ~ClockGuard() { setWallClock(nullptr); }
    } clockGuard;
    if (options.clock) {
        setWallClock(std::make_unique<quorrelapp::FrameClock>(*options.clock, [&runner] {
            return static_cast<double>(runner.framesStepped()) / 60.0;
        }));
    }
    app.initGLContextAttrs();
    if (!app.applicationDidFinishLaunching()) {
        std::cerr << "quorrel: the game did not start\n";
        return 1;
    }
    if (script == "-") {
        return runner.run(std::cin, "<stdin>", std::cerr);
    }
    std::ifstream file(script);
    if (!file) {
        std::cerr << "quorrel: cannot read the script \"" << script << "\"\n";
        return 2;
    }
    return runner.run(file, script, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options =
        quorrelapp::parseOptions(std::vector<std::string>(argv + 1, argv + argc), &error);
    if (!options) {
        std::cerr << "quorrel: " << error << "\n";
        return 2;
    }
    if (options->mode == quorrelapp::Options::Mode::Help) {
        std::cout << quorrelapp::usageText();
        return 0;
    }
    const bool headless = options->mode == quorrelapp::Options::Mode::Headless;
    if (!options->dataDir.empty()) {
        engine::FileUtils::getInstance()->setWritablePath(options->dataDir);
    }
    if (options->seed) {
        engine::setRandomSource(std::make_unique<quorrelapp::ReplayRandom>(*options->seed));
    }

    engine::SdlBackendOptions backendOptions;
    backendOptions.headless = headless;
    backendOptions.readableFrames = headless;  // only scripts take screenshots
    auto backend = engine::SdlBackend::create(backendOptions, &error);
    if (!backend) {
        if (headless) {
            std::cerr << "quorrel: cannot start the offscreen display: " << error << "\n";
        } else {
            std::cerr << "quorrel: " << error
                      << "; without a display, run: quorrel --headless --script FILE\n";
        }
        return 1;
    }

    quorrelapp::registerGameFonts();
    if (options->clock && !headless) {
        const auto started = std::chrono::steady_clock::now();
        setWallClock(std::make_unique<quorrelapp::FrameClock>(*options->clock, [started] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - started)
                .count();
        }));
    }
    int status = 0;
    {
        AppDelegate app;
        if (const std::optional<int> stage = options->stage) {
            app.setFirstSceneFactory([stage] {
                g_nGameStage = *stage - 1;
                return BaseStage::scene();
            });
        }
        // The delegate asks for its drawing view at launch; it is the window made above.
        engine::SdlBackend* view = backend.get();
        app.setViewFactory([view]() -> engine::Backend* { return view; });
        status = headless ? runHeadless(app, *backend, *options) : app.run();
        engine::Director::getInstance()->reset();  // scenes go before the window does
        engine::AutoreleasePool::drain();
    }
    setWallClock(nullptr);
    backend.reset();
    return status;
}
