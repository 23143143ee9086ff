#pragma once

#include <string>
#include <vector>

namespace Zalvo {

// A board row's flag: the interface language a player plays in, and its picture.
struct CountryInfo {
    std::string LanguageID = "en";
    std::string FlagImage;
};

// The flags the board rows can show, one per interface language.
class UIDatabaseCountryFlags {
  public:
    std::vector<CountryInfo> Countries;

    // The first entry of that language, or null.
    const CountryInfo* GetByID(const std::string& ID) const;
    // The game's own flags, "ui/Flag_<code>", for every interface language.
    static UIDatabaseCountryFlags Shipped();
};

}  // namespace Zalvo
