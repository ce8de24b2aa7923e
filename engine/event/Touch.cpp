/*
 * Gives each touch the next serial and keeps its start and last two locations.
 */
#include "engine/event/Touch.h"

namespace engine {

namespace {
uint64_t g_nextSerial = 1;
}

Touch::Touch() : m_serial(g_nextSerial++) {}

void Touch::setTouchInfo(int id, float x, float y) {
    m_id = id;
    Vec2 point(x, y);
    if (!m_started) {
        m_started = true;
        m_start = point;
        m_previous = point;
    } else {
        // Must run before m_location is overwritten: (10, 5) followed by (13, 5) gives a delta of
        // (3, 0).
        m_previous = m_location;
    }
    m_location = point;
}

}  // namespace engine
