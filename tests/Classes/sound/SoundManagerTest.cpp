// The sound manager's switches, the spin music channel and the table effects, as the recording
// audio device of the null backend hears them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/stage/GameTestSupport.h"
#include "data/GameGlobals.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "sound/SoundManager.h"

namespace {

using Lines = std::vector<std::string>;

class SoundManagerTest : public gametest::GameTest {
  protected:
    SoundManager* sound() { return SoundManager::sharedSoundManager(); }
    // Hands over just the lines recorded since the last call. Each check therefore covers one
    // step, and a step whose lines are not taken would show up in the next check.
    Lines heard() { return audio().takeNew(); }
    // Takes the text after the last space. A play line ends in "-> " and the effect id, so the
    // result is the id as text.
    static std::string idOf(const std::string& playLine) {
        return playLine.substr(playLine.rfind(' ') + 1);
    }
};

TEST_F(SoundManagerTest, SwitchesGateEffectsMusicAndTheAnticipationSound) {
    struct Case {
        bool soundOn;
        bool musicOn;
        bool effectHeard;        // playEffect("win1.mp3")
        bool anticipationHeard;  // playEffectRepeat(0, false): gated by the music switch
        bool musicHeard;         // playBackgroundMusic()
        bool bigWinHeard;
    };
    // Covers all four switch settings. The second and third rows matter most: the anticipation
    // sound plays with sound off and music on, and stays silent the other way round, although it
    // is played as an effect.
    for (const Case& c :
         {Case{true, true, true, true, true, true}, Case{false, true, false, true, true, false},
          Case{true, false, true, false, false, true},
          Case{false, false, false, false, false, false}}) {
        SCOPED_TRACE("sound " + std::to_string(c.soundOn) + " music " + std::to_string(c.musicOn));
        g_fSound = c.soundOn;
        g_fMusic = c.musicOn;
        // The manager outlives each round, and a spin flag left set would make the track resume
        // instead of start. Clearing it makes "playMusic" the expected call whenever music is on.
        sound()->setSpin(false);
        audio().clear();
        sound()->playEffect("win1.mp3");
        EXPECT_EQ(heard().size(), c.effectHeard ? 1u : 0u);
        sound()->playEffectRepeat(0, false);
        Lines lines = heard();
        EXPECT_EQ(lines.size(), c.anticipationHeard ? 1u : 0u);
        if (c.anticipationHeard) {
            // Searching backwards from position 0 can match only at the start, so this checks the
            // prefix and leaves the varying id open.
            EXPECT_EQ(lines[0].rfind("playEffect bonus_losing_item.mp3 -> ", 0), 0u) << lines[0];
        }
        sound()->playBackgroundMusic();
        EXPECT_EQ(heard(), c.musicHeard ? Lines{"playMusic spin_stage1.mp3 loop"} : Lines{});
        EXPECT_EQ(sound()->getSpin(), c.musicHeard);
        sound()->playBigWinSound();
        EXPECT_EQ(heard().size(), c.bigWinHeard ? 1u : 0u);
    }
}

TEST_F(SoundManagerTest, StopEffectStopsTheRecordedIdWhateverTheSwitches) {
    sound()->playEffectRepeat(0, true);  // never looped
    Lines played = heard();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].find("loop"), std::string::npos) << played[0];
    const std::string id = idOf(played[0]);
    EXPECT_EQ(std::to_string(sound()->getEffectId(0)), id);
    g_fMusic = false;
    // Nothing plays, so there is no new id to record. The stop below must therefore still name the
    // id from the first call, although the music switch is now off.
    sound()->playEffectRepeat(0, false);  // silent, the recorded id stays
    EXPECT_TRUE(heard().empty());
    sound()->playStopEffect(0);
    EXPECT_EQ(heard(), Lines{"stopEffect " + id});

    g_fSound = true;
    sound()->playBigWinSound();
    // at() throws if nothing was played, so a silent big win fails here instead of reading past an
    // empty list.
    const std::string bigWin = idOf(heard().at(0));
    sound()->stopBigWinSound();
    EXPECT_EQ(heard(), Lines{"stopEffect " + bigWin});
}

TEST_F(SoundManagerTest, TableIndexOutsideIsIgnored) {
    engine::LogCapture log;
    // The table has indices 0 to 18, so 19 is the first one past its end. Each of the three calls
    // must log one line and send nothing to the device.
    sound()->playEffectRepeat(19, false);
    sound()->playEffectRepeat(-1, false);
    sound()->playStopEffect(42);
    EXPECT_TRUE(heard().empty());
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_STREQ(SoundManager::effectFile(19), "");
}

TEST_F(SoundManagerTest, SecondSpinResumesTheTrackAndTheWheelMakesTheNextSpinRestartIt) {
    g_nGameStage = 2;
    sound()->playBackgroundMusic();
    sound()->stopBackgroundMusic();
    sound()->playBackgroundMusic();
    sound()->stopBackgroundMusic();
    // Stopping the spin music only pauses it, so the second spin carries on with the track. Stage
    // index 2 selects the file numbered 3.
    EXPECT_EQ(heard(),
              (Lines{"playMusic spin_stage3.mp3 loop", "pauseMusic", "resumeMusic", "pauseMusic"}));
    sound()->playBonusWheelBkSound();
    sound()->stopBonusWheelBkSound();
    sound()->playBackgroundMusic();
    // The wheel plays on the same music channel and ends with a full stop, so the spin track is no
    // longer there to resume. The next spin has to start it with playMusic.
    EXPECT_EQ(heard(), (Lines{"playMusic bonuswheelspin.mp3 loop", "stopMusic",
                              "playMusic spin_stage3.mp3 loop"}));
    sound()->playLobbyMusic();
    sound()->stopLobbyMusic();
    // Leaving the lobby pauses its track, as after a spin, and does not stop it as the wheel does.
    EXPECT_EQ(heard(), (Lines{"playMusic lobby_music.mp3 loop", "pauseMusic"}));
}

TEST_F(SoundManagerTest, PreloadsTheNineteenTableFilesInIndexOrder) {
    sound()->preEffectLoad();
    Lines lines = heard();
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[0], "preloadEffect bonus_losing_item.mp3");
    EXPECT_EQ(lines[10], "preloadEffect wheel_stop.mp3");
    EXPECT_EQ(lines[11], "preloadEffect button_press.mp3");
    // Indices 11 and 14 share a file, and it is preloaded for both. The list follows the table
    // entry by entry, without removing duplicates.
    EXPECT_EQ(lines[14], "preloadEffect button_press.mp3");
    EXPECT_EQ(lines[18], "preloadEffect bonus_scatter_riseSound.mp3");
    // The volumes set when the manager came up.
    EXPECT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), 1.0f);
    EXPECT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.9f);
}

}  // namespace
