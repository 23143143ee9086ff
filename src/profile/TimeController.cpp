/*
 * Turns the engine's clock and frame time into the game's own notion of time, and formats
 * durations as text. Pause, dilation and normal scale share one state per engine; a scale set
 * during a pause is only remembered and takes effect when the pause ends. Clock values start as
 * ticks and are divided down to seconds or minutes. Texts are built from whole units by integer
 * division, and the day and year words come from a cache that is checked against the table's
 * language before each use.
 */
#include "profile/TimeController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/storage/LocalizationTable.h"

namespace Zalvo {

namespace {

struct State {
    bool bPaused = false;
    float timeDilation = 1.f;
    float normalTimeScale = 1.f;
    std::string lang;
    std::string yearLocalized, yearsLocalized, dayLocalized, daysLocalized;
};

State& GetState() {
    return engine::Engine::Get().Slot<State>();
}

// Reloads all four words together, so day and year words belong to the same language.
void RefreshWords() {
    auto& state = GetState();
    // The table follows the interface language (the language controller sets it), so the time
    // words need nothing from the content above the profile.
    auto& table = engine::Engine::Get().Localization();
    const std::string& language = table.Language();
    // The state starts with an empty language, which would match a table that has none set yet and
    // leave the words unread. An empty one therefore reloads on each call.
    if (state.lang == language && !state.lang.empty()) return;
    state.lang = language;
    state.yearLocalized = table.Get("Timers.Year");
    state.yearsLocalized = table.Get("Timers.Years");
    state.dayLocalized = table.Get("Timers.Day");
    state.daysLocalized = table.Get("Timers.Days");
}

// At least `digits` digits, zero padded, with a leading minus for negative values.
std::string Padded(int64_t value, int digits) {
    char buffer[32];
    if (value < 0) {
        // The minus stands outside the padded field, so the width counts digits only: -5 with two
        // digits gives "-05".
        std::snprintf(buffer, sizeof buffer, "-%0*lld", digits, static_cast<long long>(-value));
    } else {
        std::snprintf(buffer, sizeof buffer, "%0*lld", digits, static_cast<long long>(value));
    }
    return buffer;
}

// The day and year words: the interface language's text when the table has one, else English.
std::string CountWith(int64_t count, const std::string& localized, const char* english) {
    return Padded(count, 2) + " " + (localized.empty() ? std::string(english) : localized);
}

}  // namespace

bool TimeController::Paused() {
    return GetState().bPaused;
}

float TimeController::DeltaTime() {
    const auto& state = GetState();
    if (state.bPaused) return 0.f;
    return state.timeDilation * static_cast<float>(engine::Engine::Get().DeltaTime());
}

float TimeController::TimeDilation() {
    return GetState().timeDilation;
}
void TimeController::SetTimeDilation(float dilation) {
    GetState().timeDilation = dilation;
}

void TimeController::SetPause(bool pause) {
    GetState().bPaused = pause;
    engine::Engine::Get().SetTimeScale(pause ? 0.f : GetState().normalTimeScale);
}

void TimeController::SetNormalTimeScale(float scale) {
    auto& state = GetState();
    // Zero, a negative scale and NaN all become 1, so ending a pause cannot leave the game
    // standing still.
    state.normalTimeScale = scale > 0.f ? scale : 1.f;
    if (!state.bPaused) engine::Engine::Get().SetTimeScale(state.normalTimeScale);
}

float TimeController::NormalTimeScale() {
    return GetState().normalTimeScale;
}

int64_t TimeController::NowTicks() {
    return engine::Engine::Get().GetClock().LocalNowTicks();
}

double TimeController::NowSec() {
    return GetTimeInSecFromTicks(NowTicks());
}

double TimeController::GetTimeInSecFromTicks(int64_t ticks) {
    // A tick is 100 ns, so ten million make a second and 600 million a minute.
    return static_cast<double>(ticks) / 10'000'000.0;
}

double TimeController::GetTimeInMinFromTicks(int64_t ticks) {
    return static_cast<double>(ticks) / 600'000'000.0;
}

double TimeController::GetTimeInMin(double seconds) {
    // Rounds to whole milliseconds before dividing: 90.0004 s becomes 90 s and gives 1.5.
    return std::round(seconds * 1000.0) / 1000.0 / 60.0;
}

std::string TimeController::GetTimeDisplay(double seconds, bool bFullFormat) {
    // The negated test also catches NaN, which must not reach llround.
    if (!(seconds > 0)) return bFullFormat ? "00:00:00" : "00:00";
    // A timer started far in the future (a hand-edited save, a clock once set decades ahead)
    // leaves more milliseconds than an int64 holds; beyond a million years the text stays put.
    constexpr double kLongest = 1e6 * 360 * 86400;
    // The limit is about 3.11e13 s, or 3.11e16 ms, well inside an int64.
    seconds = std::min(seconds, kLongest);
    // Rounding to milliseconds first keeps a value just under a full second from losing it:
    // 59.9996 s shows "01:00", while 59.9 s still shows "00:59".
    const auto totalMs = static_cast<int64_t>(std::llround(seconds * 1000.0));
    const int64_t totalSeconds = totalMs / 1000;
    const int64_t days = totalSeconds / 86400;
    const int64_t hours = (totalSeconds / 3600) % 24;
    const int64_t minutes = (totalSeconds / 60) % 60;
    const int64_t secs = totalSeconds % 60;
    // A year counts as 360 days and is rounded up. 360 days still read "360 days", and 361 give
    // ceil(1.003) = 2, hence "02 years".
    if (days > 360) {
        const auto years = static_cast<int64_t>(std::ceil(static_cast<float>(days) / 360.f));
        return CountWith(years, YearWord(years > 1), years > 1 ? "years" : "year");
    }
    // From one day on the smaller units are dropped, whatever bFullFormat says.
    if (days >= 1) return CountWith(days, DayWord(days > 1), days > 1 ? "days" : "day");
    // 3789 s gives 1 hour, 63 % 60 = 3 minutes and 9 seconds: "01:03:09".
    if (hours > 0 || bFullFormat) {
        return Padded(hours, 2) + ":" + Padded(minutes, 2) + ":" + Padded(secs, 2);
    }
    return Padded(minutes, 2) + ":" + Padded(secs, 2);
}

std::string TimeController::FloatToTime(float toConvert, const std::string& format) {
    const float t = toConvert;
    // Each part is floored from the whole time and then reduced, so nothing is rounded up. 75.25 s
    // gives m = 1, s = 75 % 60 = 15, tenths = 752 % 10 = 2 and hundredths = 7525 % 100 = 25.
    const auto m = static_cast<int64_t>(std::floor(t / 60.f));
    const int64_t s = static_cast<int64_t>(std::floor(t)) % 60;
    const int64_t tenths = static_cast<int64_t>(std::floor(t * 10.f)) % 10;
    const int64_t hundredths = static_cast<int64_t>(std::floor(t * 100.f)) % 100;
    const int64_t thousandths = static_cast<int64_t>(std::floor(t * 1000.f)) % 1000;
    // The formats without minutes drop them and put a colon before the fraction: 75.25 s gives
    // "15:2" here.
    if (format == "00.0") return Padded(s, 2) + ":" + Padded(tenths, 1);
    if (format == "00.00") return Padded(s, 2) + ":" + Padded(hundredths, 2);
    if (format == "00.000") return Padded(s, 2) + ":" + Padded(thousandths, 3);
    if (format == "#0.0") return Padded(s, 1) + ":" + Padded(tenths, 1);
    if (format == "#00.000") return Padded(s, 2) + ":" + Padded(thousandths, 3);
    if (format == "#0:00") return Padded(m, 1) + ":" + Padded(s, 2);
    if (format == "#00:00") return Padded(m, 2) + ":" + Padded(s, 2);
    if (format == "0:00.0") return Padded(m, 1) + ":" + Padded(s, 2) + "." + Padded(tenths, 1);
    if (format == "0:00.00") return Padded(m, 1) + ":" + Padded(s, 2) + "." + Padded(hundredths, 2);
    if (format == "0:00.000")
        return Padded(m, 1) + ":" + Padded(s, 2) + "." + Padded(thousandths, 3);
    if (format == "#0:00.0") return Padded(m, 1) + ":" + Padded(s, 2) + "." + Padded(tenths, 1);
    if (format == "#0:00.00")
        return Padded(m, 1) + ":" + Padded(s, 2) + "." + Padded(hundredths, 2);
    if (format == "#0:00.000")
        return Padded(m, 1) + ":" + Padded(s, 2) + "." + Padded(thousandths, 3);
    return "error";
}

// The reference points into the cached state, so its text changes when a later call reloads the
// words for another language; copy it to keep it.
const std::string& TimeController::DayWord(bool plural) {
    RefreshWords();
    return plural ? GetState().daysLocalized : GetState().dayLocalized;
}

const std::string& TimeController::YearWord(bool plural) {
    RefreshWords();
    return plural ? GetState().yearsLocalized : GetState().yearLocalized;
}

}  // namespace Zalvo
