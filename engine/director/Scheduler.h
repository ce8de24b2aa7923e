#pragma once
// Scheduler: per-frame updates and timed callbacks, driven by the Director's frame step.
//
// Time is exact: every timer accumulates its elapsed time in double, so stepping by exact dt
// values (0.04, 1/32 ...) fires exactly when the sum reaches the interval. A sum within one
// microsecond below a due time counts as reaching it, so fifty float steps of 0.04 make 2 s.
//
// Timer contract (target + key identify a timer):
// - interval 0 fires every frame; a positive interval fires when the time accumulated since the
//   last firing reaches it.
// - A timer fires AT MOST ONCE PER FRAME. After firing it keeps the remainder (accumulated time
//   minus one interval) for the next frame, so a 0.04 s timer stepped in 1/60 s frames fires 25
//   times per second on average. When one frame is longer than the interval the timer still fires
//   once, never in a burst; the remainder it keeps is then capped just below one interval, so a
//   long frame is not made up for later. A 0.01 s timer in 1/60 s frames thus fires once per frame.
// - delay: the first firing waits for delay seconds instead of interval; later ones use interval.
// - repeat: number of firings after the first; kRepeatForever never stops. A timer that has fired
//   repeat + 1 times removes itself. scheduleOnce is interval 0, repeat 0, with a delay.
// - The callback receives the time accumulated since the previous firing (or since scheduling).
// - Scheduling a key that is already scheduled for the target only changes its interval; the
//   timer keeps its callback, phase and repeat count.
// - Callbacks may schedule and unschedule anything, themselves included: an unscheduled timer
//   never fires again, even later in the same frame; timers scheduled during a frame start
//   counting in the next frame.
// Per-frame updates run before timers, in priority order (lower first), equal priorities in the
// order they were scheduled. A paused target's updates and timers do not run and do not count
// time. A frame without schedule changes allocates nothing.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace engine {

inline constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max() - 1;

using SchedulerCallback = std::function<void(float)>;

class Scheduler {
  public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void schedule(SchedulerCallback callback, const void* target, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    void schedule(SchedulerCallback callback, const void* target, float interval, bool paused,
                  const std::string& key) {
        schedule(std::move(callback), target, interval, kRepeatForever, 0.0f, paused, key);
    }
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // One per-frame update per target; scheduling it again changes nothing.
    void scheduleUpdate(SchedulerCallback callback, const void* target, int priority, bool paused);
    void unscheduleUpdate(const void* target);
    bool isUpdateScheduled(const void* target) const;

    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Multiplies every dt (1 = real time).
    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    void update(float dt);

    // Live timers and updates (for tests and diagnostics).
    size_t timerCount() const;
    size_t updateCount() const;

  private:
    struct Timer;
    struct UpdateEntry;

    Timer* findTimer(const std::string& key, const void* target) const;
    void sweep();

    std::vector<std::unique_ptr<Timer>> m_timers;
    std::vector<std::unique_ptr<UpdateEntry>> m_updates;
    std::vector<const void*> m_pausedTargets;
    float m_timeScale = 1.0f;
    bool m_updating = false;
    bool m_needsSweep = false;
    bool m_updatesNeedSort = false;
    uint64_t m_updateOrder = 0;
};

}  // namespace engine
