/*
 * Delivers touches and keys to registered listeners in priority order. A touch is offered through
 * dispatchTouchBegan(); listeners whose handler returns true claim it, and its later moves, end or
 * cancellation go to claimants alone. Handlers may add or remove listeners freely, because while
 * m_dispatchDepth is above zero removals are only marked and additions wait in m_pending. The
 * outermost dispatch then calls flushPending(), which deletes, merges and releases. Each dispatch
 * works on a list sorted afresh by orderedFor(), so changes in the node tree count from the next
 * event on.
 */
#include "engine/director/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/event/Event.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

// One listener's entry, allocated on its own so that pointers to it stay valid while the lists
// grow or shrink. The dispatcher owns it, and flushPending() is where it is deleted. A null node
// marks a fixed-priority entry.
struct EventDispatcher::Registration {
    EventListener* listener = nullptr;  // retained
    Node* node = nullptr;               // scene-graph listeners; not retained
    int fixedPriority = 0;              // fixed-priority listeners (never 0)
    unsigned order = 0;                 // registration order
    // A paused entry keeps its place but gets no events; it still loses its claim when the touch
    // ends.
    bool paused = false;
    // Marked entries stay in the list until the flush, so the sorted lists of dispatches in
    // progress do not dangle. Loops have to test this flag before using an entry.
    bool removed = false;
};

namespace {

// Draw order of every node under root: negative-z children, the node, then the other children.
void numberInDrawOrder(const Node* node, std::unordered_map<const Node*, int>& index, int& next) {
    // Counts on the children being sorted by z, since the first loop stops at the first child that
    // is not negative. For children with z -1, 0 and 2 the numbers are 0 for the first, 1 for the
    // node itself, then 2 and 3.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        numberInDrawOrder(children[i], index, next);
    }
    index[node] = next++;
    for (; i < children.size(); ++i) {
        numberInDrawOrder(children[i], index, next);
    }
}

bool isShownInTree(const Node* node) {
    // One hidden ancestor is enough to hide the node, whatever its own flag says.
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

const Node* rootOf(const Node* node) {
    while (node->getParent() != nullptr) {
        node = node->getParent();
    }
    return node;
}

EventTouch::EventCode codeFor(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return EventTouch::EventCode::BEGAN;
        case TouchPhase::Moved:
            return EventTouch::EventCode::MOVED;
        case TouchPhase::Ended:
            return EventTouch::EventCode::ENDED;
        case TouchPhase::Cancelled:
            // Leaves the switch for the shared return below, which also gives a result for a value
            // outside the enum.
            break;
    }
    return EventTouch::EventCode::CANCELLED;
}

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    // With the depth at zero the removal below flushes at once, where a leftover depth would only
    // mark the entries.
    m_dispatchDepth = 0;
    removeAllEventListeners();
    flushPending();
    for (auto& [id, touch] : m_touches) {
        // Gives back the reference the map has held since the touch was created.
        touch->release();
    }
    m_touches.clear();
}

// ---- registration

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (listener == nullptr || node == nullptr) {
        logWarning("EventDispatcher: listener not added, the %s is null",
                   listener == nullptr ? "listener" : "node");
        return;
    }
    // One listener carries a single registered flag and a single set of claims, so it cannot serve
    // two entries at once.
    if (listener->m_registered) {
        logWarning(
            "EventDispatcher: listener not added, it is already registered; create another "
            "listener for the second node");
        return;
    }
    auto* registration = new Registration();
    registration->listener = listener;
    // The node is not retained. Its entries must be removed before it is destroyed, because
    // sorting walks from the node up to its root.
    registration->node = node;
    insert(registration);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener,
                                                        int fixedPriority) {
    if (listener == nullptr) {
        logWarning("EventDispatcher: listener not added, the listener is null");
        return;
    }
    if (fixedPriority == 0) {
        logWarning(
            "EventDispatcher: listener not added, fixed priority 0 is reserved for scene-graph "
            "listeners; use a negative (before the scene) or positive (after it) priority");
        return;
    }
    if (listener->m_registered) {
        logWarning(
            "EventDispatcher: listener not added, it is already registered; create another "
            "listener");
        return;
    }
    auto* registration = new Registration();
    registration->listener = listener;
    registration->fixedPriority = fixedPriority;
    insert(registration);
}

