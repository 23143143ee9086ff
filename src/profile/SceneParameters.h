#pragma once

#include <any>
#include <map>
#include <optional>
#include <string>

namespace Zalvo {

// The parameters of the game in the main scene: a dictionary from text to a boxed value,
// created empty. Keys in use: "GameType" (a boxed GameType, written at every game start),
// "event" ("yes" at an event start) and "id" (a boxed int, the map id). State lives in the
// current engine.
class SceneParameters {
  public:
    using Dictionary = std::map<std::string, std::any>;

    static constexpr const char* kGameType = "GameType";
    static constexpr const char* kEvent = "event";
    static constexpr const char* kId = "id";

    static Dictionary& Parameters();

    // Empties the current dictionary, then makes the given one current (copied). Passing the
    // current dictionary itself therefore leaves it empty; null only empties it.
    static void SetParameters(const Dictionary* parameters);

    static bool Has(const std::string& key);
    // The boxed int under the key; none when absent or of another type.
    static std::optional<int> GetInt(const std::string& key);
};

}  // namespace Zalvo
