#pragma once
// SoundManager: the process-wide owner of the game's audio. Plays effects by file name or by
// index of the effect table, keeps the stage's looping spin music on the music channel while
// the reels turn (paused between spins, resumed by the next one), and plays the lobby music,
// the big-win sound and the bonus wheel's track.
//
// Switches: g_fSound gates effects played by name and the big-win sound; g_fMusic gates the
// music channel and, as well, the table effects played with playEffectRepeat (the reels'
// anticipation sound). Both are read at every call. Stopping never depends on a switch.
// Main thread only.

#include <array>
#include <string>

#include "engine/backend/Backend.h"
#include "engine/base/Ref.h"

namespace engine {
class AudioEngine;
}

class SoundManager : public engine::Ref {
  public:
    static constexpr int kEffectCount = 19;

    // The single manager, created and initialised on the first call.
    static SoundManager* sharedSoundManager();
    // File name of effect table entry index, "" outside 0-18.
    static const char* effectFile(int index);

    // Effects volume 1.0, music volume 0.9, then preEffectLoad. Returns true.
    bool init();
    // Preloads the 19 files of the effect table in index order.
    void preEffectLoad();

    // Plays name once when effects are on.
    void playEffect(const std::string& name);
    // The stage's spin music ("spin_<tag>.mp3", looping): resumed when it is already loaded
    // (spin set), otherwise started from its beginning; nothing while music is off.
    void playBackgroundMusic();
    // Pauses the music channel, so the next playBackgroundMusic resumes it.
    void stopBackgroundMusic();
    void playLobbyMusic();
    void stopLobbyMusic();
    void playBigWinSound();
    void stopBigWinSound();
    // The wheel's own track replaces the stage's: the next spin restarts the stage music.
    void playBonusWheelBkSound();
    void stopBonusWheelBkSound();
    // Plays table entry index once (never looped, whatever loop says) when music is on, and
    // remembers its id under index. An index outside 0-18 is ignored with a log line.
    void playEffectRepeat(int index, bool loop);
    // Stops the effect last played under index, if there was one.
    void playStopEffect(int index);

    bool getSpin() const { return m_spin; }
    void setSpin(bool spin) { m_spin = spin; }
    // Id of the last play of table entry index (0: none); 0 outside 0-18.
    engine::SoundId getEffectId(int index) const;

  protected:
    SoundManager() = default;

  private:
    static bool validIndex(int index);
    void stopById(engine::SoundId id);

    engine::AudioEngine* m_audio = nullptr;
    bool m_spin = false;
    engine::SoundId m_bigWinId = 0;
    std::array<engine::SoundId, kEffectCount> m_effectIds{};
};
