#pragma once

#include <memory>

#include "engine/platform/AdNetwork.h"
#include "engine/platform/Dialogs.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/PrivacyService.h"
#include "engine/platform/PromoCodeClient.h"
#include "engine/platform/PurchaseStore.h"
#include "engine/platform/Sharing.h"
#include "engine/platform/StoreReview.h"

namespace engine::platform {

class PlatformServices;

// Makes the layers a player gets; each is asked for the first time a service is used.
class PlatformFactory {
  public:
    virtual ~PlatformFactory() = default;
    virtual std::shared_ptr<AdNetwork> MakeAds() = 0;
    virtual std::shared_ptr<PurchaseStore> MakeStore() = 0;
    virtual std::shared_ptr<LocalNotifications> MakeNotifications() = 0;
    virtual std::shared_ptr<PrivacyService> MakePrivacy() = 0;
    virtual std::shared_ptr<Dialogs> MakeDialogs() = 0;
    virtual std::shared_ptr<GameServices> MakeGameServices() = 0;
    virtual std::shared_ptr<StoreReview> MakeStoreReview() = 0;
    virtual std::shared_ptr<Sharing> MakeSharing() = 0;
    virtual std::shared_ptr<LinkOpener> MakeLinks() = 0;
    virtual std::shared_ptr<PromoCodeClient> MakePromoCodes() = 0;
    virtual std::shared_ptr<NetworkReachability> MakeReachability() = 0;
    // Per-frame work of whatever the factory shares between layers (overlays, toasts).
    virtual void Tick(double /*realSeconds*/) {}
    // The services the factory works for: layers that use another service (an ad that opens a
    // link) reach it through them, so a layer a test installed is the one used.
    virtual void Attach(PlatformServices* /*services*/) {}
};

// The platform services of one engine (Engine::Platform()). Each one is the factory's layer
// unless a test installed another with the matching Set... call.
class PlatformServices {
  public:
    explicit PlatformServices(std::unique_ptr<PlatformFactory> factory);
    ~PlatformServices();
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    AdNetwork& Ads();
    PurchaseStore& Store();
    LocalNotifications& Notifications();
    PrivacyService& Privacy();
    Dialogs& GetDialogs();
    GameServices& Games();
    StoreReview& Review();
    Sharing& Share();
    LinkOpener& Links();
    PromoCodeClient& PromoCodes();
    NetworkReachability& Reachability();

    void SetAds(std::shared_ptr<AdNetwork> layer) { ads_ = std::move(layer); }
    void SetStore(std::shared_ptr<PurchaseStore> layer) { store_ = std::move(layer); }
    void SetNotifications(std::shared_ptr<LocalNotifications> layer) {
        notifications_ = std::move(layer);
    }
    void SetPrivacy(std::shared_ptr<PrivacyService> layer) { privacy_ = std::move(layer); }
    void SetDialogs(std::shared_ptr<Dialogs> layer) { dialogs_ = std::move(layer); }
    void SetGameServices(std::shared_ptr<GameServices> layer) { games_ = std::move(layer); }
    void SetStoreReview(std::shared_ptr<StoreReview> layer) { review_ = std::move(layer); }
    void SetSharing(std::shared_ptr<Sharing> layer) { sharing_ = std::move(layer); }
    void SetLinks(std::shared_ptr<LinkOpener> layer) { links_ = std::move(layer); }
    void SetPromoCodes(std::shared_ptr<PromoCodeClient> layer) { promo_ = std::move(layer); }
    void SetReachability(std::shared_ptr<NetworkReachability> layer) {
        reachability_ = std::move(layer);
    }

    // Ticks the layers in use (the engine calls it once per frame, in real seconds).
    void Tick(double realSeconds);

  private:
    std::unique_ptr<PlatformFactory> factory_;
    std::shared_ptr<AdNetwork> ads_;
    std::shared_ptr<PurchaseStore> store_;
    std::shared_ptr<LocalNotifications> notifications_;
    std::shared_ptr<PrivacyService> privacy_;
    std::shared_ptr<Dialogs> dialogs_;
    std::shared_ptr<GameServices> games_;
    std::shared_ptr<StoreReview> review_;
    std::shared_ptr<Sharing> sharing_;
    std::shared_ptr<LinkOpener> links_;
    std::shared_ptr<PromoCodeClient> promo_;
    std::shared_ptr<NetworkReachability> reachability_;
};

}  // namespace engine::platform
