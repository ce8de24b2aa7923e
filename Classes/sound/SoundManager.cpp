/*
 * Routes the game's sounds to the audio engine through one shared manager. Music shares a single
 * channel, and m_spin records whether the stage's track is the one to resume there or has to be
 * started. Effects that may need stopping early leave their sound id behind, in m_bigWinId or in
 * m_effectIds under their table index, and the matching stop call uses that id. The sound and
 * music switches are tested when something starts, while the stop calls ignore them.
 */
#include "sound/SoundManager.h"

#include <new>

#include "data/AppSettings.h"
#include "data/GameGlobals.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"

namespace {

// The effect table; index 0 is the reels' anticipation sound, played by index.
constexpr const char* kEffectFiles[SoundManager::kEffectCount] = {"bonus_losing_item.mp3",
                                                                  "bonus_winning_item.mp3",
                                                                  "button_decrease.mp3",
                                                                  "button_increase.mp3",
                                                                  "buycoins.mp3",
                                                                  "opening_bonus_game.mp3",
                                                                  "win1.mp3",
                                                                  "win2.mp3",
                                                                  "win3.mp3",
                                                                  "wonfreespins.mp3",
                                                                  "wheel_stop.mp3",
                                                                  "button_press.mp3",
                                                                  "levelup.mp3",
                                                                  "opening_bonus_wheel.mp3",
                                                                  "button_press.mp3",
                                                                  "bonuswheelstop.mp3",
                                                                  "bonuswheelspin.mp3",
                                                                  "totalbonuswin.mp3",
                                                                  "bonus_scatter_riseSound.mp3"};

}  // namespace

// The static initialiser runs once, so init and the preloading happen on the first call only. If
// the allocation fails, null is stored and every later call returns null as well.
SoundManager* SoundManager::sharedSoundManager() {
    static SoundManager* instance = [] {
        SoundManager* manager = new (std::nothrow) SoundManager();
        if (manager != nullptr) {
            manager->init();
        }
        return manager;  // kept (one reference) until the process ends
    }();
    return instance;
}

const char* SoundManager::effectFile(int index) {
    return validIndex(index) ? kEffectFiles[index] : "";
}

bool SoundManager::validIndex(int index) {
    return index >= 0 && index < kEffectCount;
}

bool SoundManager::init() {
    // Must come first: preEffectLoad and every play or stop call go through m_audio, which is null
    // until here.
    m_audio = engine::AudioEngine::getInstance();
    m_audio->setEffectsVolume(1.0f);
    m_audio->setBackgroundMusicVolume(0.9f);
    preEffectLoad();
    return true;
}

// "button_press.mp3" stands in the table twice, at 11 and 14, so it is requested twice; the
// indices are kept apart because ids are remembered per index.
void SoundManager::preEffectLoad() {
    for (const char* file : kEffectFiles) {
        m_audio->preloadEffect(file);
    }
}

void SoundManager::playEffect(const std::string& name) {
    if (g_fSound) {
        m_audio->playEffect(name, false);
    }
}

void SoundManager::playBackgroundMusic() {
    if (!g_fMusic) {
        return;
    }
    // While m_spin is set the stage tag is not looked at, so a different stage's track is started
    // only after m_spin has been cleared, by setSpin(false) or by the bonus wheel's track.
    if (m_spin) {
        m_audio->resumeBackgroundMusic();
        return;
    }
    std::string track = "spin_" + std::string(AppSettings::getStageTag(g_nGameStage)) + ".mp3";
    m_audio->playBackgroundMusic(track, true);
    m_spin = true;
}

void SoundManager::stopBackgroundMusic() {
    // Pausing keeps the track's place, and m_spin stays set so that the next spin resumes it. No
    // switch is tested, so music turned off in mid-spin can still be silenced.
    m_audio->pauseBackgroundMusic();
}

void SoundManager::playLobbyMusic() {
    if (g_fMusic) {
        m_audio->playBackgroundMusic("lobby_music.mp3", true);
    }
}

void SoundManager::stopLobbyMusic() {
    m_audio->pauseBackgroundMusic();
}

void SoundManager::playBigWinSound() {
    if (g_fSound) {
        // The id changes only when the sound is really played; with effects off the earlier one
        // stays.
        m_bigWinId = m_audio->playEffect("bigwin.mp3", false);
    }
}

void SoundManager::stopBigWinSound() {
    stopById(m_bigWinId);
}

void SoundManager::playBonusWheelBkSound() {
    if (g_fMusic) {
        m_audio->playBackgroundMusic("bonuswheelspin.mp3", true);
        // The wheel's track now occupies the channel, so a resume would bring back the wrong
        // music. Inside the condition because with music off the channel has not been touched.
        m_spin = false;
    }
}

void SoundManager::stopBonusWheelBkSound() {
    // A full stop instead of a pause, as this track is not resumed: the next spin starts the
    // stage's own.
    m_audio->stopBackgroundMusic();
}

void SoundManager::playEffectRepeat(int index, bool /*loop: table effects never loop*/) {
    if (!validIndex(index)) {
        engine::logWarning("SoundManager::playEffectRepeat: no effect %i in the table", index);
        return;
    }
    if (g_fMusic) {
        // One id is kept per index, so playing an entry again before it ends replaces the id, and
        // playStopEffect then reaches only the newer play.
        m_effectIds[static_cast<size_t>(index)] = m_audio->playEffect(kEffectFiles[index], false);
    }
}

void SoundManager::playStopEffect(int index) {
    if (!validIndex(index)) {
        engine::logWarning("SoundManager::playStopEffect: no effect %i in the table", index);
        return;
    }
    // The id is not cleared afterwards, so a second call passes the same one to the engine again.
    stopById(m_effectIds[static_cast<size_t>(index)]);
}

engine::SoundId SoundManager::getEffectId(int index) const {
    return validIndex(index) ? m_effectIds[static_cast<size_t>(index)] : 0;
}

// Ids start at 0, which stands for nothing played, so a stop before the first play does nothing.
void SoundManager::stopById(engine::SoundId id) {
    if (id != 0) {
        m_audio->stopEffect(id);
    }
}
