#pragma once

#include <memory>
#include <optional>
#include <string>

namespace Zalvo {

// The one route by which the game reports what players do: an event with at most one value, and a
// screen view. The analytics controller installs its channels in the current engine when the
// services start; until then (and in tests that do not care) reports go nowhere. Screens reach it
// through their screen context, code below them through Current().
class Analytics {
  public:
    virtual ~Analytics() = default;
    virtual void CustomEvent(const std::string& name, const std::optional<std::string>& value) = 0;
    virtual void SetCurrentScreen(const std::string& screenId) = 0;

    // The installed route, or a silent one.
    static Analytics& Current();
    static bool IsInstalled();
    // Null removes it.
    static void Install(std::shared_ptr<Analytics> analytics);
};

}  // namespace Zalvo
