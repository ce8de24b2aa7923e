// F11's fullscreen in a real window on an X display with no window manager (the test
// command's Xvfb runs none): the whole design area is drawn over the whole screen, and
// leaving fullscreen gives the window its size back.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "WindowTestSupport.h"
#include "data/GameGlobals.h"
#include "display/GameOnSdl.h"
#include "engine/backend/sdl/PngFile.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "stage/BaseStage.h"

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

// The window's place and size as the X server has it ("WxH+X+Y"), read with xwininfo.
std::string xGeometry() {
    const std::string command = "xwininfo -display " + windowtest::testDisplay() +
                                " -root -tree 2>/dev/null | grep '\"quorrel\"'";
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, pipe) != nullptr) {
            text += buf;
        }
        ::pclose(pipe);
    }
    // ...  "quorrel": ("window_tests" "window_tests")  1136x640+72+40  +72+40
    const size_t close = text.find(")");
    if (close == std::string::npos) {
        return "";
    }
    const size_t start = text.find_first_not_of(' ', close + 1);
    const size_t end = text.find(' ', start);
    return start == std::string::npos ? "" : text.substr(start, end - start);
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
    EXPECT_EQ(xGeometry(), "1280x720+0+0") << "the window itself covers the screen";
    const engine::PixelImage full = frame();
    EXPECT_EQ(full.width, 1280) << "the frame is drawn for the window as it is";
    EXPECT_EQ(full.height, 720);
    EXPECT_EQ(backend->windowWidth(), 1280);

    backend->setFullscreen(false);
    settle();
    EXPECT_EQ(xGeometry(), before) << "leaving fullscreen gives the window its place back";
    EXPECT_EQ(frame().width, 1136);
}

}  // namespace
