#pragma once
// An audio device that plays nothing and records every call, in order, as one text line each:
//   "playMusic spin_stage1.mp3 loop" / "playMusic lobby.mp3", "pauseMusic", "resumeMusic",
//   "stopMusic", "setMusicVolume 0.50", "playEffect win1.mp3 -> 3" (looped: "playEffect x.mp3
//   loop -> 4"), "stopEffect 3", "stopAllEffects", "pauseAllEffects",
//   "resumeAllEffects", "preloadEffect x.mp3", "setEffectsVolume 1.00".
// Files are named by their last path component. Effect ids count up from 1; an empty path fails
// (music: false, effects: id 0) and is recorded with the name "<none>".

#include <string>
#include <vector>

#include "engine/backend/Backend.h"

namespace engine {

class RecordingAudioDevice : public AudioDevice {
  public:
    bool playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool isMusicPlaying() const override { return m_musicPlaying && !m_musicPaused; }
    void setMusicVolume(float volume) override;

    SoundId playEffect(const std::string& path, bool loop) override;
    void stopEffect(SoundId id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override { record("pauseAllEffects"); }
    void resumeAllEffects() override { record("resumeAllEffects"); }
    void preloadEffect(const std::string& path) override;
    void setEffectsVolume(float volume) override;

    const std::vector<std::string>& calls() const { return m_calls; }
    // Calls recorded since the previous takeNew() (all of them on the first call).
    std::vector<std::string> takeNew();
    void clear();
    // Effects started and not stopped (looped or not: nothing ever finishes here).
    const std::vector<SoundId>& playingEffects() const { return m_playing; }

  private:
    void record(std::string line) { m_calls.push_back(std::move(line)); }

    std::vector<std::string> m_calls;
    size_t m_taken = 0;
    std::vector<SoundId> m_playing;
    SoundId m_nextId = 1;
    bool m_musicPlaying = false;
    bool m_musicPaused = false;
};

}  // namespace engine
