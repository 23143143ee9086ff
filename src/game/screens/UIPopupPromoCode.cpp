/*
 * Takes a typed promo code through a lookup with the platform's promo client and grants what the
 * answer stands for. EndEditPromoCode normalises the code, records it as used and starts
 * LookUpPromoCode, which polls the client frame by frame and hands an accepted value to
 * RedeemCode. Recording comes first, so outcomes that say nothing about the code, such as a
 * timeout or closing the popup, must take it back through Forget. lookup_ and lookingUp_ describe
 * the lookup under way and are cleared together when it ends.
 */
#include "game/screens/UIPopupPromoCode.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Text.h"
#include "engine/flow/UiFlow.h"
#include "engine/platform/PlatformServices.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Theme.h"
#include "game/screens/PopupCloseButton.h"
#include "monetization/AdsController.h"
#include "profile/Analytics.h"
#include "profile/GameEvents.h"
#include "ui/ScreenKit.h"

namespace Lexmill {

namespace Kit = Zalvo::ScreenKit;
using engine::platform::PromoCodeState;

namespace {

// The dots after "please wait" as the waiting goes on: one to four, round about every 0.65 s.
constexpr float kTwoDots = 0.1f;
constexpr float kThreeDots = 0.25f;
constexpr float kFourDots = 0.45f;
constexpr float kDotsCycle = 0.65f;

// Cuts blanks, tabs and line breaks from both ends and keeps those inside: " AB 1 " has its first
// kept character at 1 and its last at 4, so four characters remain. Text made only of such
// characters gives an empty string.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

UIPopupPromoCode::UIPopupPromoCode(Zalvo::ScreenContext& context, engine::ui::Element& parent)
    : UIScreen(kId, Kit::PopupRoot(parent, kId)), context_(context.Share()) {
    IsPopup = true;
    Initialize();
    auto* card = Kit::Card(*RectT(), {900.0f, 720.0f});
    // The player may always leave; leaving a lookup before its answer forgets the code.
    close_ = AddPopupCloseButton(context, *card, kId);
    auto* column = Kit::Column(context, *card, true);

    auto* title = Kit::Label(*column, "Title", "Promo.Title", "popupTitle", "ink");
    title->SetHints(Kit::Height(120.0f));
    title->SetAutoSize(true, 36.0f, title->FontSize());
    title_ = title;
    auto* content = Kit::Label(*column, "Content", "Promo.NoServer", "popupBalance", "inkSoft");
    content->SetHints(Kit::Flexible(1.0f, 1.0f));
    content->SetWrap(true);
    content->SetAutoSize(true, 28.0f, content->FontSize());
    content_ = content;
    // However the popup closes (its button, the back key, the settings going away).
    Keep(context.Flow().onHidden.Subscribe([this](const std::string& name) {
        if (name == kId) OnHiding();
    }));
}

void UIPopupPromoCode::OnShowing(const std::any& /*data*/) {
    context_->Reports().SetCurrentScreen(kScreenView);
}

void UIPopupPromoCode::OnHiding() {
    // Closed before the service answered: nothing was learnt about the code.
    if (LookingUp()) {
        StopRoutine(lookup_);
        lookup_ = 0;
        // The code was recorded before the lookup began, so without this the player would be told
        // it is already used on the next try.
        Forget(lookingUp_);
        lookingUp_.clear();
    }
}

// OnHiding is called directly as well, because a lookup can be under way while the popup is not
// shown. If closing has already run it through onHidden, the second call finds no lookup and does
// nothing.
void UIPopupPromoCode::Cancel() {
    if (context_->Flow().IsShown(kId)) context_->Flow().ClosePopup(kId);
    OnHiding();
}

void UIPopupPromoCode::Open() {
    if (!context_->Flow().IsShown(kId)) context_->Raise(GameEvents::PromoCode);
}

void UIPopupPromoCode::Say(const char* titleKey, const char* contentKey,
                           std::vector<std::string> args) {
    if (auto* title = title_.Get()) title->SetKey(titleKey);
    if (auto* content = content_.Get()) content->SetKey(contentKey, std::move(args));
}

void UIPopupPromoCode::EndEditPromoCode(const std::string& value) {
    // Upper case makes "bee" and "BEE" one code, both for the client and in the list of used
    // codes.
    const std::string code = engine::text::ToUpper(Trimmed(value));
    if (code.empty() || LookingUp()) return;
    if (HasUsedCode(code)) {
        // Told in the popup, so the player sees why nothing happens.
        Say("Promo.Title", "Promo.AlreadyUsed");
        Open();
        return;
    }
    lookingUp_ = code;
    lookup_ = 1;  // under way from here; the routine clears it when it ends
    const engine::RoutineId id = StartRoutine(LookUpPromoCode(code));
    // The routine may run to its end inside StartRoutine and set lookup_ to 0. Storing the id
    // regardless would mark a finished lookup as still running and block every later code.
    if (lookup_ != 0) lookup_ = id;
}

// Tests and records in one step: the first call for a value returns false and saves it, and later
// calls return true until Forget removes it. Asking is therefore never free of effect.
bool UIPopupPromoCode::HasUsedCode(const std::string& value, bool /*addiffalse*/) {
    engine::Prefs& prefs = context_->Prefs();
    std::vector<std::string> used = prefs.GetStringArray(kUsedCodesPref);
    if (std::find(used.begin(), used.end(), value) != used.end()) return true;
    used.push_back(value);
    prefs.SetStringArray(kUsedCodesPref, std::move(used));
    prefs.Save();
    return false;
}

// Undoes the recording done by HasUsedCode. Prefs are written only if the code was in the list.
void UIPopupPromoCode::Forget(const std::string& code) {
    if (code.empty()) return;
    engine::Prefs& prefs = context_->Prefs();
    std::vector<std::string> used = prefs.GetStringArray(kUsedCodesPref);
    const auto before = used.size();
    used.erase(std::remove(used.begin(), used.end(), code), used.end());
    if (used.size() == before) return;
    prefs.SetStringArray(kUsedCodesPref, std::move(used));
    prefs.Save();
}

// The code is taken by value because the routine outlives the call that started it, and Forget
// needs the text after the wait.
engine::Routine UIPopupPromoCode::LookUpPromoCode(std::string code) {
    engine::platform::PromoCodeClient& client = context_->Platform().PromoCodes();
    Say("Promo.Title", "Promo.Checking", {""});
    Open();
    client.RedeemCode(code);
    double timeout = kTimeoutSeconds;
    float dots = 0.0f;
    const char* shown = "";
    while (timeout > 0.0 && client.state() == PromoCodeState::WaitingForResponse) {
        co_await engine::Wait::Frames(1);
        const double dt = GetEngine().UnscaledDeltaTime();
        timeout -= dt;
        dots += static_cast<float>(dt);
        const char* more = shown;
        // The longest threshold is tested first, as a larger time also passes the smaller ones:
        // 0.3 s is past 0.25 but not 0.45 and gives "..". Past 0.65 s the count restarts with no
        // added dots.
        if (dots > kDotsCycle) {
            dots = 0.0f;
            more = "";
        } else if (dots > kFourDots) {
            more = "...";
        } else if (dots > kThreeDots) {
            more = "..";
        } else if (dots > kTwoDots) {
            more = ".";
        }
        if (more != shown) {
            shown = more;
            Say("Promo.Title", "Promo.Checking", {more});
        }
    }
    // Read once, so all branches below judge the same answer. Still waiting at this point means
    // the time limit ran out.
    const PromoCodeState state = client.state();
    // Cleared before the outcome is handled, so that closing the popup from now on no longer
    // counts as an interrupted lookup and can't forget a code that was answered.
    lookup_ = 0;
    lookingUp_.clear();
    if (state == PromoCodeState::WaitingForResponse) {
        Say("Promo.Title", "Promo.NoServer");
        Forget(code);
    } else if (state == PromoCodeState::OK) {
        const std::string value = client.value();
        Say("Promo.Congratulations", "Promo.Valid", {value});
        RedeemCode(value);
    } else if (state == PromoCodeState::ERROR) {
        // The service knows the code is no good: it stays recorded.
        Say("Promo.Title", "Promo.Invalid");
    } else {
        // The client gave up without the service's word.
        Say("Promo.TitleOther", "Promo.Invalid");
        Forget(code);
    }
}

void UIPopupPromoCode::RedeemCode(const std::string& value) {
    // The value goes into the same list as the typed codes. A second code that resolves to the
    // once-only value is therefore recognised, even though that code itself is new.
    const bool usedBefore = HasUsedCode(value);
    context_->Reports().CustomEvent("RedeemCode_" + value, std::string());
    Zalvo::Inventory& items = context_->Items();
    if (value == kTier50Value) {
        Zalvo::AdsController::RemoveAds();
        items.Add(50000, "i_coins");
        items.Add(500, "i_sight");
        Say("Promo.Congratulations", "Promo.Tier50");
    } else if (value == kOnceOnlyValue) {
        // The only branch that looks at usedBefore. It returns before anything is granted, and its
        // message replaces the "valid" text the lookup has just set.
        if (usedBefore) {
            Say("Promo.Whoops", "Promo.OnceOnly");
            return;
        }
        Zalvo::AdsController::RemoveAds();
        items.Add(150, "i_coins");
        items.Add(5, "i_sight");
        Say("Promo.Congratulations", "Promo.Welcome");
    } else {
        // Every other accepted value earns the basic grant, and the text set by the lookup stays
        // in place.
        Zalvo::AdsController::RemoveAds();
        items.Add(1, "i_sight");
    }
}

}  // namespace Lexmill
