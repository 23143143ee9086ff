/*
 * Shares by copying text to the clipboard and reporting the outcome in a toast; links take the
 * same path.
 */
#include "engine/platform/desktop/DesktopSharing.h"

namespace engine::platform::desktop {

void DesktopSharing::ShareText(const std::string& text) {
    if (!clipboard_ || !clipboard_(text)) {
        log_.Warning("[Sharing] no clipboard to share through");
        toasts_.Show("Sharing is not available here");
        return;
    }
    log_.Log("[Sharing] copied " + std::to_string(text.size()) + " bytes to the clipboard");
    toasts_.Show("Copied to the clipboard", "Paste it wherever you want to share it.");
}

// The link goes last: "Look" and a URL become "Look", a space, then the URL.
void DesktopSharing::ShareUrl(const std::string& url, const std::string& message) {
    ShareText(message.empty() ? url : message + " " + url);
}

}  // namespace engine::platform::desktop
