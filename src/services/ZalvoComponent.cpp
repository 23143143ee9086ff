#include "services/ZalvoComponent.h"

#include "content/LocalizationController.h"
#include "engine/Engine.h"
#include "engine/storage/Prefs.h"
#include "monetization/AdsController.h"
#include "monetization/IAPController.h"
#include "online/FirebaseRemoteSettings.h"
#include "online/GameServicesController.h"
#include "online/LeaderboardController.h"
#include "profile/OptionsController.h"
#include "profile/UserController.h"
#include "services/AnalyticsController.h"
#include "services/ConsentController.h"
#include "services/MobileServices.h"
#include "services/NotificationsController.h"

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
    // Reports of the first steps (the profile, the remote settings) take the analytics route too.
    AnalyticsController::Init();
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
    // After a reset-all nothing may be written for the rest of the run.
    if (last == version_ || !UserController::CanSave()) return;
    GetEngine().Log().Log("[ZalvoComponent] first start of version " + version_ +
                          (last.empty() ? std::string() : " (last start: " + last + ")"));
    prefs.SetString(kLastVersionKey, version_);
    prefs.Save();
}

void ZalvoComponent::Init() {
    Step("ConsentController.Init");
    ConsentController::Init();
    Step("MobileServices.Init");
    if (!MobileServices::IsInitialized()) MobileServices::Initialize();
    Step("OptionsController.Init");
    OptionsController::Init();
    Step("AnalyticsController.Init");
    AnalyticsController::Init();
    Step("AdsController.Init");
    AdsController::Init();
    Step("GameServicesController.Init");
    GameServicesController::Init();
    // The database boards and the database sign-in, which waits for a reachable network.
    if (LeaderboardController::RegisteredIn(GetEngine()) == nullptr)
        GetEngine().DontDestroyOnLoad(
            *GetEngine().AddComponent<LeaderboardController>("LeaderboardController"));
    Step("IAPController.Init");
    IAPController::Init();
    Step("NotificationsController.Init");
    NotificationsController::Init();
    // (SocialController::Init() would follow; it does nothing.)
    Step("DontDestroyOnLoad");
    GetEngine().DontDestroyOnLoad(*this);
    // Only the registered instance reports, so a stray second one cannot double the reports.
    if (Exists() && Instance() == this) {
        Step("CheckBanner");
        StartRoutine(CheckBanner());
    }
}

engine::Routine ZalvoComponent::CheckBanner() {
    for (;;) {
        if (AdsController::IsRewardedAdLoaded("")) {
            // Reports the banner (unless ads are removed); the ad component shows it.
            AdsController::ShowBanner("", "", BannerLocation::BOTTOM);
            co_await engine::Wait::Seconds(kBannerReportSeconds);
            co_await engine::Wait::Seconds(kBannerRetrySeconds);
        } else {
            co_await engine::Wait::Seconds(kBannerRetrySeconds);
        }
    }
}

void ZalvoComponent::OnEnable() {
    IAPController::AttachHandlers();
    NotificationsController::Attach();
}

void ZalvoComponent::OnDisable() {
    IAPController::DetachHandlers();
    NotificationsController::Detach();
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
    IAPController::Update();
}

}  // namespace Zalvo
