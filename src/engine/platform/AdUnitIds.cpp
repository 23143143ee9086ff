/*
 * Builds the three sets of ad-unit ids by composing setting names; the set "ios", for example,
 * reads "ads_ios_banner", "ads_ios_interstitial" and "ads_ios_rewarded", in the order of the
 * struct's fields.
 */
#include "engine/platform/AdUnitIds.h"

#include "engine/storage/Settings.h"

namespace engine::platform {

namespace {
AdUnitIds Read(const Settings& settings, const std::string& set) {
    return {settings.GetString("ads_" + set + "_banner"),
            settings.GetString("ads_" + set + "_interstitial"),
            settings.GetString("ads_" + set + "_rewarded")};
}
}  // namespace

AdUnitIdSets AdUnitIdSets::FromSettings(const Settings& settings) {
    return {Read(settings, "primary"), Read(settings, "alternative"), Read(settings, "ios")};
}

}  // namespace engine::platform
