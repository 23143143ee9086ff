#pragma once

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/NetworkReachability.h"

namespace engine::platform::desktop {

// Reachable when the machine has a network interface up other than loopback, or as the setting
// "network_reachability" forces ("reachable", "unreachable"; "auto" asks the interfaces).
class InterfaceReachability final : public NetworkReachability {
  public:
    InterfaceReachability(Logger& log, std::string mode);

    bool IsReachable() const override;
    // Some interface other than loopback is up, running and has an address.
    static bool HasNonLoopbackInterface();

  private:
    std::string mode_;
};

}  // namespace engine::platform::desktop
