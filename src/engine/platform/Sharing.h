#pragma once

#include <string>

namespace engine::platform {

// The system's share sheet.
class Sharing {
  public:
    virtual ~Sharing() = default;

    virtual void ShareText(const std::string& text) = 0;
    // A link with an optional message.
    virtual void ShareUrl(const std::string& url, const std::string& message = "") = 0;
};

}  // namespace engine::platform
