// The script driver in-process: taps reach a menu item of a test scene, keys and background/
// foreground reach their listeners and the delegate, waits step exact frames, screenshots,
// log and state print what they should, and every bad line stops the run naming its line.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ScriptRunner.h"
#include "engine/backend/StateProvider.h"
#include "engine/backend/sdl/PngFile.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/event/KeyCode.h"
#include "engine/event/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"

namespace {

// Keeps the delegate calls as words in the order they arrive, so a test can compare the whole
// sequence at once. The test that uses it only constructs it and never hands it to the runner or
// the director, so construction alone has to make it the current application.
class CountingApp : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
    std::vector<std::string> calls;
};

// Writes each key event as its phase and the numeric code, so "key 6" in a script can be compared
// directly with "pressed 6" and "released 6". The class name matters too: the test of the default
// state expects "KeyLayer" in the printed JSON.
class KeyLayer : public engine::Layer {
  public:
    ENGINE_CREATE_FUNC(KeyLayer)
    void onKeyPressed(engine::KeyCode code, engine::Event*) override {
        keys.push_back("pressed " + std::to_string(static_cast<int>(code)));
    }
    void onKeyReleased(engine::KeyCode code, engine::Event*) override {
        keys.push_back("released " + std::to_string(static_cast<int>(code)));
    }
    std::vector<std::string> keys;
};

// Builds an opaque single-colour sprite in memory, so the tests need no image file. Two pixels
// make one point, hence 80 pixels for 40 points.
engine::Sprite* square(uint8_t r, uint8_t g, uint8_t b) {
    engine::PixelImage image;
    image.width = 80;  // 40 x 40 points
    image.height = 80;
    // The loop writes by index, so the buffer needs its full size first: 80 x 80 pixels of 4 bytes
    // are 25600 bytes, filled in 6400 steps.
    image.rgba.resize(80 * 80 * 4);
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = r;
        image.rgba[i + 1] = g;
        image.rgba[i + 2] = b;
        image.rgba[i + 3] = 255;
    }
    return engine::Sprite::createWithTexture(engine::Texture2D::createWithImage(image));
}

// Gives each test a headless backend, a running scene with a key layer and one button, and a
// runner. Scripted input goes from the runner through the lambda into the backend's event queue,
// and the effects are read back from taps, keyLayer, out and err.
class ScriptRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The director is a singleton shared by the tests, so frame counts and scenes of the
        // previous one have to go before this one starts.
        director()->reset();
        engine::SdlBackendOptions options;
        options.headless = true;
        options.audio = false;
        options.frameDrawing = engine::FrameDrawing::OnDemand;  // as the quorrel program runs
        std::string error;
        backend = engine::SdlBackend::create(options, &error);
        ASSERT_NE(backend, nullptr) << error;
        director()->setBackend(backend.get());

        auto* scene = engine::Scene::create();
        scene->setName("TestScreen");
        keyLayer = KeyLayer::create();
        keyLayer->setKeyboardEnabled(true);
        scene->addChild(keyLayer);
        // Red is the normal look and green the pressed one; the screenshot test relies on finding
        // red while nothing is held down.
        auto* item = engine::MenuItemSprite::create(square(255, 0, 0), square(0, 255, 0),
                                                    [this](engine::Ref*) { ++taps; });
        item->setPosition(100, 100);
        auto* menu = engine::Menu::create(item, nullptr);
        // With the menu at the origin, the item's position is also its place in the scene: it
        // covers 80 to 120 on both axes.
        menu->setPosition(0, 0);
        scene->addChild(menu);
        director()->runWithScene(scene);

        // The lambda reads backend when an event is sent, and the runner writes to out, so both
        // must outlive the runner.
        runner = std::make_unique<quorrelapp::ScriptRunner>(
            [this](const engine::InputEvent& e) { backend->pushEvent(e); }, out);
    }
    void TearDown() override {
        // The order matters: the runner goes first because its lambda uses the backend, and the
        // pool is drained while the backend still exists, so that objects released there do not
        // outlive it. The state provider is global and would otherwise answer in the next test.
        runner.reset();
        engine::setStateProvider(nullptr);
        director()->reset();
        engine::AutoreleasePool::drain();
        backend.reset();
    }
    static engine::Director* director() { return engine::Director::getInstance(); }

    // Returns the runner's status: 0 when the script ran through, 2 when a line stopped it.
    // Repeated calls share one runner, so its frame count and log position carry on, while line
    // numbers in messages start again at 1.
    int run(const std::string& script) {
        std::istringstream in(script);
        return runner->run(in, "test.script", err);
    }

    std::unique_ptr<engine::SdlBackend> backend;
    std::unique_ptr<quorrelapp::ScriptRunner> runner;
    std::ostringstream out;
    std::ostringstream err;
    // Not owned here: SetUp adds it to the scene without retaining it, so use it only while that
    // scene is in place.
    KeyLayer* keyLayer = nullptr;
    int taps = 0;
};

