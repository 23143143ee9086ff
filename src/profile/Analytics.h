#pragma once

#include <optional>
#include <string>

namespace Zalvo {

// What the game reports of what players do: an event with at most one value, and a screen view.
// Screens get it from their screen context; the analytics controller implements it over its two
// channels.
class Analytics {
  public:
    virtual ~Analytics() = default;
    virtual void CustomEvent(const std::string& name, const std::optional<std::string>& value) = 0;
    virtual void SetCurrentScreen(const std::string& screenId) = 0;
};

}  // namespace Zalvo
