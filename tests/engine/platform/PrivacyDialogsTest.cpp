/*
 * Tests how the desktop layer finds the privacy region and how its consent dialogs and alerts
 * behave. The region comes from a setting or, failing that, from the locale's country, and is
 * answered through a callback on a later step. A dialog is built part by part, shown, and then
 * driven by presses and toggles; its events go to one list, which shows both what happened and
 * what did not. The last test holds the scripted dialog to the same rules, so that tests relying
 * on it meet the behaviour of the desktop one.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PlatformRig.h"
#include "engine/platform/desktop/DesktopDialogs.h"
#include "engine/platform/desktop/DesktopPrivacy.h"

namespace engine::platform {
namespace {

using desktop::DesktopConsentDialog;
using desktop::DesktopDialogs;
using desktop::DesktopPrivacy;
using testing::PlatformRig;

TEST(PrivacyRegionTest, SettingOrLocaleCountryDecides) {
    struct Case {
        const char* mode;
        const char* country;
        PrivacyRegion region;
    };
    // With "auto" the country decides: Norway counts as inside the EEA, while Great Britain and
    // Switzerland do not. An empty or three-letter code gives no answer. A fixed mode overrides
    // the country, as "eea" does with US, and is matched without regard to case.
    const Case cases[] = {
        {"auto", "DE", PrivacyRegion::InEEA},
        {"auto", "NO", PrivacyRegion::InEEA},
        {"auto", "US", PrivacyRegion::NotInEEA},
        {"auto", "GB", PrivacyRegion::NotInEEA},
        {"auto", "CH", PrivacyRegion::NotInEEA},
        {"auto", "BR", PrivacyRegion::NotInEEA},
        {"auto", "", PrivacyRegion::Undetermined},
        {"auto", "XYZ", PrivacyRegion::Undetermined},
        {"eea", "US", PrivacyRegion::InEEA},
        {"other", "FR", PrivacyRegion::NotInEEA},
        {"Undetermined", "FR", PrivacyRegion::Undetermined},
        {"somewhere", "IT", PrivacyRegion::InEEA},  // unknown mode: auto, with a warning
    };
    for (const auto& c : cases) {
        // A new rig for each case, so no pending answer or registered service carries over to the
        // next.
        PlatformRig rig;
        auto privacy = std::make_shared<DesktopPrivacy>(rig.eng.Log(), c.mode,
                                                        [&c] { return std::string(c.country); });
        rig.Services().SetPrivacy(privacy);
        std::vector<PrivacyRegion> answers;
        privacy->QueryRegion([&](PrivacyRegion r) { answers.push_back(r); });
        EXPECT_TRUE(answers.empty()) << "answered later, on the main thread";
        rig.eng.Step();
        // Exactly one answer is required, and stopping here keeps answers[0] from being read in an
        // empty list.
        ASSERT_EQ(answers.size(), 1u) << c.mode << " " << c.country;
        EXPECT_EQ(answers[0], c.region) << c.mode << " " << c.country;
    }
}

class ConsentDialogTest : public ::testing::Test {
  protected:
    // Makes a dialog with one link, one toggle and one button, and records its events. The parts
    // are appended in the order the layout test expects, with "First paragraph" last on purpose:
    // the dialog must keep the order of the calls. The caller still has to show it.
    std::shared_ptr<DesktopConsentDialog> Build(bool toggleOn, bool buttonInteractable) {
        auto dialog =
            std::dynamic_pointer_cast<DesktopConsentDialog>(dialogs->CreateConsentDialog());
        dialog->title = "Your data";
        dialog->AppendText("Second paragraph");
        // Text of line breaks only adds no label, which is why the expected list below has no
        // entry for it.
        dialog->AppendText("\n\n");
        dialog->AppendLink("https://example.org/privacy", "Privacy policy");
        ConsentToggle toggle;
        toggle.id = "em-demo-consent-toggle-ads";
        toggle.title = "Consent";
        toggle.onDescription = "Personalised ads";
        toggle.offDescription = "No personalised ads";
        // The dialog shows one description at a time: the off text while the toggle is off and the
        // on text once it is on.
        toggle.descriptionFollowsToggle = true;
        toggle.isOn = toggleOn;
        dialog->AppendToggle(toggle);
        ConsentButton button;
        button.id = "em-demo-consent-button-ok";
        button.title = "Accept";
        button.interactable = buttonInteractable;
        dialog->AppendButton(button);
        dialog->AppendText("First paragraph");
        dialog->ToggleStateUpdated.Add(this, 0, [this](const std::string& id, bool on) {
            events.push_back("toggle " + id + (on ? " on" : " off"));
        });
        dialog->Dismissed.Add(this, 0, [this] { events.push_back("dismissed"); });
        dialog->Completed.Add(
            this, 0, [this](const std::string& id, const std::map<std::string, bool>& states) {
                events.push_back("completed " + id);
                // Keeps the toggle states as they were handed over at completion, by value, so
                // they can be read after the dialog has closed.
                completedStates = states;
            });
        return dialog;
    }

    PlatformRig rig;
    std::vector<std::string> opened;
    // Runs while the fixture is being constructed and uses rig, so rig has to stay declared above
    // it.
    std::shared_ptr<DesktopDialogs> dialogs = [this] {
        auto d = std::make_shared<DesktopDialogs>(rig.eng.Log(), rig.Canvas(),
                                                  &*rig.eng.Platform().links);
        rig.Services().SetDialogs(d);
        return d;
    }();
    std::vector<std::string> events;
    std::map<std::string, bool> completedStates;
};

TEST_F(ConsentDialogTest, ShowsItsPartsInOrderAndCompletesWithTheToggleStates) {
    auto dialog = Build(false, false);
    // False means not dismissible: the dialog can only be left through its button.
    dialog->Show(false);
    auto* overlay = rig.FindOverlay("ConsentDialog");
    ASSERT_NE(overlay, nullptr);
    const auto texts = PlatformRig::Texts(*overlay);
    // Seven labels, with the title first. The toggle starts off, so its off text is the one shown,
    // and the button's label counts as text too.
    const std::vector<std::string> expected = {
        "Your data",           "Second paragraph", "Privacy policy", "Consent",
        "No personalised ads", "Accept",           "First paragraph"};
    EXPECT_EQ(texts, expected);

    EXPECT_FALSE(dialog->PressButton("em-demo-consent-button-ok")) << "not interactable yet";
    EXPECT_FALSE(dialog->Dismiss()) << "not dismissible";
    EXPECT_TRUE(dialog->SetToggle("em-demo-consent-toggle-ads", true));
    // The search is case-sensitive, so the capital P matters: "No personalised ads" would not
    // match, and finding this text proves that the description changed.
    EXPECT_TRUE(PlatformRig::HasText(*overlay, "Personalised ads")) << "description follows";
    dialog->SetButtonInteractable("em-demo-consent-button-ok", true);
    // Following the link leaves the dialog open, so the button can still be pressed afterwards.
    EXPECT_TRUE(dialog->ClickLink());
    EXPECT_EQ(rig.eng.Platform().links->opened,
              (std::vector<std::string>{"https://example.org/privacy"}));
    EXPECT_TRUE(dialog->PressButton("em-demo-consent-button-ok"));
    // The refused press and the refused dismissal left no event, and completing does not report a
    // dismissal as well.
    EXPECT_EQ(events, (std::vector<std::string>{"toggle em-demo-consent-toggle-ads on",
                                                "completed em-demo-consent-button-ok"}));
    EXPECT_EQ(completedStates, (std::map<std::string, bool>{{"em-demo-consent-toggle-ads", true}}));
    EXPECT_FALSE(dialog->IsShowing());
    // Closing removes the element from the overlay layer, so the overlay pointer from above must
    // not be used any more.
    EXPECT_EQ(rig.FindOverlay("ConsentDialog"), nullptr);
}

TEST_F(ConsentDialogTest, DismissibleDialogClosesWithoutAnAnswer) {
    auto dialog = Build(true, true);
    dialog->Show(true);
    // Goes through the pointer path and not through Dismiss, which shows that a dismissible dialog
    // has a close button that can be reached.
    EXPECT_TRUE(rig.Tap("Close"));
    EXPECT_EQ(events, (std::vector<std::string>{"dismissed"}));
    EXPECT_FALSE(dialog->IsShowing());
    // The button is interactable, so the refusal here comes from the dialog being closed.
    EXPECT_FALSE(dialog->PressButton("em-demo-consent-button-ok"));
}

TEST_F(ConsentDialogTest, AlertReportsThePressedButton) {
    std::vector<int> pressed;
    dialogs->ShowAlert("Consent Updated", "Takes effect at the next start.", {"Later", "Now"},
                       [&](int index) { pressed.push_back(index); });
    ASSERT_TRUE(dialogs->IsAlertShowing());
    EXPECT_TRUE(PlatformRig::HasText(*rig.FindOverlay("Alert"), "Takes effect"));
    // Indexes start at 0, so with two buttons 2 is out of range. The alert stays open and the
    // callback is not run.
    EXPECT_FALSE(dialogs->PressAlertButton(2));
    EXPECT_TRUE(dialogs->PressAlertButton(1));
    EXPECT_EQ(pressed, (std::vector<int>{1}));
    EXPECT_FALSE(dialogs->IsAlertShowing());
    // With no button list the alert still gets one button, and it can be shown without a callback.
    dialogs->ShowAlert("Plain", "One button");
    EXPECT_TRUE(rig.Tap("Button"));
    EXPECT_FALSE(dialogs->IsAlertShowing());
}

TEST(ScriptedDialogsTest, DialogFollowsTheRulesOfARealOne) {
    PlatformRig rig;
    auto& dialogs = *rig.eng.Platform().dialogs;
    // The static cast checks nothing at run time, so it relies on the rig's services handing out
    // scripted dialogs.
    auto dialog = std::static_pointer_cast<scripted::ScriptedConsentDialog>(
        rig.Services().GetDialogs().CreateConsentDialog());
    ConsentButton button;
    button.id = "ok";
    button.interactable = false;
    dialog->AppendButton(button);
    ConsentToggle toggle;
    toggle.id = "ads";
    dialog->AppendToggle(toggle);
    std::map<std::string, bool> states;
    dialog->Completed.Add(
        &states, 0, [&](const std::string&, const std::map<std::string, bool>& s) { states = s; });
    dialog->Show(false);
    EXPECT_FALSE(dialog->PressButton("ok"));
    EXPECT_FALSE(dialog->Dismiss());
    // Changed after the dialog is shown, so the states reported at completion must be the current
    // ones and not those at the time of showing.
    dialog->SetToggle("ads", true);
    dialog->SetButtonInteractable("ok", true);
    EXPECT_TRUE(dialog->PressButton("ok"));
    EXPECT_EQ(states, (std::map<std::string, bool>{{"ads", true}}));
    // The created dialogs are kept in a list, so a test can reach one that the game made for
    // itself.
    EXPECT_EQ(dialogs.consentDialogs.size(), 1u);
}

}  // namespace
}  // namespace engine::platform
