#pragma once

// The one place the game names the JSON library: everything else includes this header and uses
// engine::Json, so keys keep the order they were written in (saves stay diff-friendly).
#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

}  // namespace engine
