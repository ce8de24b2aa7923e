#pragma once
// EventDispatcher: hands touches and keys to listeners, front-most first.
//
// The Director owns one; pollAndDispatchInput() feeds it touches in design coordinates
// (568 x 320, y up) and key codes. Order of listeners for each event:
//   1. fixed-priority listeners with priority < 0, lowest value first;
//   2. scene-graph listeners, front-most node first (the reverse of draw order across the
//      whole tree: a higher global z, or later in draw order, comes first);
//   3. fixed-priority listeners with priority > 0, lowest value first.
// Equal fixed priorities keep registration order. Priority 0 is reserved for scene-graph
// listeners; a fixed listener with priority 0 is refused with a log line.
//
// Touches: a one-by-one listener sees a touch's moved/ended/cancelled only if its onTouchBegan
// returned true (claimed it), and then sees them wherever the finger goes. A claiming listener
// that swallows stops every later listener from seeing that touch at all. Listeners of nodes
// that are not running, are invisible or have an invisible ancestor are offered no new touch;
// a touch they already claimed still reaches them while they stay registered.
// Keys go to every keyboard listener whose node is running (visibility does not matter).
// Paused or disabled listeners get nothing.
//
// Listeners added during a dispatch take part from the next event; listeners removed during a
// dispatch get nothing more at once and are released after the dispatch. The node of the
// listener being called is retained for the call, so a handler may remove its own node.
// Listeners are retained while registered. Main thread only.

#include <cstddef>
#include <map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/event/KeyCode.h"

namespace engine {

class EventListener;
class Node;
class Touch;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventDispatcher {
  public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node);
    void resumeEventListenersForTarget(Node* node);

    // One touch event; id names the finger (a Began with an id already down first cancels the
    // old touch). Moved/Ended/Cancelled of an unknown id are ignored.
    void dispatchTouch(TouchPhase phase, int id, const Vec2& designPoint);
    void dispatchTouch(TouchPhase phase, int id, float x, float y) {
        dispatchTouch(phase, id, Vec2(x, y));
    }
    void dispatchKey(KeyCode code, bool pressed);

    // Cancels every touch that is down (e.g. when the app goes to the background).
    void cancelAllTouches();

    bool isDispatching() const { return m_dispatchDepth > 0; }
    size_t getListenerCount() const;

  private:
    struct Registration;
    std::vector<Registration*> orderedFor(bool touchListeners) const;
    void insert(Registration* registration);
    void unregister(Registration* registration);
    void flushPending();
    void dispatchTouchBegan(Touch* touch);
    void dispatchTouchFollowUp(TouchPhase phase, Touch* touch);

    std::vector<Registration*> m_registrations;  // in registration order
    std::vector<Registration*> m_pending;        // added during a dispatch
    std::map<int, Touch*> m_touches;             // fingers that are down (retained)
    int m_dispatchDepth = 0;
    unsigned m_nextOrder = 0;
};

}  // namespace engine
