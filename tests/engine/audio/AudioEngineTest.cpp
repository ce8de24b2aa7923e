// The audio facade: calls reach the current backend's device in order with names resolved
// through the search paths; with no backend everything is silent and harmless.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/CoreTestSupport.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TempFolder.h"

namespace {

// Joins a recording backend with a temporary resource folder, so a test can compare what the
// facade was asked with what the device received.
class AudioEngineTest : public coretest::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        // The content is a dummy: the tests look only at names and recorded calls.
        folder.put("sound/lobby_music.mp3", "x");
        folder.put("sound/win1.mp3", "x");
        auto* files = engine::FileUtils::getInstance();
        files->setResourceRoot(folder.path());
        // A bare name such as win1.mp3 is found through the first entry, as sound/win1.mp3 under
        // the resource root.
        files->setSearchPaths({"sound", "stage"});
    }
    void TearDown() override {
        // Drops the shared instance so that this root and these search paths do not carry over
        // into the next test.
        engine::FileUtils::destroyInstance();
        BackendTest::TearDown();
    }
    // Returns the calls recorded since the last take, so a second use in one test would not repeat
    // them.
    std::vector<std::string> calls() { return backend->recordingAudio().takeNew(); }

    testsupport::TempFolder folder;
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
};

TEST_F(AudioEngineTest, CallsReachTheDeviceInOrderWithResolvedNames) {
    audio->setEffectsVolume(1.0f);
    audio->setBackgroundMusicVolume(0.9f);
    audio->preloadEffect("win1.mp3");
    EXPECT_TRUE(audio->playBackgroundMusic("lobby_music.mp3", true));
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    const engine::SoundId id = audio->playEffect("win1.mp3");
    EXPECT_GT(id, 0);
    audio->stopEffect(id);
    audio->stopBackgroundMusic();
    audio->stopAllEffects();
    // The log holds file names without their folder and volumes with two decimals. The
    // isBackgroundMusicPlaying queries leave no entry, and the id is inserted because the test
    // assumes only that it is positive.
    EXPECT_EQ(calls(), (std::vector<std::string>{
                           "setEffectsVolume 1.00", "setMusicVolume 0.90", "preloadEffect win1.mp3",
                           "playMusic lobby_music.mp3 loop", "pauseMusic", "resumeMusic",
                           "playEffect win1.mp3 -> " + std::to_string(id),
                           "stopEffect " + std::to_string(id), "stopMusic", "stopAllEffects"}));
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.9f);
}

TEST_F(AudioEngineTest, UnknownNamesArePassedOnAsNothingAndVolumesAreClamped) {
    // Has to exist before the failing calls, so that their messages are caught.
    engine::LogCapture capture;
    EXPECT_EQ(audio->playEffect("no_such_effect.mp3"), 0);
    EXPECT_FALSE(audio->playBackgroundMusic("no_such_music.mp3", true));
    EXPECT_FALSE(capture.lines().empty()) << "the missing names are reported";
    audio->setEffectsVolume(7.0f);
    audio->setBackgroundMusicVolume(-1.0f);
    EXPECT_EQ(calls(), (std::vector<std::string>{"playEffect <none> -> 0", "playMusic <none> loop",
                                                 "setEffectsVolume 1.00", "setMusicVolume 0.00"}));
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
}

TEST_F(AudioEngineTest, WithoutABackendNothingPlays) {
    // The fixture's own backend pointer stays usable, so calls() at the end can show that nothing
    // went to the former device.
    director()->setBackend(nullptr);
    EXPECT_FALSE(audio->playBackgroundMusic("lobby_music.mp3", true));
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->playEffect("win1.mp3"), 0);
    audio->stopEffect(1);
    audio->pauseBackgroundMusic();
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(calls().empty());
}

}  // namespace
