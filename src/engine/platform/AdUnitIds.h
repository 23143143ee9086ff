#pragma once

#include <string>

namespace engine {
class Settings;
}

namespace engine::platform {

struct AdUnitIds {
    std::string banner;
    std::string interstitial;
    std::string rewarded;
};

// The ad-unit ids of the build: the primary and the alternative Android sets and the iOS set,
// from the settings "ads_<set>_<kind>" (set: "primary", "alternative", "ios"; kind: "banner",
// "interstitial", "rewarded").
struct AdUnitIdSets {
    AdUnitIds primary;
    AdUnitIds alternative;
    AdUnitIds ios;

    static AdUnitIdSets FromSettings(const Settings& settings);
};

}  // namespace engine::platform
