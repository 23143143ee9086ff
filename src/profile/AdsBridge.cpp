/*
 * Keeps the installed ad implementation and the ad outcome events together in one slot of the
 * engine. Install swaps only the implementation, so the event objects and their subscribers stay
 * as they are.
 */
#include "profile/AdsBridge.h"

#include "engine/Engine.h"

namespace Zalvo {

namespace {
struct State {
    std::shared_ptr<AdsBridge> installed;
    engine::Event<const std::string&> rewardedAdComplete;
    engine::Event<const std::string&> rewardedAdSkipped;
    engine::Event<const std::string&> interstitialAdComplete;
    engine::Event<> rewardedAdClosed;
};

State& GetState() {
    return engine::Engine::Get().Slot<State>();
}
}  // namespace

// Copes with having no engine or no slot yet, and gives null for both. The pointer carries no
// ownership, so ask again after an Install instead of keeping it.
AdsBridge* AdsBridge::Current() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine || !engine->HasSlot<State>()) return nullptr;
    return engine->Slot<State>().installed.get();
}

void AdsBridge::Install(std::shared_ptr<AdsBridge> bridge) {
    GetState().installed = std::move(bridge);
}

engine::Event<const std::string&>& AdsBridge::RewardedAdComplete() {
    return GetState().rewardedAdComplete;
}
engine::Event<const std::string&>& AdsBridge::RewardedAdSkipped() {
    return GetState().rewardedAdSkipped;
}
engine::Event<const std::string&>& AdsBridge::InterstitialAdComplete() {
    return GetState().interstitialAdComplete;
}
engine::Event<>& AdsBridge::RewardedAdClosed() {
    return GetState().rewardedAdClosed;
}

}  // namespace Zalvo
