// F11's fullscreen in a real window on an X display with no window manager (the test
// command's Xvfb runs none): the whole design area is drawn over the whole screen, and
// leaving fullscreen gives the window its size back.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "WindowTestSupport.h"
#include "data/GameGlobals.h"
#include "display/GameOnSdl.h"
#include "engine/backend/sdl/PngFile.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "stage/BaseStage.h"

// Last: the window system's headers define names (Always, None...) the game's headers use.
#include <SDL_syswm.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

class WindowFullscreenTest : public displaytest::GameOnSdl {
  protected:
    void SetUp() override {
        if (windowtest::testDisplay().empty()) {
            GTEST_SKIP() << "no X display for window tests (QUORREL_TEST_X_DISPLAY)";
        }
        ::setenv("DISPLAY", windowtest::testDisplay().c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        GameOnSdl::SetUp();
        ASSERT_NE(backend, nullptr);
    }
    std::unique_ptr<engine::SdlBackend> makeBackend() override {
        engine::SdlBackendOptions options;
        options.renderer = engine::RendererChoice::Software;
        options.audio = false;
        options.vsync = false;
        options.readableFrames = true;
        std::string error;
        auto made = engine::SdlBackend::create(options, &error);
        EXPECT_NE(made, nullptr) << error;
        return made;
    }
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler m_driversKeepTheirs;
#endif

    engine::PixelImage frame() {
        engine::PixelImage image;
        EXPECT_TRUE(backend->renderer().readPixels(image));
        return image;
    }
};

// The game window's place and size as the X server has it ("WxH+X+Y"), read with xwininfo by
// the window's own id (other tests may have windows on the same display).
std::string xGeometry() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_Window* window = nullptr;  // the backend's: the newest window of the process
    for (Uint32 id = 1; id < 1000; ++id) {
        if (SDL_Window* w = SDL_GetWindowFromID(id)) {
            window = w;
        }
    }
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_X11) {
        return "";
    }
    const std::string command = "xwininfo -display " + windowtest::testDisplay() + " -id " +
                                std::to_string(info.info.x11.window) + " 2>/dev/null";
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, pipe) != nullptr) {
            text += buf;
        }
        ::pclose(pipe);
    }
    auto field = [&text](const std::string& name) {
        const size_t at = text.find(name + ": ");
        return at == std::string::npos
                   ? std::string("?")
                   : std::to_string(std::atoi(text.c_str() + at + name.size() + 2));
    };
    return field("Width") + "x" + field("Height") + "+" + field("Absolute upper-left X") + "+" +
           field("Absolute upper-left Y");
}

TEST_F(WindowFullscreenTest, FullscreenCoversTheScreenWithTheWholeDesignAreaWithoutAWindowManager) {
    g_nGameStage = 3;
    open([] { return BaseStage::scene(); });
    auto settle = [this] {
        for (int i = 0; i < 15; ++i) {
            frames(1);
            SDL_Delay(10);
        }
    };
    settle();
    const engine::PixelImage windowed = frame();
    ASSERT_EQ(windowed.width, 1136);
    const std::string before = xGeometry();
    ASSERT_EQ(before.rfind("1136x640+", 0), 0u) << before;

    backend->setFullscreen(true);
    settle();
    SDL_Rect screen{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0) << SDL_GetError();
    EXPECT_EQ(xGeometry(), std::to_string(screen.w) + "x" + std::to_string(screen.h) + "+" +
                               std::to_string(screen.x) + "+" + std::to_string(screen.y))
        << "the window itself covers the screen";
    const engine::PixelImage full = frame();
    EXPECT_EQ(full.width, screen.w) << "the frame is drawn for the window as it is";
    EXPECT_EQ(full.height, screen.h);
    EXPECT_EQ(backend->windowWidth(), screen.w);

    backend->setFullscreen(false);
    settle();
    EXPECT_EQ(xGeometry(), before) << "leaving fullscreen gives the window its place back";
    EXPECT_EQ(frame().width, 1136);
}

}  // namespace
