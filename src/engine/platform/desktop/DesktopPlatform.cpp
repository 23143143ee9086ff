/*
 * Builds the desktop implementation of each platform layer from the shared context, reading the
 * settings a layer needs when its Make method is called. The layers share objects that belong to
 * this platform, namely the toasts, the link forwarder and the child processes behind the default
 * spawner, and hold them by reference or raw pointer, so the platform has to outlive them. Links
 * opened by ads, dialogs and the store review go through the forwarder, which looks up the
 * attached services at the time of the click.
 */
#include "engine/platform/desktop/DesktopPlatform.h"

#include <cstdlib>

#include "engine/platform/desktop/DemoStore.h"
#include "engine/platform/desktop/DesktopDialogs.h"
#include "engine/platform/desktop/DesktopGameServices.h"
#include "engine/platform/desktop/DesktopNotifications.h"
#include "engine/platform/desktop/DesktopPrivacy.h"
#include "engine/platform/desktop/DesktopSharing.h"
#include "engine/platform/desktop/DesktopStoreReview.h"
#include "engine/platform/desktop/HouseAdNetwork.h"
#include "engine/platform/desktop/HttpPromoCodeClient.h"
#include "engine/platform/desktop/InterfaceReachability.h"
#include "engine/platform/desktop/XdgLinkOpener.h"

namespace engine::platform::desktop {

// The link layer of the services, whichever is installed when a link is opened.
class DesktopPlatform::ServiceLinks final : public LinkOpener {
  public:
    explicit ServiceLinks(DesktopPlatform& owner) : owner_(owner) {}
    bool OpenUrl(const std::string& url) override {
        // Looked up on each call, so layers can be made before Attach and a replaced link layer
        // takes effect at once. With no services attached the answer is false, as for a link that
        // did not open.
        return owner_.services_ ? owner_.services_->Links().OpenUrl(url) : false;
    }

  private:
    DesktopPlatform& owner_;
};

// The default spawner goes through this object's children_, so a copy of it held by a layer must
// not be called after the platform is gone.
DesktopPlatform::DesktopPlatform(DesktopContext context)
    : context_(std::move(context)),
      toasts_(context_.canvas),
      spawn_([this](const std::vector<std::string>& argv) { return children_.Spawn(argv); }),
      serviceLinks_(std::make_shared<ServiceLinks>(*this)) {
    // Without a back function in the context backKey_ stays empty, and overlays get an empty
    // provider. Otherwise the button is fetched only when the provider is called, since the engine
    // makes it on first use.
    if (context_.back) backKey_ = [this] { return &context_.back(); };
}

DesktopPlatform::~DesktopPlatform() = default;

std::shared_ptr<AdNetwork> DesktopPlatform::MakeAds() {
    return std::make_shared<HouseAdNetwork>(
        context_.log, context_.random, context_.canvas,
        HouseAdSettings::FromSettings(context_.settings(), context_.log), serviceLinks_.get(),
        backKey_);
}

std::shared_ptr<PurchaseStore> DesktopPlatform::MakeStore() {
    return std::make_shared<DemoStore>(
        context_.log, context_.clock, context_.data, context_.canvas,
        DemoStoreSettings::FromSettings(context_.settings(), context_.log), backKey_);
}

// Desktop notices need both the setting and a non-empty session bus address; an address set to ""
// counts as none. The layer takes its own copy of spawn_, so a later SetSpawner does not reach it.
std::shared_ptr<LocalNotifications> DesktopPlatform::MakeNotifications() {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const bool desktopNotices = context_.settings().GetBool("notifications_desktop", true) &&
                                bus != nullptr && *bus != '\0';
    return std::make_shared<DesktopNotifications>(context_.log, context_.clock, context_.data,
                                                  toasts_, spawn_, desktopNotices);
}

std::shared_ptr<PrivacyService> DesktopPlatform::MakePrivacy() {
    return std::make_shared<DesktopPrivacy>(
        context_.log, context_.settings().GetString("privacy_region", "auto"));
}

std::shared_ptr<Dialogs> DesktopPlatform::MakeDialogs() {
    return std::make_shared<DesktopDialogs>(context_.log, context_.canvas, serviceLinks_.get(),
                                            backKey_);
}

// The struct's own initial values serve as the fallbacks, so a setting that is absent leaves the
// default declared there.
std::shared_ptr<GameServices> DesktopPlatform::MakeGameServices() {
    const Settings& s = context_.settings();
    DesktopGameServicesSettings settings;
    settings.loginDelay = s.GetDouble("game_services_login_delay_seconds", settings.loginDelay);
    settings.loginFails = s.GetBool("game_services_login_fails", settings.loginFails);
    return std::make_shared<DesktopGameServices>(context_.log, context_.data, context_.canvas,
                                                 settings, backKey_);
}

// An empty store_page_url is passed on as it is; the review layer then logs a warning instead of
// opening a page.
std::shared_ptr<StoreReview> DesktopPlatform::MakeStoreReview() {
    const Settings& s = context_.settings();
    DesktopStoreReviewSettings settings;
    settings.maxRequestsPerYear =
        s.GetInt("review_max_requests_per_year", settings.maxRequestsPerYear);
    settings.storePageUrl = s.GetString("store_page_url");
    return std::make_shared<DesktopStoreReview>(context_.log, context_.clock, context_.data,
                                                context_.canvas, serviceLinks_.get(), settings,
                                                backKey_);
}

// No clipboard writer is set here; the front end adds it through SetClipboardWriter.
std::shared_ptr<Sharing> DesktopPlatform::MakeSharing() {
    return std::make_shared<DesktopSharing>(context_.log, toasts_);
}

// This is the opener that starts a program. It must not be given serviceLinks_, which forwards to
// the services' link layer and would lead back here.
std::shared_ptr<LinkOpener> DesktopPlatform::MakeLinks() {
    return std::make_shared<XdgLinkOpener>(context_.log, spawn_);
}

// The HTTP client is passed as a function, so making this layer does not create it.
std::shared_ptr<PromoCodeClient> DesktopPlatform::MakePromoCodes() {
    const Settings& s = context_.settings();
    return std::make_shared<HttpPromoCodeClient>(context_.log, context_.http,
                                                 s.GetString("promo_url"),
                                                 s.GetDouble("promo_timeout_seconds", 10));
}

std::shared_ptr<NetworkReachability> DesktopPlatform::MakeReachability() {
    return std::make_shared<InterfaceReachability>(
        context_.log, context_.settings().GetString("network_reachability", "auto"));
}

// Toasts and child processes are shared by several layers, so they are advanced here and not in a
// layer's own Tick.
void DesktopPlatform::Tick(double realSeconds) {
    toasts_.Tick(realSeconds);
    children_.Reap();
}

}  // namespace engine::platform::desktop