TEST_F(ScriptRunnerTest, TapsReachTheMenuItemUnderThemOnly) {
    ASSERT_EQ(run("wait 0.1\n"
                  "tap 100 100\n"
                  "tap 300 300\n"    // nothing there
                  "press 110 110\n"  // inside the item (40 x 40 points around (100, 100))
                  "move 112 108\n"
                  "release 112 108\n"
                  "tap 125 100\n"),  // just outside
              0)
        << err.str();
    // The tap at (100, 100) counts once and the press, move and release inside the item count once
    // more. The tap at x = 125 misses, since the item's right edge is at 120.
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(err.str(), "");
}

// Records where the touches it claims go, as "began X", "moved X", "ended X".
class TouchLayer : public engine::Layer {
  public:
    ENGINE_CREATE_FUNC(TouchLayer)
    bool onTouchBegan(engine::Touch* touch, engine::Event*) override {
        // Claiming the touch by returning true is what makes its later moves and its end come to
        // this layer.
        record("began", touch);
        return true;
    }
    void onTouchMoved(engine::Touch* touch, engine::Event*) override { record("moved", touch); }
    void onTouchEnded(engine::Touch* touch, engine::Event*) override { record("ended", touch); }
    std::vector<std::string> seen;

  private:
    // Only x is kept, rounded to a whole number, so small floating-point errors along a drag do
    // not upset the comparison.
    void record(const char* phase, const engine::Touch* touch) {
        seen.push_back(std::string(phase) + " " +
                       std::to_string(static_cast<int>(std::lround(touch->getLocation().x))));
    }
};

TEST_F(ScriptRunnerTest, DragMovesTheFingerOnceAFrameAlongTheLine) {
    TouchLayer* layer = TouchLayer::create();
    layer->setTouchEnabled(true);
    // Z-order 10 puts the layer above the menu, which also listens for touches.
    director()->getRunningScene()->addChild(layer, 10);
    ASSERT_EQ(run("wait 0.02\ndrag 400 160 100 160 0.05\ndrag 10 20 30 20 0\n"), 0) << err.str();
    // 0.05 s is 3 frames, so the 300 points from 400 to 100 are covered in steps of 100, and the
    // finger lifts where the last move left it. The drag of 0 s still takes one frame and jumps
    // straight to its end.
    EXPECT_EQ(layer->seen,
              (std::vector<std::string>{"began 400", "moved 300", "moved 200", "moved 100",
                                        "ended 100", "began 10", "moved 30", "ended 30"}));
    EXPECT_EQ(runner->framesStepped(), 1 + 3 + 1) << "three frames, and at least one";
}

TEST_F(ScriptRunnerTest, WaitStepsWholeFramesOfASixtiethOfASecond) {
    ASSERT_EQ(run("wait 0.5\nwait 0\nwait 0.008\nwait 0.009\n"), 0) << err.str();
    EXPECT_EQ(runner->framesStepped(), 31) << "30 + 0 + 0 (0.48 frame) + 1 (0.54 frame)";
    EXPECT_EQ(director()->getTotalFrames(), 31u);
    // A sixtieth has no exact binary form, hence a tolerance instead of equality.
    EXPECT_NEAR(director()->getTotalTime(), 31.0 / 60.0, 1e-6);
}

