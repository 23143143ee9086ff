#pragma once

#include <functional>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/flow/BackButton.h"
#include "engine/net/Http.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/desktop/ProcessSpawner.h"
#include "engine/platform/desktop/Toasts.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Canvas.h"

namespace engine::platform::desktop {

// What the desktop layers use of the engine. The engine's parts are reached through functions
// because the engine makes them on first use.
struct DesktopContext {
    Logger& log;
    const Clock& clock;
    Random& random;
    std::function<Settings&()> settings;
    std::function<DataDir&()> data;
    std::function<Http&()> http;
    std::function<ui::Canvas&()> canvas;
    std::function<flow::BackButton&()> back;  // the back key; may be empty
};

// Makes the layers a desktop player gets, reading their settings when each is first used.
class DesktopPlatform final : public PlatformFactory {
  public:
    explicit DesktopPlatform(DesktopContext context);
    ~DesktopPlatform() override;

    std::shared_ptr<AdNetwork> MakeAds() override;
    std::shared_ptr<PurchaseStore> MakeStore() override;
    std::shared_ptr<LocalNotifications> MakeNotifications() override;
    std::shared_ptr<PrivacyService> MakePrivacy() override;
    std::shared_ptr<Dialogs> MakeDialogs() override;
    std::shared_ptr<GameServices> MakeGameServices() override;
    std::shared_ptr<StoreReview> MakeStoreReview() override;
    std::shared_ptr<Sharing> MakeSharing() override;
    std::shared_ptr<LinkOpener> MakeLinks() override;
    std::shared_ptr<PromoCodeClient> MakePromoCodes() override;
    std::shared_ptr<NetworkReachability> MakeReachability() override;
    void Tick(double realSeconds) override;
    void Attach(PlatformServices* services) override { services_ = services; }

    Toasts& GetToasts() { return toasts_; }
    // What starts programs (xdg-open, notify-send); tests put their own in before first use.
    void SetSpawner(Spawner spawn) { spawn_ = std::move(spawn); }

  private:
    class ServiceLinks;

    DesktopContext context_;
    Toasts toasts_;
    ChildProcesses children_;
    Spawner spawn_;
    PlatformServices* services_ = nullptr;
    std::shared_ptr<LinkOpener> serviceLinks_;
    std::function<flow::BackButton*()> backKey_;
};

}  // namespace engine::platform::desktop
