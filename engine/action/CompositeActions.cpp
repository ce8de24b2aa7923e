/*
 * Combines finite actions into one. Sequence, Spawn and Repeat turn their own progress back into a
 * time or a run count and from it start, update and stop their parts, while RepeatForever passes
 * dt on to its inner action. Parts are retained at creation and released in the destructor. A part
 * may stop the whole composite from inside its update, which clears m_target, so the loops hold a
 * reference to their own object and test m_target after calling a part.
 */
#include "engine/action/CompositeActions.h"

#include <algorithm>
#include <cmath>

#include "engine/base/RefPtr.h"

namespace engine {

namespace {
// Progress of a part that started at `start` and lasts `duration`, at time `now`.
float partProgress(double now, double start, float duration) {
    // A part without length counts as complete, which also avoids dividing by zero.
    if (duration <= 0) {
        return 1.0f;
    }
    return float((now - start) / double(duration));
}
}  // namespace

// ---- DelayTime

DelayTime* DelayTime::create(float duration) {
    auto* action = new (std::nothrow) DelayTime();
    if (action) {
        action->initWithDuration(duration);
    }
    return detail::finishCreate(action, action != nullptr);
}

DelayTime* DelayTime::clone() const {
    return create(m_duration);
}

// ---- Sequence

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    if (first == nullptr || second == nullptr) {
        return nullptr;
    }
    return createWithVector({first, second});
}

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& parts) {
    // The whole list is checked before any part is retained, so a refusal has nothing to undo.
    if (parts.empty() || std::find(parts.begin(), parts.end(), nullptr) != parts.end()) {
        return nullptr;
    }
    auto* action = new (std::nothrow) Sequence();
    if (action) {
        double total = 0;
        for (FiniteTimeAction* part : parts) {
            part->retain();
            action->m_parts.push_back(part);
            // Parts of 1, 0.5 and 2 s get the starts 0, 1 and 1.5, with a total of 3.5.
            action->m_starts.push_back(total);
            total += part->getDuration();
        }
        action->initWithDuration(float(total));
    }
    return detail::finishCreate(action, action != nullptr);
}

Sequence::~Sequence() {
    for (FiniteTimeAction* part : m_parts) {
        part->release();
    }
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* part : m_parts) {
        // Parts carry running state of their own, so the copy needs its own parts and cannot share
        // these.
        copies.push_back(part->clone());
    }
    return createWithVector(copies);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No part is started here. update() starts each one when its turn comes, so it reads its start
    // values after the earlier parts have finished.
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::stop() {
    // Only the current part can be running: earlier ones were stopped in update() and later ones
    // were not started.
    if (m_current < m_parts.size() && m_currentStarted) {
        m_parts[m_current]->stop();
    }
    m_currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    RefPtr<Sequence> self(this);  // a part's CallFunc may stop and release this sequence
    const double now = t >= 1.0f ? double(m_duration) : double(t) * double(m_duration);
    // One update can pass through several parts. With starts 0, 1 and 1.5 and a last part of 2 s,
    // a jump to now = 1.7 completes the first two with t = 1 and gives the third 0.1.
    while (m_current < m_parts.size() && m_target != nullptr) {
        FiniteTimeAction* part = m_parts[m_current];
        const double start = m_starts[m_current];
        const double end = start + part->getDuration();
        if (!m_currentStarted) {
            part->startWithTarget(m_target);
            m_currentStarted = true;
        }
        const bool last = m_current + 1 == m_parts.size();
        const bool reached = now >= end - ActionInterval::kTimeEpsilon;
        // The tolerance must not end the last part while the sequence itself is below t = 1. A
        // last part of zero length has no progress to show, so it runs as soon as it is reached.
        if (!reached || (last && t < 1.0f && part->getDuration() > 0)) {
            part->update(partProgress(now, start, part->getDuration()));
            return;
        }
        part->update(1.0f);
        // stop() has already stopped this part, so it must be neither stopped again nor counted as
        // passed.
        if (m_target == nullptr) {
            return;  // stopped from inside the part
        }
        part->stop();
        ++m_current;
        m_currentStarted = false;
    }
}

// ---- Spawn

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    if (first == nullptr || second == nullptr) {
        return nullptr;
    }
    return createWithVector({first, second});
}

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& parts) {
    if (parts.empty() || std::find(parts.begin(), parts.end(), nullptr) != parts.end()) {
        return nullptr;
    }
    auto* action = new (std::nothrow) Spawn();
    if (action) {
        // The spawn lasts as long as its longest part.
        float longest = 0;
        for (FiniteTimeAction* part : parts) {
            part->retain();
            action->m_parts.push_back(part);
            longest = std::max(longest, part->getDuration());
        }
        action->m_finished.assign(parts.size(), false);
        action->initWithDuration(longest);
    }
    return detail::finishCreate(action, action != nullptr);
}

