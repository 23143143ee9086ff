#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "monetization/AdsFacade.h"

namespace Zalvo::testing {

// An ad layer whose answers the test sets and whose calls it records. Completions and skips are
// delivered when the test says so.
class ScriptedAds final : public AdsFacade {
  public:
    bool packageRemoved = false;
    bool rewardedLoaded = true;
    int resets = 0;
    std::vector<std::pair<std::string, std::string>> shows;  // (id, analytics name)

    bool IsPackageAdsRemoved() const override { return packageRemoved; }
    void ResetPackageAdsRemoved() override {
        packageRemoved = false;
        ++resets;
    }
    bool IsRewardedAdLoaded(const std::string&) const override { return rewardedLoaded; }
    void ShowRewardedAd(const std::string& id, const std::string& analyticsName) override {
        shows.emplace_back(id, analyticsName);
    }
    engine::Event<const std::string&>& RewardedAdComplete() override { return completed; }

    // The network reports the last shown ad as rewarded.
    void Complete(const std::string& id = "") { completed.Invoke(id); }

    engine::Event<const std::string&> completed;

    static std::shared_ptr<ScriptedAds> Install() {
        auto ads = std::make_shared<ScriptedAds>();
        AdsFacade::Install(ads);
        return ads;
    }
};

}  // namespace Zalvo::testing
