/*
 * Names the privacy regions as text and tells whether a country code belongs to the European
 * Economic Area.
 */
#include "engine/platform/PrivacyService.h"

#include <algorithm>
#include <array>

namespace engine::platform {

const char* PrivacyRegionText(PrivacyRegion region) {
    switch (region) {
        case PrivacyRegion::Undetermined:
            return "Undetermined";
        case PrivacyRegion::InEEA:
            return "InEEA";
        case PrivacyRegion::NotInEEA:
            return "NotInEEA";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

// The match is exact, so "DE" gives true while "de", "DEU" and an empty code give false; callers
// convert to upper case first.
bool IsEeaCountry(std::string_view countryCode) {
    // The EU member states, Iceland, Liechtenstein and Norway.
    static constexpr std::array<std::string_view, 30> kCountries = {
        "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT",
        "LV", "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "IS", "LI", "NO"};
    return std::find(kCountries.begin(), kCountries.end(), countryCode) != kCountries.end();
}

}  // namespace engine::platform
