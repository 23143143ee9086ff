/*
 * Checks a link against the allowed schemes, then hands it to the injected spawner as one argument
 * of xdg-open. True means the program started, not that a page appeared.
 */
#include "engine/platform/desktop/XdgLinkOpener.h"

#include "engine/net/Http.h"

namespace engine::platform::desktop {

bool XdgLinkOpener::OpenUrl(const std::string& url) {
    if (!IsAllowedUrl(url)) {
        // Only the scheme is shown: a refused link may carry anything.
        const size_t colon = url.find(':');
        // At most 16 characters before the colon are kept, and none without a colon;
        // "javascript:x" logs as "javascript".
        std::string scheme =
            colon == std::string::npos ? "" : url.substr(0, std::min<size_t>(colon, 16));
        for (char& c : scheme)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
        log_.Warning(
            "[Links] refused to open a link (only http, https and mailto links without "
            "control characters are opened; scheme \"" +
            scheme + "\")");
        return false;
    }
    // An empty spawner counts as a failed start.
    if (!spawn_ || !spawn_({"xdg-open", url})) {
        log_.Warning("[Links] could not start xdg-open for " + UrlForLog(url));
        return false;
    }
    log_.Log("[Links] opened " + UrlForLog(url));
    return true;
}

}  // namespace engine::platform::desktop
