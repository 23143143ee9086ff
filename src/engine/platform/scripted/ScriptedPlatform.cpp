/*
 * Builds one scripted version of each platform layer and registers them all with the given
 * services. The returned struct and the services share the same objects, so what a test scripts or
 * reads through the struct is what the engine uses.
 */
#include "engine/platform/scripted/ScriptedPlatform.h"

namespace engine::platform::scripted {

// Replaces all eleven layers in one call, so a test need not set them up singly. Each call makes
// new objects with empty records and default scripts; a struct from an earlier call still refers
// to its own set.
ScriptedPlatform ScriptedPlatform::Install(PlatformServices& services, Logger& log) {
    ScriptedPlatform p;
    p.ads = std::make_shared<ScriptedAdNetwork>(log);
    p.store = std::make_shared<ScriptedStore>();
    p.notifications = std::make_shared<ScriptedNotifications>();
    p.privacy = std::make_shared<ScriptedPrivacy>();
    p.dialogs = std::make_shared<ScriptedDialogs>();
    p.games = std::make_shared<ScriptedGameServices>();
    p.review = std::make_shared<ScriptedStoreReview>();
    p.sharing = std::make_shared<ScriptedSharing>();
    p.links = std::make_shared<ScriptedLinks>();
    p.promo = std::make_shared<ScriptedPromoCodes>();
    p.reachability = std::make_shared<ScriptedReachability>();
    services.SetAds(p.ads);
    services.SetStore(p.store);
    services.SetNotifications(p.notifications);
    services.SetPrivacy(p.privacy);
    services.SetDialogs(p.dialogs);
    services.SetGameServices(p.games);
    services.SetStoreReview(p.review);
    services.SetSharing(p.sharing);
    services.SetLinks(p.links);
    services.SetPromoCodes(p.promo);
    services.SetReachability(p.reachability);
    return p;
}

}  // namespace engine::platform::scripted
