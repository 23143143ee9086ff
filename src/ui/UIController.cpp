/*
 * Turns game events into screen and popup changes, and holds the actions behind menu buttons. An
 * event from the bus goes through Received to Apply, which looks it up in the catalogue and drives
 * the screen controller or the popup flow. Screen switches come back through OnSwitchingScreens,
 * which registers the back step of the new screen. The controller also lays the equipped
 * background's colours over the canvas theme, and decides after a victory whether to ask for a
 * rating or consent before play goes on.
 */
#include "ui/UIController.h"

#include "engine/Engine.h"
#include "engine/flow/BackButton.h"
#include "engine/flow/EventBus.h"
#include "engine/flow/UiFlow.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/Sharing.h"
#include "engine/platform/StoreReview.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Canvas.h"
#include "online/FirebaseRemoteSettings.h"
#include "profile/BackgroundDatabase.h"
#include "profile/BackgroundGlobal.h"
#include "profile/GameEvents.h"
#include "profile/UserController.h"
#include "services/AnalyticsController.h"
#include "services/ConsentController.h"
#include "ui/ScreenIds.h"
#include "ui/UIScreen.h"
#include "ui/UIScreenController.h"

namespace Zalvo {

namespace Events = Lexmill::GameEvents;

// A database that is already set is kept; otherwise the shipped one is used. The theme is applied
// once by hand, since the subscription reports only later changes.
void UIController::OnEnable() {
    if (_bgDatabase == nullptr) _bgDatabase = &Lexmill::BackgroundDatabase::Shipped(GetEngine());
    backgroundChanged_ =
        Lexmill::BackgroundGlobal::BackgroundChanged().Subscribe([this] { ApplyEquippedTheme(); });
    ApplyEquippedTheme();
    auto& bus = GetEngine().Events();
    for (const char* name : Events::kAll) {
        // The listener is handed only the payload, so each one carries its own copy of the event's
        // name. Passing `this` as the owner lets RemoveOwner drop them all together.
        const std::string event = name;
        bus.AddListener(
            name, [this, event](const std::any& payload) { Received(event, payload); }, this);
    }
}

void UIController::OnDisable() {
    GetEngine().Events().RemoveOwner(this);
    backgroundChanged_.Release();
}

void UIController::OnDestroy() {
    GetEngine().Events().RemoveOwner(this);
    backgroundChanged_.Release();
    switching_.Release();
    ReleaseBackKey();
    SingletonComponent<UIController>::OnDestroy();
}

// The catalogue is a span, not a copy, so the rows must outlive this controller. Without a screen
// controller the rows still serve Apply, but no back steps are registered.
void UIController::SetCatalogue(ScreenCatalogue catalogue) {
    catalogue_ = catalogue;
    auto* screens = WordSearch::UIScreenController::Instance();
    if (screens == nullptr) return;
    switching_ = screens->OnSwitchingScreens.Subscribe(
        [this](const std::optional<std::string>&, const std::string& to, bool overlay) {
            if (!overlay) OnSwitchingScreens(to);
        });
    // The screen already shown gets its back step now, as its switch came before the subscription.
    if (auto current = screens->CurrentScreenIdOrNone()) OnSwitchingScreens(*current);
}

// An id of 0 means that no step is registered, which makes repeated calls harmless. The engine is
// checked first because this also runs during destruction.
void UIController::ReleaseBackKey() {
    if (backAction_ != 0 && engine::Engine::Current() != nullptr)
        GetEngine().Back().Remove(backAction_);
    backAction_ = 0;
    backScreen_.clear();
}

// The old step goes first, so at most one screen step is registered at a time. A screen whose rule
// is not Screen, or which has no row, leaves none.
void UIController::OnSwitchingScreens(const std::string& to) {
    ReleaseBackKey();
    const ScreenRow* row = FindRow(catalogue_, to);
    if (row == nullptr || row->back.rule != BackRule::Screen) return;
    backScreen_ = to;
    backAction_ = GetEngine().Back().Push([this] { BackStepOfCurrentScreen(); },
                                          "back step of the screen " + to);
}

// False means there was no step to take; true also covers a press that was swallowed or that the
// screen kept for itself.
bool UIController::BackStepOfCurrentScreen() {
    auto* screens = WordSearch::UIScreenController::Instance();
    if (screens == nullptr || backScreen_.empty()) return false;
    const ScreenRow* row = FindRow(catalogue_, backScreen_);
    UIScreen* screen = screens->Find(backScreen_);
    if (row == nullptr || screen == nullptr) return false;
    // A switch refused because a slide is under way would leave the screen without its back
    // step: a press during the slide does nothing, as a tap then does.
    if (screens->isAnimating) return true;
    // The screen may keep its ground (a timed event asks first) or go on the way the row says.
    if (screen->OnBackKey() && row->back.target != nullptr) {
        // Released before Show, whose switch event registers the step of the target screen;
        // releasing afterwards would remove that new step.
        ReleaseBackKey();
        screens->Show(row->back.target, true);
    }
    return true;
}

void UIController::Received(const std::string& name, const std::any& payload) {
    auto& log = GetEngine().Log();
    log.Log("Received the '" + name + "' game event.");
    // The pointer form of any_cast gives null for a payload of another type instead of throwing,
    // so only text payloads are logged as a sender.
    if (const auto* sender = std::any_cast<std::string>(&payload))
        log.Log("[UIController] The '" + name + "' game event was sent by " + *sender + ".");
    Apply(name);
}

// The search does not stop at the first match: each matching opening runs, in catalogue order and
// then in row order. One event can therefore close one popup and open another, and the order of
// the rows decides which happens first.
void UIController::Apply(const std::string& name) {
    for (const ScreenRow& row : catalogue_) {
        for (const Opening& opening : row.opens) {
            if (name != opening.event) continue;
            switch (opening.action) {
                case FlowAction::ShowScreen:
                case FlowAction::BackTo:
                    if (auto* screens = WordSearch::UIScreenController::Instance())
                        screens->Show(row.id, opening.action == FlowAction::BackTo,
                                      row.transition != Transition::None);
                    break;
                case FlowAction::OpenPopup:
                    OpenPopup(row.id);
                    break;
                case FlowAction::ClosePopup:
                    HidePopup(row.id);
                    break;
            }
        }
    }
}

void UIController::OpenPopup(const std::string& id) {
    auto& flow = GetEngine().Flow();
    if (!flow.IsRegistered(id)) {
        GetEngine().Log().Warning("[UIController] No popup is registered as " + id);
        return;
    }
    flow.ShowPopup(id);
}

// Closing an unregistered popup is silently ignored, whereas opening one logs a warning.
void UIController::HidePopup(const std::string& id) {
    auto& flow = GetEngine().Flow();
    if (flow.IsRegistered(id)) flow.ClosePopup(id);
}

void UIController::OnEnableBackButton(bool bEnable) {
    GetEngine().Back().SetEnabled(bEnable);
}

void UIController::OnSetConsent(bool consent) {
    ConsentController::SetConsent(consent);
}

// The coins are added straight after the request, without waiting for any result from the review.
void UIController::OnPleaseRateGame() {
    GetEngine().Platform().Review().RequestReview();
    AnalyticsController::CustomEvent("OnRateGame", "");
    UserController::AddItemAmount(kRatingCoins, 0, "i_coins");
}

void UIController::ForceRateGame() {
    GetEngine().Platform().Review().OpenStorePage();
    AnalyticsController::CustomEvent("RateGameSettings", "");
}

void UIController::ShareGame() {
    const std::string link = GetEngine().GetSettings().GetString(kInvitationLinkSetting);
    if (link.empty()) {
        GetEngine().Log().Warning("[UIController] No invitation link is configured");
        return;
    }
    GetEngine().Platform().Share().ShareUrl(link, "");
}

void UIController::OnMoreGames() {
    AnalyticsController::CustomEvent("MORE_GAMES", "");
    OpenLink(kDeveloperPageSetting, nullptr);
}

void UIController::OnBrindlewick() {
    OpenLink(kBrindlewickSetting, "OnBrindlewick");
}

void UIController::OnPemberhook_A() {
    OpenLink(kPemberhookASetting, "OnPemberhook_A");
}

void UIController::OnPemberhook_B() {
    OpenLink(kPemberhookBSetting, "OnPemberhook_B");
}

// The analytics event is sent whether or not a link is configured. A null event sends nothing,
// which OnMoreGames uses because it has already sent its own.
void UIController::OpenLink(const char* setting, const char* event) {
    const std::string url = GetEngine().GetSettings().GetString(setting);
    if (url.empty()) {
        GetEngine().Log().Warning(std::string("[UIController] No link is configured for ") +
                                  setting);
    } else {
        GetEngine().Platform().Links().OpenUrl(url);
    }
    if (event != nullptr) AnalyticsController::CustomEvent(event, "");
}

void UIController::OnOpenTopScores() {
    // The leaderboards come with the game services; until then the request is only logged.
    GetEngine().Log().Log("[UIController] The leaderboards are not available yet");
}

void UIController::SetVictoryVFX(bool bOn) {
    if (auto* effects = _victoryVFXContainer.Get()) effects->SetActive(bOn);
}

// Null stands for no database or nothing equipped, so callers must have a fallback.
const Lexmill::BackgroundIndo* UIController::EquippedEntry() const {
    if (_bgDatabase == nullptr) return nullptr;
    const std::string equipped = Lexmill::BackgroundGlobal::EquippedTheme();
    return equipped.empty() ? nullptr : _bgDatabase->GetByID(equipped);
}

// Opaque green when there is no equipped entry.
engine::ui::Color UIController::GetScrikethroughColor() const {
    const Lexmill::BackgroundIndo* entry = EquippedEntry();
    return entry != nullptr ? entry->WordFoundLine : engine::ui::Color{0.0f, 1.0f, 0.0f, 1.0f};
}

engine::ui::Color UIController::GetHintHighlight() const {
    const Lexmill::BackgroundIndo* entry = EquippedEntry();
    return entry != nullptr ? entry->HintHighlight : engine::ui::Color{0.0f, 0.5f, 1.0f, 1.0f};
}

// Builds the theme afresh from baseTheme_ each time. Starting from the canvas's current theme
// instead would let roles of the previously equipped background linger under the new one. The
// revision tells whose theme is on the canvas: if this controller left revision 5 and it is still
// 5, the base is kept; if it is 6, the canvas theme becomes the new base.
void UIController::ApplyEquippedTheme() {
    engine::ui::Canvas& canvas = GetEngine().Canvas();
    // A theme set on the canvas by anyone else since becomes the ground the equipped one covers.
    if (!themed_ || canvas.ThemeRevision() != appliedRevision_) baseTheme_ = canvas.GetTheme();
    themed_ = true;
    engine::ui::Theme theme = baseTheme_;
    if (const Lexmill::BackgroundIndo* entry = EquippedEntry()) theme = theme.Merged(entry->Roles);
    // Set after the merge, so these two colours replace any values the entry's roles gave them.
    theme.SetColor("wordFoundLine", GetScrikethroughColor());
    theme.SetColor("hintHighlight", GetHintHighlight());
    // An equal theme is not set again, but the revision is still noted so that the next call keeps
    // the base.
    if (theme == canvas.GetTheme()) {
        appliedRevision_ = canvas.ThemeRevision();
        return;
    }
    canvas.SetTheme(std::move(theme));
    // Read after SetTheme, so the next call recognises this theme as its own.
    appliedRevision_ = canvas.ThemeRevision();
}

void UIControllerEffects::SetVictoryVFX(bool on) {
    if (UIController::Exists()) UIController::Instance()->SetVictoryVFX(on);
}

// Without a controller this gives the same blue that GetHintHighlight falls back to.
engine::ui::Color UIControllerEffects::HintColor() const {
    return UIController::Exists() ? UIController::Instance()->GetHintHighlight()
                                  : engine::ui::Color{0.0f, 0.5f, 1.0f, 1.0f};
}

// True until a rating has been asked for, once enough games are completed. With GamesBeforeRate at
// 5, 4 games fail and 5 pass.
bool UIController::PassesRatingCount() {
    auto& prefs = engine::Engine::Get().GetPrefs();
    return !prefs.GetBool(kAskRatingKey, false) &&
           prefs.GetInt(kCompletedGamesKey, 0) >=
               Lexmill::FirebaseRemoteSettings::Values().GamesBeforeRate;
}

void UIController::AfterCompletedPuzzle() {
    auto& engine = engine::Engine::Get();
    if (PassesRatingCount()) {
        // Saved before the request, so the question is not repeated if the game closes during it.
        // AfterEventVictory uses the same key, so whichever asks first settles it for both.
        engine.GetPrefs().SetBool(kAskRatingKey, true);
        engine.GetPrefs().Save();
        engine.Platform().Review().RequestReview();
        AnalyticsController::CustomEvent("Request Rating", "");
    } else {
        engine.Events().Raise(Events::VictoryPlay);
    }
}

// Compares the text of the names, not their addresses, and looks at any action, not only opening
// ones.
bool UIController::Opens(const char* event) const {
    for (const ScreenRow& row : catalogue_)
        for (const Opening& opening : row.opens)
            if (std::string_view(opening.event) == event) return true;
    return false;
}

// Ends in one of three ways: the rating event alone, going on with the consent question, or simply
// going on.
void UIController::AfterEventVictory() {
    auto& engine = engine::Engine::Get();
    auto& prefs = engine.GetPrefs();
    // Where a review cannot be requested the key stays unset, so a later victory can still ask.
    if (PassesRatingCount() && engine.Platform().Review().CanRequestReview()) {
        prefs.SetBool(kAskRatingKey, true);
        prefs.Save();
        engine.Events().Raise(Events::OnRateApp);
        return;
    }
    // Consent is asked once in play, where the region wants it asked, from a player who has seen
    // a few interstitials. The game goes on home under the question, so answering it leaves the
    // player where a victory leads; without a consent screen nothing is asked.
    const UIController* controller = Exists() ? Instance() : nullptr;
    const bool consentScreen = controller != nullptr && controller->Opens(Events::OnConsent);
    if (consentScreen && ConsentController::ShouldRequestConsent() &&
        !prefs.GetBool(kShownConsentKey, false) &&
        UserController::GetItemAmount(0, kInterstitialsShownItem) >= kConsentAfterInterstitials) {
        // Stored when the question is raised, not when it is answered, so an unanswered question
        // does not return.
        prefs.SetBool(kShownConsentKey, true);
        prefs.Save();
        engine.Events().Raise(Events::VictoryPlay);
        engine.Events().Raise(Events::OnConsent);
        return;
    }
    engine.Events().Raise(Events::VictoryPlay);
}

}  // namespace Zalvo
