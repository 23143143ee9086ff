#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/platform/PromoCodeClient.h"

namespace engine::platform::desktop {

// The promotion-code service over HTTPS: GET <promo_url>?code=<code, URL-encoded>.
//   200 {"value": "<text>"}      -> OK with that value
//   404 (the code is unknown)    -> ERROR
// Anything else (no network, a timeout, another status, a reply that is too big or not that
// shape) is no answer: the state stays WaitingForResponse and the game's own time limit tells the
// player that the servers cannot be reached. No promo_url behaves as no network. Plain http is
// accepted only for a loopback host (local test servers).
class HttpPromoCodeClient final : public PromoCodeClient {
  public:
    static constexpr size_t kMaxReplyBytes = 4096;
    static constexpr size_t kMaxValueBytes = 256;

    HttpPromoCodeClient(Logger& log, std::function<Http&()> http, std::string url,
                        double timeoutSeconds);
    ~HttpPromoCodeClient() override;

    void RedeemCode(const std::string& code) override;
    PromoCodeState state() const override { return state_; }
    const std::string& value() const override { return value_; }

    // RFC 3986 percent-encoding of everything but the unreserved characters.
    static std::string UrlEncode(std::string_view text);
    static bool IsUsableUrl(std::string_view url);

    // Takes in the service's reply (public so a reply can be fed in without a network).
    void OnReply(const HttpResponse& response);

  private:

    Logger& log_;
    std::function<Http&()> http_;
    std::string url_;
    double timeoutSeconds_;
    PromoCodeState state_ = PromoCodeState::None;
    std::string value_;
    RequestId request_ = 0;
    Http* requestHttp_ = nullptr;
};

}  // namespace engine::platform::desktop
