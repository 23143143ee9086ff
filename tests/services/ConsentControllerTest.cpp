/*
 * Tests how consent is decided, asked, stored and handed to the ads, notification and analytics
 * layers. Adding ZalvoComponent runs the start-up, which asks the scripted privacy service for the
 * region and applies either the stored record or the region's default. The dialog tests then work
 * the toggle and button of a scripted dialog and look at the stored record and at each layer. The
 * record is JSON text in the prefs, which outlive a restart, so it links one start to the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestEngine.h"
#include "engine/platform/scripted/ScriptedAdNetwork.h"
#include "engine/platform/scripted/ScriptedNotifications.h"
#include "engine/platform/scripted/ScriptedPrivacy.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Settings.h"
#include "monetization/AdmobAdsController.h"
#include "online/FirebaseRemoteSettings.h"
#include "services/AnalyticsController.h"
#include "services/ConsentController.h"
#include "services/Consent_Values.h"
#include "services/MobileServices.h"
#include "services/ZalvoComponent.h"

namespace Zalvo {
namespace {

using engine::platform::ConsentPart;
using engine::platform::PrivacyRegion;
using engine::platform::scripted::ScriptedConsentDialog;
using engine::testing::TestEngine;

constexpr const char* kAds = ConsentController::kAdsToggleId;
constexpr const char* kButton = ConsentController::kButtonId;

// Starts the game's services with the privacy service placing the device in `region`, and lets
// the region answer arrive.
void StartServices(TestEngine& t, PrivacyRegion region) {
    // The language is fixed because tests compare English texts such as "Accept" and "Consent
    // Updated".
    t->Localization().SetLanguage("en");
    // The region has to be set before the component is added, since its start-up is what asks for
    // it.
    t.Platform().privacy->region = region;
    t->AddComponent<ZalvoComponent>("Zalvo");
    t.Advance(0.1);
}

std::string StoredRecord(TestEngine& t) {
    return t->GetPrefs().GetString(Consent_Values::kAppConsentKey);
}

// Whether an event reported now reaches the analytics file.
bool AnalyticsRecords() {
    const size_t before = AnalyticsController::ReadAnalytics().size();
    // When consent is given, this leaves a real "probe" event behind. Comparing the counts keeps
    // events from the start-up itself from being mistaken for it.
    AnalyticsController::CustomEvent("probe", std::string("1"));
    return AnalyticsController::ReadAnalytics().size() > before;
}

// Opens the dialog through the controller, as the game does, and returns the newest scripted one,
// so the caller can act as the player.
ScriptedConsentDialog& OpenDialog(TestEngine& t, bool dismissible) {
    ConsentController::ShowConsentDialog(dismissible);
    auto& dialogs = t.Platform().dialogs->consentDialogs;
    EXPECT_FALSE(dialogs.empty());
    return *dialogs.back();
}

TEST(ConsentStartUp, TheFirstStartDecidesByRegion) {
    struct Case {
        PrivacyRegion region;
        bool inEea;
        bool asked;    // consent must be asked
        bool granted;  // the region's default answer
    };
    const Case cases[] = {
        {PrivacyRegion::InEEA, true, true, false},
        {PrivacyRegion::NotInEEA, false, false, true},
        // A region that cannot be found is treated as one that must be asked.
        {PrivacyRegion::Undetermined, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::platform::PrivacyRegionText(c.region));
        // A new engine for each case, so that a record from the previous region cannot decide this
        // one.
        TestEngine t;
        StartServices(t, c.region);
        EXPECT_EQ(t.Platform().privacy->queries, 1);
        // Being in the region and having to ask are separate answers: an undetermined region gives
        // false here and true on the next line.
        EXPECT_EQ(ConsentController::IsInEEARegion(), c.inEea);
        EXPECT_EQ(ConsentController::ShouldRequestConsent(), c.asked);
        EXPECT_FALSE(ConsentController::IsConsentDialogueOpen());
        ASSERT_TRUE(t->GetPrefs().HasKey(ConsentController::kConsentKey));
        EXPECT_EQ(t->GetPrefs().GetBool(ConsentController::kConsentKey), c.granted);
        // In the stored record 1 stands for granted and 2 for revoked, so a start inside the
        // region stores 2 in all three fields.
        const int status = c.granted ? 1 : 2;
        EXPECT_EQ(StoredRecord(t), "{\"advertisingConsent\":" + std::to_string(status) +
                                       ",\"notificationConsent\":" + std::to_string(status) +
                                       ",\"analyticsConsent\":" + std::to_string(status) + "}");
        EXPECT_EQ(t.Platform().ads->MediationConsent(), c.granted);
        EXPECT_EQ(t.Platform().notifications->Consent(), c.granted);
        // The default is true, so in the refused cases a key that was never written would fail the
        // check.
        EXPECT_EQ(t->GetPrefs().GetBool(AdmobAdsController::kConsentKey, true), c.granted);
        EXPECT_EQ(AnalyticsController::HasConsent(), c.granted);
        EXPECT_EQ(AnalyticsRecords(), c.granted);
        // The decision is reported only where it was a yes; a refusal leaves no trace.
        const auto names = AnalyticsController::AnalyticsNames();
        EXPECT_EQ(std::count(names.begin(), names.end(), "SetConsentValues: True"),
                  c.granted ? 1 : 0);
        EXPECT_EQ(std::count(names.begin(), names.end(), "SetConsentValues: False"), 0);
        // After a refusal nothing may have been recorded for attribution. After a yes, this line
        // demands nothing.
        EXPECT_TRUE(AnalyticsController::ReadAttribution().empty() || c.granted);
        // The start-up has to finish whatever the answer is; a refusal must not hold the services
        // back.
        EXPECT_TRUE(MobileServices::IsInitialized());
    }
}

TEST(ConsentStartUp, TheRegionAnswerMayComeAfterTheOtherSteps) {
    TestEngine t;
    // Holds the region answer back until the test gives it through Answer().
    t.Platform().privacy->answerAutomatically = false;
    t->AddComponent<ZalvoComponent>("Zalvo");
    t.Advance(1);
    EXPECT_TRUE(ConsentController::ShouldRequestConsent()) << "asked until the region is known";
    // No default is stored while the region is unknown, so a guess cannot be taken for a decision.
    EXPECT_FALSE(t->GetPrefs().HasKey(ConsentController::kConsentKey));
    // The answer takes effect at once: the checks below run without advancing time.
    t.Platform().privacy->Answer(PrivacyRegion::NotInEEA);
    EXPECT_FALSE(ConsentController::ShouldRequestConsent());
    EXPECT_TRUE(t->GetPrefs().GetBool(ConsentController::kConsentKey));
}

// The dialog's answer is what the next start applies, not a rewrite from the start-up answer.
TEST(ConsentStartUp, TheDialogsRefusalHoldsAtTheNextStart) {
    TestEngine t;
    StartServices(t, PrivacyRegion::NotInEEA);
    // Begins from a yes, so the refusal found below can only come from the dialog.
    ASSERT_TRUE(AnalyticsController::HasConsent());
    ScriptedConsentDialog& dialog = OpenDialog(t, true);
    dialog.SetToggle(kAds, false);
    ASSERT_TRUE(dialog.PressButton(kButton));
    // The ads toggle moves the first and third fields to 2, while the notification field keeps the
    // 1 from the start-up.
    EXPECT_EQ(StoredRecord(t),
              "{\"advertisingConsent\":2,\"notificationConsent\":1,\"analyticsConsent\":2}");
    EXPECT_FALSE(t.Platform().ads->MediationConsent());
    EXPECT_FALSE(AnalyticsController::HasConsent()) << "the ads toggle covers the statistics";
    EXPECT_FALSE(t->GetPrefs().GetBool(ConsentController::kConsentGrantedKey, true));
    ASSERT_EQ(t.Platform().dialogs->alerts.size(), 1u);
    EXPECT_EQ(t.Platform().dialogs->alerts[0].title, "Consent Updated");

    t.Restart();
    // The region is again one whose default is a yes. Had the start applied that default, all
    // three fields would be back at 1.
    StartServices(t, PrivacyRegion::NotInEEA);
    EXPECT_EQ(StoredRecord(t),
              "{\"advertisingConsent\":2,\"notificationConsent\":1,\"analyticsConsent\":2}");
    EXPECT_FALSE(t.Platform().ads->MediationConsent());
    EXPECT_TRUE(t.Platform().notifications->Consent());
    EXPECT_FALSE(t->GetPrefs().GetBool(AdmobAdsController::kConsentKey, true));
    EXPECT_FALSE(AnalyticsController::HasConsent());
    EXPECT_FALSE(AnalyticsRecords());
    // Earlier entries may exist from the time consent held, so only the newest one is checked: it
    // must not be the probe sent just above.
    EXPECT_TRUE(AnalyticsController::ReadAttribution().empty() ||
                AnalyticsController::ReadAttribution().back().name != "probe");
}

TEST(ConsentDialog, TheSettingsDialogWithARevokedRecordStartsOffAndStaysUsable) {
    TestEngine t;
    StartServices(t, PrivacyRegion::NotInEEA);
    // Only the advertising answer is revoked. The toggle below starts off although the other two
    // are granted, so it follows the advertising field alone.
    Consent_Values::SaveAppConsent(
        Consent_Values{ConsentStatus::Revoked, ConsentStatus::Granted, ConsentStatus::Granted});
    ScriptedConsentDialog& dialog = OpenDialog(t, true);
    EXPECT_TRUE(dialog.showing);
    EXPECT_TRUE(dialog.dismissible);
    EXPECT_TRUE(ConsentController::IsConsentDialogueOpen());
    EXPECT_TRUE(ConsentController::IsSkippableConsent());

    EXPECT_EQ(dialog.title, t->Localization().Get("Consent.Title"));
    // The checks below index the parts in display order, so the count is asserted first to keep
    // them within the list.
    ASSERT_EQ(dialog.content.size(), 5u);
    EXPECT_EQ(dialog.content[0].kind, ConsentPart::Kind::Text);
    EXPECT_EQ(dialog.content[0].text, t->Localization().Get("Consent.Second"));
    EXPECT_EQ(dialog.content[1].kind, ConsentPart::Kind::Link);
    EXPECT_EQ(dialog.content[1].link.url, t->GetSettings().GetString("privacy_policy_url"));
    // Needed besides the comparison above, which would also pass if the setting were missing and
    // both sides were empty.
    EXPECT_FALSE(dialog.content[1].link.url.empty());
    EXPECT_EQ(dialog.content[1].link.text, "Privacy Policy");
    EXPECT_EQ(dialog.content[2].kind, ConsentPart::Kind::Toggle);
    EXPECT_EQ(dialog.content[3].kind, ConsentPart::Kind::Button);
    EXPECT_EQ(dialog.content[4].text, t->Localization().Get("Consent.First"));

    const auto* toggle = dialog.FindToggle(kAds);
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->isOn);
    EXPECT_EQ(toggle->onDescription, t->Localization().Get("Consent.AnalyticsAdsConsent"));
    EXPECT_EQ(toggle->offDescription, t->Localization().Get("Consent.AdvToggleOFF"));
    const auto* button = dialog.Button(kButton);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->title, "Update Consent");
    // The button works although the toggle is off, so a player can confirm a refusal from the
    // settings.
    EXPECT_TRUE(button->interactable);
    // 0.7019608 is 179 / 255 as a float.
    EXPECT_FLOAT_EQ(button->backgroundColor.g, 0.7019608f);

    // Dismissing it changes nothing.
    const std::string before = StoredRecord(t);
    // Dismiss() returns whether the dialog allowed it. The dialog that cannot be dismissed returns
    // false in the next test.
    ASSERT_TRUE(dialog.Dismiss());
    EXPECT_FALSE(ConsentController::IsConsentDialogueOpen());
    EXPECT_EQ(StoredRecord(t), before);
    EXPECT_TRUE(t.Platform().dialogs->alerts.empty());
}

TEST(ConsentDialog, ANonDismissibleDialogFollowsConsentBlocksPlay) {
    struct Case {
        bool blocksPlay;
        bool usableWhileOff;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.blocksPlay ? "ConsentBlocksPlay" : "play not blocked");
        TestEngine t;
        StartServices(t, PrivacyRegion::InEEA);
        // Set before the dialog opens, so the dialog is built with this value.
        Lexmill::FirebaseRemoteSettings::Values().ConsentBlocksPlay = c.blocksPlay;
        // Personalised ads allowed before, notifications and statistics refused.
        Consent_Values::SaveAppConsent(
            Consent_Values{ConsentStatus::Granted, ConsentStatus::Revoked, ConsentStatus::Revoked});
        ScriptedConsentDialog& dialog = OpenDialog(t, false);
        EXPECT_EQ(ConsentController::BlockPlayAccept(), c.blocksPlay);
        EXPECT_FALSE(dialog.Dismiss());
        EXPECT_EQ(dialog.Button(kButton)->title, "Accept");
        EXPECT_TRUE(dialog.Button(kButton)->interactable) << "the toggle starts on";
        // The description changes with the toggle only where refusing is a usable choice; with
        // play blocked it stays fixed.
        EXPECT_EQ(dialog.FindToggle(kAds)->descriptionFollowsToggle, !c.blocksPlay);

        dialog.SetToggle(kAds, false);
        EXPECT_EQ(dialog.Button(kButton)->interactable, c.usableWhileOff);
        // The press is tried only where it must fail. In the other case it would be accepted and
        // close the dialog before the remaining steps.
        if (!c.usableWhileOff) {
            EXPECT_FALSE(dialog.PressButton(kButton));
        }
        // The toggle writes this key at once, before the button is pressed. Both reads pass the
        // opposite of the expected value as default, so a missing key would fail.
        EXPECT_FALSE(t->GetPrefs().GetBool(ConsentController::kConsentGrantedKey, true));
        dialog.SetToggle(kAds, true);
        EXPECT_TRUE(dialog.Button(kButton)->interactable);
        EXPECT_TRUE(t->GetPrefs().GetBool(ConsentController::kConsentGrantedKey, false));
        ASSERT_TRUE(dialog.PressButton(kButton));
        EXPECT_FALSE(ConsentController::IsConsentDialogueOpen());
        // The ads toggle answers for the statistics too; the notification layer was not asked
        // about, so its refusal stands.
        EXPECT_EQ(StoredRecord(t),
                  "{\"advertisingConsent\":1,\"notificationConsent\":2,\"analyticsConsent\":1}");
        EXPECT_TRUE(t.Platform().ads->MediationConsent());
        EXPECT_FALSE(t.Platform().notifications->Consent());
        EXPECT_TRUE(AnalyticsController::HasConsent());
    }
}

// A record that says nothing about a package leaves that package as the player left it.
TEST(ConsentRecord, UnknownNeverUndoesARefusal) {
    TestEngine t;
    StartServices(t, PrivacyRegion::InEEA);
    ASSERT_FALSE(AnalyticsController::HasConsent());
    // A default record holds Unknown in all three fields, so applying it must leave the refusals
    // from the start-up in place.
    Consent_Values::ApplyAppConsent(Consent_Values{});
    EXPECT_FALSE(AnalyticsController::HasConsent());
    EXPECT_FALSE(t.Platform().ads->MediationConsent());
    EXPECT_FALSE(t.Platform().notifications->Consent());

    const Consent_Values answer{ConsentStatus::Granted, ConsentStatus::Unknown,
                                ConsentStatus::Unknown};
    // Over() keeps the fields the answer knows and fills the Unknown ones from the older record:
    // granted, unknown, unknown over three refusals gives granted, revoked, revoked.
    EXPECT_EQ(
        answer.Over(Consent_Values::LoadAppConsent()),
        (Consent_Values{ConsentStatus::Granted, ConsentStatus::Revoked, ConsentStatus::Revoked}));
    // Without an older record there is nothing to fill in, so the Unknown fields stay Unknown.
    EXPECT_EQ(answer.Over(std::nullopt), answer);
}

TEST(ConsentRecord, AnEmptyOrBrokenRecordCountsAsNone) {
    TestEngine t;
    // The first two are not complete JSON and the third is valid JSON but no object, so none of
    // them gives a record. The last is an object whose number matches no status.
    for (const char* text : {"", "{", "[1,2]", "{\"advertisingConsent\":7}"}) {
        t->GetPrefs().SetString(Consent_Values::kAppConsentKey, text);
        const auto record = Consent_Values::LoadAppConsent();
        // Tests for a prefix: only the last text starts with a brace followed by a quote.
        if (std::string(text).rfind("{\"", 0) == 0) {
            ASSERT_TRUE(record.has_value()) << text;
            EXPECT_EQ(*record, Consent_Values{}) << text << ": an unknown number reads Unknown";
        } else {
            EXPECT_FALSE(record.has_value()) << text;
        }
    }
    // With no record to keep, the start-up applies the region's default.
    t->GetPrefs().SetString(Consent_Values::kAppConsentKey, "{");
    // The start-up replaces the broken text with a full record, which is why all three fields read
    // 1 below.
    StartServices(t, PrivacyRegion::NotInEEA);
    EXPECT_EQ(StoredRecord(t),
              "{\"advertisingConsent\":1,\"notificationConsent\":1,\"analyticsConsent\":1}");
}

}  // namespace
}  // namespace Zalvo