TEST_F(ScriptRunnerTest, KeysAndBackgroundingReachListenersAndTheDelegate) {
    CountingApp app;
    ASSERT_EQ(run("key 6\nbackground\nforeground\nkey 10\n"), 0) << err.str();
    // One key command makes both a press and a release, so two commands give four entries.
    EXPECT_EQ(keyLayer->keys,
              (std::vector<std::string>{"pressed 6", "released 6", "pressed 10", "released 10"}));
    EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground"}));
}

TEST_F(ScriptRunnerTest, ScreenshotWritesTheLastDrawnFrame) {
    const std::filesystem::path dir =
        std::filesystem::path(QUORREL_BINARY_DIR) / "driver_scratch" / "screenshot";
    // A picture left by an earlier run would break the check below that a refused screenshot
    // writes nothing.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The blank in the name is deliberate: the screenshot command has to take it as part of one
    // file name.
    const std::string file = (dir / "shot one.png").string();

    ASSERT_EQ(run("screenshot " + file + "\n"), 2);
    EXPECT_EQ(err.str(), "test.script:1: screenshot: no frame has been drawn yet (wait first)\n");
    EXPECT_FALSE(std::filesystem::exists(file));

    err.str("");
    ASSERT_EQ(run("wait 0.02\nscreenshot " + file + "\n"), 0) << err.str();
    engine::PixelImage image;
    ASSERT_TRUE(engine::loadPng(file, image));
    ASSERT_EQ(image.width, 1136);
    ASSERT_EQ(image.height, 640);
    // The red item is centred on design (100, 100): window pixel (200, 440).
    const size_t i = (440u * 1136u + 200u) * 4u;
    // Two pixels per point give x = 200, and since design y counts up while image rows count down,
    // the row is 640 - 200 = 440. The index is that pixel's first byte, with green and blue right
    // after it.
    EXPECT_EQ(image.rgba[i], 255);
    EXPECT_EQ(image.rgba[i + 1], 0);
    EXPECT_EQ(image.rgba[i + 2], 0);
}

TEST_F(ScriptRunnerTest, LogPrintsNewLinesOnlyAndStatePrintsTheGamesJson) {
    engine::log("before");
    ASSERT_EQ(run("log\nstate\n"), 0) << err.str();
    engine::log("between");
    engine::setStateProvider(
        [] { return std::string("{\"screen\": \"lobby\", \"balance\": 150}"); });
    // The second log has nothing new to print, so "between" appears once in the output. With a
    // provider set, state prints its text as it stands instead of the default with the scene's
    // name.
    ASSERT_EQ(run("log\nlog\nstate\n"), 0) << err.str();
    EXPECT_EQ(out.str(),
              "before\n"
              "{\"screen\": \"TestScreen\"}\n"
              "between\n"
              "{\"screen\": \"lobby\", \"balance\": 150}\n");
}

TEST_F(ScriptRunnerTest, DefaultStateNamesTheScreenClassWhenTheSceneHasNoName) {
    auto* scene = engine::Scene::create();
    scene->addChild(KeyLayer::create());
    director()->replaceScene(scene);
    // 0.02 s is 1.2 frames and steps one, giving the director a frame to switch to the new scene
    // before state reads it.
    ASSERT_EQ(run("wait 0.02\nstate\n"), 0);
    EXPECT_EQ(out.str(), "{\"screen\": \"KeyLayer\"}\n");
}