void EventDispatcher::insert(Registration* registration) {
    registration->listener->retain();
    registration->listener->m_registered = true;
    if (registration->listener->getType() == EventListener::Type::TouchOneByOne) {
        // Claims left from an earlier registration must not carry over, or the listener would get
        // moves of a touch it was not offered this time.
        static_cast<EventListenerTouchOneByOne*>(registration->listener)->m_claimed.clear();
    }
    registration->order = m_nextOrder++;
    if (m_dispatchDepth > 0) {
        // A listener added by a handler does not see the event in progress, nor one dispatched
        // from within it, since orderedFor() reads only m_registrations.
        m_pending.push_back(registration);
    } else {
        m_registrations.push_back(registration);
    }
}

void EventDispatcher::unregister(Registration* registration) {
    if (registration->removed) {
        return;
    }
    registration->removed = true;
    // Cleared at once, not at the flush, so a handler can remove a listener and register it again
    // within the same dispatch. The old entry and the new one then exist side by side, each with
    // its own reference.
    registration->listener->m_registered = false;
    if (m_dispatchDepth == 0) {
        // This deletes the registration, so callers must neither use it afterwards nor go on
        // walking a list.
        flushPending();
    }
}

// Must run only at depth zero, since it deletes entries that a running dispatch may still point
// to.
void EventDispatcher::flushPending() {
    std::vector<EventListener*> released;
    auto drop = [&released](Registration* registration) {
        if (!registration->removed) {
            return false;
        }
        // The predicate deletes as it goes, which works because std::remove_if applies it exactly
        // once to each element and the tail it leaves is erased unread.
        released.push_back(registration->listener);
        delete registration;
        return true;
    };
    m_registrations.erase(std::remove_if(m_registrations.begin(), m_registrations.end(), drop),
                          m_registrations.end());
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(), drop), m_pending.end());
    // Newcomers go to the end, which keeps both lists in registration order. Entries added and
    // removed within the same dispatch were already dropped above.
    m_registrations.insert(m_registrations.end(), m_pending.begin(), m_pending.end());
    m_pending.clear();
    // Release last: a listener's handlers may own objects whose destructors call back here.
    for (EventListener* listener : released) {
        listener->release();
    }
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener == nullptr) {
        return;
    }
    for (Registration* registration : m_registrations) {
        // The removed test matters for a listener taken out and added again during one dispatch:
        // the old entry is passed over and the live one, still in m_pending, is found below.
        if (registration->listener == listener && !registration->removed) {
            unregister(registration);
            return;
        }
    }
    for (Registration* registration : m_pending) {
        if (registration->listener == listener && !registration->removed) {
            unregister(registration);
            return;
        }
    }
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    if (node == nullptr) {
        return;
    }
    std::vector<Registration*> matches;
    for (Registration* registration : m_registrations) {
        if (registration->node == node && !registration->removed) {
            matches.push_back(registration);
        }
    }
    for (Registration* registration : m_pending) {
        if (registration->node == node && !registration->removed) {
            matches.push_back(registration);
        }
    }
    // All matches are marked before a single flush. Going through unregister() would flush after
    // each one, and a listener released there could call back and delete entries this list still
    // points to.
    for (Registration* registration : matches) {
        registration->removed = true;
        registration->listener->m_registered = false;
    }
    if (!matches.empty() && m_dispatchDepth == 0) {
        flushPending();
    }
}

void EventDispatcher::removeAllEventListeners() {
    for (Registration* registration : m_registrations) {
        // During a dispatch the marks alone stop delivery: the loops skip the remaining entries.
        // Fingers that are down stay in m_touches, but their later events find nobody who claimed
        // them.
        registration->removed = true;
        registration->listener->m_registered = false;
    }
    for (Registration* registration : m_pending) {
        registration->removed = true;
        registration->listener->m_registered = false;
    }
    if (m_dispatchDepth == 0) {
        flushPending();
    }
}

void EventDispatcher::pauseEventListenersForTarget(Node* node) {
    for (Registration* registration : m_registrations) {
        // Fixed-priority entries have a null node, so without the null test a null argument would
        // pause all of them.
        if (registration->node == node && node != nullptr) {
            registration->paused = true;
        }
    }
    // Waiting entries are paused too, so a listener added in this dispatch does not join active on
    // a paused node.
    for (Registration* registration : m_pending) {
        if (registration->node == node && node != nullptr) {
            registration->paused = true;
        }
    }
}

void EventDispatcher::resumeEventListenersForTarget(Node* node) {
    for (Registration* registration : m_registrations) {
        if (registration->node == node && node != nullptr) {
            // Pausing is a flag, not a count: one resume undoes however many pauses came before.
            registration->paused = false;
        }
    }
    for (Registration* registration : m_pending) {
        if (registration->node == node && node != nullptr) {
            registration->paused = false;
        }
    }
}

