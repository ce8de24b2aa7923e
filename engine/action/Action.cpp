/*
 * Interval actions turn summed frame time into progress from 0 to 1 for update; instant ones
 * execute once per start.
 */
#include "engine/action/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    m_originalTarget = target;
    m_target = target;
}

void Action::stop() {
    m_target = nullptr;
}

void Action::step(float) {}

void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration) {
    m_duration = duration > 0 ? duration : 0;
    m_elapsed = 0;
    return true;
}

bool ActionInterval::isDone() const {
    // The tolerance absorbs rounding in the summed frame times.
    return m_elapsed >= double(m_duration) - kTimeEpsilon;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0;
}

void ActionInterval::step(float dt) {
    m_elapsed += dt;
    float t = 1.0f;
    // A finished action gets exactly 1, so a zero duration is never divided by; 0.5 s of 2 s gives
    // 0.25.
    if (!isDone()) {
        t = float(std::clamp(m_elapsed / double(m_duration), 0.0, 1.0));
    }
    update(t);
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float) {
    update(1.0f);
}

void ActionInstant::update(float) {
    // Later steps do nothing until startWithTarget clears the flag.
    if (m_done) {
        return;
    }
    m_done = true;
    execute();
}

}  // namespace engine
