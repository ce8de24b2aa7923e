// The game's start on a phone: SDL's Java glue (SDLActivity) loads libquorrel_core.so, looks up
// SDL_main by name and runs it on a thread of its own, which becomes the game's main thread.
// The start-up is the desktop window's (apps/quorrel/main.cpp) without its options: one full
// screen, the fonts, the application delegate's launch and its frame loop until the activity
// ends.

#include <memory>
#include <string>

#include "GameFonts.h"
#include "app/AppDelegate.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/FolderLock.h"

extern "C" __attribute__((visibility("default"))) int SDL_main(int /*argc*/, char* /*argv*/[]) {
    std::string error;
    // One game per data folder, as on the desktop (the folder is the app's own files folder).
    const std::unique_ptr<engine::FolderLock> folderLock =
        engine::FolderLock::acquire(engine::FileUtils::getInstance()->getWritablePath(), &error);
    if (!folderLock) {
        engine::log("quorrel: %s", error.c_str());
        return 2;
    }
    engine::SdlBackendOptions options;
    options.resizable = false;  // the activity's window is the whole screen
    options.readableFrames = false;
    options.vsync = true;
    auto backend = engine::SdlBackend::create(options, &error);
    if (!backend) {
        engine::log("quorrel: no window: %s", error.c_str());
        return 1;
    }
    quorrelapp::registerGameFonts();
    int status = 0;
    {
        AppDelegate app;
        engine::SdlBackend* view = backend.get();
        app.setViewFactory([view]() -> engine::Backend* { return view; });
        status = app.run();
        engine::Director::getInstance()->reset();  // scenes go before the window does
        engine::AutoreleasePool::drain();
    }
    backend.reset();
    return status;
}
