/*
 * Plays one music track and a set of short effects through SDL_mixer. m_open guards the mixer
 * calls, so a device that failed to open, or was told not to, turns playback requests into no-ops.
 * Effects go from path to a cached chunk to whichever mixing channel is free, and m_channelOwner
 * records which id started last on each channel. Stopping or querying an effect searches that
 * table, where 0 means no owner.
 */
#include "engine/backend/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/SdlResourceSource.h"
#include "engine/base/Log.h"

namespace engine {
namespace {
constexpr int kMixChannels = 32;
constexpr int kSampleRate = 44100;
constexpr int kChunkSamples = 1024;

// Maps 0..1 onto SDL_mixer's 0..128, so 0.5 gives 64. NaN and infinities become full volume before
// the clamp, because NaN would pass through it into lround().
int toMixVolume(float volume) {
    if (!std::isfinite(volume)) {
        volume = 1.0f;
    }
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

SdlAudioDevice::SdlAudioDevice(bool openDevice) {
    if (!openDevice) {
        return;
    }
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            logWarning("SdlAudioDevice: no audio device (%s); sound is off", SDL_GetError());
            return;
        }
        // Remembered so that the device shuts the audio subsystem down only if it started it; one
        // that was already running is left to its owner.
        m_subsystemStarted = true;
    }
    // Missing MP3 support is only logged, as other formats can still play.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        logWarning("SdlAudioDevice: MP3 decoding is not available (%s)", Mix_GetError());
    }
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kChunkSamples) != 0) {
        logWarning("SdlAudioDevice: cannot open the mixer (%s); sound is off", Mix_GetError());
        Mix_Quit();
        if (m_subsystemStarted) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            m_subsystemStarted = false;
        }
        return;
    }
    m_open = true;
    const int channels = Mix_AllocateChannels(kMixChannels);
    // Sized by what the mixer really allocated, which playEffect() relies on when it checks its
    // channel index.
    m_channelOwner.assign(static_cast<size_t>(std::max(channels, 0)), 0);
    Mix_Volume(-1, MIX_MAX_VOLUME);
    Mix_VolumeMusic(MIX_MAX_VOLUME);
}

SdlAudioDevice::~SdlAudioDevice() {
    // Playback is halted first, then music and chunks are freed while the mixer is still open, and
    // the subsystem goes last.
    if (m_open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (m_music != nullptr) {
            Mix_FreeMusic(m_music);
        }
        for (auto& entry : m_chunks) {
            Mix_FreeChunk(entry.second);
        }
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (m_subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlAudioDevice::playMusic(const std::string& path, bool loop) {
    if (!m_open) {
        return false;
    }
    // The new file is loaded before the old track is halted, so a failed load leaves the old music
    // playing and m_musicPath unchanged. Asking for the loaded path again skips the load and
    // starts it from the beginning.
    if (m_music == nullptr || path != m_musicPath) {
        Mix_Music* loaded = Mix_LoadMUS_RW(openResource(path), 1);
        if (loaded == nullptr) {
            logWarning("SdlAudioDevice: cannot load music \"%s\": %s", path.c_str(),
                       Mix_GetError());
            return false;
        }
        Mix_HaltMusic();
        if (m_music != nullptr) {
            Mix_FreeMusic(m_music);
        }
        m_music = loaded;
        m_musicPath = path;
    }
    if (Mix_PlayMusic(m_music, loop ? -1 : 0) != 0) {
        logWarning("SdlAudioDevice: cannot play music \"%s\": %s", path.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

void SdlAudioDevice::pauseMusic() {
    if (m_open) {
        Mix_PauseMusic();
    }
}

void SdlAudioDevice::resumeMusic() {
    if (m_open) {
        Mix_ResumeMusic();
    }
}

void SdlAudioDevice::stopMusic() {
    if (m_open) {
        Mix_HaltMusic();
    }
}

bool SdlAudioDevice::isMusicPlaying() const {
    // Mix_PlayingMusic() stays nonzero while music is paused, hence the second test.
    return m_open && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

// The level is not stored: a call on a closed device is dropped.
void SdlAudioDevice::setMusicVolume(float volume) {
    if (m_open) {
        Mix_VolumeMusic(toMixVolume(volume));
    }
}

// The map owns the chunks until the destructor frees them, so callers must not. A failed load is
// not cached, and the next play tries the file again.
Mix_Chunk* SdlAudioDevice::chunk(const std::string& path) {
    auto it = m_chunks.find(path);
    if (it != m_chunks.end()) {
        return it->second;
    }
    Mix_Chunk* loaded = Mix_LoadWAV_RW(openResource(path), 1);
    if (loaded == nullptr) {
        logWarning("SdlAudioDevice: cannot load effect \"%s\": %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    m_chunks.emplace(path, loaded);
    return loaded;
}

SoundId SdlAudioDevice::playEffect(const std::string& path, bool loop) {
    if (!m_open) {
        return 0;
    }
    Mix_Chunk* c = chunk(path);
    if (c == nullptr) {
        return 0;
    }
    // Channel -1 asks for the first free channel; when all are busy the call returns -1 and the
    // effect is dropped rather than cutting off another.
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || static_cast<size_t>(channel) >= m_channelOwner.size()) {
        logWarning("SdlAudioDevice: no free channel for \"%s\": %s", path.c_str(), Mix_GetError());
        return 0;
    }
    Mix_Volume(channel, toMixVolume(m_effectsVolume));
    const SoundId id = m_nextId++;
    if (m_nextId <= 0) {
        m_nextId = 1;
    }
    // Overwrites the previous owner. If id 5 ended on channel 2 and id 9 now plays there,
    // stopEffect(5) no longer finds a channel and id 9 keeps sounding.
    m_channelOwner[static_cast<size_t>(channel)] = id;
    return id;
}

void SdlAudioDevice::stopEffect(SoundId id) {
    if (!m_open || id <= 0) {
        return;
    }
    // An id stays in the table after its sound ends, until the channel is reused; halting the idle
    // channel then changes nothing.
    for (size_t ch = 0; ch < m_channelOwner.size(); ++ch) {
        if (m_channelOwner[ch] == id) {
            Mix_HaltChannel(static_cast<int>(ch));
            m_channelOwner[ch] = 0;
        }
    }
}

void SdlAudioDevice::stopAllEffects() {
    if (m_open) {
        Mix_HaltChannel(-1);
        std::fill(m_channelOwner.begin(), m_channelOwner.end(), 0);
    }
}

void SdlAudioDevice::pauseAllEffects() {
    if (m_open) {
        Mix_Pause(-1);
    }
}

void SdlAudioDevice::resumeAllEffects() {
    if (m_open) {
        Mix_Resume(-1);
    }
}

void SdlAudioDevice::preloadEffect(const std::string& /*path*/) {
    // Decoding waits for the first play (see the header).
}

void SdlAudioDevice::setEffectsVolume(float volume) {
    // Kept even while the device is closed, and applied by playEffect() to each new sound; the
    // call below also changes effects already sounding.
    m_effectsVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    if (m_open) {
        Mix_Volume(-1, toMixVolume(m_effectsVolume));
    }
}

bool SdlAudioDevice::isEffectPlaying(SoundId id) const {
    if (!m_open || id <= 0) {
        return false;
    }
    for (size_t ch = 0; ch < m_channelOwner.size(); ++ch) {
        if (m_channelOwner[ch] == id) {
            // Mix_Playing() does not look at pausing, so an effect held by pauseAllEffects() still
            // counts as playing.
            return Mix_Playing(static_cast<int>(ch)) != 0;
        }
    }
    return false;
}

}  // namespace engine
