/*
 * Interface for asking whether the network can be reached now.
 */
#pragma once

namespace engine::platform {

class NetworkReachability {
  public:
    virtual ~NetworkReachability() = default;

    virtual bool IsReachable() const = 0;
};

}  // namespace engine::platform
