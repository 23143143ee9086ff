#include "game/GameController.h"

#include <charconv>

#include "content/CategoryController.h"
#include "content/LocalizationController.h"
#include "engine/Engine.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/storage/Prefs.h"
#include "game/GameControllerServices.h"
#include "game/GameTypeSelector.h"
#include "online/FirebaseRemoteSettings.h"
#include "profile/BackgroundGlobal.h"
#include "profile/TimeController.h"
#include "profile/UserController.h"

namespace Lexmill {

namespace {

struct ModeSlot final : WordSearch::GameFlowState {
    WordSearch::GameType mode = WordSearch::GameType::Classic;
    bool autoHints = true;
    WordSearch::GameType CurrentGameType() const override { return mode; }
    bool UseAutoHints() const override { return autoHints; }
};

// Seconds as decimal text, the shortest form that reads back to the same number.
std::string SecondsText(double seconds) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), seconds);
    return std::string(buffer, result.ptr);
}

Zalvo::User* Profile() {
    return Zalvo::UserController::GetUser(0);
}

}  // namespace

GameController::GameType& GameController::GameMode() {
    return engine::Engine::Get().Slot<ModeSlot>().mode;
}

const WordSearch::GameFlowState& GameController::FlowState() {
    return engine::Engine::Get().Slot<ModeSlot>();
}

bool GameController::UseAutoHints() {
    return engine::Engine::Get().Slot<ModeSlot>().autoHints;
}

// ----- Creation and start ----------------------------------------------------------------------

void GameController::Awake() {
    SetInstance();
    StartRoutine(SceneRoutine());
    EquipDefaultItems();
    FirebaseRemoteSettings::ValuesUpdated().Add(this, &GameController::RemoteConfigFinished);
    auto& prefs = GetEngine().GetPrefs();
    if (!prefs.HasKey(kNewBackgroundsPref)) {
        SetStartingTheme_Forced();
        prefs.SetBool(kNewBackgroundsPref, true);
    }
}

engine::Routine GameController::SceneRoutine() {
    GetEngine().SetTargetFrameRate(30);
    co_await engine::Wait::NextFrame();
    RegisterAdEvents();
    Timers();
}

void GameController::Start() {
    Invoke(0.25, [this] { SetInstallDate(); });
    auto& prefs = GetEngine().GetPrefs();
    // Scores from before the top score existed were only counted in the words-found preference.
    if (Zalvo::UserController::GetScoreAmount(0, kTopScore) <= 0) {
        Zalvo::UserController::AddScoreAmount(prefs.GetInt(kTotalWordsFoundPref, 0), 0, kTopScore);
        Zalvo::UserController::Save();
    }
    GetEngine().Slot<ModeSlot>().autoHints = prefs.GetBool(kAutoHintsPref, true);
}

void GameController::OnDestroy() {
    FirebaseRemoteSettings::ValuesUpdated().RemoveAll(this);
    if (RoundAds* ads = GameControllerServices::Ads()) {
        ads->InterstitialAdComplete().RemoveAll(this);
        ads->RewardedAdComplete().RemoveAll(this);
    }
    SingletonComponent::OnDestroy();
}

void GameController::EquipDefaultItems() {
    if (Zalvo::UserController::GetItemAmount(0, kDefaultItems) <= 0) {
        Zalvo::UserController::SetItemAmount(1, 0, "i_key");
        Zalvo::UserController::SetItemAmount(1, 0, "i_keys");
        Zalvo::UserController::SetItemAmount(100, 0, "i_coins");
        Zalvo::UserController::SetItemAmount(10, 0, "i_sight");
        Zalvo::UserController::SetItemAmount(1, 0, kDefaultItems);
        Zalvo::UserController::Save();
    }
    SetStartingTheme();
}

void GameController::SetStartingTheme() {
    ApplyStartingTheme(false);
}

void GameController::SetStartingTheme_Forced() {
    ApplyStartingTheme(true);
}

