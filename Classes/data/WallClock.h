#pragma once
// WallClock: the game's one seam for calendar time (the C library's time, localtime and
// mktime). Production uses the real clock and the local time zone; tests install a
// ManualClock so time-based rules (the collect countdown, the daily gift) run exactly.

#include <ctime>
#include <memory>

class WallClock {
  public:
    virtual ~WallClock() = default;
    virtual std::time_t now();
    virtual std::tm localTime(std::time_t t);
    // Normalises the broken-down time and returns its time stamp, or -1 when it has none.
    virtual std::time_t makeTime(std::tm broken);
};

// The clock in use (the real one unless a test installed another).
WallClock& wallClock();
// Installs a clock; nullptr returns to the real one.
void setWallClock(std::unique_ptr<WallClock> clock);

// A clock that stands still until moved. Its "local time" is UTC, so results do not depend on
// the machine's time zone or daylight-saving rules.
class ManualClock : public WallClock {
  public:
    explicit ManualClock(std::time_t start) : m_now(start) {}
    std::time_t now() override { return m_now; }
    std::tm localTime(std::time_t t) override;
    std::time_t makeTime(std::tm broken) override;

    void set(std::time_t t) { m_now = t; }
    void advance(long seconds) { m_now += seconds; }

  private:
    std::time_t m_now;
};
