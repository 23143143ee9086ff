#pragma once

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/PostQueue.h"
#include "engine/platform/PrivacyService.h"

namespace engine::platform::desktop {

// The region from the setting "privacy_region": "eea", "other" or "undetermined" answer that;
// "auto" places the device by its locale's country (ICU's default locale, from LANG and LC_*):
// a country of the European Economic Area is InEEA, another NotInEEA, none Undetermined.
class DesktopPrivacy final : public PrivacyService {
  public:
    using CountryProvider = std::function<std::string()>;

    DesktopPrivacy(Logger& log, std::string mode, CountryProvider country = LocaleCountry);

    void QueryRegion(std::function<void(PrivacyRegion)> onAnswer) override;
    void Tick(double realSeconds) override { queue_.Run(realSeconds); }

    PrivacyRegion Decide() const;
    // The default locale's two-letter country, upper case; empty when it names none.
    static std::string LocaleCountry();

  private:
    Logger& log_;
    std::string mode_;
    CountryProvider country_;
    PostQueue queue_;
};

}  // namespace engine::platform::desktop