void GameController::ApplyStartingTheme(bool forced) {
    auto& prefs = GetEngine().GetPrefs();
    if (!forced && prefs.HasKey(kDefaultThemeSetPref)) return;
    Zalvo::User* user = Profile();
    if (user == nullptr) return;
    user->SetItemAmount(1, kDefaultTheme);
    user->SetEquippedItem(kDefaultTheme, kThemeSlot);

    auto& updated = FirebaseRemoteSettings::ValuesUpdated();
    const auto handler =
        forced ? &GameController::SetStartingTheme_Forced : &GameController::SetStartingTheme;
    if (!FirebaseRemoteSettings::IsUpdated()) {
        // The remote starting theme replaces the default one when the values arrive.
        updated.Add(this, handler);
        return;
    }
    updated.Remove(this, handler);
    const std::string theme = FirebaseRemoteSettings::Values().StartingTheme;
    user->SetItemAmount(0, kDefaultTheme);
    user->SetItemAmount(1, theme);
    user->SetEquippedItem(theme, kThemeSlot);
    Zalvo::UserController::Save();
    prefs.SetString(kDefaultThemeSetPref, "y");
    BackgroundGlobal::BackgroundChanged().Invoke();
}

void GameController::SetInstallDate() {
    auto& prefs = GetEngine().GetPrefs();
    if (!prefs.HasKey(kInstallDatePref))
        prefs.SetString(kInstallDatePref, SecondsText(Zalvo::TimeController::NowSec()));
}

// ----- Games -----------------------------------------------------------------------------------

void GameController::PlayMap(int difficulty, int category, GameType type) {
    StartRoutine(RoundStartRoutine(difficulty, category, type));
}

engine::Routine GameController::RoundStartRoutine(int difficulty, int category, GameType type) {
    OnRoundStarted();
    if (!ShowInterstitial()) {
        OpenMap(difficulty, category, type);
        co_return;
    }
    bInterstitial = true;
    bool shown = false;
    const float adStartPuzzle = FirebaseRemoteSettings::Values().Ad_StartPuzzle;
    const float r = GetEngine().GetRandom().Value();
    if (r <= adStartPuzzle && adStartPuzzle > 0) {
        RoundAds* ads = GameControllerServices::Ads();
        shown = ads != nullptr && ads->ShowInterstitialAd("", "");
    }
    // The game opens once the interstitial has closed.
    while (shown && bInterstitial) co_await engine::Wait::Seconds(kInterstitialPollSeconds);
    OpenMap(difficulty, category, type);
}

void GameController::OpenMap(int difficulty, int category, GameType type) {
    WordSearch::CategoryController::SelectedCategory() = category;
    WordSearch::CategoryController::SelectedDifficulty() = difficulty;
    GameMode() = type;
    if (!GameTypeSelector::Exists()) {
        GetEngine().Log().Error("[GameController] There is no game type selector to start a game.");
        return;
    }
    GameTypeSelector::Instance()->StartGame(type);
}

void GameController::EndRound(const RoundInfo& parameters) {
    if (!bRoundStarted) return;
    bRoundStarted = false;
    roundInfo_ = parameters;
}

// ----- Timers ----------------------------------------------------------------------------------

int GameController::DailyGiftTime() {
    return FirebaseRemoteSettings::Values().DailyRewardTimer;
}

int GameController::EventTime() {
    return FirebaseRemoteSettings::Event_Timer();
}

void GameController::Timers() {
    Zalvo::User* user = Profile();
    if (user == nullptr) return;
    user->SetTimerTotalTime(kDailyGift, DailyGiftTime());
    user->SetTimerTotalTime(kEventTimer, EventTime());
    user->SetTimerTotalTime(kOfferTimer, FirebaseRemoteSettings::Values().iap_offer_time);
    if (!user->TimerExists(kOfferTimer)) StartIapOfferTimer();
}

void GameController::StartDailyGiftTimer() {
    RestartTimer(kDailyGift, "Notifications.DailyTitle", "Notifications.DailyBody", DailyGiftTime(),
                 true);
}

void GameController::StartEventTimer() {
    RestartTimer(kEventTimer, "Notifications.EventTitle", "Notifications.EventBody", EventTime(),
                 true);
}

void GameController::StartIapOfferTimer() {
    RestartTimer(kOfferTimer, "Notifications.OfferTitle", "Notifications.OfferBody",
                 FirebaseRemoteSettings::Values().iap_offer_time - 3600.0, false);
}

