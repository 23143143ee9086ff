#pragma once

#include <string>
#include <string_view>

namespace engine::platform {

// Opens a link in the player's browser or mail program. Only http, https and mailto links are
// opened; anything else, or a link with control characters, is refused with a warning.
class LinkOpener {
  public:
    virtual ~LinkOpener() = default;

    // True when the link was handed to the system.
    virtual bool OpenUrl(const std::string& url) = 0;

    // The rule above, shared by every implementation.
    static bool IsAllowedUrl(std::string_view url);
};

}  // namespace engine::platform
