/*
 * Answers which privacy region the device is in, from a fixed mode or, in "auto", from a country
 * code. The constructor reduces the mode to one of four known words, which Decide relies on, and
 * QueryRegion delivers the answer through the queue on a later Tick.
 */
#include "engine/platform/desktop/DesktopPrivacy.h"

#include <unicode/locid.h>

#include <cctype>

namespace engine::platform::desktop {

DesktopPrivacy::DesktopPrivacy(Logger& log, std::string mode, CountryProvider country)
    : log_(log), mode_(std::move(mode)), country_(std::move(country)) {
    // The unsigned char cast matters: tolower is undefined for negative char values.
    for (char& c : mode_) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (mode_ != "auto" && mode_ != "eea" && mode_ != "other" && mode_ != "undetermined") {
        log_.Warning("[Privacy] unknown privacy_region \"" + mode_ + "\"; using \"auto\"");
        mode_ = "auto";
    }
}

std::string DesktopPrivacy::LocaleCountry() {
    std::string country = icu::Locale::getDefault().getCountry();
    for (char& c : country) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return country;
}

PrivacyRegion DesktopPrivacy::Decide() const {
    if (mode_ == "eea") return PrivacyRegion::InEEA;
    if (mode_ == "other") return PrivacyRegion::NotInEEA;
    if (mode_ == "undetermined") return PrivacyRegion::Undetermined;
    const std::string country = country_ ? country_() : std::string();
    // Rejects an empty country and also numeric areas: the locale es_419 gives "419", three
    // characters, so Undetermined.
    if (country.size() != 2) return PrivacyRegion::Undetermined;
    return IsEeaCountry(country) ? PrivacyRegion::InEEA : PrivacyRegion::NotInEEA;
}

void DesktopPrivacy::QueryRegion(std::function<void(PrivacyRegion)> onAnswer) {
    // Decided at the call, so only the answer is delayed.
    const PrivacyRegion region = Decide();
    queue_.Post([this, region, onAnswer = std::move(onAnswer)] {
        log_.Log(std::string("[Privacy] region ") + PrivacyRegionText(region));
        if (onAnswer) onAnswer(region);
    });
}

}  // namespace engine::platform::desktop
