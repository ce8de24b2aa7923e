/*
 * Animates scale, rotation and skew by writing start + delta * t to the node. create stores a
 * goal, a factor or a change; startWithTarget reads the node's current values and works out the
 * rest, so it has to run before update, and a new run begins from whatever the node holds then.
 * ScaleBy and SkewBy inherit update from the "To" classes and therefore must fill the start, delta
 * and end fields that it reads.
 */
#include "engine/action/TransformActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {
// start + delta * t, landing exactly on end at t = 1.
float lerpTo(float start, float delta, float end, float t) {
    // In float, start + (end - start) can differ slightly from end, hence the exact return at t =
    // 1. Other values, including eased progress below 0 or above 1, are extrapolated along the
    // same line.
    return t == 1.0f ? end : start + delta * t;
}
}  // namespace

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new (std::nothrow) ScaleTo();
    if (action) {
        action->initWithDuration(duration);
        action->m_endX = scaleX;
        action->m_endY = scaleY;
    }
    return detail::finishCreate(action, action != nullptr);
}

ScaleTo* ScaleTo::clone() const {
    return create(m_duration, m_endX, m_endY);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Without a target the earlier start values stay, which does no harm because update then
    // writes nothing.
    if (target) {
        m_startX = target->getScaleX();
        m_startY = target->getScaleY();
    }
    m_deltaX = m_endX - m_startX;
    m_deltaY = m_endY - m_startY;
}

void ScaleTo::update(float t) {
    if (m_target) {
        m_target->setScaleX(lerpTo(m_startX, m_deltaX, m_endX, t));
        m_target->setScaleY(lerpTo(m_startY, m_deltaY, m_endY, t));
    }
}

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* action = new (std::nothrow) ScaleBy();
    if (action) {
        action->initWithDuration(duration);
        action->m_factorX = factorX;
        action->m_factorY = factorY;
    }
    return detail::finishCreate(action, action != nullptr);
}

ScaleBy* ScaleBy::clone() const {
    // Passes the factors, since the end values depend on the scale found at start.
    return create(m_duration, m_factorX, m_factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    // Not ScaleTo's: that one aims at an end value, this one moves by a delta.
    ActionInterval::startWithTarget(target);  // NOLINT(bugprone-parent-virtual-call)
    if (target) {
        m_startX = target->getScaleX();
        m_startY = target->getScaleY();
    }
    // Start 2 with factor 1.5 gives end 3 and delta 1. A second run starts at 3 and ends at 4.5,
    // so repeated runs multiply.
    m_endX = m_startX * m_factorX;
    m_endY = m_startY * m_factorY;
    m_deltaX = m_endX - m_startX;
    m_deltaY = m_endY - m_startY;
}

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new (std::nothrow) RotateTo();
    if (action) {
        action->initWithDuration(duration);
        action->m_goal = degrees;
    }
    return detail::finishCreate(action, action != nullptr);
}

RotateTo* RotateTo::clone() const {
    return create(m_duration, m_goal);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target ? target->getRotation() : 0.0f;
    // Turn the short way: bring the difference into [-180, 180].
    float delta = std::fmod(m_goal - m_start, 360.0f);
    // From 350 to a goal of 10 the difference is -340, which becomes +20. fmod keeps the sign of
    // the difference, so both sides need a correction; exactly 180 or -180 stays as it is.
    if (delta > 180.0f) {
        delta -= 360.0f;
    } else if (delta < -180.0f) {
        delta += 360.0f;
    }
    m_delta = delta;
}

void RotateTo::update(float t) {
    if (m_target) {
        // The end is start + delta and not m_goal: turning from 350 to 10 finishes at 370, the
        // same direction one full turn on.
        m_target->setRotation(lerpTo(m_start, m_delta, m_start + m_delta, t));
    }
}

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* action = new (std::nothrow) RotateBy();
    if (action) {
        action->initWithDuration(duration);
        // Not reduced to the short way: 720 makes two full turns.
        action->m_delta = degrees;
    }
    return detail::finishCreate(action, action != nullptr);
}

RotateBy* RotateBy::clone() const {
    return create(m_duration, m_delta);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Only the start is read here; m_delta keeps the value from create, so each run turns by the
    // same angle.
    m_start = target ? target->getRotation() : 0.0f;
}

void RotateBy::update(float t) {
    if (m_target) {
        m_target->setRotation(lerpTo(m_start, m_delta, m_start + m_delta, t));
    }
}

SkewTo* SkewTo::create(float duration, float skewX, float skewY) {
    auto* action = new (std::nothrow) SkewTo();
    if (action) {
        action->initWithDuration(duration);
        action->m_endX = skewX;
        action->m_endY = skewY;
    }
    return detail::finishCreate(action, action != nullptr);
}

SkewTo* SkewTo::clone() const {
    return create(m_duration, m_endX, m_endY);
}

void SkewTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) {
        m_startX = target->getSkewX();
        m_startY = target->getSkewY();
    }
    // Plain differences, without the wrapping to the short way that RotateTo does.
    m_deltaX = m_endX - m_startX;
    m_deltaY = m_endY - m_startY;
}

void SkewTo::update(float t) {
    if (m_target) {
        m_target->setSkewX(lerpTo(m_startX, m_deltaX, m_endX, t));
        m_target->setSkewY(lerpTo(m_startY, m_deltaY, m_endY, t));
    }
}

SkewBy* SkewBy::create(float duration, float deltaSkewX, float deltaSkewY) {
    auto* action = new (std::nothrow) SkewBy();
    if (action) {
        action->initWithDuration(duration);
        action->m_deltaX = deltaSkewX;
        action->m_deltaY = deltaSkewY;
    }
    return detail::finishCreate(action, action != nullptr);
}

SkewBy* SkewBy::clone() const {
    // The deltas still hold what create received, because startWithTarget does not change them.
    return create(m_duration, m_deltaX, m_deltaY);
}

void SkewBy::startWithTarget(Node* target) {
    // Not SkewTo's: that one aims at an end value, this one moves by a delta.
    ActionInterval::startWithTarget(target);  // NOLINT(bugprone-parent-virtual-call)
    if (target) {
        m_startX = target->getSkewX();
        m_startY = target->getSkewY();
    }
    // The inherited update returns the end values at t = 1, so they must be set here: start 10
    // with delta 5 gives 15.
    m_endX = m_startX + m_deltaX;
    m_endY = m_startY + m_deltaY;
}

}  // namespace engine
