/*
 * Moves a test forward one poll at a time: pollEvents() advances the frame count behind
 * nowSeconds(), then delivers the queued events in order.
 */
#include "engine/backend/null/NullBackend.h"

namespace engine {

NullBackend::NullBackend(int width, int height)
    : m_width(width), m_height(height), m_renderDevice(width, height) {}

void NullBackend::pollEvents(std::vector<InputEvent>& out) {
    ++m_frames;
    while (!m_queue.empty()) {
        out.push_back(m_queue.front());
        m_queue.pop_front();
    }
    // Counts down to -1, where it rests: set to 2, two polls pass and the third reports Quit,
    // after the queued events and only once.
    if (m_quitAfter == 0) {
        InputEvent quit;
        quit.kind = InputEvent::Kind::Quit;
        out.push_back(quit);
    }
    if (m_quitAfter >= 0) {
        --m_quitAfter;
    }
}

double NullBackend::nowSeconds() const {
    // From the frame count, so the clock never drifts: frame n is at exactly n / 60 s.
    return static_cast<double>(m_frames) / 60.0;
}

void NullBackend::pushTouch(InputEvent::Kind kind, float x, float y) {
    InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    pushEvent(e);
}

void NullBackend::resize(int width, int height) {
    // The new size is visible at once; only the event waits for the next poll.
    m_width = width;
    m_height = height;
    m_renderDevice.setOutputSize(width, height);
    InputEvent e;
    e.kind = InputEvent::Kind::WindowResized;
    e.width = width;
    e.height = height;
    pushEvent(e);
}

}  // namespace engine
