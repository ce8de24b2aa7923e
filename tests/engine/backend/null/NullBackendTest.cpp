#include "engine/backend/null/NullBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(RecordingAudioDevice, RecordsEveryCallInOrder) {
    engine::RecordingAudioDevice audio;
    EXPECT_TRUE(audio.playMusic("/res/sound/spin_stage1.mp3", true));
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_EQ(audio.playEffect("/res/sound/win1.mp3", false), 1);
    EXPECT_EQ(audio.playEffect("wheel_stop.mp3", true), 2);
    // The failed play is logged like the others but gets id 0, which is never the id of a playing
    // effect here: ids start at 1.
    EXPECT_EQ(audio.playEffect("", false), 0) << "an unresolved name fails";
    audio.stopEffect(1);
    EXPECT_EQ(audio.playingEffects(), (std::vector<engine::SoundId>{2}));
    audio.setEffectsVolume(0.5f);
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(audio.calls(),
              (std::vector<std::string>{
                  "playMusic spin_stage1.mp3 loop", "pauseMusic", "resumeMusic",
                  "playEffect win1.mp3 -> 1", "playEffect wheel_stop.mp3 loop -> 2",
                  "playEffect <none> -> 0", "stopEffect 1", "setEffectsVolume 0.50", "stopMusic"}));
    // Reading calls() took nothing away, so the nine entries are still new here. After this take,
    // only the later call is returned.
    EXPECT_EQ(audio.takeNew().size(), 9u);
    audio.stopAllEffects();
    EXPECT_EQ(audio.takeNew(), (std::vector<std::string>{"stopAllEffects"}));
}

// Time depends on polls and not on the real clock: three polls give 3/60 s. The limit of two
// frames is passed within them, yet only one Quit event is left in the vector.
TEST(NullBackend, ClockAdvancesOneSixtiethPerPollAndQuitsWhenAsked) {
    engine::NullBackend backend;
    backend.quitAfterFrames(2);
    std::vector<engine::InputEvent> events;
    for (int i = 0; i < 3; ++i) {
        backend.pollEvents(events);
    }
    EXPECT_DOUBLE_EQ(backend.nowSeconds(), 3.0 / 60);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, engine::InputEvent::Kind::Quit);
}

TEST(NullBackend, TextIsABoxPerGlyph) {
    engine::NullTextRasterizer text;
    // The accented letter takes two bytes, so a count of bytes would give four boxes. Three boxes
    // of 13 pixels make the width of 39.
    const engine::PixelImage image = text.renderText("", 25, "h\xC3\xA9!");  // 3 code points
    EXPECT_EQ(image.width, 39);
    EXPECT_EQ(image.height, 25);
    EXPECT_EQ(image.rgba.size(), 39u * 25 * 4);
    EXPECT_EQ(text.renderText("", 25, "").width, 0);
}

TEST(RecordingRenderDevice, KeepsExactlyTheLastFramesCalls) {
    engine::RecordingRenderDevice device;
    const engine::RenderVertex v[3] = {};
    const int idx[3] = {0, 1, 2};
    device.beginFrame(0, 0, 0);
    device.drawTriangles(1, v, 3, idx, 3);
    device.drawTriangles(2, v, 3, idx, 3);
    device.endFrame();
    EXPECT_EQ(device.lastFrame().size(), 2u);
    device.beginFrame(0, 0, 0);
    device.drawTriangles(3, v, 3, idx, 3);
    device.endFrame();
    ASSERT_EQ(device.lastFrame().size(), 1u);
    EXPECT_EQ(device.lastFrame()[0].texture, 3u);
    // A frame without draw calls also replaces the one before it and counts as presented.
    device.beginFrame(0, 0, 0);
    device.endFrame();
    EXPECT_TRUE(device.lastFrame().empty());
    EXPECT_EQ(device.framesPresented(), 3);
}

}  // namespace
