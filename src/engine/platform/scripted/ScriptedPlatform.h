#pragma once

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/scripted/ScriptedAdNetwork.h"
#include "engine/platform/scripted/ScriptedNotifications.h"
#include "engine/platform/scripted/ScriptedPrivacy.h"
#include "engine/platform/scripted/ScriptedServices.h"
#include "engine/platform/scripted/ScriptedStore.h"

namespace engine::platform::scripted {

// Every platform layer in its scripted version, installed into one engine's services; the test
// keeps this to script and inspect them.
struct ScriptedPlatform {
    std::shared_ptr<ScriptedAdNetwork> ads;
    std::shared_ptr<ScriptedStore> store;
    std::shared_ptr<ScriptedNotifications> notifications;
    std::shared_ptr<ScriptedPrivacy> privacy;
    std::shared_ptr<ScriptedDialogs> dialogs;
    std::shared_ptr<ScriptedGameServices> games;
    std::shared_ptr<ScriptedStoreReview> review;
    std::shared_ptr<ScriptedSharing> sharing;
    std::shared_ptr<ScriptedLinks> links;
    std::shared_ptr<ScriptedPromoCodes> promo;
    std::shared_ptr<ScriptedReachability> reachability;

    static ScriptedPlatform Install(PlatformServices& services, Logger& log);
};

}  // namespace engine::platform::scripted
