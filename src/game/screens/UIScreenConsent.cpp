/*
 * Builds a popup card with two full-size pages laid over each other, an age question and a consent
 * question, and switches between them by opacity and input flags. The constructor creates both
 * pages, and OnShowing picks one from a stored flag. An age answer runs through ThankYou, whose
 * timed sequence later reads isUnderAge to either finish onboarding or turn to the consent page. A
 * yes or no runs through Answer. Both routes reach Decide, which passes the choice on before
 * completedOnboarding is raised.
 */
#include "game/screens/UIScreenConsent.h"

#include "engine/Engine.h"
#include "engine/flow/UiFlow.h"
#include "engine/platform/PlatformServices.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Tween.h"
#include "game/screens/PopupCloseButton.h"
#include "monetization/AdmobAdsController.h"
#include "profile/Analytics.h"
#include "profile/GameEvents.h"
#include "profile/UserController.h"
#include "ui/ScreenIds.h"
#include "ui/ScreenKit.h"
#include "ui/UIController.h"

namespace Lexmill {

namespace {

using Zalvo::ScreenKit::Height;
using Zalvo::ScreenKit::Label;

constexpr const char* kId = Zalvo::Screens::Consent;
constexpr const char* kPrivacyPolicySetting = "privacy_policy_url";

engine::ui::Element* MakeRoot(engine::ui::Element& parent) {
    return Zalvo::ScreenKit::PopupRoot(parent, kId);
}

// A page of the card: the whole card, its own column of rows below the close button.
engine::ui::ColumnLayout* Page(Zalvo::ScreenContext& context, engine::ui::Element& card,
                               const char* name, engine::ui::Ref<engine::ui::Element>& page) {
    // The caller's reference is filled here because ShowPage and the two page queries reach the
    // page through it; the returned column is needed just while the rows are built.
    auto* element = card.Create<engine::ui::Element>(name);
    element->Stretch();
    page = element;
    auto* column = Zalvo::ScreenKit::Column(context, *element, true);
    column->SetChildAlignment({0.5f, 0.5f});
    return column;
}

engine::ui::LocalizedText* Body(engine::ui::Element& parent, const char* name, const char* key,
                                float height) {
    auto* body = Label(parent, name, key, "welcomeBody", "inkSoft");
    body->SetHints(Height(height));
    body->SetWrap(true);
    // The label's own font size is read after its style is set and serves as the upper bound, so
    // long text shrinks from there down to 28 and no further.
    body->SetAutoSize(true, 28.0f, body->FontSize());
    return body;
}

engine::ui::LocalizedText* Title(engine::ui::Element& parent, const char* key) {
    auto* title = Label(parent, "Title", key, "popupTitle", "ink");
    title->SetHints(Height(130.0f));
    title->SetAutoSize(true, 36.0f, title->FontSize());
    return title;
}

// A capsule whose label keeps clear of its rounded ends (a long translation shrinks instead).
engine::ui::Button* Capsule(Zalvo::ScreenContext& context, engine::ui::Element& parent,
                            const char* name, const char* colorRole, const char* key, float height,
                            engine::ui::LocalizedText** label = nullptr) {
    // A local pointer receives the label even when the caller passes none, since the inset below
    // has to be applied in either case.
    engine::ui::LocalizedText* text = nullptr;
    auto* button = Zalvo::ScreenKit::CapsuleButton(parent, name, colorRole, key, &text);
    button->SetHints(Height(height));
    const float inset = context.Theme().Size("padding", 32.0f);
    text->Stretch(inset, 0.0f, inset, 0.0f);
    if (label != nullptr) *label = text;
    return button;
}

engine::ui::Button* Choice(Zalvo::ScreenContext& context, engine::ui::Element& parent,
                           const char* name, const char* colorRole, const char* key) {
    return Capsule(context, parent, name, colorRole, key,
                   context.Theme().Size("popupButtonHeight", 150.0f));
}

}  // namespace

UIScreenConsent::UIScreenConsent(Zalvo::ScreenContext& context, engine::ui::Element& parent)
    : UIScreen(kId, MakeRoot(parent)), context_(context.Share()) {
    IsPopup = true;
    Initialize();
    auto* card = Zalvo::ScreenKit::Card(*RectT(), {900.0f, 1300.0f});
    BuildAgePage(*card);
    BuildConsentPage(*card);
    // Last, so it stays above both pages.
    AddPopupCloseButton(context, *card, kId);
    // Needs both pages to exist, as it reaches them through their references. Without it the two
    // pages would lie visibly over each other until the first showing.
    ShowPage(false);
}

void UIScreenConsent::BuildAgePage(engine::ui::Element& card) {
    auto* column = Page(*context_, card, "AgePage", agePageCanvas);
    Title(*column, "UI.AgeQuestion");
    Body(*column, "Why", "ConsentScreen.AgeText", 260.0f);
    auto* plus = Choice(*context_, *column, "Plus", "accent", "ConsentScreen.Older");
    plus->onClick.Add([this] { OnOldEnough(); });
    Plus = plus;
    auto* minus = Choice(*context_, *column, "Minus", "secondaryButton", "ConsentScreen.Younger");
    minus->onClick.Add([this] { OnTooYoung(); });
    Minus = minus;
    auto* thanks = Label(*column, "Thanks", "UI.Thanks", "popupTitle", "accent");
    thanks->SetHints(Height(130.0f));
    // Hidden by opacity alone, so the note keeps its row in the column and the buttons do not move
    // when it fades in.
    thanks->SetAlpha(0.0f);
    Thanks = thanks;
}

void UIScreenConsent::BuildConsentPage(engine::ui::Element& card) {
    auto* column = Page(*context_, card, "ConsentPage", consentPageCanvas);
    Title(*column, "Consent.Title");
    Body(*column, "Text", "Consent.Second", 420.0f);
    // The privacy policy as a link: the accent's text on a light capsule.
    engine::ui::LocalizedText* policyLabel = nullptr;
    auto* policy = Capsule(*context_, *column, "PrivacyPolicy", "closeButton",
                           "Consent.PrivacyPolicy", 110.0f, &policyLabel);
    policyLabel->SetColorRole("accent");
    policyLabel->SetFontRole("popupBalance");
    // The handler captures its own shared pointer to the context instead of the screen, so the
    // context lives at least as long as the handler.
    auto context = context_;
    policy->onClick.Add([context] {
        // Looked up on the press, not while building, so a setting that arrives after the screen
        // was made still counts.
        const std::string url = context->Engine().GetSettings().GetString(kPrivacyPolicySetting);
        if (url.empty()) {
            context->Engine().Log().Warning("[UIScreenConsent] No privacy-policy link is set");
            return;
        }
        context->Platform().Links().OpenUrl(url);
    });
    auto* yes = Choice(*context_, *column, "Yes", "accent", "ConsentScreen.Yes");
    yes->onClick.Add([this] { OnConsentYes(); });
    consentYesButton = yes;
    auto* no = Choice(*context_, *column, "No", "secondaryButton", "ConsentScreen.No");
    no->onClick.Add([this] { OnConsentNo(); });
    consentNoButton = no;
}

void UIScreenConsent::OnShowing(const std::any& data) {
    UIScreen::OnShowing(data);
    context_->Reports().SetCurrentScreen(kScreenView);
    // A new showing starts with the age buttons usable and no thank-you note.
    if (auto* thanks = Thanks.Get()) thanks->SetAlpha(0.0f);
    for (auto* button : {Plus.Get(), Minus.Get()})
        if (button != nullptr) button->SetInteractable(true);
    auto& prefs = context_->Prefs();
    // The flag records that the age page was shown, not that it was answered: closing the popup
    // without an answer still makes the next showing open on the consent page.
    if (prefs.GetBool(kHasShownAgeKey, false)) {
        ShowPage(true);
        return;
    }
    // When saving is not allowed the flag stays unset, so the age page comes up again at the next
    // showing.
    if (Zalvo::UserController::CanSave()) {
        prefs.SetBool(kHasShownAgeKey, true);
        prefs.Save();
    }
    ShowPage(false);
}

// Opacity alone would not be enough: both pages cover the whole card and the consent page is
// created later, so while hidden it must also stop blocking raycasts or it would take the presses
// meant for the age buttons.
void UIScreenConsent::ShowPage(bool consentPage) {
    engine::ui::Element* shown = (consentPage ? consentPageCanvas : agePageCanvas).Get();
    engine::ui::Element* hidden = (consentPage ? agePageCanvas : consentPageCanvas).Get();
    if (shown != nullptr) {
        shown->SetAlpha(1.0f);
        shown->SetInteractable(true);
        shown->SetBlocksRaycasts(true);
    }
    if (hidden != nullptr) {
        hidden->SetAlpha(0.0f);
        hidden->SetInteractable(false);
        hidden->SetBlocksRaycasts(false);
    }
}

// Looks at the page's own opacity and input flag, the same state ShowPage sets. A page that does
// not exist counts as not shown.
bool UIScreenConsent::ShowsAgePage() const {
    const auto* page = agePageCanvas.Get();
    return page != nullptr && page->Alpha() >= 1.0f && page->Interactable();
}

bool UIScreenConsent::ShowsConsentPage() const {
    const auto* page = consentPageCanvas.Get();
    return page != nullptr && page->Alpha() >= 1.0f && page->Interactable();
}

void UIScreenConsent::OnOldEnough() {
    // Set before ThankYou, which reports the value at once and reads it again when the note is
    // over. No consent is decided here; that waits for the second page.
    isUnderAge = false;
    ThankYou();
}

void UIScreenConsent::OnTooYoung() {
    isUnderAge = true;
    // Nothing personal for a child: no personalised ads, no reminders, no statistics.
    Decide(false);
    ThankYou();
}

void UIScreenConsent::ThankYou() {
    context_->Reports().CustomEvent(kUnderAgeEvent, std::string(engine::Logger::Bool(isUnderAge)));
    // Both buttons are locked for the length of the note. A second press would start another
    // sequence and could change isUnderAge before the first one reads it.
    for (auto* button : {Plus.Get(), Minus.Get()})
        if (button != nullptr) button->SetInteractable(false);
    engine::ui::Element* thanks = Thanks.Get();
    if (thanks == nullptr) return;
    auto& tweens = context_->Tweens();
    auto sequence = tweens.CreateSequence();
    // The fade takes 0.5 seconds and the pause 0.55, so the callback runs about 1.05 seconds after
    // the press.
    sequence.Append(tweens.Fade(thanks, 1.0f, kThanksFadeSeconds));
    sequence.AppendInterval(kThanksIntervalSeconds);
    sequence.AppendCallback([this] {
        if (isUnderAge) {
            context_->Raise(GameEvents::completedOnboarding);
        } else {
            ShowPage(true);
        }
    });
    // The sequence goes with the note, so it cannot call back into a screen that is gone.
    sequence.SetTarget(thanks);
}

void UIScreenConsent::Answer(bool consent) {
    bConsentGiven = consent;
    Decide(consent);
    // Raised last, so that listeners run after the decision has been handed to the UI controller
    // and the ads.
    context_->Raise(GameEvents::completedOnboarding);
}

// The two halves are independent: a missing UI controller is logged and the ads still get the
// answer, while a missing ads controller is passed over silently.
void UIScreenConsent::Decide(bool consent) {
    // The layout's consent buttons answer through the UI controller: the decision for every
    // package, stored for the next start.
    if (auto* ui = context_->Engine().FindComponent<Zalvo::UIController>()) {
        ui->OnSetConsent(consent);
    } else {
        context_->Engine().Log().Warning("[UIScreenConsent] There is no UI controller.");
    }
    if (auto* ads = context_->Engine().FindComponent<Zalvo::AdmobAdsController>()) {
        // Consent goes in before the start call, so the ad network does not initialise without
        // knowing the answer.
        ads->SetConsent(consent);
        ads->EnableAdMobAndInit();
    }
}

}  // namespace Lexmill