Spawn::~Spawn() {
    for (FiniteTimeAction* part : m_parts) {
        part->release();
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* part : m_parts) {
        copies.push_back(part->clone());
    }
    return createWithVector(copies);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Clearing the flags lets the same spawn run again, for example inside a Repeat.
    m_finished.assign(m_parts.size(), false);
    for (FiniteTimeAction* part : m_parts) {
        part->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < m_parts.size(); ++i) {
        // Parts that finished early had their stop() in update(); the flag prevents a second one.
        if (!m_finished[i]) {
            m_parts[i]->stop();
            m_finished[i] = true;
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    RefPtr<Spawn> self(this);
    const double now = t >= 1.0f ? double(m_duration) : double(t) * double(m_duration);
    for (size_t i = 0; i < m_parts.size() && m_target != nullptr; ++i) {
        if (m_finished[i]) {
            continue;
        }
        FiniteTimeAction* part = m_parts[i];
        const bool reached = now >= double(part->getDuration()) - ActionInterval::kTimeEpsilon;
        // Parts as long as the spawn stay open until t = 1, and shorter ones end on the way. With
        // parts of 1 and 4 s, t = 0.5 gives now = 2: the first is completed and stopped, the
        // second gets 0.5.
        if (!reached || (t < 1.0f && part->getDuration() >= m_duration && m_duration > 0)) {
            part->update(partProgress(now, 0, part->getDuration()));
            continue;
        }
        part->update(1.0f);
        if (m_target == nullptr) {
            return;
        }
        part->stop();
        m_finished[i] = true;
    }
}

// ---- Repeat

Repeat* Repeat::create(FiniteTimeAction* inner, unsigned times) {
    if (inner == nullptr) {
        return nullptr;
    }
    auto* action = new (std::nothrow) Repeat();
    if (action) {
        inner->retain();
        action->m_inner = inner;
        // Zero times counts as one run.
        action->m_times = times > 0 ? times : 1;
        action->initWithDuration(float(double(inner->getDuration()) * action->m_times));
    }
    return detail::finishCreate(action, action != nullptr);
}

Repeat::~Repeat() {
    if (m_inner) {
        m_inner->release();
    }
}

Repeat* Repeat::clone() const {
    return create(m_inner->clone(), m_times);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    m_inner->startWithTarget(target);
}

void Repeat::stop() {
    // After the last run update() has already stopped the inner action, so it is stopped here only
    // while runs remain.
    if (m_completed < m_times) {
        m_inner->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float t) {
    RefPtr<Repeat> self(this);
    // Progress measured in runs of the inner action: 2.25 means two runs done, a quarter in.
    const double runs = t >= 1.0f ? double(m_times) : double(t) * double(m_times);
    // With 4 times, one run completed and t = 0.6, runs is 2.4: the second run is completed with t
    // = 1, the inner action restarts and gets 0.4.
    while (m_completed < m_times && m_target != nullptr) {
        const bool reached = runs >= double(m_completed + 1) - ActionInterval::kTimeEpsilon;
        if (!reached || (t < 1.0f && m_completed + 1 == m_times && m_inner->getDuration() > 0)) {
            m_inner->update(float(runs - double(m_completed)));
            return;
        }
        m_inner->update(1.0f);
        if (m_target == nullptr) {
            return;
        }
        m_inner->stop();
        ++m_completed;
        // No restart after the last run, so the inner action is not left started with nothing to
        // stop it.
        if (m_completed < m_times) {
            m_inner->startWithTarget(m_target);
        }
    }
}

// ---- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* inner) {
    if (inner == nullptr) {
        return nullptr;
    }
    auto* action = new (std::nothrow) RepeatForever();
    if (action) {
        inner->retain();
        action->m_inner = inner;
        // This is the length of one cycle, not of the whole action.
        action->initWithDuration(inner->getDuration());
    }
    return detail::finishCreate(action, action != nullptr);
}

RepeatForever::~RepeatForever() {
    if (m_inner) {
        m_inner->release();
    }
}

RepeatForever* RepeatForever::clone() const {
    return create(m_inner->clone());
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

// Works on dt and not on progress, since there is no overall end to measure against. m_elapsed
// keeps growing across cycles.
void RepeatForever::step(float dt) {
    RefPtr<RepeatForever> self(this);
    m_elapsed += dt;
    m_inner->step(dt);
    // Carry the time past the end of a cycle into the next one. A cycle of (nearly) zero length
    // restarts once per step so that a frame cannot loop without end.
    int cycles = 0;
    while (m_target != nullptr && m_inner->isDone()) {
        // Read before the restart, which resets the inner elapsed time. A 0.3 s cycle at 0.25 s
        // that receives 0.1 s ends with 0.05 s over, and the next cycle begins with that step.
        const double over = std::max(0.0, m_inner->getElapsed() - double(m_inner->getDuration()));
        m_inner->stop();
        if (m_target == nullptr) {
            return;
        }
        m_inner->startWithTarget(m_target);
        // Any time still left over is dropped when this limit is hit.
        if (m_inner->getDuration() <= ActionInterval::kTimeEpsilon || ++cycles > 1000) {
            return;
        }
        // The cycle ended exactly on time; the new one is started and gets its first step next
        // frame.
        if (over <= 0) {
            return;
        }
        m_inner->step(float(over));
    }
}

}  // namespace engine
