#pragma once
// Event listeners: bundles of handler functions registered with the EventDispatcher.
//
// A listener is registered once (a second registration is refused with a log line; create
// another listener instead) and is retained by the dispatcher until removed. Handlers are
// plain std::function members that may be left empty.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/event/Event.h"
#include "engine/event/KeyCode.h"

namespace engine {

class Touch;

class EventListener : public Ref {
  public:
    enum class Type { TouchOneByOne, Keyboard };

    Type getType() const { return m_type; }
    // A disabled listener is skipped by dispatch (it stays registered).
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    bool isRegistered() const { return m_registered; }

  protected:
    explicit EventListener(Type type) : m_type(type) {}

  private:
    friend class EventDispatcher;
    Type m_type;
    bool m_enabled = true;
    bool m_registered = false;
};

// Touches one at a time. onTouchBegan decides whether the listener claims the touch; only a
// claimed touch brings moved, ended and cancelled. A swallowing listener that claims a touch
// keeps it from every listener after it.
class EventListenerTouchOneByOne : public EventListener {
  public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    bool isSwallowTouches() const { return m_swallow; }
    // Whether this listener claimed the touch at its Began and it is still down.
    bool hasClaimed(const Touch* touch) const;

  private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    void claim(const Touch* touch);
    void unclaim(const Touch* touch);

    bool m_swallow = false;
    std::vector<uint64_t> m_claimed;  // serials of claimed touches
};

class EventListenerKeyboard : public EventListener {
  public:
    static EventListenerKeyboard* create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

  private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace engine
