#pragma once

#include <cstdint>

namespace engine {

// Wall-clock time. Local time is counted in ticks of 100 ns since 0001-01-01 00:00 (the calendar
// the profile's timers are stored in); UTC as milliseconds since 1970-01-01.
class Clock {
  public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    // Ticks from 0001-01-01 to 1970-01-01.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    virtual ~Clock() = default;
    virtual int64_t LocalNowTicks() const = 0;
    virtual double UtcNowMilliseconds() const = 0;
};

class SystemClock final : public Clock {
  public:
    int64_t LocalNowTicks() const override;
    double UtcNowMilliseconds() const override;
};

// A clock that only moves when told to (tests, replays).
class FakeClock final : public Clock {
  public:
    explicit FakeClock(double utcMilliseconds = 1'798'000'000'000.0, int64_t utcOffsetSeconds = 0)
        : utcMs_(utcMilliseconds), offsetSeconds_(utcOffsetSeconds) {}

    int64_t LocalNowTicks() const override;
    double UtcNowMilliseconds() const override { return utcMs_; }

    void SetUtcMilliseconds(double ms) { utcMs_ = ms; }
    void AdvanceSeconds(double seconds) { utcMs_ += seconds * 1000.0; }
    void SetUtcOffsetSeconds(int64_t seconds) { offsetSeconds_ = seconds; }

  private:
    double utcMs_;
    int64_t offsetSeconds_;
};

}  // namespace engine
