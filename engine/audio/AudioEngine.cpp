/*
 * Routes each audio call to whichever device is current at that moment; the engine itself keeps
 * only the two volumes. Calls that name a file pass through resolve() first, then device() picks
 * the Director's backend or the silent device. Since the device is looked up afresh each time, no
 * caller holds a reference that could outlast a backend.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"

namespace engine {
namespace {

// The device used while there is no backend: plays nothing, remembers nothing.
class SilentAudioDevice final : public AudioDevice {
  public:
    bool playMusic(const std::string&, bool) override { return false; }
    void pauseMusic() override {}
    void resumeMusic() override {}
    void stopMusic() override {}
    bool isMusicPlaying() const override { return false; }
    void setMusicVolume(float) override {}
    SoundId playEffect(const std::string&, bool) override { return 0; }
    void stopEffect(SoundId) override {}
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void preloadEffect(const std::string&) override {}
    void setEffectsVolume(float) override {}
};

// NaN and the infinities become 1, finite values are clamped: 1.7 gives 1, -0.2 gives 0. The
// finite test is needed because std::clamp hands NaN back unchanged, both of its comparisons being
// false.
float clampVolume(float volume) {
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine instance;
    return &instance;
}

AudioDevice& AudioEngine::device() const {
    static SilentAudioDevice silent;
    // Director::getInstance() is reached only after hasInstance() agrees; a Director without a
    // backend falls through to the silent device too.
    if (Director::hasInstance()) {
        if (Backend* backend = Director::getInstance()->getBackend()) {
            return backend->audio();
        }
    }
    return silent;
}

std::string AudioEngine::resolve(const std::string& name) {
    // An empty name goes to the device as it is, without a search through FileUtils.
    if (name.empty()) {
        return "";
    }
    return FileUtils::getInstance()->fullPathForFilename(name);
}

bool AudioEngine::playBackgroundMusic(const std::string& name, bool loop) {
    return device().playMusic(resolve(name), loop);
}

void AudioEngine::stopBackgroundMusic() {
    device().stopMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    device().pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    device().resumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return device().isMusicPlaying();
}

SoundId AudioEngine::playEffect(const std::string& name, bool loop, float /*pitch*/, float /*pan*/,
                                float /*gain*/) {
    return device().playEffect(resolve(name), loop);
}

void AudioEngine::stopEffect(SoundId id) {
    device().stopEffect(id);
}

void AudioEngine::stopAllEffects() {
    device().stopAllEffects();
}

void AudioEngine::pauseAllEffects() {
    device().pauseAllEffects();
}

void AudioEngine::resumeAllEffects() {
    device().resumeAllEffects();
}

void AudioEngine::preloadEffect(const std::string& name) {
    device().preloadEffect(resolve(name));
}

void AudioEngine::setEffectsVolume(float volume) {
    // Stored after clamping, so the getter reports exactly what the device was given, even when
    // the silent device ignored it.
    m_effectsVolume = clampVolume(volume);
    device().setEffectsVolume(m_effectsVolume);
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    m_musicVolume = clampVolume(volume);
    device().setMusicVolume(m_musicVolume);
}

}  // namespace engine