void GameController::RestartTimer(const std::string& name, const std::string& titleKey,
                                  const std::string& bodyKey, double delay, bool setTimer) {
    Zalvo::User* user = Profile();
    if (user == nullptr) return;
    // A reminder whose timer has run out was delivered: nothing is pending under its id any more.
    if (user->IsNotificationSet(name) && user->GetTimerTimeRemaining(name) <= 0)
        user->RemoveNotification(name);
    user->SetTimerStartDate(name);

    RoundReminders* reminders = GameControllerServices::Reminders();
    const std::string pending = user->GetNotificationID(name);
    if (reminders != nullptr && !pending.empty()) reminders->Cancel(pending);

    const auto& table = GetEngine().Localization();
    const std::string id =
        reminders != nullptr
            ? reminders->Schedule(name, table.Get(titleKey), table.Get(bodyKey), delay, 0.0)
            : std::string();
    if (!id.empty()) user->SetNotificationID(name, id);
    if (setTimer) user->SetTimerStartDate(name);
    Zalvo::UserController::Save();
}

// ----- Profile conveniences --------------------------------------------------------------------

int GameController::GetTopScore() {
    return Zalvo::UserController::GetScoreAmount(0, kTopScore);
}

void GameController::AddScore(int n) {
    Zalvo::UserController::AddScoreAmount(n, 0, kTopScore);
}

void GameController::SetAutoHints(bool on) {
    GetEngine().Slot<ModeSlot>().autoHints = on;
    GetEngine().GetPrefs().SetBool(kAutoHintsPref, on);
}

std::string GameController::GetUserName() {
    std::string name = engine::Engine::Get().GetPrefs().GetString(kUserNamePref, "");
    return name.empty() ? kDefaultUserName : name;
}

std::string GameController::GetUserCountry() {
    return Zalvo::LocalizationController::Language();
}

// ----- Advertising -----------------------------------------------------------------------------

bool GameController::ShowInterstitial() {
    RoundAds* ads = GameControllerServices::Ads();
    return ads != nullptr && ads->ShowInterstitial();
}

void GameController::StoreInterstitialDate() {
    engine::Engine::Get().GetPrefs().SetString(kInterstitialDatePref,
                                               SecondsText(Zalvo::TimeController::NowSec()));
}

void GameController::RegisterAdEvents() {
    RoundAds* ads = GameControllerServices::Ads();
    if (ads == nullptr) return;
    ads->InterstitialAdComplete().Add(this, &GameController::InterstitialAdComplete);
    ads->RewardedAdComplete().Add(this, &GameController::RewardedAdComplete);
}

void GameController::InterstitialAdComplete(const std::string&) {
    bInterstitial = false;
    StoreInterstitialDate();
}

void GameController::RewardedAdComplete(const std::string&) {
    // A watched rewarded ad restarts the interstitial interval as well.
    StoreInterstitialDate();
}

void GameController::RemoteConfigFinished() {
    PlayStartupAd();
}

void GameController::PlayStartupAd() {
    // The very first run that receives remote values shows no opening advertisement.
    if (Zalvo::UserController::GetItemAmount(0, kFirstAd) <= 0) {
        Zalvo::UserController::SetItemAmount(1, 0, kFirstAd);
        Zalvo::UserController::Save();
        return;
    }
    const float adGameOpen = FirebaseRemoteSettings::Values().Ad_GameOpen;
    const float r = GetEngine().GetRandom().Value();
    if (r <= adGameOpen && adGameOpen > 0) StartRoutine(StartupAdRoutine());
}

engine::Routine GameController::StartupAdRoutine() {
    double elapsed = 0.0;
    while (true) {
        elapsed += GetEngine().DeltaTime();
        if (elapsed >= kStartupAdWaitSeconds) co_return;
        RoundAds* ads = GameControllerServices::Ads();
        if (ads != nullptr && ads->IsInterstitialAdLoaded("")) {
            ads->ShowInterstitialAd("", "");
            co_return;
        }
        co_await engine::Wait::Frames(2);
    }
}

}  // namespace Lexmill