size_t EventDispatcher::getListenerCount() const {
    size_t count = 0;
    for (const Registration* registration : m_registrations) {
        // Marked entries are still in the lists during a dispatch but no longer count; waiting
        // ones already do.
        count += registration->removed ? 0 : 1;
    }
    for (const Registration* registration : m_pending) {
        count += registration->removed ? 0 : 1;
    }
    return count;
}

// ---- order

std::vector<EventDispatcher::Registration*> EventDispatcher::orderedFor(bool touchListeners) const {
    const EventListener::Type wanted =
        touchListeners ? EventListener::Type::TouchOneByOne : EventListener::Type::Keyboard;
    // The result is these three groups in turn. Priorities 3, -1 and -5 with some node listeners
    // come out as -5, -1, the nodes from front to back, then 3.
    std::vector<Registration*> before, scene, after;
    std::vector<const Node*> roots;
    for (Registration* registration : m_registrations) {
        if (registration->removed || registration->listener->getType() != wanted) {
            continue;
        }
        if (registration->node != nullptr) {
            scene.push_back(registration);
            const Node* root = rootOf(registration->node);
            // Nodes may belong to separate trees, and each tree is numbered once. Entries in a
            // tree that is not running are sorted as well and skipped later by the dispatch.
            if (std::find(roots.begin(), roots.end(), root) == roots.end()) {
                roots.push_back(root);
            }
        } else if (registration->fixedPriority < 0) {
            before.push_back(registration);
        } else {
            after.push_back(registration);
        }
    }
    auto byPriority = [](const Registration* a, const Registration* b) {
        return a->fixedPriority < b->fixedPriority;
    };
    // The stable sort lets listeners of equal priority keep the order in which they were
    // registered.
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);

    if (!scene.empty()) {
        std::unordered_map<const Node*, int> drawIndex;
        int next = 0;
        for (const Node* root : roots) {
            numberInDrawOrder(root, drawIndex, next);
        }
        // Front-most first; listeners of one node keep their registration order.
        std::stable_sort(scene.begin(), scene.end(),
                         [&drawIndex](const Registration* a, const Registration* b) {
                             // What is drawn last lies in front and has the highest number, hence
                             // the descending order. Each node has a number because its root was
                             // walked above.
                             return drawIndex[a->node] > drawIndex[b->node];
                         });
    }
    std::vector<Registration*> ordered;
    ordered.reserve(before.size() + scene.size() + after.size());
    ordered.insert(ordered.end(), before.begin(), before.end());
    ordered.insert(ordered.end(), scene.begin(), scene.end());
    ordered.insert(ordered.end(), after.begin(), after.end());
    return ordered;
}

// ---- touches

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, const Vec2& point) {
    auto it = m_touches.find(id);
    if (phase == TouchPhase::Began) {
        if (it != m_touches.end()) {
            // The old finger never ended: cancel it before the new one starts.
            dispatchTouch(TouchPhase::Cancelled, id, it->second->getLocation());
        }
        auto* touch = new Touch();
        touch->setTouchInfo(id, point.x, point.y);
        m_touches[id] = touch;
        // The map owns the reference from new. This second one keeps the touch alive if a handler
        // ends or restarts the same finger during the dispatch.
        RefPtr<Touch> keep(touch);
        dispatchTouchBegan(touch);
        return;
    }
    if (it == m_touches.end()) {
        return;  // never began (or already ended): nothing claimed it
    }
    RefPtr<Touch> touch(it->second);
    touch->setTouchInfo(id, point.x, point.y);
    if (phase == TouchPhase::Moved) {
        dispatchTouchFollowUp(phase, touch.get());
        return;
    }
    // Forget the finger before the handlers run, so a handler that starts a new touch with the
    // same id starts clean.
    m_touches.erase(id);
    touch->release();  // the map's reference; `touch` keeps it alive for the dispatch
    dispatchTouchFollowUp(phase, touch.get());
    // The dispatch stops at a listener that swallows, so claimants sorted behind it have not given
    // up their claim yet. Left in place, the claim would outlive the touch and could match a later
    // one allocated at the same address.
    for (Registration* registration : m_registrations) {
        if (registration->listener->getType() == EventListener::Type::TouchOneByOne) {
            static_cast<EventListenerTouchOneByOne*>(registration->listener)->unclaim(touch.get());
        }
    }
}

