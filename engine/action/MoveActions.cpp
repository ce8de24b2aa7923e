/*
 * Moves a node in a straight line or in hops by writing positions computed from a recorded start
 * and a delta. Because every update works from that start and not from the node's current
 * position, steps do not add up rounding errors, and position changes made elsewhere during the
 * run are overwritten. The "To" classes turn their goal into a delta at start and then use the
 * inherited update.
 */
#include "engine/action/MoveActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new (std::nothrow) MoveBy();
    if (action) {
        action->initWithDuration(duration);
        action->m_delta = delta;
    }
    return detail::finishCreate(action, action != nullptr);
}

MoveBy* MoveBy::clone() const {
    return create(m_duration, m_delta);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Without a target the start is a default Vec2, and update moves nothing.
    m_start = target ? target->getPosition() : Vec2();
}

void MoveBy::update(float t) {
    if (m_target) {
        m_target->setPosition(Vec2(m_start.x + m_delta.x * t, m_start.y + m_delta.y * t));
    }
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new (std::nothrow) MoveTo();
    if (action) {
        action->initWithDuration(duration);
        action->m_end = position;
    }
    return detail::finishCreate(action, action != nullptr);
}

MoveTo* MoveTo::clone() const {
    // Passes the goal and not the delta, which belongs to the start position of one run.
    return create(m_duration, m_end);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs m_start, so the base start must run first. From (40, 50) to (100, 50) the delta is
    // (60, 0).
    m_delta = Vec2(m_end.x - m_start.x, m_end.y - m_start.y);
}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* action = new (std::nothrow) JumpBy();
    if (action) {
        action->initWithDuration(duration);
        action->m_delta = delta;
        action->m_height = height;
        // Zero or negative counts become one hop.
        action->m_jumps = jumps > 0 ? jumps : 1;
    }
    return detail::finishCreate(action, action != nullptr);
}

JumpBy* JumpBy::clone() const {
    return create(m_duration, m_delta, m_height, m_jumps);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target ? target->getPosition() : Vec2();
}

void JumpBy::update(float t) {
    if (!m_target) {
        return;
    }
    // With 2 jumps, t = 0.25 gives hop 0.5 and the full height; t = 0.5 gives hop 0, back on the
    // line.
    float hop = std::fmod(t * float(m_jumps), 1.0f);
    // Under EaseBackOut t can exceed 1; the node then goes on along delta without lift.
    if (t >= 1.0f) {
        hop = 0.0f;  // land exactly
    }
    float lift = m_height * 4.0f * hop * (1.0f - hop);
    m_target->setPosition(Vec2(m_start.x + m_delta.x * t, m_start.y + m_delta.y * t + lift));
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* action = new (std::nothrow) JumpTo();
    if (action) {
        action->initWithDuration(duration);
        action->m_end = position;
        action->m_height = height;
        action->m_jumps = jumps > 0 ? jumps : 1;
    }
    return detail::finishCreate(action, action != nullptr);
}

JumpTo* JumpTo::clone() const {
    return create(m_duration, m_end, m_height, m_jumps);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Replaces the delta once the base start has read m_start.
    m_delta = Vec2(m_end.x - m_start.x, m_end.y - m_start.y);
}

}  // namespace engine
