#pragma once

#include <cstdint>
#include <string>

namespace Zalvo {

// The game's single source of "now" (local wall-clock seconds since 0001-01-01), of the game pause
// and of time texts. State lives in the current engine.
class TimeController {
  public:
    static bool Paused();
    // 0 while paused, else the time dilation times the engine's frame time.
    static float DeltaTime();
    static float TimeDilation();
    static void SetTimeDilation(float dilation);
    // Pausing sets the engine's time scale to 0 (game time, timed waits and tweens stop); going
    // on gives it back the normal scale.
    static void SetPause(bool pause);
    // The time scale of the running game, 1 unless a developer speeds the game up; applied at
    // once unless paused.
    static void SetNormalTimeScale(float scale);
    static float NormalTimeScale();

    static int64_t NowTicks();
    static double NowSec();
    static double GetTimeInSecFromTicks(int64_t ticks);
    static double GetTimeInMinFromTicks(int64_t ticks);
    static double GetTimeInMin(double seconds);

    // Remaining-time text: "03:09", "05:03:09", "01 day", "45 days", "02 years".
    static std::string GetTimeDisplay(double seconds, bool bFullFormat);
    // Stopwatch text in one of the fixed formats ("0:00.00" gives 1:15.25 for 75.25 s);
    // "error" for any other format.
    static std::string FloatToTime(float toConvert, const std::string& format);

    // The localised day and year words, cached per interface language.
    static const std::string& DayWord(bool plural);
    static const std::string& YearWord(bool plural);
};

}  // namespace Zalvo
