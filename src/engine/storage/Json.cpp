#include "engine/storage/Json.h"

#include <string>
#include <unordered_map>
#include <utility>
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

namespace {

// Builds the tree the library's own parser builds, but finds repeated keys through a hash index
// per open object: inserting into an ordered object searches its keys one by one, so an object
// of n keys would cost n * n / 2 comparisons (seconds to minutes for a wide hostile object).
class TreeBuilder {
  public:
    explicit TreeBuilder(Json& root) : root_(root) {}

    bool null() { return Put(nullptr) != nullptr; }
    bool boolean(bool value) { return Put(value) != nullptr; }
    bool number_integer(Json::number_integer_t value) { return Put(value) != nullptr; }
    bool number_unsigned(Json::number_unsigned_t value) { return Put(value) != nullptr; }
    bool number_float(Json::number_float_t value, const Json::string_t&) {
        return Put(value) != nullptr;
    }
    bool string(Json::string_t& value) { return Put(std::move(value)) != nullptr; }
    bool binary(Json::binary_t& value) { return Put(Json::binary(std::move(value))) != nullptr; }

    bool start_object(std::size_t) {
        Json* object = Put(Json::object());
        open_.push_back({object, {}});
        return true;
    }
    bool key(Json::string_t& name) {
        Open& object = open_.back();
        // As the plain vector it is: the map's own operator[] takes keys.
        Json::object_t::Container& members = object.value->get_ref<Json::object_t&>();
        const auto [at, added] = object.index.try_emplace(name, members.size());
        // A repeated key keeps its first place; the value parsed next replaces the earlier one.
        if (added) members.emplace_back(std::move(name), nullptr);
        member_ = &members[at->second].second;
        return true;
    }
    bool end_object() {
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        Json* array = Put(Json::array());
        open_.push_back({array, {}});
        return true;
    }
    bool end_array() {
        open_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }

  private:
    struct Open {
        Json* value;
        std::unordered_map<std::string, std::size_t> index;  // objects only: key -> position
    };

    // Where a value goes: the root, the end of the open array, or the member just keyed.
    template <typename Value>
    Json* Put(Value&& value) {
        if (open_.empty()) {
            root_ = Json(std::forward<Value>(value));
            return &root_;
        }
        Json& parent = *open_.back().value;
        if (parent.is_array()) {
            auto& items = parent.get_ref<Json::array_t&>();
            items.emplace_back(std::forward<Value>(value));
            return &items.back();
        }
        *member_ = Json(std::forward<Value>(value));
        return member_;
    }

    Json& root_;
    std::vector<Open> open_;
    Json* member_ = nullptr;
};

}  // namespace

std::optional<Json> TryParseJson(std::string_view text, const JsonLimits& limits) {
    if (!JsonWithinLimits(text, limits)) return std::nullopt;
    Json parsed;
    TreeBuilder builder(parsed);
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) return std::nullopt;
    return parsed;
}

}  // namespace engine
