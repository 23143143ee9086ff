#pragma once

#include <string>

namespace engine::platform {
class Sharing;
}

namespace Zalvo {

// Whether the player uses the platform's game services, kept in the preference
// "bAllowsPlayServices"; a player who once signed in is signed in again at every start. State
// lives in the current engine.
class GameServicesController {
  public:
    static constexpr const char* kAllowsPref = "bAllowsPlayServices";
    static constexpr const char* kInvitationSetting = "invitation_link";

    // Loads the choice, listens for sign-ins and signs in when the player allowed it.
    static void Init();
    static void UserLoginSucceeded();
    static void Save();
    static bool AllowsPlayServices();
    static bool IsIniting();

    // Shares the configured invitation link (with `text`, empty by default). False, with a
    // warning, when no link is configured.
    static bool ShareGame(engine::platform::Sharing& sharing, const std::string& text = "");
};

}  // namespace Zalvo
