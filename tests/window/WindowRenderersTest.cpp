// The game in a real window, drawn by SDL's opengles2 renderer (the phone's) and by its software
// renderer: the same script gives the same frames within a small tolerance, read back from
// whichever renderer drew them; a lost device or lost frame target gives the same frame again;
// F11's fullscreen on the test display, which runs no window manager, covers the screen with
// the whole design area, and leaving it gives the window its size back.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "WindowTestSupport.h"
#include "data/GameGlobals.h"
#include "display/GameOnSdl.h"
#include "engine/backend/sdl/PngFile.h"
#include "stage/BaseStage.h"

// Last: the window system's headers define names (Always, None...) the game's headers use.
#include <SDL_syswm.h>

namespace {

namespace fs = std::filesystem;

// The two renderers filter scaled pictures differently, and SDL's software renderer samples
// turned pictures without filtering, so their edges may land one pixel over: a pixel counts as
// the same when one at most a pixel away in the other frame has every colour channel within
// kTolerance of it. Sharp text and outlines scaled by the two filters still differ more here
// and there: at most kMostBeyond of the pixels may, and the average difference of a pixel in
// place stays under kMostOnAverage.
constexpr int kTolerance = 24;
constexpr double kMostBeyond = 0.005;
constexpr double kMostOnAverage = 4.0;

std::string slurp(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

// The quorrel program in a window on the test display, with its own scratch folder.
ProgramRun runInWindow(const fs::path& dir, const std::string& args, const std::string& script) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << script;
    const std::string command =
        "cd '" + dir.string() + "' && HOME='" + dir.string() + "' XDG_DATA_HOME='" +
        (dir / "xdg").string() + "' DISPLAY='" + windowtest::testDisplay() +
        "' SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy QUORREL_LOG=info "
        // The GL driver keeps what it allocates until the process ends;
        // the game's own leaks are looked for in its headless runs.
        "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" timeout 120 '" +
        QUORREL_EXE + "' " + args + " --script script.txt > stdout.txt 2> stderr.txt";
    ProgramRun r;
    const int raw = std::system(command.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = slurp(dir / "stdout.txt");
    r.err = slurp(dir / "stderr.txt");
    return r;
}

TEST(WindowRenderersTest, OpenGLES2DrawsTheFramesTheSoftwareRendererDraws) {
    if (windowtest::testDisplay().empty()) {
        GTEST_SKIP() << "no X display for window tests (QUORREL_TEST_X_DISPLAY)";
    }
    const std::string common = "--data-dir data --seed 5 --clock '2027-01-01 12:00:00' --renderer ";
    const struct {
        const char* name;
        std::string args;
        std::string script;
        std::vector<std::string> shots;
    } scenes[] = {
        {"lobby", "", "wait 1\nscreenshot lobby.png\n", {"lobby.png"}},
        {"machine",
         "--stage 4",
         "wait 1\nscreenshot rest.png\nforce 0,0,0,0,0,1,1,2,3,4,5,6,7,7,7\ntap spin\n"
         "wait 6\nscreenshot win.png\nstate\n",
         {"rest.png", "win.png"}},
    };
    const fs::path base = fs::path(QUORREL_BINARY_DIR) / "window_scratch" / "renderers";
    for (const auto& scene : scenes) {
        for (const std::string renderer : {"opengles2", "software"}) {
            const ProgramRun r = runInWindow(base / renderer / scene.name,
                                             common + renderer + " " + scene.args, scene.script);
            ASSERT_EQ(r.status, 0) << scene.name << " on " << renderer << "\n" << r.err;
            EXPECT_NE(r.err.find("SdlBackend: drawing with SDL's \"" + renderer + "\" renderer"),
                      std::string::npos)
                << r.err;
        }
        for (const std::string& shot : scene.shots) {
            engine::PixelImage gles;
            engine::PixelImage software;
            ASSERT_TRUE(engine::loadPng((base / "opengles2" / scene.name / shot).string(), gles));
            ASSERT_TRUE(
                engine::loadPng((base / "software" / scene.name / shot).string(), software));
            EXPECT_EQ(gles.width, 1136);
            EXPECT_EQ(gles.height, 640);
            const windowtest::FrameDifference same =
                windowtest::compareFrames(gles, software, kTolerance);
            const windowtest::FrameDifference near =
                windowtest::compareFrames(gles, software, kTolerance, 1);
            std::printf(
                "%s: largest difference %d in place (%ld pixels beyond %d, %.2f on "
                "average), %d within one pixel (%ld beyond)\n",
                shot.c_str(), same.largest, same.pixelsBeyond, kTolerance, same.mean, near.largest,
                near.pixelsBeyond);
            EXPECT_LE(static_cast<double>(near.pixelsBeyond), kMostBeyond * near.pixels) << shot;
            EXPECT_LE(same.mean, kMostOnAverage) << shot;
        }
    }
}

// The game on a backend in a window of the test display, by each renderer.
class WindowGameTest : public displaytest::GameOnSdl,
                       public ::testing::WithParamInterface<engine::RendererChoice> {
  protected:
    void SetUp() override {
        if (!windowtest::useTestDisplay()) {
            GTEST_SKIP() << "no X display for window tests (QUORREL_TEST_X_DISPLAY)";
        }
        GameOnSdl::SetUp();
        ASSERT_NE(backend, nullptr);
    }
    std::unique_ptr<engine::SdlBackend> makeBackend() override {
        engine::SdlBackendOptions options;
        options.renderer = GetParam();
        options.audio = false;
        options.vsync = false;
        options.readableFrames = true;
        // As the headless driver draws: a frame only when it is read, so the frames compared
        // are drawn from the very same draw list.
        options.frameDrawing = engine::FrameDrawing::OnDemand;
        std::string error;
        auto made = engine::SdlBackend::create(options, &error);
        EXPECT_NE(made, nullptr) << error;
        return made;
    }
#if defined(__SANITIZE_ADDRESS__)
    // What SDL's X11 driver and the GL driver allocate for the process's life is theirs (the
    // same game code is checked for leaks headless, in display_tests).
    __lsan::ScopedDisabler m_driversKeepTheirs;
#endif

    engine::PixelImage frame() {
        engine::PixelImage image;
        EXPECT_TRUE(backend->renderer().readPixels(image));
        return image;
    }
    // Whether two frames are the same; when they are not, both are kept beside the build's
    // other scratch files for a look.
    static bool same(const engine::PixelImage& before, const engine::PixelImage& after,
                     const std::string& name) {
        if (windowtest::compareFrames(before, after, 0).largest == 0) {
            return true;
        }
        const fs::path dir = fs::path(QUORREL_BINARY_DIR) / "window_scratch" / "reset";
        fs::create_directories(dir);
        (void)engine::savePng(before, (dir / (name + "-before.png")).string());
        (void)engine::savePng(after, (dir / (name + "-after.png")).string());
        return false;
    }
};

TEST_P(WindowGameTest, ALostDeviceOrFrameTargetGivesTheSameFrameAgain) {
    const struct {
        const char* what;
        std::function<engine::Scene*()> scene;
    } scenes[] = {
        {"the lobby", [] { return StageSelectLayer::scene(); }},
        {"machine 4 at rest",
         [] {
             g_nGameStage = 3;
             return BaseStage::scene();
         }},
    };
    for (const auto& scene : scenes) {
        open(scene.scene);
        frames(30);
        const engine::PixelImage before = frame();
        const std::string name =
            std::string(GetParam() == engine::RendererChoice::Software ? "software" : "gles") +
            "-" + std::to_string(&scene - scenes);
        for (const Uint32 loss : {SDL_RENDER_DEVICE_RESET, SDL_RENDER_TARGETS_RESET}) {
            push(loss);
            director()->pollAndDispatchInput();
            const bool device = loss == SDL_RENDER_DEVICE_RESET;
            EXPECT_TRUE(same(before, frame(), name + (device ? "-device" : "-target")))
                << scene.what << (device ? ": after a lost device" : ": after a lost target");
        }
    }
}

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

TEST_P(WindowGameTest, FullscreenCoversTheScreenWithTheWholeDesignAreaWithoutAWindowManager) {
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

INSTANTIATE_TEST_SUITE_P(Renderers, WindowGameTest,
                         ::testing::Values(engine::RendererChoice::OpenGLES2,
                                           engine::RendererChoice::Software),
                         [](const ::testing::TestParamInfo<engine::RendererChoice>& choice) {
                             return choice.param == engine::RendererChoice::OpenGLES2
                                        ? std::string("opengles2")
                                        : std::string("software");
                         });

}  // namespace
