/*
 * Each action reads the node's opacity or colour when it starts and writes a mix of that value and
 * its goal on every update, so a repeated run begins from whatever the node shows then. FadeIn and
 * FadeOut only fix the goal and share the start and update code of FadeTo.
 */
#include "engine/action/ColorActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {
uint8_t mix(uint8_t from, uint8_t to, float t) {
    if (t == 1.0f) {
        return to;
    }
    // The difference is taken in float so that it can be negative. Easing may push t past 1: from
    // 200 to 250 at t = 1.2 gives 260, which is clamped to 255 instead of wrapping.
    float value = float(from) + (float(to) - float(from)) * t;
    return uint8_t(std::clamp(std::lround(value), 0L, 255L));
}
}  // namespace

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = new (std::nothrow) FadeTo();
    if (action) {
        action->initWithDuration(duration);
        action->m_goal = opacity;
    }
    return detail::finishCreate(action, action != nullptr);
}

FadeTo* FadeTo::clone() const {
    return create(m_duration, m_goal);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target ? target->getOpacity() : 0;
}

void FadeTo::update(float t) {
    if (m_target) {
        m_target->setOpacity(mix(m_start, m_goal, t));
    }
}

FadeIn* FadeIn::create(float duration) {
    auto* action = new (std::nothrow) FadeIn();
    if (action) {
        action->initWithDuration(duration);
        action->m_goal = 255;
    }
    return detail::finishCreate(action, action != nullptr);
}

// Overridden so that the copy is a FadeIn too; create() sets the goal again.
FadeIn* FadeIn::clone() const {
    return create(m_duration);
}

FadeOut* FadeOut::create(float duration) {
    auto* action = new (std::nothrow) FadeOut();
    if (action) {
        action->initWithDuration(duration);
        action->m_goal = 0;
    }
    return detail::finishCreate(action, action != nullptr);
}

FadeOut* FadeOut::clone() const {
    return create(m_duration);
}

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* action = new (std::nothrow) TintTo();
    if (action) {
        action->initWithDuration(duration);
        action->m_goal = color;
    }
    return detail::finishCreate(action, action != nullptr);
}

TintTo* TintTo::clone() const {
    return create(m_duration, m_goal);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) {
        m_start = target->getColor();
    }
}

void TintTo::update(float t) {
    if (m_target) {
        // Channels are mixed separately: (0, 100, 200) to (100, 100, 0) at t = 0.5 gives (50, 100,
        // 100).
        m_target->setColor(Color3B(mix(m_start.r, m_goal.r, t), mix(m_start.g, m_goal.g, t),
                                   mix(m_start.b, m_goal.b, t)));
    }
}

}  // namespace engine
