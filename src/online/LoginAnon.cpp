/*
 * Turns an account record into JSON text and back, and tells from the game's clock when the
 * identity token is due for renewal. Stored text goes through Parse, which sets limits on size,
 * depth and keys, and then through FromJson, which checks the fields.
 */
#include "online/LoginAnon.h"

#include "profile/TimeController.h"

namespace Zalvo {

bool LoginAnon::NeedsRefresh() const {
    return NeedsRefresh(TimeController::NowSec());
}

std::string LoginAnon::ToString() const {
    engine::Json json = engine::Json::object();
    json["kind"] = kind;
    json["idToken"] = idToken;
    json["refreshToken"] = refreshToken;
    json["expiresIn"] = expiresIn;
    json["localId"] = localId;
    json["LastRefresh"] = LastRefresh;
    return json.dump(4);
}

std::optional<LoginAnon> LoginAnon::FromJson(const engine::Json& json) {
    if (!json.is_object()) return std::nullopt;
    LoginAnon record;
    // False refuses the whole record; an absent or null key passes and leaves the field empty.
    const auto text = [&json](const char* key, std::string& field) {
        const auto it = json.find(key);
        if (it == json.end() || it->is_null()) return true;
        if (!it->is_string()) return false;
        field = it->get<std::string>();
        return field.size() <= kMaxFieldBytes;
    };
    if (!text("kind", record.kind) || !text("idToken", record.idToken) ||
        !text("refreshToken", record.refreshToken) || !text("expiresIn", record.expiresIn) ||
        !text("localId", record.localId))
        return std::nullopt;
    // Unlike the texts, a LastRefresh of another type refuses nothing: it stays 0, so NeedsRefresh
    // is true for any clock reading of 3000 or more.
    if (const auto it = json.find("LastRefresh"); it != json.end() && it->is_number())
        record.LastRefresh = it->get<double>();
    return record;
}

std::optional<LoginAnon> LoginAnon::Parse(const std::string& text) {
    engine::JsonLimits limits;
    limits.maxDepth = 4;
    limits.maxBytes = 64 * 1024;
    limits.maxObjectKeys = 64;
    const auto json = engine::TryParseJson(text, limits);
    if (!json) return std::nullopt;
    return FromJson(*json);
}

}  // namespace Zalvo
