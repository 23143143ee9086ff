/*
 * Turns the system time, cut to whole microseconds, into 100 ns ticks shifted by the UTC offset in
 * force at that moment; the fake clock makes the same sum from its stored milliseconds.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

int64_t SystemClock::LocalNowTicks() const {
    const auto now = std::chrono::system_clock::now();
    const auto sinceEpoch =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(sinceEpoch / 1'000'000);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Seconds east of UTC, daylight saving included: at UTC+2 this is 7200, which adds
    // 72'000'000'000 ticks.
    const int64_t offsetSeconds = local.tm_gmtoff;
    return kUnixEpochTicks + (sinceEpoch + offsetSeconds * 1'000'000) * 10;
}

double SystemClock::UtcNowMilliseconds() const {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(now).count();
}

int64_t FakeClock::LocalNowTicks() const {
    const auto ticksSinceEpoch = static_cast<int64_t>(std::llround(utcMs_ * 10'000.0));
    return kUnixEpochTicks + ticksSinceEpoch + offsetSeconds_ * kTicksPerSecond;
}

}  // namespace engine
