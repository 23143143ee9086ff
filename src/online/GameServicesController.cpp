/*
 * Remembers across runs that the player has signed in to the platform's game services and starts
 * that sign-in again at launch. Init loads the stored choice into a slot of the current engine,
 * and a successful sign-in turns the choice on and stores it. Sharing the invitation link does not
 * depend on this state.
 */
#include "online/GameServicesController.h"

#include "engine/Engine.h"
#include "engine/core/Subscription.h"
#include "engine/platform/PlatformServices.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Settings.h"
#include "profile/UserController.h"

namespace Zalvo {
namespace {

struct GameServicesSlot {
    bool bAllowsPlayServices = false;
    bool bIsIniting = false;
    engine::Subscription loginSucceeded;
};

GameServicesSlot& Slot() {
    return engine::Engine::Get().Slot<GameServicesSlot>();
}

}  // namespace

void GameServicesController::Init() {
    auto& engine = engine::Engine::Get();
    auto& slot = Slot();
    slot.bAllowsPlayServices = engine.GetPrefs().GetInt(kAllowsPref, 0) != 0;
    auto& games = engine.Platform().Games();
    // Subscribed before Initialize, so a sign-in reported during that call is not missed.
    // bIsIniting is set before it for the same reason, as the handler clears it.
    slot.loginSucceeded = games.LoginSucceeded.Subscribe([] { UserLoginSucceeded(); });
    if (slot.bAllowsPlayServices && !slot.bIsIniting) {
        slot.bIsIniting = true;
        games.Initialize();
    }
}

void GameServicesController::UserLoginSucceeded() {
    auto& slot = Slot();
    slot.bIsIniting = false;
    // Later sign-ins stop here, as the choice is already on and needs no new write.
    if (slot.bAllowsPlayServices) return;
    slot.bAllowsPlayServices = true;
    Save();
}

void GameServicesController::Save() {
    if (!UserController::CanSave()) return;
    auto& prefs = engine::Engine::Get().GetPrefs();
    prefs.SetInt(kAllowsPref, Slot().bAllowsPlayServices ? 1 : 0);
    prefs.Save();
}

bool GameServicesController::AllowsPlayServices() {
    return Slot().bAllowsPlayServices;
}

bool GameServicesController::IsIniting() {
    return Slot().bIsIniting;
}

bool GameServicesController::ShareGame(engine::platform::Sharing& sharing,
                                       const std::string& text) {
    auto& engine = engine::Engine::Get();
    const std::string link = engine.GetSettings().GetString(kInvitationSetting);
    if (link.empty()) {
        engine.Log().Warning("[GameServicesController] No invitation link is configured");
        return false;
    }
    // The result true means the link was handed over, not that the player sent it.
    sharing.ShareUrl(link, text);
    return true;
}

}  // namespace Zalvo
