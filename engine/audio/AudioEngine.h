#pragma once
// AudioEngine: the game's audio facade, one music channel and fire-and-forget effects.
//
// Every call goes to the audio device of the Director's current backend; with no backend the
// calls go to a silent device (nothing plays, playEffect() returns 0). File names are resolved
// through FileUtils' search paths; a name that is not found is logged there and handed on as ""
// (the device then plays nothing and says so). Volumes are handed to the device when they are
// set and remembered here. Main thread only.

#include <string>

#include "engine/backend/Backend.h"

namespace engine {

class AudioEngine {
  public:
    static AudioEngine* getInstance();

    // Plays name on the music channel from its start (looping when asked), replacing what was
    // there. False when it cannot be played.
    bool playBackgroundMusic(const std::string& name, bool loop = false);
    // Stops the music channel; the track stays loaded for a later play.
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    // Continues a paused track where it stopped; nothing when none is paused.
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;

    // Plays name once (or looping); returns its id, 0 when nothing plays. Pitch, pan and gain
    // are accepted for callers that pass them; effects play at the effects volume.
    SoundId playEffect(const std::string& name, bool loop = false, float pitch = 1.0f,
                       float pan = 0.0f, float gain = 1.0f);
    // Stops the effect with this id; an id that ended already, or 0, stops nothing.
    void stopEffect(SoundId id);
    void stopAllEffects();
    // Holds every playing effect where it is / lets them go on (the app's background).
    void pauseAllEffects();
    void resumeAllEffects();
    // Announces an effect that will be played; the device may decode it now or on its first
    // play (the SDL device waits for the first play).
    void preloadEffect(const std::string& name);

    // 0..1 (values outside are clamped).
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return m_effectsVolume; }
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return m_musicVolume; }

  private:
    AudioEngine() = default;
    AudioDevice& device() const;
    static std::string resolve(const std::string& name);

    float m_effectsVolume = 1.0f;
    float m_musicVolume = 1.0f;
};

}  // namespace engine
