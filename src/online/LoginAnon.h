#pragma once

#include <optional>
#include <string>

#include "engine/storage/Json.h"

namespace Zalvo {

// The anonymous account of the authentication service, as the game keeps it in the preference
// "AuthAnon". The tokens are secrets: this record is never written to a log.
struct LoginAnon {
    // The identity token is renewed once it is this old.
    static constexpr double kRefreshSeconds = 3000;
    // Longer texts than this are not tokens or ids of any real service.
    static constexpr size_t kMaxFieldBytes = 8192;

    std::string kind;
    std::string idToken;
    std::string refreshToken;
    std::string expiresIn;
    std::string localId;
    double LastRefresh = 0;  // seconds, the game's clock

    // True once kRefreshSeconds have passed since LastRefresh.
    bool NeedsRefresh() const;
    bool NeedsRefresh(double nowSeconds) const {
        return nowSeconds - LastRefresh >= kRefreshSeconds;
    }

    // The record as pretty-printed JSON with its six keys in order.
    std::string ToString() const;
    // A record from the service's reply or the stored text: string fields that are absent stay
    // empty; a field of another type or an oversized one refuses the whole record.
    static std::optional<LoginAnon> FromJson(const engine::Json& json);
    static std::optional<LoginAnon> Parse(const std::string& text);
};

}  // namespace Zalvo
