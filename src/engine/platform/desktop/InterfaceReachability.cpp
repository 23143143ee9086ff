/*
 * Answers whether the machine seems to have a network, either from a forced mode or by looking
 * through the system's interfaces on each call. It sends nothing, so a true result means an
 * interface is up, not that a server answers.
 */
#include "engine/platform/desktop/InterfaceReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cctype>

namespace engine::platform::desktop {

InterfaceReachability::InterfaceReachability(Logger& log, std::string mode)
    : mode_(std::move(mode)) {
    // The cast matters: tolower is undefined for negative char values.
    for (char& c : mode_) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (mode_ != "auto" && mode_ != "reachable" && mode_ != "unreachable") {
        log.Warning("[Reachability] unknown network_reachability \"" + mode_ +
                    "\"; using \"auto\"");
        mode_ = "auto";
    }
}

bool InterfaceReachability::IsReachable() const {
    if (mode_ == "reachable") return true;
    if (mode_ == "unreachable") return false;
    return HasNonLoopbackInterface();
}

bool InterfaceReachability::HasNonLoopbackInterface() {
    ifaddrs* list = nullptr;
    // A failed query counts as unreachable.
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    // Stops at the first match through the condition, not a return, so the list is still freed
    // below.
    for (ifaddrs* i = list; i != nullptr && !found; i = i->ifa_next) {
        // Entries may come without an address.
        if (i->ifa_addr == nullptr) continue;
        const int family = i->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = i->ifa_flags;
        found = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return found;
}

}  // namespace engine::platform::desktop
