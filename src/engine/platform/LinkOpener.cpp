/*
 * Decides whether a link may be opened by checking its characters, then its scheme, then what
 * follows the scheme.
 */
#include "engine/platform/LinkOpener.h"

#include <cctype>
#include <string>

namespace engine::platform {

bool LinkOpener::IsAllowedUrl(std::string_view url) {
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    std::string scheme;
    for (char c : url.substr(0, colon))
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "mailto") return !rest.empty();
    if (scheme != "http" && scheme != "https") return false;
    // A web link names a host.
    if (rest.substr(0, 2) != "//") return false;
    const std::string_view host = rest.substr(2);
    return !host.empty() && host.front() != '/' && host.front() != '?' && host.front() != '#';
}

}  // namespace engine::platform
