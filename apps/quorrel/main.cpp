// quorrel: the desktop game. Plays in a window, or runs a script headless (see --help).

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameFonts.h"
#include "Options.h"
#include "ReplayRandom.h"
#include "ScriptRunner.h"
#include "app/AppDelegate.h"
#include "app/GameStateReport.h"
#include "data/GameGlobals.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "stage/BaseStage.h"
#include "stage/ForcedWindows.h"

namespace {

// The game's own script commands: "tap NAME" finds the buttons the state report lists, and
// "force" queues a window for the coming spins.
void addGameCommands(quorrelapp::ScriptRunner& runner) {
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
        if (!ForcedWindows::parse(joined(args), &why)) {
            *error = "force K0,K1,...,K14: " + why;
            return false;
        }
        return true;
    };
    force.run = [joined](const std::vector<std::string>& args) {
        if (const auto window = ForcedWindows::parse(joined(args), nullptr)) {
            ForcedWindows::push(*window);
        }
    };
    runner.addCommand("force", std::move(force));
}

int runHeadless(AppDelegate& app, engine::SdlBackend& backend, const std::string& script) {
    // Made before the launch so the script's first "log" shows the launch's lines too.
    quorrelapp::ScriptRunner runner(
        [&backend](const engine::InputEvent& e) { backend.pushEvent(e); }, std::cout);
    addGameCommands(runner);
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
    int status = 0;
    {
        AppDelegate app;
        // The delegate asks for its drawing view at launch; it is the window made above.
        engine::SdlBackend* view = backend.get();
        app.setViewFactory([view]() -> engine::Backend* { return view; });
        if (options->stage) {
            // The chosen machine opens directly, whatever the first screen would be.
            const int stageIndex = *options->stage - 1;
            app.setFirstSceneFactory([stageIndex]() {
                g_nGameStage = stageIndex;
                g_nThemeSelectNum = stageIndex + 1;
                return BaseStage::scene();
            });
        }
        status = headless ? runHeadless(app, *backend, options->script) : app.run();
        engine::Director::getInstance()->reset();  // scenes go before the window does
        engine::AutoreleasePool::drain();
    }
    backend.reset();
    return status;
}
