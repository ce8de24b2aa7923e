/*
 * Plays a wrapped interval action along a curve. The wrapper takes over the inner action's
 * duration, passes start and stop on to it, and in every update bends the linear progress through
 * the virtual ease() before handing it to the inner action. The concrete classes differ in the
 * curve they return and in whether they carry a rate; their clones copy the inner action as well.
 */
#include "engine/action/EaseActions.h"

#include "engine/action/Easing.h"
#include "engine/base/RefPtr.h"

namespace engine {

ActionEase::~ActionEase() {
    // Null when initWithAction refused a null action, so there may be no reference to give back.
    if (m_inner) {
        m_inner->release();
    }
}

bool ActionEase::initWithAction(ActionInterval* action) {
    if (action == nullptr) {
        return false;
    }
    // Paired with the release in the destructor.
    action->retain();
    m_inner = action;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The inner action needs its own start, since that is where actions such as MoveBy read their
    // start values.
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // A wrapped Sequence can reach a CallFunc whose function stops this action; the extra
    // reference keeps the wrapper, and with it its hold on m_inner, until update returns.
    RefPtr<ActionEase> self(this);
    m_inner->update(ease(t));
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    auto* ease = new (std::nothrow) EaseIn();
    bool ok = ease != nullptr && ease->initWithAction(action);
    if (ok) {
        ease->m_rate = rate;
    }
    return detail::finishCreate(ease, ok);
}
EaseIn* EaseIn::clone() const {
    // Cloning the inner action too keeps the two wrappers from sharing one running state.
    return create(m_inner->clone(), m_rate);
}
float EaseIn::ease(float t) const {
    // With rate 2, t = 0.5 gives 0.25.
    return easing::easeIn(t, m_rate);
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    auto* ease = new (std::nothrow) EaseOut();
    bool ok = ease != nullptr && ease->initWithAction(action);
    if (ok) {
        ease->m_rate = rate;
    }
    return detail::finishCreate(ease, ok);
}
EaseOut* EaseOut::clone() const {
    return create(m_inner->clone(), m_rate);
}
float EaseOut::ease(float t) const {
    // With rate 2, t = 0.5 gives 0.75.
    return easing::easeOut(t, m_rate);
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    auto* ease = new (std::nothrow) EaseInOut();
    bool ok = ease != nullptr && ease->initWithAction(action);
    if (ok) {
        ease->m_rate = rate;
    }
    return detail::finishCreate(ease, ok);
}
EaseInOut* EaseInOut::clone() const {
    return create(m_inner->clone(), m_rate);
}
float EaseInOut::ease(float t) const {
    return easing::easeInOut(t, m_rate);
}

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    auto* ease = new (std::nothrow) EaseBackIn();
    bool ok = ease != nullptr && ease->initWithAction(action);
    return detail::finishCreate(ease, ok);
}
EaseBackIn* EaseBackIn::clone() const {
    return create(m_inner->clone());
}
float EaseBackIn::ease(float t) const {
    // Can hand the inner action negative progress: t = 0.5 gives about -0.088.
    return easing::backIn(t);
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    auto* ease = new (std::nothrow) EaseBackOut();
    bool ok = ease != nullptr && ease->initWithAction(action);
    return detail::finishCreate(ease, ok);
}
EaseBackOut* EaseBackOut::clone() const {
    return create(m_inner->clone());
}
float EaseBackOut::ease(float t) const {
    // Can go past the end: t = 0.5 gives about 1.088.
    return easing::backOut(t);
}

EaseBackInOut* EaseBackInOut::create(ActionInterval* action) {
    auto* ease = new (std::nothrow) EaseBackInOut();
    bool ok = ease != nullptr && ease->initWithAction(action);
    return detail::finishCreate(ease, ok);
}
EaseBackInOut* EaseBackInOut::clone() const {
    return create(m_inner->clone());
}
float EaseBackInOut::ease(float t) const {
    return easing::backInOut(t);
}

}  // namespace engine
