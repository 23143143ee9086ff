#include "engine/storage/Json.h"

#include <vector>

namespace engine {

bool JsonWithinLimits(std::string_view text, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes) return false;
    // Per open container: the number of members seen so far (objects only).
    std::vector<size_t> keys;
    std::vector<bool> isObject;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '{':
            case '[':
                if (isObject.size() >= limits.maxDepth) return false;
                isObject.push_back(c == '{');
                keys.push_back(0);
                break;
            case '}':
            case ']':
                if (!isObject.empty()) {
                    isObject.pop_back();
                    keys.pop_back();
                }
                break;
            case ':':
                if (!isObject.empty() && isObject.back() && ++keys.back() > limits.maxObjectKeys)
                    return false;
                break;
            default:
                break;
        }
    }
    return true;
}

std::optional<Json> TryParseJson(std::string_view text, const JsonLimits& limits) {
    if (!JsonWithinLimits(text, limits)) return std::nullopt;
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

}  // namespace engine
