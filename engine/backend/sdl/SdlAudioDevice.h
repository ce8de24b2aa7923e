#pragma once
// SdlAudioDevice: the AudioDevice on SDL_mixer.
//
// One music channel: playMusic() loads a file once and keeps it (stopMusic() halts it without
// releasing it, so a later play of the same file starts at once). Effects are decoded on their
// first play and kept (preloadEffect() decodes nothing: a short effect decodes in a few
// milliseconds, and one never played costs neither start-up time nor memory); every play gets a
// fresh id (1, 2, 3 ...), and
// stopEffect() of an id whose sound already ended, or whose mixing channel another effect now
// uses, stops nothing. When no audio device can be opened (no sound card, no driver) the
// device logs one line and stays silent: every call is accepted, playEffect() returns 0.
// Main thread only; at most one SdlAudioDevice exists at a time.

#include <map>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlAudioDevice final : public AudioDevice {
  public:
    // Opens the SDL audio subsystem and the mixer (the driver SDL picks, or SDL_AUDIODRIVER);
    // with openDevice false the device is silent from the start.
    explicit SdlAudioDevice(bool openDevice = true);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool isOpen() const { return m_open; }

    bool playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    SoundId playEffect(const std::string& path, bool loop) override;
    void stopEffect(SoundId id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void preloadEffect(const std::string& path) override;
    void setEffectsVolume(float volume) override;

    // Whether the effect with this id is still sounding.
    bool isEffectPlaying(SoundId id) const;
    // The file loaded on the music channel ("" when none).
    const std::string& musicPath() const { return m_musicPath; }
    // How many effects are decoded and kept.
    size_t decodedEffectCount() const { return m_chunks.size(); }

  private:
    Mix_Chunk* chunk(const std::string& path);

    bool m_open = false;
    bool m_subsystemStarted = false;
    Mix_Music* m_music = nullptr;
    std::string m_musicPath;
    std::map<std::string, Mix_Chunk*> m_chunks;
    std::vector<SoundId> m_channelOwner;  // effect id last started on each mixing channel
    SoundId m_nextId = 1;
    float m_effectsVolume = 1.0f;
};

}  // namespace engine
