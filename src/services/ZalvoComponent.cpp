#include "services/ZalvoComponent.h"

#include "content/LocalizationController.h"
#include "engine/Engine.h"
#include "engine/storage/Prefs.h"
#include "online/FirebaseRemoteSettings.h"
#include "profile/OptionsController.h"
#include "profile/UserController.h"
#include "services/AnalyticsController.h"

namespace Zalvo {

std::string ZalvoComponent::AppVersion() {
    return WS_APP_VERSION;
}

ZalvoComponent::ZalvoComponent(std::string version) : version_(std::move(version)) {}

void ZalvoComponent::Step(const char* name) {
    GetEngine().Log().Log(std::string("[ZalvoComponent] start: ") + name);
}

void ZalvoComponent::Awake() {
    // A second instance stays unregistered (the singleton warning says so) but still starts the
    // services, as the first would.
    SetInstance();
    Step("CheckVersion");
    CheckVersion();
    Step("UserController.Init");
    UserController::Init();
    Step("LocalizationController.Init");
    LocalizationController::Init();
    Step("FirebaseRemoteSettings.Init");
    Lexmill::FirebaseRemoteSettings::Init();
    Invoke(kInitDelaySeconds, [this] { Init(); });
}

void ZalvoComponent::CheckVersion() {
    auto& prefs = GetEngine().GetPrefs();
    const std::string last = prefs.GetString(kLastVersionKey);
    if (last == version_) return;
    GetEngine().Log().Log("[ZalvoComponent] first start of version " + version_ +
                          (last.empty() ? std::string() : " (last start: " + last + ")"));
    prefs.SetString(kLastVersionKey, version_);
    prefs.Save();
}

void ZalvoComponent::Init() {
    // Consent (the region query and the start-up decision) starts here once it is built.
    // The mobile-services runtime would be initialised here; the desktop has none.
    Step("OptionsController.Init");
    OptionsController::Init();
    Step("AnalyticsController.Init");
    AnalyticsController::Init();
    // The ad facade starts here (AdsController::Init) once it is built.
    // Game services (load, initialise, sign in when allowed) start here once they are built.
    // Purchases (IAPController::Init) start here once they are built.
    // Local notifications (NotificationsController::Init) start here once they are built.
    // Surviving later scene loads is marked here once the engine has scenes.
    // The banner report starts here once the ad facade is built.
}

void ZalvoComponent::OnEnable() {
    // The purchase handlers and the notification-opened handlers attach here once those
    // services are built.
}

void ZalvoComponent::OnDisable() {
    // ... and detach here.
    OptionsController::Save();
}

void ZalvoComponent::OnApplicationPause(bool paused) {
    if (paused) {
        OptionsController::Save();
        UserController::Save();
        AnalyticsController::Flush();
    } else {
        AnalyticsController::Init();
    }
}

void ZalvoComponent::OnApplicationQuit() {
    OptionsController::Save();
    AnalyticsController::Flush();
}

void ZalvoComponent::OnDestroy() {
    UserController::Save();
    SingletonComponent::OnDestroy();
}

void ZalvoComponent::Update() {
    // The purchase service's initialisation retry (IAPController::Update) runs here once it is
    // built.
}

}  // namespace Zalvo
