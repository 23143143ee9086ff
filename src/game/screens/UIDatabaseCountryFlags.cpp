/*
 * Builds the table pairing each interface language code with its flag picture and finds entries by
 * exact code; a returned pointer holds until Countries is changed.
 */
#include "game/screens/UIDatabaseCountryFlags.h"

namespace Zalvo {

const CountryInfo* UIDatabaseCountryFlags::GetByID(const std::string& ID) const {
    for (const auto& info : Countries)
        if (info.LanguageID == ID) return &info;
    return nullptr;
}

UIDatabaseCountryFlags UIDatabaseCountryFlags::Shipped() {
    UIDatabaseCountryFlags flags;
    for (const char* code : {"en", "bg", "de", "es", "fr", "it", "pt", "ru"})
        flags.Countries.push_back({code, std::string("ui/Flag_") + code});
    return flags;
}

}  // namespace Zalvo
