/*
 * Runs two lists once a frame: per-target updates in priority order, then timers in the order they
 * were scheduled. Removal only marks an entry; sweep() frees it at once outside a frame, or when
 * the frame ends, so the loops in update() can hold raw pointers while callbacks change the lists.
 * Entries added during a frame are marked fresh and skipped until it ends. Pausing is kept both
 * per entry and as a list of targets, so that work scheduled for a paused target starts paused
 * too.
 */
#include "engine/director/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Sums of float steps (50 x 0.04f is 1.99999996) count as reaching a due time within this.
constexpr double kDueTolerance = 1e-6;

}  // namespace

struct Scheduler::Timer {
    SchedulerCallback callback;
    const void* target = nullptr;
    std::string key;
    double interval = 0;
    double delay = 0;
    double elapsed = 0;
    unsigned repeat = 0;
    unsigned timesFired = 0;
    bool waitingForDelay = false;
    bool paused = false;
    bool removed = false;
    bool fresh = true;  // scheduled during the current frame: starts counting next frame
};

struct Scheduler::UpdateEntry {
    SchedulerCallback callback;
    const void* target = nullptr;
    int priority = 0;
    // Breaks ties between equal priorities, because std::sort does not keep their order.
    uint64_t order = 0;
    bool paused = false;
    bool removed = false;
    bool fresh = true;
};

Scheduler::Scheduler() {
    m_timers.reserve(64);
    m_updates.reserve(32);
}

// Defined here because destroying the unique_ptr members needs Timer and UpdateEntry to be
// complete types.
Scheduler::~Scheduler() = default;

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
    for (const auto& t : m_timers) {
        // Skipping removed timers lets a callback schedule a key again while the old timer still
        // waits for the sweep.
        if (!t->removed && t->target == target && t->key == key) {
            return t.get();
        }
    }
    return nullptr;
}

void Scheduler::schedule(SchedulerCallback callback, const void* target, float interval,
                         unsigned repeat, float delay, bool paused, const std::string& key) {
    const double seconds = std::max(0.0, static_cast<double>(interval));
    if (Timer* existing = findTimer(key, target)) {
        // Elapsed time is kept: with 0.5 s counted and no delay pending, changing 1 s to 0.2 s
        // makes the timer due at the next update. A timer still waiting for its delay uses the new
        // interval only after the first firing.
        existing->interval = seconds;
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    timer->interval = seconds;
    timer->delay = std::max(0.0, static_cast<double>(delay));
    timer->waitingForDelay = delay > 0.0f;
    timer->repeat = repeat;
    timer->paused = paused || isTargetPaused(target);
    timer->fresh = m_updating;
    m_timers.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Timer* t = findTimer(key, target)) {
        t->removed = true;
        m_needsSweep = true;
        if (!m_updating) {
            sweep();
        }
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(SchedulerCallback callback, const void* target, int priority,
                               bool paused) {
    if (isUpdateScheduled(target)) {
        return;
    }
    auto entry = std::make_unique<UpdateEntry>();
    entry->callback = std::move(callback);
    entry->target = target;
    entry->priority = priority;
    entry->order = m_updateOrder++;
    entry->paused = paused || isTargetPaused(target);
    entry->fresh = m_updating;
    m_updates.push_back(std::move(entry));
    m_updatesNeedSort = true;
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto& u : m_updates) {
        if (!u->removed && u->target == target) {
            u->removed = true;
            m_needsSweep = true;
        }
    }
    if (!m_updating) {
        sweep();
    }
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    return std::any_of(m_updates.begin(), m_updates.end(),
                       [target](const auto& u) { return !u->removed && u->target == target; });
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& t : m_timers) {
        if (t->target == target) {
            t->removed = true;
        }
    }
    for (auto& u : m_updates) {
        if (u->target == target) {
            u->removed = true;
        }
    }
    m_needsSweep = true;
    // Pausing is keyed by address, so a later object at the same address would otherwise start
    // paused.
    std::erase(m_pausedTargets, target);
    if (!m_updating) {
        sweep();
    }
}

void Scheduler::unscheduleAll() {
    for (auto& t : m_timers) {
        t->removed = true;
    }
    for (auto& u : m_updates) {
        u->removed = true;
    }
    m_pausedTargets.clear();
    m_needsSweep = true;
    if (!m_updating) {
        sweep();
    }
}

void Scheduler::pauseTarget(const void* target) {
    if (!isTargetPaused(target)) {
        m_pausedTargets.push_back(target);
    }
    for (auto& t : m_timers) {
        if (t->target == target) {
            // Elapsed time stays as it is, so a resumed timer goes on from where it stopped.
            t->paused = true;
        }
    }
    for (auto& u : m_updates) {
        if (u->target == target) {
            u->paused = true;
        }
    }
}

