/*
 * Holds one dictionary of scene parameters per engine, which callers may edit in place through the
 * returned reference or replace as a whole with a copy.
 */
#include "profile/SceneParameters.h"

#include "engine/Engine.h"

namespace Zalvo {

namespace {
struct State {
    SceneParameters::Dictionary parameters;
};
}  // namespace

SceneParameters::Dictionary& SceneParameters::Parameters() {
    return engine::Engine::Get().Slot<State>().parameters;
}

void SceneParameters::SetParameters(const Dictionary* parameters) {
    Dictionary& current = Parameters();
    // Copy first: the given dictionary may be the current one, which is emptied below.
    Dictionary next = parameters != nullptr && parameters != &current ? *parameters : Dictionary{};
    current.clear();
    current = std::move(next);
}

bool SceneParameters::Has(const std::string& key) {
    return Parameters().count(key) != 0;
}

std::optional<int> SceneParameters::GetInt(const std::string& key) {
    const Dictionary& parameters = Parameters();
    auto it = parameters.find(key);
    if (it == parameters.end()) return std::nullopt;
    // The pointer form of any_cast returns null on a type mismatch where the reference form would
    // throw, so a boxed string or long under the key simply reads as none.
    if (const int* value = std::any_cast<int>(&it->second)) return *value;
    return std::nullopt;
}

}  // namespace Zalvo
