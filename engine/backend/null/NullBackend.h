#pragma once
// A backend with no window and no sound card, for tests and headless runs: a recording render
// device, box-per-glyph text, a recording audio device, and a clock that advances exactly 1/60 s
// at every pollEvents() (one frame of the Director's main loop). Input is whatever the test
// queues with pushEvent().

#include <cstdint>
#include <deque>

#include "engine/backend/Backend.h"
#include "engine/backend/null/NullTextRasterizer.h"
#include "engine/backend/null/RecordingAudioDevice.h"
#include "engine/backend/null/RecordingRenderDevice.h"

namespace engine {

class NullBackend : public Backend {
  public:
    explicit NullBackend(int width = 1136, int height = 640);

    RenderDevice& renderer() override { return m_renderDevice; }
    TextRasterizer& text() override { return m_text; }
    AudioDevice& audio() override { return m_audio; }
    void pollEvents(std::vector<InputEvent>& out) override;
    double nowSeconds() const override;
    // Advances nothing: the clock moves one frame per poll, so paced loops stay exact.
    void sleepSeconds(double) override {}
    int windowWidth() const override { return m_width; }
    int windowHeight() const override { return m_height; }
    void setFullscreen(bool on) override { m_fullscreen = on; }
    bool isFullscreen() const { return m_fullscreen; }

    RecordingRenderDevice& recordingRenderer() { return m_renderDevice; }
    RecordingAudioDevice& recordingAudio() { return m_audio; }
    NullTextRasterizer& nullText() { return m_text; }

    // Queues an event for the next poll.
    void pushEvent(const InputEvent& event) { m_queue.push_back(event); }
    // Queues a touch at a window pixel (y down).
    void pushTouch(InputEvent::Kind kind, float x, float y);
    // Makes the poll after `frames` more polls report Quit (0: the next poll).
    void quitAfterFrames(int frames) { m_quitAfter = frames; }
    // Resizes the window and reports it at the next poll.
    void resize(int width, int height);
    uint64_t framesPolled() const { return m_frames; }

  private:
    int m_width;
    int m_height;
    bool m_fullscreen = false;
    RecordingRenderDevice m_renderDevice;
    NullTextRasterizer m_text;
    RecordingAudioDevice m_audio;
    std::deque<InputEvent> m_queue;
    uint64_t m_frames = 0;
    int m_quitAfter = -1;
};

}  // namespace engine