void Scheduler::resumeTarget(const void* target) {
    std::erase(m_pausedTargets, target);
    for (auto& t : m_timers) {
        if (t->target == target) {
            // Also releases timers that were scheduled with paused set, not only those stopped by
            // pauseTarget().
            t->paused = false;
        }
    }
    for (auto& u : m_updates) {
        if (u->target == target) {
            u->paused = false;
        }
    }
}

bool Scheduler::isTargetPaused(const void* target) const {
    return std::find(m_pausedTargets.begin(), m_pausedTargets.end(), target) !=
           m_pausedTargets.end();
}

void Scheduler::update(float frameDt) {
    const double dt = static_cast<double>(frameDt) * m_timeScale;
    // Ends the update even when a callback throws (a scripted test source running dry).
    struct UpdateScope {
        Scheduler& self;
        explicit UpdateScope(Scheduler& s) : self(s) { self.m_updating = true; }
        ~UpdateScope() {
            // Cleared only after both loops have run, so an entry added by any callback sits out
            // the whole frame.
            for (auto& t : self.m_timers) {
                t->fresh = false;
            }
            for (auto& u : self.m_updates) {
                u->fresh = false;
            }
            self.m_updating = false;
            if (self.m_needsSweep) {
                self.sweep();
            }
        }
    } scope(*this);

    if (m_updatesNeedSort) {
        std::sort(m_updates.begin(), m_updates.end(), [](const auto& l, const auto& r) {
            return l->priority != r->priority ? l->priority < r->priority : l->order < r->order;
        });
        m_updatesNeedSort = false;
    }
    // Indices, not iterators: callbacks may append entries (they start next frame).
    const size_t updateCount = m_updates.size();
    for (size_t i = 0; i < updateCount; ++i) {
        // The entries live behind unique_ptr, so this pointer stays valid when an append
        // reallocates the vector.
        UpdateEntry* u = m_updates[i].get();
        if (u->removed || u->paused || u->fresh) {
            continue;
        }
        u->callback(static_cast<float>(dt));
    }

    // Taken after the updates ran, so it may include timers they added; the fresh check skips
    // those.
    const size_t timerCount = m_timers.size();
    for (size_t i = 0; i < timerCount; ++i) {
        Timer* t = m_timers[i].get();
        if (t->removed || t->paused || t->fresh) {
            continue;
        }
        t->elapsed += dt;
        const double due = t->waitingForDelay ? t->delay : t->interval;
        if (t->elapsed + kDueTolerance < due) {
            continue;
        }
        // Includes the remainder carried from the previous firing: a 0.04 s timer in 1/60 s frames
        // first fires with 0.05, keeps 0.01, and two frames later fires with about 0.043.
        const double sinceLast = t->elapsed;
        // The tolerance can accept a sum just under due, such as 1.99999996 for 2, and the
        // difference would then be negative.
        t->elapsed = std::max(0.0, t->elapsed - due);
        if (t->interval > 0 && t->elapsed >= t->interval) {
            // With a 0.04 s interval, a 0.1 s frame leaves 0.06, which is cut to just under 0.04,
            // so at most one more firing carries over.
            t->elapsed = std::nextafter(t->interval, 0.0);
        } else if (t->interval == 0) {
            t->elapsed = 0;
        }
        t->waitingForDelay = false;
        ++t->timesFired;
        const bool last = t->repeat != kRepeatForever && t->timesFired > t->repeat;
        if (last) {
            t->removed = true;  // before the call, so the callback may schedule the key again
            m_needsSweep = true;
        }
        // The Timer object outlives the call even if the callback unschedules it: it is only
        // freed by the sweep below.
        t->callback(static_cast<float>(sinceLast));
    }
}

void Scheduler::sweep() {
    // erase_if keeps the order of the rest, so sorted updates stay sorted.
    std::erase_if(m_timers, [](const auto& t) { return t->removed; });
    std::erase_if(m_updates, [](const auto& u) { return u->removed; });
    m_needsSweep = false;
}

size_t Scheduler::timerCount() const {
    // Timers removed during a frame but not yet swept are left out; paused ones count.
    return static_cast<size_t>(
        std::count_if(m_timers.begin(), m_timers.end(), [](const auto& t) { return !t->removed; }));
}

size_t Scheduler::updateCount() const {
    return static_cast<size_t>(std::count_if(m_updates.begin(), m_updates.end(),
                                             [](const auto& u) { return !u->removed; }));
}

}  // namespace engine
