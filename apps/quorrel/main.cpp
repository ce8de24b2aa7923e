// quorrel: the desktop game. Plays in a window, or runs a script headless (see --help).

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameFonts.h"
#include "Options.h"
#include "ReplayRandom.h"
#include "ScriptRunner.h"
#include "app/AppDelegate.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/FolderLock.h"

namespace {

// The script is read whole before the game launches, so a missing file stops the program
// before any player file is touched. Standard input ("-") is read as the game runs.
int runHeadless(AppDelegate& app, engine::SdlBackend& backend, const std::string& scriptName,
                std::istream& script) {
    // Made before the launch so the script's first "log" shows the launch's lines too.
    quorrelapp::ScriptRunner runner(
        [&backend](const engine::InputEvent& e) { backend.pushEvent(e); }, std::cout);
    app.initGLContextAttrs();
    if (!app.applicationDidFinishLaunching()) {
        std::cerr << "quorrel: the game did not start\n";
        return 1;
    }
    return runner.run(script, scriptName, std::cerr);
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
    const bool headless = options->mode == quorrelapp::Options::Mode::Headless;
    std::istringstream scriptFile;
    const bool scriptFromStdin = options->script == "-";
    if (headless && !scriptFromStdin) {
        std::string text;
        if (!readScript(options->script, &text)) {
            std::cerr << "quorrel: cannot read the script \"" << options->script << "\"\n";
            return 2;
        }
        scriptFile.str(text);
    }
    if (!options->dataDir.empty()) {
        engine::FileUtils::getInstance()->setWritablePath(options->dataDir);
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
        if (headless) {
            status = scriptFromStdin ? runHeadless(app, *backend, "<stdin>", std::cin)
                                     : runHeadless(app, *backend, options->script, scriptFile);
        } else {
            status = app.run();
        }
        engine::Director::getInstance()->reset();  // scenes go before the window does
        engine::AutoreleasePool::drain();
    }
    backend.reset();
    return status;
}
