/*
 * Turns a window's size and optional position into JSON text and back, and decides whether a
 * stored place can be used on the displays there are now. Parse looks at the shape of the text
 * alone: the fields, their integer type and their range. Zero or negative sizes pass it, so a
 * parsed place has to go through Check before a window is opened with it. No state is kept between
 * calls.
 */
#include "app/WindowPlacement.h"

#include <algorithm>
#include <limits>

#include "engine/storage/Json.h"

namespace desktop {

namespace {

std::optional<int> IntField(const engine::Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return std::nullopt;
    const auto value = it->get<long long>();
    // The range is tested before narrowing, so 4294967297 is refused instead of turning into 1.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

// The overlap of two rectangles along one axis.
int Overlap(int start, int length, int otherStart, int otherLength) {
    // Summed as long long, because a stored coordinate near the int limit plus a length would
    // overflow an int.
    const long long from = std::max<long long>(start, otherStart);
    const long long to = std::min<long long>(static_cast<long long>(start) + length,
                                             static_cast<long long>(otherStart) + otherLength);
    return to > from ? static_cast<int>(to - from) : 0;
}

}  // namespace

std::optional<WindowPlacement::Place> WindowPlacement::Parse(std::string_view text) {
    const auto json = engine::TryParseJson(text);
    if (!json || !json->is_object()) return std::nullopt;
    Place place;
    const auto width = IntField(*json, "width");
    const auto height = IntField(*json, "height");
    if (!width || !height) return std::nullopt;
    place.width = *width;
    place.height = *height;
    // A position is both coordinates or none.
    const auto x = IntField(*json, "x");
    const auto y = IntField(*json, "y");
    if (x.has_value() != y.has_value()) return std::nullopt;
    place.x = x;
    place.y = y;
    return place;
}

std::string WindowPlacement::Serialize(const Place& place) {
    engine::Json json = engine::Json::object();
    json["width"] = place.width;
    json["height"] = place.height;
    if (place.x && place.y) {
        json["x"] = *place.x;
        json["y"] = *place.y;
    }
    return json.dump(2) + "\n";
}

WindowPlacement::Place WindowPlacement::Check(const std::optional<Place>& stored,
                                              const std::vector<Rect>& displays,
                                              const Place& defaultPlace, const Place& minimum) {
    if (!stored) return defaultPlace;
    // Width and height limits are gathered separately: displays of 1920x1080 and 1080x1920
    // together allow 1920x1920. Starting from the default keeps that size acceptable with no
    // displays listed.
    int widest = defaultPlace.width;
    int tallest = defaultPlace.height;
    for (const Rect& display : displays) {
        widest = std::max(widest, display.width);
        tallest = std::max(tallest, display.height);
    }
    if (stored->width < minimum.width || stored->height < minimum.height ||
        stored->width > widest || stored->height > tallest)
        return defaultPlace;

    Place place{stored->width, stored->height, std::nullopt, std::nullopt};
    if (!stored->x || !stored->y) return place;
    for (const Rect& display : displays) {
        const int across = Overlap(*stored->x, stored->width, display.x, display.width);
        const int down = Overlap(*stored->y, kGripHeight, display.y, display.height);
        // On a display starting at x = 0, a window 540 wide at x = -476 still shows 64 and keeps
        // its position; at -477 it is centred. A window narrower than the grip must show its full
        // width.
        if (across >= std::min(kGripWidth, stored->width) && down >= kGripHeight) {
            place.x = stored->x;
            place.y = stored->y;
            break;
        }
    }
    return place;
}

}  // namespace desktop
