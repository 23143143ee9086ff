#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "profile/AdsBridge.h"

namespace Zalvo::testing {

// An ad layer whose answers the test sets and whose calls it records. Completions and skips are
// delivered when the test says so, through the same events the ad facade raises.
class ScriptedAds final : public AdsBridge {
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

    // The network reports the last shown ad as rewarded, or as failed.
    void Complete(const std::string& id = "") { AdsBridge::RewardedAdComplete().Invoke(id); }
    void Skip(const std::string& id = "") { AdsBridge::RewardedAdSkipped().Invoke(id); }

    static std::shared_ptr<ScriptedAds> Install() {
        auto ads = std::make_shared<ScriptedAds>();
        AdsBridge::Install(ads);
        return ads;
    }
};

}  // namespace Zalvo::testing