void EventDispatcher::dispatchTouchBegan(Touch* touch) {
    ++m_dispatchDepth;
    // The list is a snapshot, and its pointers hold because nothing is deleted while the depth is
    // above zero. The flags are tested anew at each turn, as an earlier handler may have changed
    // them.
    for (Registration* registration : orderedFor(true)) {
        if (registration->removed || registration->paused || !registration->listener->isEnabled()) {
            continue;
        }
        Node* node = registration->node;
        // Only the beginning of a touch asks whether the node is running and shown. A claimant
        // hidden while the finger is down still receives the moves and the end.
        if (node != nullptr && (!node->isRunning() || !isShownInTree(node))) {
            continue;
        }
        auto* listener = static_cast<EventListenerTouchOneByOne*>(registration->listener);
        if (!listener->onTouchBegan) {
            continue;
        }
        RefPtr<EventListenerTouchOneByOne> keepListener(listener);
        // The registration does not hold the node, and the handler may take it out of the tree
        // while the event still names it as its target.
        RefPtr<Node> keepNode(node);
        auto handler = listener->onTouchBegan;  // the handler may replace or drop its listener
        EventTouch event(EventTouch::EventCode::BEGAN);
        event.setCurrentTarget(node);
        const bool claimed = handler(touch, &event);
        // A handler that removed its own listener gets no claim, even when it returned true.
        if (claimed && !registration->removed) {
            listener->claim(touch);
        }
        // Swallowing takes effect only together with a claim, while a stopped event ends the round
        // whether or not the touch was claimed.
        if ((claimed && listener->isSwallowTouches()) || event.isStopped()) {
            break;
        }
    }
    if (--m_dispatchDepth == 0) {
        flushPending();
    }
}

void EventDispatcher::dispatchTouchFollowUp(TouchPhase phase, Touch* touch) {
    ++m_dispatchDepth;
    for (Registration* registration : orderedFor(true)) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(registration->listener);
        if (registration->removed || !listener->hasClaimed(touch)) {
            continue;
        }
        if (phase != TouchPhase::Moved) {
            // The claim goes before the pause test below: a paused listener misses the end of the
            // touch but must not keep the claim. On a move the claim stays, so a listener resumed
            // in time gets the rest.
            listener->unclaim(touch);
        }
        if (registration->paused || !listener->isEnabled()) {
            continue;
        }
        std::function<void(Touch*, Event*)> handler;
        switch (phase) {
            case TouchPhase::Moved:
                handler = listener->onTouchMoved;
                break;
            case TouchPhase::Ended:
                handler = listener->onTouchEnded;
                break;
            case TouchPhase::Cancelled:
            // Listed to complete the switch; dispatchTouch() sends a beginning to
            // dispatchTouchBegan() and does not come here with it.
            case TouchPhase::Began:
                handler = listener->onTouchCancelled;
                break;
        }
        EventTouch event(codeFor(phase));
        event.setCurrentTarget(registration->node);
        // A claimant without a handler for this phase is not called, yet it still swallows the
        // event in the test that follows.
        if (handler) {
            RefPtr<EventListenerTouchOneByOne> keepListener(listener);
            RefPtr<Node> keepNode(registration->node);
            handler(touch, &event);
        }
        if (listener->isSwallowTouches() || event.isStopped()) {
            break;
        }
    }
    if (--m_dispatchDepth == 0) {
        flushPending();
    }
}

void EventDispatcher::cancelAllTouches() {
    // Ids and positions are copied out first because each cancellation erases from m_touches. If a
    // handler ends another finger in the meantime, the later call for that id finds nothing and
    // returns.
    std::vector<std::pair<int, Vec2>> down;
    for (auto& [id, touch] : m_touches) {
        down.emplace_back(id, touch->getLocation());
    }
    for (auto& [id, point] : down) {
        dispatchTouch(TouchPhase::Cancelled, id, point);
    }
}

// ---- keys

void EventDispatcher::dispatchKey(KeyCode code, bool pressed) {
    ++m_dispatchDepth;
    for (Registration* registration : orderedFor(false)) {
        if (registration->removed || registration->paused || !registration->listener->isEnabled()) {
            continue;
        }
        Node* node = registration->node;
        // Visibility is not asked for here, unlike for touches: a hidden node that is running
        // still hears keys.
        if (node != nullptr && !node->isRunning()) {
            continue;
        }
        auto* listener = static_cast<EventListenerKeyboard*>(registration->listener);
        // Copied, so the handler can be replaced or cleared on the listener while it runs.
        auto handler = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (!handler) {
            continue;
        }
        RefPtr<EventListenerKeyboard> keepListener(listener);
        RefPtr<Node> keepNode(node);
        EventKeyboard event(code, pressed);
        event.setCurrentTarget(node);
        handler(code, &event);
        // Keys have no claims or swallowing, so stopping the event is the one way for a handler to
        // keep it from the listeners behind.
        if (event.isStopped()) {
            break;
        }
    }
    if (--m_dispatchDepth == 0) {
        flushPending();
    }
}

}  // namespace engine
