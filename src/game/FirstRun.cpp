/*
 * Treats user 0 as being on a first run until a map above 0 is unlocked, and raises the matching
 * game event when the component starts, so listeners need not query the profile.
 */
#include "game/FirstRun.h"

#include "engine/Engine.h"
#include "engine/flow/EventBus.h"
#include "profile/GameEvents.h"
#include "profile/User.h"
#include "profile/UserController.h"

namespace Zalvo {

int FirstRun::LastLevelUnlocked() {
    const User* user = UserController::GetUser(0);
    return user != nullptr ? user->GetLastUnlockedMap() : 0;
}

bool FirstRun::IsFirstRun() {
    return LastLevelUnlocked() <= 0;
}

void FirstRunComponent::Start() {
    namespace Events = Lexmill::GameEvents;
    GetEngine().Events().Raise(FirstRun::IsFirstRun() ? Events::FirstRun : Events::NotFirstRun);
}

}  // namespace Zalvo
