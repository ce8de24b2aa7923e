// Fuzzes the headless script reader on a running engine (null backend, a scene with a button
// that takes touches): every line either runs or is refused with a message, without a crash,
// a hang or a sanitizer report.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "ScriptRunner.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/backend/sdl/PngFile.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"

// The SDL picture writer is not part of this build; a null backend never has a frame to save.
bool engine::savePng(const PixelImage&, const std::string&) {
    return false;
}

namespace {

engine::NullBackend& backend() {
    static engine::NullBackend* b = [] {
        engine::setLogEchoToStderr(false);
        auto* made = new engine::NullBackend();
        engine::Director* director = engine::Director::getInstance();
        director->setBackend(made);
        director->setDesignResolutionSize(568, 320, engine::ResolutionPolicy::ExactFit);
        engine::Scene* scene = engine::Scene::create();
        engine::MenuItem* item = engine::MenuItem::create([](engine::Ref*) {});
        item->setContentSize({100, 100});
        engine::Menu* menu = engine::Menu::createWithItem(item);
        menu->setPosition({284, 160});
        scene->addChild(menu);
        director->runWithScene(scene);
        return made;
    }();
    return *b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::NullBackend& b = backend();
    std::ostringstream out;
    std::ostringstream err;
    {
        quorrelapp::ScriptRunner runner([&b](const engine::InputEvent& e) { b.pushEvent(e); }, out);
        // Line by line as run() does, stopping once ten seconds of frames have passed: a
        // long wait is cheap once but would slow every input that inherits it.
        std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
        std::string line;
        while (runner.framesStepped() <= 600 && std::getline(script, line)) {
            std::string error;
            if (!runner.execute(line, &error) && error.empty()) {
                std::abort();  // a refused line always says why
            }
        }
    }
    engine::AutoreleasePool::drain();
    return 0;
}
