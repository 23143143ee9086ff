/*
 * Decides what the player allows and keeps the ad, notification and analytics packages in line
 * with it. At start-up Init asks for the region, and OnRegion then applies the stored record or,
 * without one, a yes/no default. A completed dialog takes the same last step: ForwardAndStore
 * applies a Consent_Values record and then saves it. Mobile services are started only after a
 * decision has been applied. The flags, the texts and the dialog being shown sit in one State slot
 * of the current engine, which the dialog's event handlers read and change.
 */
#include "services/ConsentController.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/core/Subscription.h"
#include "engine/platform/PlatformServices.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Settings.h"
#include "online/FirebaseRemoteSettings.h"
#include "profile/UserController.h"
#include "services/AnalyticsController.h"
#include "services/Consent_Values.h"
#include "services/MobileServices.h"

namespace Zalvo {

namespace {

using engine::platform::ConsentDialog;
using engine::platform::PrivacyRegion;

// The starting values are the cautious ones: until Init has run the dialogue counts as open, and
// until the region is known consent counts as still to be asked.
struct State {
    bool mIsInEEARegion = false;
    bool shouldRequestConsent = true;
    bool IsConsentDialogueOpen = true;
    bool IsSkippableConsent = false;
    bool BlockPlayAccept = true;
    // Stays set after the dialog is dismissed or completed, so IsConsentDialogueOpen, not this
    // pointer, tells whether a dialog is open.
    std::shared_ptr<ConsentDialog> mDemoConsentDialog;
    std::vector<engine::Subscription> dialogHandlers;
    ConsentController::Texts texts;
};

State& GetState() {
    return engine::Engine::Get().Slot<State>();
}

engine::Logger& Log() {
    return engine::Engine::Get().Log();
}

const char* Bool(bool value) {
    return engine::Logger::Bool(value);
}

std::string Text(const char* key) {
    return engine::Engine::Get().Localization().Get(key);
}

// Writes nothing once UserController no longer allows saving; otherwise it saves the preferences
// at once, so the flag does not wait for a later save.
void StoreBool(const char* key, bool value) {
    if (!UserController::CanSave()) return;
    auto& prefs = engine::Engine::Get().GetPrefs();
    prefs.SetBool(key, value);
    prefs.Save();
}

// The packages get the record even when saving is blocked, because Consent_Values::Save checks
// that by itself.
void ForwardAndStore(const Consent_Values& record) {
    Log().Log("Now forwarding new consent to relevant modules and then store it...");
    Consent_Values::ApplyAppConsent(record);
    Consent_Values::SaveAppConsent(record);
}

}  // namespace

void ConsentController::Init() {
    auto& engine = engine::Engine::Get();
    GetState().IsConsentDialogueOpen = false;
    // The answer may come when another engine is current. The captured pointer is only compared,
    // never dereferenced, and a late answer is dropped before OnRegion can change the wrong
    // engine's State.
    engine::Engine* owner = &engine;
    engine.Platform().Privacy().QueryRegion([owner](PrivacyRegion region) {
        // The answer comes from the engine's own platform layer, on its main thread.
        if (engine::Engine::Current() != owner) return;
        OnRegion(region);
    });
}

void ConsentController::OnRegion(PrivacyRegion region) {
    State& state = GetState();
    // An unknown region sets the two flags differently: mIsInEEARegion is false while
    // shouldRequestConsent is true.
    state.mIsInEEARegion = region == PrivacyRegion::InEEA;
    // A region that cannot be found may well be one where the law wants the question asked.
    state.shouldRequestConsent = region != PrivacyRegion::NotInEEA;
    state.IsConsentDialogueOpen = false;
    Log().Log(std::string("[ConsentController] Region: ") +
              engine::platform::PrivacyRegionText(region));

    // The player's last answer stands, whichever way it was given (the dialog stores only the
    // record); the region's default is for a player who has not answered yet.
    if (const auto record = Consent_Values::LoadAppConsent()) {
        Log().Log("[ConsentController] Applying the stored consent " + record->ToString());
        Consent_Values::ApplyAppConsent(record);
        // Comes after the consent has been applied, so the services start with the player's choice
        // already in place.
        if (!MobileServices::IsInitialized()) MobileServices::Initialize();
        return;
    }
    // A stored flag wins over the region. Without one, NotInEEA gives true and so Granted for
    // every package, while InEEA or an unknown region gives false and so Revoked. When saving is
    // allowed the result is also stored as a record, so the next start takes the branch above and
    // does not work out a default again.
    const bool consent =
        engine::Engine::Get().GetPrefs().GetBool(kConsentKey, !state.shouldRequestConsent);
    SetConsentValues(consent, true);
}

void ConsentController::SetConsent(bool consent) {
    SetConsentValues(consent, true);
}

// The saveconsent argument covers only the kConsentKey flag; the full record is saved by
// ForwardAndStore either way.
void ConsentController::SetConsentValues(bool consent, bool saveconsent) {
    if (saveconsent) StoreBool(kConsentKey, consent);
    GetState().IsConsentDialogueOpen = false;
    // One answer fills all three fields and replaces earlier choices that differed by package:
    // false stores 2, 2 and 2.
    ForwardAndStore(Consent_Values::All(Consent_Values::FromBool(consent)));
    // Reported once the decision is applied, so a refusal is not itself recorded.
    AnalyticsController::CustomEvent(std::string("SetConsentValues: ") + Bool(consent), "");
    if (!MobileServices::IsInitialized()) MobileServices::Initialize();
}

// Looks the texts up again for each dialog that is built, so a dialog has the texts the
// localization table gives at that moment.
void ConsentController::LocalizeConsent() {
    Texts& texts = GetState().texts;
    texts.EnTitle = Text("Consent.Title");
    texts.EnFirstParagraph = Text("Consent.First");
    texts.EnSecondParagraph = Text("Consent.Second");
    texts.EnButtonTitle = Text("Consent.Accept");
    texts.EnAdsToggleTitle = Text("Consent.AdvTitle");
    texts.EnAdsToggleOnDesc = Text("Consent.AdvToggleON");
    texts.EnAdsToggleOffDesc = Text("Consent.AdvToggleOFF");
    texts.EnNotifsToggleTitle = Text("Consent.NotTitle");
    texts.EnNotifsToggleDesc = Text("Consent.Not.ToggleDesc");
    texts.EnAnalyticsToggleTitle = Text("Consent.Analytics.Title");
    texts.EnAnalyticsToogleDesc = Text("Consent.Analytics.Toggle");
    texts.EnAnalyticsToggleUnavailDesc = Text("Consent.Analytics.Toggle");
}

std::string ConsentController::PrivacyPolicyLink() {
    return engine::Engine::Get().GetSettings().GetString(kPrivacyPolicySetting);
}

// Builds the dialog without showing it, but already changes the shared State: IsSkippableConsent,
// BlockPlayAccept and the texts. DemoDialog_ToggleStateUpdated later reads the two flags. Returns
// null when the platform has no dialog to give.
std::shared_ptr<ConsentDialog> ConsentController::ConstructConsentDialog(bool dismissible) {
    auto& engine = engine::Engine::Get();
    State& state = GetState();
    state.IsSkippableConsent = dismissible;
    state.BlockPlayAccept = Lexmill::FirebaseRemoteSettings::Values().ConsentBlocksPlay;
    Log().Log(std::string("Zalvo.ConsentBlocksPlay ") + Bool(state.BlockPlayAccept));
    LocalizeConsent();
    const Texts& texts = state.texts;

    const auto record = Consent_Values::LoadAppConsent();
    // The toggle starts on when there is no record or when ads were granted; a record with Revoked
    // or Unknown starts it off.
    const bool bOn = !record || record->advertisingConsent == ConsentStatus::Granted;
    Log().Log(std::string("bOn: ") + Bool(bOn));
    Log().Log(std::string("grantedcnsent: ") +
              Bool(engine.GetPrefs().GetBool(kConsentGrantedKey, true)));

    engine::platform::ConsentButton button;
    button.id = kButtonId;
    button.title = dismissible ? Text("UI.UpdateConsent") : texts.EnButtonTitle;
    button.titleColor = engine::ui::Color::White();
    button.backgroundColor = engine::ui::Color(0.25882354f, 0.7019608f, 1.0f);
    button.interactable = dismissible || bOn;

    engine::platform::ConsentToggle toggle;
    toggle.id = kAdsToggleId;
    toggle.title = Text("Consent.ToggleTitle");
    toggle.onDescription = Text("Consent.AnalyticsAdsConsent");
    toggle.offDescription = texts.EnAdsToggleOffDesc;
    toggle.descriptionFollowsToggle = !state.BlockPlayAccept;
    toggle.isOn = bOn;

    auto dialog = engine.Platform().GetDialogs().CreateConsentDialog();
    if (!dialog) {
        Log().Warning("[ConsentController] The platform gave no consent dialog");
        return nullptr;
    }
    dialog->title = texts.EnTitle;
    // The second paragraph is appended first and the first paragraph last, after the button.
    dialog->AppendText(texts.EnSecondParagraph);
    const std::string link = PrivacyPolicyLink();
    // A missing link costs only the link; the dialog is still built and can be answered.
    if (link.empty()) {
        Log().Warning("[ConsentController] No privacy-policy link is configured");
    } else {
        dialog->AppendLink(link, Text("Consent.PrivacyPolicy"));
    }
    dialog->AppendToggle(toggle);
    dialog->AppendButton(button);
    dialog->AppendText(texts.EnFirstParagraph);
    return dialog;
}

// When no dialog can be built, the previous dialog, its handlers and the open flag stay as they
// were.
void ConsentController::ShowConsentDialog(bool dismissible) {
    auto dialog = ConstructConsentDialog(dismissible);
    if (!dialog) return;
    State& state = GetState();
    state.dialogHandlers.clear();
    state.mDemoConsentDialog = dialog;
    state.dialogHandlers.push_back(dialog->ToggleStateUpdated.Subscribe(
        [](const std::string& id, bool isOn) { DemoDialog_ToggleStateUpdated(id, isOn); }));
    state.dialogHandlers.push_back(dialog->Dismissed.Subscribe([] { DemoDialog_Dismissed(); }));
    state.dialogHandlers.push_back(dialog->Completed.Subscribe(
        [](const std::string& button, const std::map<std::string, bool>& toggles) {
            DemoDialog_Completed(button, toggles);
        }));
    // The handlers and this flag are in place before Show, so an event raised while the dialog is
    // being shown is handled, and a dismissal at that point leaves the flag false.
    state.IsConsentDialogueOpen = true;
    dialog->Show(dismissible);
}

// Moving the toggle applies no consent. It stores the kConsentGrantedKey flag, while the packages
// and the record wait for DemoDialog_Completed.
void ConsentController::DemoDialog_ToggleStateUpdated(const std::string& toggleId, bool isOn) {
    State& state = GetState();
    Log().Log("ToggleStateUpdated. ID: " + toggleId + "; new value: " + Bool(isOn));
    // Only a dialog that is not dismissible, with BlockPlayAccept set, ties its button to the
    // toggle.
    if (state.BlockPlayAccept && !state.IsSkippableConsent && state.mDemoConsentDialog)
        state.mDemoConsentDialog->SetButtonInteractable(kButtonId, isOn);
    if (toggleId == kAdsToggleId) StoreBool(kConsentGrantedKey, isOn);
    Log().Log("Zalvo.ToggleStateUpdated: ID: " + toggleId + " isOn: " + Bool(isOn));
}

// Dismissing is not an answer: the record and the packages keep their state, and mobile services
// are not started from here.
void ConsentController::DemoDialog_Dismissed() {
    GetState().IsConsentDialogueOpen = false;
    Log().Log("Demo consent dialog was dismissed.");
}

void ConsentController::DemoDialog_Completed(const std::string& buttonId,
                                             const std::map<std::string, bool>& toggles) {
    Log().Log("Demo consent dialog completed with button ID: " + buttonId);
    // Starts with every field Unknown, so only the toggles that are reported count as answers. The
    // dialog built above has just the ads toggle, so the notification field stays Unknown until
    // Over fills it from the stored record.
    Consent_Values record;
    GetState().IsConsentDialogueOpen = false;
    if (!toggles.empty()) {
        Log().Log("Consent toggles:");
        for (const auto& [id, isOn] : toggles) {
            Log().Log("Toggle ID: " + id + "; Value: " + Bool(isOn));
            if (id == kAdsToggleId) {
                // The toggle asks about personalised ads and usage statistics together.
                record.advertisingConsent = Consent_Values::FromBool(isOn);
                record.analyticsConsent = Consent_Values::FromBool(isOn);
            } else if (id == kNotificationsToggleId) {
                record.notificationConsent = Consent_Values::FromBool(isOn);
            }
        }
    }
    // What the dialog did not ask about keeps the player's earlier answer.
    ForwardAndStore(record.Over(Consent_Values::LoadAppConsent()));
    // With the services already running this is a changed choice, which the alert confirms.
    // Otherwise it is the decision they were waiting for, and they start now.
    if (MobileServices::IsInitialized()) {
        engine::Engine::Get().Platform().GetDialogs().ShowAlert(Text("UI.ConsentUpdated"),
                                                                Text("UI.ConsentUpdatedBody"));
    } else {
        MobileServices::Initialize();
    }
}

bool ConsentController::IsInEEARegion() {
    return GetState().mIsInEEARegion;
}

bool ConsentController::ShouldRequestConsent() {
    return GetState().shouldRequestConsent;
}

bool ConsentController::IsConsentDialogueOpen() {
    return GetState().IsConsentDialogueOpen;
}

bool ConsentController::IsSkippableConsent() {
    return GetState().IsSkippableConsent;
}

bool ConsentController::BlockPlayAccept() {
    return GetState().BlockPlayAccept;
}

// Null until a dialog has been shown. State owns the dialog, and the next ShowConsentDialog may
// replace it, so do not hold on to the pointer.
engine::platform::ConsentDialog* ConsentController::CurrentDialog() {
    return GetState().mDemoConsentDialog.get();
}

// Refers to the texts inside State, which LocalizeConsent overwrites in place.
const ConsentController::Texts& ConsentController::DialogTexts() {
    return GetState().texts;
}

}  // namespace Zalvo
