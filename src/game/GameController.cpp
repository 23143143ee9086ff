/*
 * Prepares a launch of the main scene and passes requests to play on to the game type selector.
 * Setup is spread out: Awake equips items and theme, a routine hooks up ads and timers one frame
 * later, and Start adjusts the top score and loads the hint switch. A requested round goes from
 * PlayMap through a routine that may wait for an interstitial, then to OpenMap, which stores the
 * selection and starts the game. Game type and hint switch live in an engine slot, so the static
 * accessors need no instance. Remote values may arrive late, so the starting theme and startup ad
 * also hang on their update event.
 */
#include "game/GameController.h"

#include <algorithm>

#include "content/CategoryController.h"
#include "content/LocalizationController.h"
#include "engine/Engine.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/storage/Prefs.h"
#include "game/GameTypeSelector.h"
#include "monetization/AdsController.h"
#include "monetization/InterstitialPacing.h"
#include "online/FirebaseRemoteSettings.h"
#include "profile/BackgroundGlobal.h"
#include "profile/TimeController.h"
#include "profile/UserController.h"
#include "services/NotificationsController.h"

namespace Lexmill {

namespace {

// Held in the engine's slot storage rather than in the controller. Until Start loads the
// preference, automatic hints count as on.
struct ModeSlot final : WordSearch::GameFlowState {
    WordSearch::GameType mode = WordSearch::GameType::Classic;
    bool autoHints = true;
    WordSearch::GameType CurrentGameType() const override { return mode; }
    bool UseAutoHints() const override { return autoHints; }
};

// May be null; callers check before using it.
Zalvo::User* Profile() {
    return Zalvo::UserController::GetUser(0);
}

}  // namespace

// Returns a reference into the slot, so an assignment, as in OpenMap, also changes what FlowState
// reports.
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
    // The routine's work after its one-frame wait runs once this method has finished, so items and
    // theme are already handled when the timers are set up.
    StartRoutine(SceneRoutine());
    EquipDefaultItems();
    FirebaseRemoteSettings::ValuesUpdated().Add(this, &GameController::RemoteConfigFinished);
    auto& prefs = GetEngine().GetPrefs();
    // Runs once per preference store: the forced variant ignores the mark of an already set
    // default theme, and the key written here stops it on later launches.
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

// The top score is filled from the old counter only while it is 0 or less: a score of 0 with 37
// stored words becomes 37, while an existing score of 12 stays 12.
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

// These events are reached through static accessors and do not belong to this object, so a handler
// left behind would be called on a destroyed controller. The first removal also covers a theme
// handler still waiting for remote values.
void GameController::OnDestroy() {
    FirebaseRemoteSettings::ValuesUpdated().RemoveAll(this);
    Zalvo::AdsController::InterstitialAdComplete().RemoveAll(this);
    Zalvo::AdsController::RewardedAdComplete().RemoveAll(this);
    SingletonComponent::OnDestroy();
}

// The marker item, not the amounts, decides whether the starting inventory is given. A player who
// has spent all coins therefore gets no new ones, while the theme step still runs on each call.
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

// Without remote values this equips the default theme, subscribes itself and returns without
// setting the preference, so the work is finished when the values arrive or tried again on the
// next launch. On that second pass the default theme does not count as the player's choice and is
// replaced.
void GameController::ApplyStartingTheme(bool forced) {
    auto& prefs = GetEngine().GetPrefs();
    if (!forced && prefs.HasKey(kDefaultThemeSetPref)) return;
    Zalvo::User* user = Profile();
    if (user == nullptr) return;
    // A theme the player chose (bought or equipped while the remote values had not come, as on
    // every offline start) is theirs to keep: the starting theme only stands in for none.
    const std::string equipped = user->GetEquippedItem(kThemeSlot);
    const bool playerChose = !equipped.empty() && equipped != kDefaultTheme;
    if (!playerChose) {
        user->SetItemAmount(1, kDefaultTheme);
        user->SetEquippedItem(kDefaultTheme, kThemeSlot);
    }

    auto& updated = FirebaseRemoteSettings::ValuesUpdated();
    const auto handler =
        forced ? &GameController::SetStartingTheme_Forced : &GameController::SetStartingTheme;
    if (!FirebaseRemoteSettings::IsUpdated()) {
        // The remote starting theme replaces the default one when the values arrive.
        updated.Add(this, handler);
        return;
    }
    // Unsubscribes once values are present. The forced variant skips the preference check, so it
    // would otherwise run again on each later update.
    updated.Remove(this, handler);
    if (!playerChose) {
        const std::string theme = FirebaseRemoteSettings::Values().StartingTheme;
        // The default is taken away before the remote theme is granted. If the remote theme is
        // itself "0", its amount goes to 0 and then back to 1, so it stays owned; the reverse
        // order would lose it.
        user->SetItemAmount(0, kDefaultTheme);
        user->SetItemAmount(1, theme);
        user->SetEquippedItem(theme, kThemeSlot);
    }
    Zalvo::UserController::Save();
    prefs.SetString(kDefaultThemeSetPref, "y");
    prefs.Save();
    BackgroundGlobal::BackgroundChanged().Invoke();
}

// Written only when absent, so later launches keep the first date.
void GameController::SetInstallDate() {
    if (!GetEngine().GetPrefs().HasKey(kInstallDatePref))
        InterstitialPacing::StoreNow(kInstallDatePref);
}

// ----- Games -----------------------------------------------------------------------------------

void GameController::PlayMap(int difficulty, int category, GameType type) {
    StartRoutine(RoundStartRoutine(difficulty, category, type));
}

// Sets bRoundStarted first, because EndRound accepts a result only while it is set. The wait
// applies only if an ad was really shown, and it ends when InterstitialAdComplete clears
// bInterstitial, noticed at the next poll, up to about 0.15 seconds later.
engine::Routine GameController::RoundStartRoutine(int difficulty, int category, GameType type) {
    OnRoundStarted();
    const InterstitialPacing::StartDecision decision = InterstitialPacing::PuzzleStartAd();
    bInterstitial = decision.gatePassed;
    // The game opens once the interstitial has closed.
    while (decision.adShown && bInterstitial)
        co_await engine::Wait::Seconds(kInterstitialPollSeconds);
    OpenMap(difficulty, category, type);
}

// Category, difficulty and mode must be stored before StartGame, since the started game reads its
// selection from there. They stay changed even when the selector is missing and only an error is
// logged.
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

// Refreshes the three durations from the remote values. Only the offer timer is started here, when
// the profile has none; the daily gift and event timers wait for their own start methods.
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

// An offer time of 86400 seconds gives a reminder after 82800; one of 1800 would give -1800 and is
// raised to 60.
void GameController::StartIapOfferTimer() {
    // The reminder comes an hour before the offer ends, but never sooner than a minute from now
    // (a short remote offer time would otherwise ask for a time already past).
    const double delay =
        std::max(FirebaseRemoteSettings::Values().iap_offer_time - 3600.0, kMinReminderDelay);
    RestartTimer(kOfferTimer, "Notifications.OfferTitle", "Notifications.OfferBody", delay, false);
}

// The expired-reminder check must come before the new start date is set, because afterwards the
// timer has time remaining again and the old reminder would look pending. The earlier notification
// is cancelled before the new one is scheduled, so a restart does not leave two.
void GameController::RestartTimer(const std::string& name, const std::string& titleKey,
                                  const std::string& bodyKey, double delay, bool setTimer) {
    Zalvo::User* user = Profile();
    if (user == nullptr) return;
    // A reminder whose timer has run out was delivered: nothing is pending under its id any more.
    if (user->IsNotificationSet(name) && user->GetTimerTimeRemaining(name) <= 0)
        user->RemoveNotification(name);
    user->SetTimerStartDate(name);
    Zalvo::NotificationsController::CancelPendingLocalNotification(user->GetNotificationID(name));

    const auto& table = GetEngine().Localization();
    Zalvo::NotificationsController::ScheduleLocalNotification(
        name, {{"title", table.Get(titleKey)}, {"body", table.Get(bodyKey)}}, delay, 0.0, setTimer);
}

// ----- Profile conveniences --------------------------------------------------------------------

int GameController::GetTopScore() {
    return Zalvo::UserController::GetScoreAmount(0, kTopScore);
}

// Does not call Save itself; a caller that needs the score stored at once has to do so, as Start
// does.
void GameController::AddScore(int n) {
    Zalvo::UserController::AddScoreAmount(n, 0, kTopScore);
}

// The slot makes the change take effect at once; the preference carries it to the next Start.
void GameController::SetAutoHints(bool on) {
    GetEngine().Slot<ModeSlot>().autoHints = on;
    auto& prefs = GetEngine().GetPrefs();
    prefs.SetBool(kAutoHintsPref, on);
    prefs.Save();
}

// A stored but empty name is treated like a missing one.
std::string GameController::GetUserName() {
    std::string name = engine::Engine::Get().GetPrefs().GetString(kUserNamePref, "");
    return name.empty() ? kDefaultUserName : name;
}

// The value is the current localization language, not a region taken from the device.
std::string GameController::GetUserCountry() {
    return Zalvo::LocalizationController::Language();
}

// ----- Advertising -----------------------------------------------------------------------------

bool GameController::ShowInterstitial() {
    return InterstitialPacing::ShowInterstitial();
}

void GameController::RegisterAdEvents() {
    Zalvo::AdsController::InterstitialAdComplete().Add(this,
                                                       &GameController::InterstitialAdComplete);
    Zalvo::AdsController::RewardedAdComplete().Add(this, &GameController::RewardedAdComplete);
}

// Clearing the flag is what lets a waiting RoundStartRoutine open its game. The location is
// ignored, so the end of any interstitial does this.
void GameController::InterstitialAdComplete(const std::string&) {
    bInterstitial = false;
    InterstitialPacing::RestartInterval();
}

void GameController::RewardedAdComplete(const std::string&) {
    // A watched rewarded ad restarts the interstitial interval as well.
    InterstitialPacing::RestartInterval();
}

void GameController::RemoteConfigFinished() {
    PlayStartupAd();
}

// The pacing rules decide first; the opening ad then runs as a routine on this controller.
void GameController::PlayStartupAd() {
    if (InterstitialPacing::PlayStartupAd()) StartRoutine(InterstitialPacing::OpeningAd());
}

}  // namespace Lexmill
