/*
 * Turns a map record into a JSON object and back. Loading looks up each key and passes what it
 * finds through the SaveValues converters, so a damaged entry affects only its own field.
 */
#include "profile/MapInfo.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Zalvo {

namespace SaveValues {

int ToInt(const engine::Json& value) {
    constexpr auto kMin = std::numeric_limits<int>::min();
    constexpr auto kMax = std::numeric_limits<int>::max();
    switch (value.type()) {
        case engine::Json::value_t::number_integer: {
            // Read at full width and then clamped: -5000000000 becomes -2147483648.
            const auto v = value.get<int64_t>();
            return v < kMin ? kMin : v > kMax ? kMax : static_cast<int>(v);
        }
        case engine::Json::value_t::number_unsigned: {
            const auto v = value.get<uint64_t>();
            // An unsigned value has no lower end to check; casting kMax keeps the comparison
            // unsigned.
            return v > static_cast<uint64_t>(kMax) ? kMax : static_cast<int>(v);
        }
        case engine::Json::value_t::number_float: {
            const double v = value.get<double>();
            // NaN is caught first because it would fail both comparisons below and reach the cast.
            // In range, 3.9 becomes 3 and -3.9 becomes -3.
            if (std::isnan(v)) return 0;
            if (v <= kMin) return kMin;
            if (v >= kMax) return kMax;
            return static_cast<int>(v);
        }
        default:
            return 0;
    }
}

double ToDouble(const engine::Json& value) {
    if (!value.is_number()) return 0;
    const double v = value.get<double>();
    // The parser turns an overflowing literal such as 1e999 into infinity; no clock reads that.
    return std::isfinite(v) ? v : 0;
}

}  // namespace SaveValues

engine::Json MapInfo::Save() const {
    engine::Json object = engine::Json::object();
    object["MapID"] = MapID;
    object["LastDatePlayed"] = LastDatePlayed;
    object["FirstDatePlayed"] = FirstDatePlayed;
    object["TimesStarted"] = TimesStarted;
    object["TimesCompleted"] = TimesCompleted;
    object["BestScore"] = BestScore;
    object["BestTime"] = BestTime;
    object["TopDifficulty"] = TopDifficulty;
    return object;
}

void MapInfo::LoadSave(const engine::Json& object) {
    auto number = [&object](const char* key) -> const engine::Json& {
        // A null value, which both converters read as 0. It is static because the lambda returns a
        // reference to it.
        static const engine::Json kMissing;
        // A save entry that is not an object at all is treated as one with every key missing.
        if (!object.is_object()) return kMissing;
        const auto it = object.find(key);
        return it == object.end() ? kMissing : *it;
    };
    MapID = SaveValues::ToInt(number("MapID"));
    LastDatePlayed = SaveValues::ToDouble(number("LastDatePlayed"));
    FirstDatePlayed = SaveValues::ToDouble(number("FirstDatePlayed"));
    TimesStarted = SaveValues::ToInt(number("TimesStarted"));
    TimesCompleted = SaveValues::ToInt(number("TimesCompleted"));
    BestScore = SaveValues::ToInt(number("BestScore"));
    BestTime = SaveValues::ToInt(number("BestTime"));
    TopDifficulty = SaveValues::ToInt(number("TopDifficulty"));
}

}  // namespace Zalvo
