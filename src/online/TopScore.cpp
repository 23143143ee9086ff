/*
 * Converts leaderboard rows to and from JSON, refusing a row whose fields break the limits.
 * FromJson passes each field through ReadText or ReadWhole, and the first failure drops the whole
 * record. Ranking is written out but not read back, so a row that makes the round trip returns
 * with rank 0.
 */
#include "online/TopScore.h"

#include <cmath>

namespace LeaderboardModels {
namespace {

// Whether the bytes are well-formed UTF-8 (the parser checks text it reads; a record built by
// hand may not be).
bool IsUtf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many continuation bytes follow; 9 marks a byte that cannot start
        // a character. For 0xC3 0xA9, 0xC3 >> 5 is 6, so one byte must follow, and 0xA9 >> 6 is 2,
        // so it fits.
        size_t extra = c < 0x80           ? 0
                       : (c >> 5) == 0x6  ? 1
                       : (c >> 4) == 0xE  ? 2
                       : (c >> 3) == 0x1E ? 3
                                          : 9;
        // Keeps the loop below inside the text: a string that ends in a lone 0xC3 fails here, as 0
        // + 1 >= 1.
        if (extra == 9 || i + extra >= text.size()) return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
        i += extra + 1;
    }
    return true;
}

bool ReadText(const engine::Json& json, const char* key, size_t maxBytes, std::string& field) {
    const auto it = json.find(key);
    if (it == json.end()) return true;
    if (!it->is_string()) return false;
    // The field is filled before it is checked, so after false the caller must discard the record.
    field = it->get<std::string>();
    return field.size() <= maxBytes && IsUtf8(field);
}

bool ReadWhole(const engine::Json& json, const char* key, long long min, long long max, int& field,
               bool required) {
    const auto it = json.find(key);
    if (it == json.end()) return !required;
    if (it->is_number_integer()) {
        const long long value = it->get<long long>();
        if (value < min || value > max) return false;
        field = static_cast<int>(value);
        return true;
    }
    if (it->is_number_float()) {
        const double value = it->get<double>();
        // A whole number written as 250.0 is accepted, 2.5 is not. The range test has to come
        // before the cast, because casting a double that does not fit an int is undefined.
        if (!std::isfinite(value) || std::floor(value) != value ||
            value < static_cast<double>(min) || value > static_cast<double>(max))
            return false;
        field = static_cast<int>(value);
        return true;
    }
    return false;
}

}  // namespace

engine::Json TopScore::ToJson() const {
    engine::Json json = engine::Json::object();
    json["userID"] = userID;
    json["userName"] = userName;
    json["userCountry"] = userCountry;
    json["score"] = score;
    json["date"] = date;
    json["Ranking"] = Ranking;
    json["VIP"] = VIP;
    return json;
}

std::string TopScore::ToString() const {
    return ToJson().dump();
}

std::optional<TopScore> TopScore::FromJson(const engine::Json& json) {
    if (!json.is_object()) return std::nullopt;
    TopScore record;
    if (!ReadText(json, "userID", kMaxIdBytes, record.userID) ||
        !ReadText(json, "userName", kMaxNameBytes, record.userName) ||
        !ReadText(json, "userCountry", kMaxCountryBytes, record.userCountry) ||
        !ReadText(json, "date", kMaxDateBytes, record.date) ||
        !ReadWhole(json, "score", 0, kMaxScore, record.score, true) ||
        !ReadWhole(json, "VIP", -1'000'000, 1'000'000, record.VIP, false))
        return std::nullopt;
    // Ranks are the client's to number after sorting; whatever a record says is ignored.
    return record;
}

}  // namespace LeaderboardModels
