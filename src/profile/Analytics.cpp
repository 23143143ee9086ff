/*
 * Keeps the analytics route in an engine slot, with a silent one beside it, so callers of Current
 * get a usable object without a null check.
 */
#include "profile/Analytics.h"

#include "engine/Engine.h"

namespace Zalvo {

namespace {
class SilentAnalytics final : public Analytics {
  public:
    void CustomEvent(const std::string&, const std::optional<std::string>&) override {}
    void SetCurrentScreen(const std::string&) override {}
};

struct State {
    std::shared_ptr<Analytics> installed;
    SilentAnalytics silent;
};
}  // namespace

Analytics& Analytics::Current() {
    State& state = engine::Engine::Get().Slot<State>();
    // The reference shares no ownership: fetch it for each use, since Install may release the
    // object behind it.
    if (state.installed) return *state.installed;
    return state.silent;
}

bool Analytics::IsInstalled() {
    return engine::Engine::Get().Slot<State>().installed != nullptr;
}

void Analytics::Install(std::shared_ptr<Analytics> analytics) {
    engine::Engine::Get().Slot<State>().installed = std::move(analytics);
}

}  // namespace Zalvo
