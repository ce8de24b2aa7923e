// quorrel: the desktop game. Plays in a window, or runs a script in the window or headless
// (see --help).

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FrameClock.h"
#include "GameFonts.h"
#include "Options.h"
#include "ReplayRandom.h"
#include "ScriptRunner.h"
#include "StartupCheck.h"
#include "app/AppDelegate.h"
#include "app/GameStateReport.h"
#include "data/GameGlobals.h"
#include "data/WallClock.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/ProcessMemory.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/FolderLock.h"
#include "math/WindowQueue.h"
#include "stage/BaseStage.h"
#include "stage/RoundWindows.h"

namespace {

// The game's own script commands: "tap NAME" finds the buttons the state report lists, and
// "force" queues a window for the coming spins (the round's feed while the script runs).
void addGameCommands(quorrelapp::ScriptRunner& runner, slotmath::WindowQueue& forced) {
    runner.setButtonLocator(
        [](const std::string& name) -> std::optional<quorrelapp::ScriptRunner::ButtonPlace> {
            const std::optional<StateReport::Button> button = findReportedButton(name);
            if (!button) {
                return std::nullopt;
            }
            return quorrelapp::ScriptRunner::ButtonPlace{button->x, button->y, button->visible};
        });
    auto joined = [](const std::vector<std::string>& args) {
        std::string text;
        for (const std::string& arg : args) {
            text += arg;
        }
        return text;
    };
    quorrelapp::ScriptRunner::Command force;
    force.check = [joined](const std::vector<std::string>& args, std::string* error) {
        std::string why;
        if (!slotmath::parseWindow(joined(args), &why)) {
            *error = "force K0,K1,...,K14: " + why;
            return false;
        }
        return true;
    };
    force.run = [joined, &forced](const std::vector<std::string>& args) {
        if (const auto window = slotmath::parseWindow(joined(args), nullptr)) {
            forced.push(*window);
        }
    };
    runner.addCommand("force", std::move(force));
}

// The script is read whole before the game launches (see main), so a missing file stops the
// program before any player file is touched; standard input ("-") is read as the game runs.
// The same script plays headless or in the window: either way on the virtual clock.
int runScript(AppDelegate& app, engine::SdlBackend& backend, const quorrelapp::Options& options,
              std::istream& script) {
    // Made before the launch so the script's first "log" shows the launch's lines too.
    quorrelapp::ScriptRunner runner(
        [&backend](const engine::InputEvent& e) { backend.pushEvent(e); }, std::cout);
    slotmath::WindowQueue forced;
    RoundWindows::setFeed(&forced);
    struct FeedGuard {
        ~FeedGuard() { RoundWindows::setFeed(nullptr); }
    } feedGuard;
    addGameCommands(runner, forced);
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
    return runner.run(script, options.script == "-" ? "<stdin>" : options.script, std::cerr);
}

bool readScript(const std::string& path, std::string* text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    *text = bytes.str();
    return !file.bad();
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
    // A machine's pictures are given back to the system when the player leaves it.
    engine::keepLargeBlocksOutOfTheHeap();
    const bool headless = options->mode == quorrelapp::Options::Mode::Headless;
    // The log shows warnings and errors unless asked for more (--verbose, QUORREL_LOG).
    if (const char* level = std::getenv("QUORREL_LOG"); level != nullptr && *level != '\0') {
        if (const std::optional<engine::LogLevel> parsed = engine::parseLogLevel(level)) {
            engine::setLogThreshold(*parsed);
        } else {
            engine::logWarning(
                "quorrel: QUORREL_LOG=%s is not debug, info, warning or error; "
                "showing warnings and errors",
                level);
        }
    }
    if (options->verbose) {
        engine::setLogThreshold(engine::LogLevel::Debug);
    }
    const bool scripted = !options->script.empty();
    std::istringstream scriptFile;
    if (scripted && !options->startupCheck && options->script != "-") {
        std::string text;
        if (!readScript(options->script, &text)) {
            std::cerr << "quorrel: cannot read the script \"" << options->script << "\"\n";
            return 2;
        }
        scriptFile.str(text);
    }
    // Installed, the pictures and sounds are in <prefix>/share/quorrel/res.
    engine::FileUtils::getInstance()->setInstallName("quorrel");
    if (!options->dataDir.empty()) {
        engine::FileUtils::getInstance()->setWritablePath(options->dataDir);
    } else if (const std::string phone = engine::SdlBackend::platformDataFolder(); !phone.empty()) {
        engine::FileUtils::getInstance()->setWritablePath(phone);  // a phone's files folder
    }
    // One game per data folder, held until the process ends; taken before anything in the
    // folder is read or cleaned.
    const std::unique_ptr<engine::FolderLock> folderLock =
        engine::FolderLock::acquire(engine::FileUtils::getInstance()->getWritablePath(), &error);
    if (!folderLock) {
        std::cerr << "quorrel: " << error << "\n";
        return 2;
    }
    if (options->seed) {
        engine::setRandomSource(std::make_unique<quorrelapp::ReplayRandom>(*options->seed));
        RoundWindows::seed(*options->seed);  // the windows quorrel-sim rounds draws
    }

    engine::SdlBackendOptions backendOptions;
    backendOptions.headless = headless;
    backendOptions.renderer = options->renderer;
    backendOptions.readableFrames = scripted;  // only scripts take screenshots
    // A headless script's frames are drawn only when a screenshot reads one; the window skips
    // frames that look like the last one and, played by hand, waits for the display's refresh
    // where it can (a script runs on its own clock).
    backendOptions.frameDrawing =
        headless ? engine::FrameDrawing::OnDemand : engine::FrameDrawing::WhenChanged;
    backendOptions.vsync = !headless && !scripted;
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
    if (options->clock && !scripted) {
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
        std::istream& script = options->script == "-" ? std::cin : scriptFile;
        if (options->startupCheck) {
            status = quorrelapp::runStartupCheck(app, *backend, std::cout);
        } else {
            status = scripted ? runScript(app, *backend, *options, script) : app.run();
        }
        engine::Director::getInstance()->reset();  // scenes go before the window does
        engine::AutoreleasePool::drain();
    }
    setWallClock(nullptr);
    backend.reset();
    return status;
}
