#pragma once
// Touch: one finger on the screen, in design coordinates (568 x 320 points, y up).
// The EventDispatcher creates one per finger at its Began and updates it on every Moved;
// listeners may keep a reference while the finger is down.

#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Touch : public Ref {
  public:
    Touch();

    int getId() const { return m_id; }
    Vec2 getLocation() const { return m_location; }
    Vec2 getPreviousLocation() const { return m_previous; }
    Vec2 getStartLocation() const { return m_start; }
    // Movement since the previous location.
    Vec2 getDelta() const { return m_location - m_previous; }

    // Sets id and location; the first call also sets the start and previous location, later
    // calls move the current location to the previous one.
    void setTouchInfo(int id, float x, float y);

    // A number no other touch of this process has; tells touches apart even when an id or an
    // address is reused.
    uint64_t getSerial() const { return m_serial; }

  private:
    int m_id = 0;
    bool m_started = false;
    uint64_t m_serial = 0;
    Vec2 m_location;
    Vec2 m_previous;
    Vec2 m_start;
};

}  // namespace engine
