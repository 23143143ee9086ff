/*
 * Supplies the scripted decisions that AdNetworkBase asks for and records each load and show for
 * the test to inspect. The outcome methods end the ad on screen through the base's FinishShown,
 * with or without a reward.
 */
#include "engine/platform/scripted/ScriptedAdNetwork.h"

namespace engine::platform::scripted {

void ScriptedAdNetwork::Initialize(std::function<void()> onComplete) {
    ++initializeCalls;
    AdNetworkBase::Initialize(std::move(onComplete));
}

std::optional<std::string> ScriptedAdNetwork::DecideLoad(AdKind kind, const std::string& adUnitId,
                                                         const AdRequest& request) {
    loads.push_back({kind, adUnitId, request});
    // An entry for the kind wins over `fill`: with fill false and Rewarded set to true, only
    // rewarded loads fill. Returning nullopt means the load succeeds.
    auto it = fillByKind.find(kind);
    const bool fills = it != fillByKind.end() ? it->second : fill;
    if (fills) return std::nullopt;
    return noFillReason;
}

void ScriptedAdNetwork::Present(AdKind kind, const std::shared_ptr<Ad>& ad) {
    shows.push_back({kind, ad->AdUnitId()});
}

std::optional<std::string> ScriptedAdNetwork::ShowFailure(AdKind kind) {
    if (kind == AdKind::Rewarded) return showFailure;
    return std::nullopt;
}

void ScriptedAdNetwork::WatchToEnd(AdReward reward) {
    FinishShown(std::move(reward));
}

void ScriptedAdNetwork::CloseEarly() {
    FinishShown(std::nullopt);
}

int ScriptedAdNetwork::LoadCount(AdKind kind) const {
    int n = 0;
    for (const auto& load : loads)
        if (load.kind == kind) ++n;
    return n;
}

// Searches from the newest load back. The pointer refers into `loads`, so a later load can
// invalidate it.
const ScriptedAdNetwork::LoadCall* ScriptedAdNetwork::LastLoad(AdKind kind) const {
    for (auto it = loads.rbegin(); it != loads.rend(); ++it)
        if (it->kind == kind) return &*it;
    return nullptr;
}

}  // namespace engine::platform::scripted
