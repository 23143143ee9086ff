#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

// Where the window was and how big, kept in the data folder ("window.json") from one run to the
// next. The stored values are outside data: they are checked against the displays there are now
// before the window is opened with them.
class WindowPlacement {
  public:
    static constexpr const char* kFile = "window.json";

    // A rectangle in desktop points (window positions and display bounds).
    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Rect&) const = default;
    };
    // The window's place: its size, and its position unless it is centred on the first display.
    struct Place {
        int width = 0;
        int height = 0;
        std::optional<int> x;
        std::optional<int> y;
        bool operator==(const Place&) const = default;
    };

    // The place the text describes; nullopt for anything else (not JSON, a missing or
    // non-integer field, a value out of the int range).
    static std::optional<Place> Parse(std::string_view text);
    static std::string Serialize(const Place& place);

    // The stored place when it is sound on these displays, else the default size, centred. A size
    // below `minimum` or bigger than every display and the default is the default; a position
    // that leaves no grip of the window's top edge on any display is centred.
    static Place Check(const std::optional<Place>& stored, const std::vector<Rect>& displays,
                       const Place& defaultPlace, const Place& minimum);

    // How much of the window's top edge must be on a display for the player to grab it.
    static constexpr int kGripWidth = 64;
    static constexpr int kGripHeight = 24;
};

}  // namespace desktop
