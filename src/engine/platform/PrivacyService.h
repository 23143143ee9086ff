#pragma once

#include <functional>
#include <string_view>

namespace engine::platform {

enum class PrivacyRegion { Undetermined, InEEA, NotInEEA };

// "Undetermined", "InEEA", "NotInEEA".
const char* PrivacyRegionText(PrivacyRegion region);

// Where data-protection law places the device.
class PrivacyService {
  public:
    virtual ~PrivacyService() = default;

    // The answer comes from a later tick, on the main thread.
    virtual void QueryRegion(std::function<void(PrivacyRegion)> onAnswer) = 0;
    virtual void Tick(double realSeconds) = 0;
};

// True for the two-letter country codes (upper case) of the European Economic Area.
bool IsEeaCountry(std::string_view countryCode);

}  // namespace engine::platform
