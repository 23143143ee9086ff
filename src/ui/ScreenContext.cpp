/*
 * Gives screens one place to reach the game's services. Most accessors look the service up on
 * every call, so they follow what is registered at that moment; the rewarded ads and the ad state
 * are instead bound once in the constructor. Inventory works on user 0 throughout. BuildParts goes
 * the other way, running catalogue builders on behalf of a host screen and passing them this
 * context.
 */
#include "ui/ScreenContext.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/Sounds.h"
#include "engine/flow/EventBus.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Tween.h"
#include "game/Event_Controller.h"
#include "game/GameController.h"
#include "game/GameController_Classic.h"
#include "game/GameScreenFlags.h"
#include "monetization/FacadeAdState.h"
#include "online/FirebaseRemoteSettings.h"
#include "profile/Analytics.h"
#include "profile/RewardedAds.h"
#include "profile/User.h"
#include "profile/UserController.h"
#include "ui/UIScreen.h"
#include "ui/UIScreenController.h"

namespace Zalvo {

int Inventory::Amount(const std::string& item) const {
    return UserController::GetItemAmount(0, item);
}

void Inventory::Add(int amount, const std::string& item) {
    UserController::AddItemAmount(amount, 0, item);
}

void Inventory::Set(int amount, const std::string& item) {
    UserController::SetItemAmount(amount, 0, item);
}

// The check and the deduction are left to one call, so callers should test its result instead of
// comparing Amount with the cost first.
bool Inventory::TrySpend(int cost, const std::string& item) {
    return UserController::TryPurchase(cost, 0, item);
}

// The caller supplies the length here, while TimeRemaining below relies on the one the profile
// holds. Without a user both return the missing-timer value, so a plain "0 or less" test also
// matches a timer that does not exist.
double Inventory::TimerRemaining(const std::string& timer, double total) const {
    const User* user = UserController::GetUser(0);
    return user != nullptr ? user->GetTimerTimeRemaining(timer, total) : User::kMissingTimer;
}

double Inventory::TimeRemaining(const std::string& timer) const {
    const User* user = UserController::GetUser(0);
    return user != nullptr ? user->GetTimerTimeRemaining(timer) : User::kMissingTimer;
}

// Slot returns references, and their addresses are kept for the life of the context, so the engine
// must outlive it.
ScreenContext::ScreenContext(engine::Engine& engine, ScreenCatalogue catalogue,
                             WordSearch::UIScreenController& screens,
                             WordSearch::WordSearchController* puzzle)
    : engine_(engine),
      catalogue_(catalogue),
      screens_(screens),
      puzzle_(puzzle),
      rewardedAds_(&engine.Slot<Zalvo::RewardedAds>()),
      ads_(&engine.Slot<FacadeAdState>()) {}

ScreenContext::~ScreenContext() = default;

engine::Prefs& ScreenContext::Prefs() {
    return engine_.GetPrefs();
}

// Read from the remote settings class itself, not through the engine.
const Lexmill::RemoteTunables& ScreenContext::Tunables() const {
    return Lexmill::FirebaseRemoteSettings::Values();
}

engine::LocalizationTable& ScreenContext::Localization() {
    return engine_.Localization();
}

std::string ScreenContext::Text(std::string_view key) const {
    return engine_.Localization().Get(std::string(key));
}

engine::ui::Canvas& ScreenContext::Canvas() {
    return engine_.Canvas();
}

// The theme belongs to the canvas, so it is fetched from there each time and not stored.
const engine::ui::Theme& ScreenContext::Theme() const {
    return engine_.Canvas().GetTheme();
}

engine::ui::TweenManager& ScreenContext::Tweens() {
    return engine_.Tweens();
}

engine::flow::EventBus& ScreenContext::Events() {
    return engine_.Events();
}

void ScreenContext::Raise(const char* gameEvent) {
    engine_.Events().Raise(gameEvent);
}

engine::flow::UiFlow& ScreenContext::Flow() {
    return engine_.Flow();
}

engine::flow::BackButton& ScreenContext::Back() {
    return engine_.Back();
}

Analytics& ScreenContext::Reports() {
    return Analytics::Current();
}

engine::SoundPlayer& ScreenContext::Sounds() {
    return engine::Sounds::Get();
}

engine::platform::PlatformServices& ScreenContext::Platform() {
    return engine_.Platform();
}

// Looked up per call, so a controller registered after this context was built is still found;
// callers must handle null, here and in the two lookups below.
Lexmill::GameController* ScreenContext::Game() const {
    return Lexmill::GameController::RegisteredIn(engine_);
}

Lexmill::GameController_Classic* ScreenContext::Classic() const {
    return Lexmill::GameController_Classic::RegisteredIn(engine_);
}

Lexmill::Event_Controller* ScreenContext::EventRound() const {
    return Lexmill::Event_Controller::RegisteredIn(engine_);
}

// Comes back as a reference, so there is no null case as with the controllers above.
Lexmill::GameScreenFlags& ScreenContext::GameScreen() {
    return Lexmill::GameScreenFlags::Of(engine_);
}

void ScreenContext::BuildParts(const std::string& host, engine::ui::Element& slot, UIScreen& owner,
                               const char* slotName) {
    // Builds can nest: if a part's builder calls BuildParts for its own parts, PartHost names the
    // inner owner during that call, and the outer one is put back at the end.
    UIScreen* const outer = std::exchange(partHost_, &owner);
    // A null name becomes the same text here and on the row side, so null matches null and no
    // string_view is made from a null pointer.
    const std::string_view wanted = slotName != nullptr ? slotName : "";
    for (const ScreenRow& row : catalogue_) {
        // The null test on row.host must come before the comparison, which would otherwise read a
        // null C string.
        if (row.kind != ScreenKind::Part || row.host == nullptr || host != row.host) continue;
        if (wanted != (row.slot != nullptr ? row.slot : "")) continue;
        if (!row.build) continue;
        // A builder may return null; nothing is then handed to the owner, and the loop goes on to
        // the next row without logging.
        if (engine::Component* part = row.build(*this, slot)) owner.Own(part);
    }
    partHost_ = outer;
}

}  // namespace Zalvo
