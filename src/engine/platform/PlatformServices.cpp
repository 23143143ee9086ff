/*
 * Hands out the platform layers and makes them lazily: each accessor goes through LayerOf, which
 * returns the stored layer or has the factory make one and keeps it. Tick works on the same stored
 * pointers, so a service that was neither used nor installed is not ticked, and ticking does not
 * create it. With no stored layer and no factory able to make one, the first use ends the program.
 */
#include "engine/platform/PlatformServices.h"

#include <cstdio>
#include <cstdlib>

namespace engine::platform {

namespace {
// Every service has a layer: installed by a test, or made by the factory on first use.
template <typename T, typename Make>
T& LayerOf(std::shared_ptr<T>& layer, PlatformFactory* factory, Make make, const char* name) {
    // A layer reset to null through its Set... call is made anew on the next use.
    if (!layer && factory) layer = (factory->*make)();
    // Also reached when the factory itself returned null.
    if (!layer) {
        std::fprintf(stderr, "fatal: no %s layer installed and no factory to make one\n", name);
        std::abort();
    }
    return *layer;
}
}  // namespace

PlatformServices::PlatformServices(std::unique_ptr<PlatformFactory> factory)
    : factory_(std::move(factory)) {
    // Runs in the body, once all layer members are constructed, so the factory may already install
    // layers through the pointer.
    if (factory_) factory_->Attach(this);
}

// The layers go before the factory, whose shared pieces (overlays) they may still use.
PlatformServices::~PlatformServices() {
    // Implicit destruction would also leave factory_ to the end, since it is declared first; the
    // explicit resets fix the order among the layers too.
    ads_.reset();
    store_.reset();
    notifications_.reset();
    privacy_.reset();
    dialogs_.reset();
    games_.reset();
    review_.reset();
    sharing_.reset();
    links_.reset();
    promo_.reset();
    reachability_.reset();
    factory_.reset();
}

AdNetwork& PlatformServices::Ads() {
    return LayerOf(ads_, factory_.get(), &PlatformFactory::MakeAds, "ad network");
}
PurchaseStore& PlatformServices::Store() {
    return LayerOf(store_, factory_.get(), &PlatformFactory::MakeStore, "store");
}
LocalNotifications& PlatformServices::Notifications() {
    return LayerOf(notifications_, factory_.get(), &PlatformFactory::MakeNotifications,
                   "notifications");
}
PrivacyService& PlatformServices::Privacy() {
    return LayerOf(privacy_, factory_.get(), &PlatformFactory::MakePrivacy, "privacy");
}
Dialogs& PlatformServices::GetDialogs() {
    return LayerOf(dialogs_, factory_.get(), &PlatformFactory::MakeDialogs, "dialogs");
}
GameServices& PlatformServices::Games() {
    return LayerOf(games_, factory_.get(), &PlatformFactory::MakeGameServices, "game services");
}
StoreReview& PlatformServices::Review() {
    return LayerOf(review_, factory_.get(), &PlatformFactory::MakeStoreReview, "store review");
}
Sharing& PlatformServices::Share() {
    return LayerOf(sharing_, factory_.get(), &PlatformFactory::MakeSharing, "sharing");
}
LinkOpener& PlatformServices::Links() {
    return LayerOf(links_, factory_.get(), &PlatformFactory::MakeLinks, "link");
}
PromoCodeClient& PlatformServices::PromoCodes() {
    return LayerOf(promo_, factory_.get(), &PlatformFactory::MakePromoCodes, "promo code");
}
NetworkReachability& PlatformServices::Reachability() {
    return LayerOf(reachability_, factory_.get(), &PlatformFactory::MakeReachability,
                   "reachability");
}

void PlatformServices::Tick(double realSeconds) {
    // Held while ticking: a handler may install another layer in its place.
    if (auto ads = ads_) ads->Tick(realSeconds);
    if (auto store = store_) store->Tick(realSeconds);
    if (auto notifications = notifications_) notifications->Tick(realSeconds);
    if (auto privacy = privacy_) privacy->Tick(realSeconds);
    if (auto games = games_) games->Tick(realSeconds);
    // The factory ticks after the layers, and does so even when no layer exists yet.
    if (factory_) factory_->Tick(realSeconds);
}

}  // namespace engine::platform
