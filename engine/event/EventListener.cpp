/*
 * Creates listeners and keeps the serials of the touches a one-by-one listener has claimed:
 * claim() adds a serial, hasClaimed() looks it up and unclaim() drops it.
 */
#include "engine/event/EventListener.h"

#include <algorithm>
#include <new>

#include "engine/event/Touch.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    // With nothrow a failed allocation gives nullptr, which is returned as it is.
    auto* listener = new (std::nothrow) EventListenerTouchOneByOne();
    if (listener) {
        listener->autorelease();
    }
    return listener;
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    return touch != nullptr &&
           std::find(m_claimed.begin(), m_claimed.end(), touch->getSerial()) != m_claimed.end();
}

void EventListenerTouchOneByOne::claim(const Touch* touch) {
    if (!hasClaimed(touch)) {
        m_claimed.push_back(touch->getSerial());
    }
}

// For a touch that was not claimed, nothing matches and the list stays unchanged.
void EventListenerTouchOneByOne::unclaim(const Touch* touch) {
    m_claimed.erase(std::remove(m_claimed.begin(), m_claimed.end(), touch->getSerial()),
                    m_claimed.end());
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new (std::nothrow) EventListenerKeyboard();
    if (listener) {
        listener->autorelease();
    }
    return listener;
}

}  // namespace engine
