#pragma once

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Event.h"

namespace Zalvo {

// What the options and the reset action need of the ad layer. The ad facade implements it and
// installs itself in the current engine; tests install a scripted one. Without one installed the
// game behaves as if no ad network were present: nothing removed, no rewarded ad loaded.
class AdsFacade {
  public:
    virtual ~AdsFacade() = default;

    // The ad package's own "ads removed" flag (set by its no-ads purchase), not the profile item.
    virtual bool IsPackageAdsRemoved() const = 0;
    // Clears that flag (reset-all).
    virtual void ResetPackageAdsRemoved() = 0;
    virtual bool IsRewardedAdLoaded(const std::string& id) const = 0;
    virtual void ShowRewardedAd(const std::string& id, const std::string& AnalyticsName) = 0;
    // Raised when a rewarded ad earned its reward, with the placement id ("" for this network).
    virtual engine::Event<const std::string&>& RewardedAdComplete() = 0;

    // The facade of the current engine, or null.
    static AdsFacade* Current() {
        engine::Engine* engine = engine::Engine::Current();
        if (!engine || !engine->HasSlot<Installed>()) return nullptr;
        return engine->Slot<Installed>().facade.get();
    }
    // Installs the facade in the current engine; null removes it.
    static void Install(std::shared_ptr<AdsFacade> facade) {
        engine::Engine::Get().Slot<Installed>().facade = std::move(facade);
    }

  private:
    struct Installed {
        std::shared_ptr<AdsFacade> facade;
    };
};

}  // namespace Zalvo
