#pragma once

#include <string>

namespace engine::platform {

enum class PromoCodeState { None = 0, WaitingForResponse = 1, ERROR = 2, OK = 3 };

// The promotion-code service: RedeemCode starts a lookup, state() leaves WaitingForResponse when
// the service answered (OK with value(), or ERROR for a code it does not know). A lookup the
// service never answers stays WaitingForResponse: the caller's own time limit decides.
class PromoCodeClient {
  public:
    virtual ~PromoCodeClient() = default;

    virtual void RedeemCode(const std::string& code) = 0;
    virtual PromoCodeState state() const = 0;
    virtual const std::string& value() const = 0;
};

}  // namespace engine::platform
