#pragma once

// The one place the game names the JSON library: everything else includes this header and uses
// engine::Json, so keys keep the order they were written in (saves stay diff-friendly).
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

using Json = nlohmann::ordered_json;

// Limits for JSON read from disk or the network: the parser recurses per nesting level (a deep
// document would overflow the stack) and an ordered object finds keys by a linear search (a huge
// object would take minutes).
struct JsonLimits {
    size_t maxDepth = 64;
    size_t maxBytes = 64 * 1024 * 1024;
    size_t maxObjectKeys = 100'000;
};

// True when the text stays inside the depth and size limits (checked without parsing).
bool JsonWithinLimits(std::string_view text, const JsonLimits& limits = {});
// Parses untrusted text: nullopt for malformed JSON or text outside the limits; never throws.
std::optional<Json> TryParseJson(std::string_view text, const JsonLimits& limits = {});

}  // namespace engine
