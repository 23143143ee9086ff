#pragma once

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Sharing.h"
#include "engine/platform/desktop/Toasts.h"

namespace engine::platform::desktop {

// Sharing on the desktop: the text goes to the clipboard and a toast says so. The front end
// hands in the clipboard; without one, the toast says that sharing is not available.
class DesktopSharing final : public Sharing {
  public:
    using ClipboardWriter = std::function<bool(const std::string&)>;

    DesktopSharing(Logger& log, Toasts& toasts) : log_(log), toasts_(toasts) {}

    void SetClipboardWriter(ClipboardWriter writer) { clipboard_ = std::move(writer); }
    void ShareText(const std::string& text) override;
    void ShareUrl(const std::string& url, const std::string& message = "") override;

  private:
    Logger& log_;
    Toasts& toasts_;
    ClipboardWriter clipboard_;
};

}  // namespace engine::platform::desktop
