// SDL_mixer with the dummy audio driver: an MP3 plays on the music channel (loop, pause,
// resume, stop without release), effects get fresh ids and stop by id, failures are quiet.

#include <gtest/gtest.h>

#include <string>

#include "display/DisplayTestSupport.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/base/Log.h"

namespace {

const std::string kTone = std::string(QUORREL_SOURCE_DIR) + "/tests/display/fixtures/tone.mp3";

// audio points at the device that backend hands out, so it must not be used once backend is gone.
class SdlAudioDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        backend = displaytest::makeHeadlessBackend(32, 32, /*audio=*/true);
        // A fatal failure in SetUp keeps the test body from running, so the tests use audio
        // without checking it again.
        ASSERT_NE(backend, nullptr);
        audio = &backend->sdlAudio();
        ASSERT_TRUE(audio->isOpen()) << "the dummy driver always opens";
    }
    std::unique_ptr<engine::SdlBackend> backend;
    engine::SdlAudioDevice* audio = nullptr;
};

TEST_F(SdlAudioDeviceTest, MusicChannelLoopsPausesResumesAndStopsWithoutRelease) {
    ASSERT_TRUE(audio->playMusic(kTone, true));
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->pauseMusic();
    // A paused track reads as not playing, although it can still be resumed.
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->resumeMusic();
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->stopMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_EQ(audio->musicPath(), kTone) << "stopping keeps the track loaded";
    // The same path must start again after a stop, this time without looping.
    ASSERT_TRUE(audio->playMusic(kTone, false));
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->setMusicVolume(0.9f);
    audio->setMusicVolume(-3.0f);  // clamped
}

TEST_F(SdlAudioDeviceTest, EffectsGetFreshIdsAndStopByIdOnly) {
    audio->preloadEffect(kTone);
    // Looping keeps both effects playing through the checks below, however short the sound is.
    // Both come from one file, so only the id can tell them apart.
    const engine::SoundId first = audio->playEffect(kTone, true);
    const engine::SoundId second = audio->playEffect(kTone, true);
    ASSERT_GT(first, 0);
    // Ids count up by one from a positive number, which leaves 0 free to mean that nothing was
    // played.
    EXPECT_EQ(second, first + 1);
    EXPECT_TRUE(audio->isEffectPlaying(first));
    audio->stopEffect(first);
    EXPECT_FALSE(audio->isEffectPlaying(first));
    EXPECT_TRUE(audio->isEffectPlaying(second)) << "stopping one id leaves the other";
    audio->stopEffect(first);  // stale id: nothing
    audio->stopEffect(0);
    EXPECT_TRUE(audio->isEffectPlaying(second));
    audio->stopAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(second));
}

// Follows the count of decoded effects through a preload (0), a first play (1), a second play
// (still 1) and a failed one (still 1).
TEST_F(SdlAudioDeviceTest, EffectsAreDecodedOnTheirFirstPlayOnly) {
    audio->preloadEffect(kTone);
    EXPECT_EQ(audio->decodedEffectCount(), 0u) << "a preload decodes nothing";
    const engine::SoundId first = audio->playEffect(kTone, false);
    EXPECT_GT(first, 0);
    EXPECT_EQ(audio->decodedEffectCount(), 1u);
    // Reusing the decoded sound still gives a new, higher id.
    EXPECT_GT(audio->playEffect(kTone, false), first);
    EXPECT_EQ(audio->decodedEffectCount(), 1u) << "a second play reuses the decoded effect";
    EXPECT_EQ(audio->playEffect("/no/such/effect.mp3", false), 0);
    EXPECT_EQ(audio->decodedEffectCount(), 1u) << "a missing file keeps nothing";
}

TEST_F(SdlAudioDeviceTest, MissingFilesAreLoggedAndAnsweredWithNothing) {
    // The capture has to exist before the calls whose lines it collects.
    engine::LogCapture capture;
    EXPECT_FALSE(audio->playMusic("/no/such/music.mp3", true));
    EXPECT_EQ(audio->playEffect("/no/such/effect.mp3", false), 0);
    EXPECT_FALSE(audio->isMusicPlaying());
    // One line for each of the two failed calls; asking whether music plays logs nothing.
    EXPECT_EQ(capture.lines().size(), 2u);
}

// Needs no fixture, as the device is built directly in its closed state. Playing answers false or
// 0; the calls without a result only have to return.
TEST(SdlAudioDeviceSilentTest, AClosedDeviceAcceptsEveryCall) {
    engine::SdlAudioDevice silent(false);
    EXPECT_FALSE(silent.isOpen());
    EXPECT_FALSE(silent.playMusic(kTone, true));
    EXPECT_EQ(silent.playEffect(kTone, false), 0);
    silent.pauseMusic();
    silent.resumeMusic();
    silent.stopMusic();
    silent.stopEffect(1);
    silent.stopAllEffects();
    silent.preloadEffect(kTone);
    silent.setEffectsVolume(0.5f);
    EXPECT_FALSE(silent.isMusicPlaying());
}

}  // namespace