TEST_F(ScriptRunnerTest, ABadLineStopsTheRunAndNamesItsLine) {
    // The values sit just outside the limits or are malformed: 3601 is one past the longest wait,
    // and nan is neither below 0 nor above 3600, so two plain range comparisons would let it
    // through. "Tap" shows that command names are case-sensitive.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"wait", "wait takes one number of seconds from 0 to 3600"},
        {"wait -1", "wait takes one number of seconds from 0 to 3600"},
        {"wait 3601", "wait takes one number of seconds from 0 to 3600"},
        {"wait nan", "wait takes one number of seconds from 0 to 3600"},
        {"wait 1s", "wait takes one number of seconds from 0 to 3600"},
        {"tap 10", "tap takes two numbers: X Y (design points)"},
        {"move 1 2 3", "move takes two numbers: X Y (design points)"},
        {"press x 2", "press takes two numbers: X Y (design points)"},
        {"key", "key takes one engine key code (6 is the back key)"},
        {"key esc", "key takes one engine key code (6 is the back key)"},
        {"background now", "background takes no arguments"},
        {"state please", "state takes no arguments"},
        {"screenshot", "screenshot takes a file name"},
        {"drag 1 2 3 4", "drag takes X1 Y1 X2 Y2 SECONDS (design points, 0-60 s)"},
        {"drag 1 2 3 4 61", "drag takes X1 Y1 X2 Y2 SECONDS (design points, 0-60 s)"},
        {"drag 1 2 3 4 -1", "drag takes X1 Y1 X2 Y2 SECONDS (design points, 0-60 s)"},
        {"Tap 1 2",
         "unknown command \"Tap\" (wait, tap, press, move, release, drag, key, background, "
         "foreground, screenshot, log, state)"},
    };
    for (const auto& [line, message] : cases) {
        SCOPED_TRACE(line);
        // Both are shared by all the cases, so text or a tap from one would spoil the checks of
        // the next.
        err.str("");
        taps = 0;
        // Comments and blank lines (of any blanks) count as lines; nothing after the bad line
        // runs.
        EXPECT_EQ(run("# a comment\n\n \v\f\t \nwait 0.02\n" + line + "\ntap 100 100\n"), 2);
        EXPECT_EQ(err.str(), "test.script:5: " + message + "\n");
        EXPECT_EQ(taps, 0);
    }
}

}  // namespace

namespace {

TEST_F(ScriptRunnerTest, TapByNamePressesTheButtonTheProgramLocatesAndRefusesHiddenOrUnknownOnes) {
    // The locator has three answers: a place that can be tapped, a place marked hidden, and
    // nothing for an unknown name. The last two stop the script with different messages. "red" and
    // "gone" share the item's centre, so only the flag tells them apart.
    runner->setButtonLocator(
        [](const std::string& name) -> std::optional<quorrelapp::ScriptRunner::ButtonPlace> {
            if (name == "red") {
                return quorrelapp::ScriptRunner::ButtonPlace{100, 100, true};
            }
            if (name == "gone") {
                return quorrelapp::ScriptRunner::ButtonPlace{100, 100, false};
            }
            return std::nullopt;
        });
    ASSERT_EQ(run("wait 0.1\ntap red\ntap red\n"), 0) << err.str();
    EXPECT_EQ(taps, 2);
    const struct {
        const char* line;
        const char* message;
    } bad[] = {{"tap gone", "test.script:1: tap: the button \"gone\" is hidden\n"},
               {"tap blue", "test.script:1: tap: no button named \"blue\" on the screen\n"}};
    for (const auto& c : bad) {
        err.str("");
        EXPECT_EQ(run(std::string(c.line) + "\ntap red\n"), 2);
        EXPECT_EQ(err.str(), c.message);
    }
    EXPECT_EQ(taps, 2) << "a bad line stops the run";
}

TEST_F(ScriptRunnerTest, TheProgramsOwnCommandsCheckTheirArgumentsBeforeTheyRun) {
    std::vector<std::string> ran;
    quorrelapp::ScriptRunner::Command echo;
    echo.check = [](const std::vector<std::string>& args, std::string* error) {
        if (args.size() != 1) {
            *error = "echo takes one word";
            return false;
        }
        return true;
    };
    // Reads args[0] without looking at the size, relying on check having refused anything but one
    // word. It also refers to the local ran, so the command must not run after this test's body
    // ends.
    echo.run = [&ran](const std::vector<std::string>& args) { ran.push_back(args[0]); };
    runner->addCommand("echo", echo);
    ASSERT_EQ(run("echo hello\necho\necho never\n"), 2);
    EXPECT_EQ(ran, std::vector<std::string>{"hello"});
    EXPECT_EQ(err.str(), "test.script:2: echo takes one word\n");
    err.str("");
    EXPECT_EQ(run("ehco x\n"), 2);
    // An added command joins the end of the list in the unknown-command message, after the
    // built-in "state".
    EXPECT_NE(err.str().find("state, echo)"), std::string::npos) << err.str();
}

}  // namespace
