/*
 * Writes each call to m_calls as text, whether or not it has any effect. Beside that log it models
 * little: two flags for the music channel and a list of started effect ids. takeNew() only moves
 * the m_taken mark, so calls() still returns the whole log.
 */
#include "engine/backend/null/RecordingAudioDevice.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

std::string baseName(const std::string& path) {
    if (path.empty()) {
        return "<none>";
    }
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string volumeText(float volume) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(volume));
    return text;
}

}  // namespace

bool RecordingAudioDevice::playMusic(const std::string& path, bool loop) {
    record("playMusic " + baseName(path) + (loop ? " loop" : ""));
    // A failed play leaves the flags alone, so a track already playing still counts as playing.
    if (path.empty()) {
        return false;
    }
    m_musicPlaying = true;
    m_musicPaused = false;
    return true;
}

void RecordingAudioDevice::pauseMusic() {
    record("pauseMusic");
    // With no track the flag stays false. m_musicPlaying survives a pause, so resuming has just
    // one flag to clear.
    m_musicPaused = m_musicPlaying;
}

void RecordingAudioDevice::resumeMusic() {
    record("resumeMusic");
    m_musicPaused = false;
}

void RecordingAudioDevice::stopMusic() {
    record("stopMusic");
    m_musicPlaying = false;
    m_musicPaused = false;
}

void RecordingAudioDevice::setMusicVolume(float volume) {
    record("setMusicVolume " + volumeText(volume));
}

SoundId RecordingAudioDevice::playEffect(const std::string& path, bool loop) {
    // Chosen before record() because the line ends with the id. A failure uses up no number: good,
    // empty, good gives 1, 0, 2.
    const SoundId id = path.empty() ? 0 : m_nextId++;
    record("playEffect " + baseName(path) + (loop ? " loop" : "") + " -> " + std::to_string(id));
    if (id != 0) {
        m_playing.push_back(id);
    }
    return id;
}

void RecordingAudioDevice::stopEffect(SoundId id) {
    record("stopEffect " + std::to_string(id));
    std::erase(m_playing, id);
}

void RecordingAudioDevice::stopAllEffects() {
    record("stopAllEffects");
    m_playing.clear();
}

void RecordingAudioDevice::preloadEffect(const std::string& path) {
    record("preloadEffect " + baseName(path));
}

void RecordingAudioDevice::setEffectsVolume(float volume) {
    record("setEffectsVolume " + volumeText(volume));
}

std::vector<std::string> RecordingAudioDevice::takeNew() {
    // With 5 lines and m_taken at 3, the last two are returned.
    std::vector<std::string> fresh(m_calls.begin() + static_cast<std::ptrdiff_t>(m_taken),
                                   m_calls.end());
    m_taken = m_calls.size();
    return fresh;
}

void RecordingAudioDevice::clear() {
    m_calls.clear();
    // The mark must return with the log, or takeNew() would start past its end. Playing effects,
    // music flags and the id counter are kept.
    m_taken = 0;
}

}  // namespace engine
