/*
 * Opens the consent popup in the running game, answers it with pointer presses, and reads the
 * outcome from the stored record, the preference flags, the scripted platform and the analytics
 * file. The fixture starts the game outside the EEA, where consent is granted by default, so a
 * refusal shows up as a change. Restart keeps the data folder: a test that wants a question asked
 * afresh deletes its preference key first, and calls Start again after each restart before it
 * looks for a screen. The last test leaves the popup's buttons alone and checks when the game
 * itself brings the question up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "app/GameScenes.h"
#include "engine/flow/EventBus.h"
#include "engine/flow/UiFlow.h"
#include "engine/platform/scripted/ScriptedAdNetwork.h"
#include "engine/platform/scripted/ScriptedNotifications.h"
#include "engine/platform/scripted/ScriptedPrivacy.h"
#include "engine/platform/scripted/ScriptedServices.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Canvas.h"
#include "game/screens/UIScreenConsent.h"
#include "monetization/AdmobAdsController.h"
#include "profile/GameEvents.h"
#include "profile/UserController.h"
#include "services/AnalyticsController.h"
#include "services/ConsentController.h"
#include "services/Consent_Values.h"
#include "ui/ScreenAssembly.h"
#include "ui/ScreenIds.h"
#include "ui/UIController.h"
#include "ui/UIScreenController.h"

namespace {

namespace Events = Lexmill::GameEvents;
using engine::platform::PrivacyRegion;
using Lexmill::UIScreenConsent;
using Zalvo::AnalyticsController;

// The tests compare the saved record with this text character by character, so another key order
// or an added space would fail them. Yes is stored as 1 and no as 2.
constexpr const char* kGranted =
    "{\"advertisingConsent\":1,\"notificationConsent\":1,\"analyticsConsent\":1}";
constexpr const char* kRevoked =
    "{\"advertisingConsent\":2,\"notificationConsent\":2,\"analyticsConsent\":2}";

// The running game (start and main scenes) with the consent popup at hand.
class ConsentScreen : public ::testing::Test {
  protected:
    void SetUp() override { Start(); }

    void Start(PrivacyRegion region = PrivacyRegion::NotInEEA) {
        // Set before the scenes start, so that the consent state made during the start already
        // sees the region.
        t.Platform().privacy->region = region;
        desktop::ShellSettings settings;
        settings.language = "en";
        desktop::GameScenes::Start(*t, settings);
        // The component can be found while the popup is still closed, so this waits for the scene
        // to be built and not for the popup to show.
        ASSERT_TRUE(t.StepUntil([this] { return Screen() != nullptr; }));
        t.Advance(0.5);
        t->Flow().CloseAllPopups();  // the welcome of a first start
    }

    // Looked up at each call, because a restart builds the scenes anew and a pointer kept from
    // before would be stale.
    UIScreenConsent* Screen() { return t->FindComponent<UIScreenConsent>(); }
    // True while the popup is the topmost one; under another popup it does not count as shown.
    bool Shown() { return t->Flow().TopPopup() == Zalvo::Screens::Consent; }
    std::string Record() { return t->GetPrefs().GetString(Zalvo::Consent_Values::kAppConsentKey); }

    void Open() {
        // Raising the game's own event, instead of opening the popup directly, tests the wiring
        // between the two as well.
        t->Events().Raise(Events::OnConsent);
        t.Advance(0.3);
        ASSERT_TRUE(Shown());
    }
    // Presses a button as a mouse would.
    void Press(engine::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        // The canvas gets just a point and has to find the button there itself, which a direct
        // Click() would skip. Both events come before the step, so they make one click.
        const auto point = button->WorldBounds().Center();
        t->Canvas().PointerDown(0, point);
        t->Canvas().PointerUp(0, point);
        t.Step();
    }
    // Whether an event reported now reaches the analytics file.
    bool AnalyticsRecords() {
        // The file outlives a restart and already holds events, so growth is measured instead of
        // looking for the probe by name. With consent given, each call leaves one more record
        // behind.
        const size_t before = AnalyticsController::ReadAnalytics().size();
        AnalyticsController::CustomEvent("probe", std::string("1"));
        return AnalyticsController::ReadAnalytics().size() > before;
    }
    int Count(const std::string& name, const std::string& value) {
        int n = 0;
        for (const auto& record : AnalyticsController::ReadAnalytics())
            n += record.name == name && record.value == value;
        return n;
    }

    engine::testing::TestEngine t;
};

// Old enough, then yes or no: the answer is the decision for every package and starts the ads.
TEST_F(ConsentScreen, TheAgePageLeadsToTheConsentPageWhoseAnswerCoversEverything) {
    struct Case {
        bool yes;
        const char* record;
    };
    // The yes has to come first. The second pass starts on the record the first one left, and
    // after a no that would be the revoked one, which the check on the default would reject.
    for (const Case c : {Case{true, kGranted}, Case{false, kRevoked}}) {
        SCOPED_TRACE(c.yes ? "yes" : "no");
        t.Restart();
        t->GetPrefs().DeleteKey(UIScreenConsent::kHasShownAgeKey);
        Start();
        ASSERT_EQ(Record(), kGranted) << "outside the EEA: granted by default (or by the last yes)";
        std::vector<std::string> raised;
        t->Events().AddListener(Events::completedOnboarding,
                                [&raised] { raised.push_back(Events::completedOnboarding); });

        Open();
        UIScreenConsent* screen = Screen();
        EXPECT_TRUE(screen->ShowsAgePage());
        EXPECT_FALSE(screen->ShowsConsentPage());
        // The flag is set by showing the page, not by answering it, so a player who closes the
        // popup here is not asked for the age again.
        EXPECT_TRUE(t->GetPrefs().GetBool(UIScreenConsent::kHasShownAgeKey));
        EXPECT_FLOAT_EQ(screen->Thanks.Get()->Alpha(), 0.0f);

        // Taken as a baseline because the yes pass may have left its own report in the file: the
        // no pass can then go from 1 to 2.
        const int reported = Count(UIScreenConsent::kUnderAgeEvent, "False");
        Press(screen->Plus.Get());
        EXPECT_FALSE(screen->isUnderAge);
        EXPECT_EQ(Count(UIScreenConsent::kUnderAgeEvent, "False"), reported + 1);
        // Both buttons go dead at the first press, so a second one during the thank-you note
        // cannot change the answer.
        EXPECT_FALSE(screen->Plus.Get()->Interactable());
        EXPECT_FALSE(screen->Minus.Get()->Interactable());
        // The page changes between these two looks: 0.5 s after the press the age page still
        // stands, and at about 1.1 s the consent page has replaced it.
        t.Advance(0.5);
        EXPECT_GT(screen->Thanks.Get()->Alpha(), 0.9f) << "the thank-you note is in";
        EXPECT_TRUE(screen->ShowsAgePage()) << "still thanking";
        t.Advance(0.6);
        EXPECT_TRUE(screen->ShowsConsentPage());
        EXPECT_FALSE(screen->ShowsAgePage());
        EXPECT_TRUE(raised.empty());

        Press((c.yes ? screen->consentYesButton : screen->consentNoButton).Get());
        EXPECT_EQ(screen->bConsentGiven, c.yes);
        // Raised exactly once, and already with the press: time is not advanced for the popup to
        // close until afterwards.
        EXPECT_EQ(raised, std::vector<std::string>{Events::completedOnboarding});
        t.Advance(0.3);
        EXPECT_FALSE(t->Flow().IsShown(Zalvo::Screens::Consent));
        EXPECT_EQ(Record(), c.record);
        EXPECT_EQ(t->GetPrefs().GetBool(Zalvo::ConsentController::kConsentKey), c.yes);
        EXPECT_EQ(t->GetPrefs().GetBool(Zalvo::AdmobAdsController::kConsentKey), c.yes);
        // True after a no as well: refusing takes away the consent, not the ads.
        EXPECT_TRUE(t->GetPrefs().GetBool(Zalvo::AdmobAdsController::kInitAdMobKey));
        EXPECT_EQ(t.Platform().notifications->Consent(), c.yes);
        // A "no" reaches the statistics too.
        EXPECT_EQ(AnalyticsController::HasConsent(), c.yes);
        EXPECT_EQ(AnalyticsRecords(), c.yes);
    }
}

TEST_F(ConsentScreen, ASecondShowingOpensOnTheConsentPage) {
    t->GetPrefs().DeleteKey(UIScreenConsent::kHasShownAgeKey);
    Open();
    EXPECT_TRUE(Screen()->ShowsAgePage());
    t->Flow().ClosePopup(Zalvo::Screens::Consent);
    t.Advance(0.3);
    EXPECT_EQ(Record(), kGranted) << "closing it answers nothing";

    // Also after a restart: the age was asked once for good.
    t.Restart();
    Start();
    Open();
    EXPECT_TRUE(Screen()->ShowsConsentPage());
    EXPECT_FALSE(Screen()->ShowsAgePage());
    // The hidden age page takes no presses; the keyboard reaches the shown page's buttons only.
    EXPECT_FALSE(Screen()->agePageCanvas.Get()->Interactable());
    // Being uninteractable is not enough: a hidden page that still caught the pointer could keep
    // presses from the page shown in its place.
    EXPECT_FALSE(Screen()->agePageCanvas.Get()->BlocksRaycasts());
    const auto order = t->Canvas().FocusOrder();
    auto reaches = [&order](const engine::ui::Element* e) {
        return std::find(order.begin(), order.end(), e) != order.end();
    };
    EXPECT_TRUE(reaches(Screen()->consentYesButton.Get()));
    EXPECT_TRUE(reaches(Screen()->consentNoButton.Get()));
    EXPECT_FALSE(reaches(Screen()->Plus.Get()));
    EXPECT_FALSE(reaches(Screen()->Minus.Get()));
    // Null both when no such descendant exists and when it is not a button; the assertion below
    // catches either.
    auto* policy =
        dynamic_cast<engine::ui::Button*>(Screen()->RectT()->FindDescendant("PrivacyPolicy"));
    ASSERT_NE(policy, nullptr);
    EXPECT_TRUE(reaches(policy));

    // The privacy policy opens the configured page.
    Press(policy);
    EXPECT_EQ(t.Platform().links->opened,
              std::vector<std::string>{t->GetSettings().GetString("privacy_policy_url")});
    // Reading the policy is no answer, so the question stays open.
    EXPECT_TRUE(Shown());
}

// Too young: no consent page, and nothing personal from then on, this run and the next.
TEST_F(ConsentScreen, TheUnderAgeAnswerRefusesEverythingAndStartsTheAdsWithout) {
    t->GetPrefs().DeleteKey(UIScreenConsent::kHasShownAgeKey);
    // Consent must be on at first, or the refusals checked below would prove nothing.
    ASSERT_TRUE(AnalyticsController::HasConsent());
    Open();
    UIScreenConsent* screen = Screen();
    Press(screen->Minus.Get());
    EXPECT_TRUE(screen->isUnderAge);
    EXPECT_EQ(Count(UIScreenConsent::kUnderAgeEvent, "True"), 0) << "a child is not recorded";
    // Past the 1.1 s or so by which the other answer has led to the consent page, so its absence
    // is not just a matter of waiting too little.
    t.Advance(1.2);
    EXPECT_FALSE(screen->ShowsConsentPage()) << "no consent page";
    EXPECT_FALSE(t->Flow().IsShown(Zalvo::Screens::Consent));
    EXPECT_EQ(Record(), kRevoked);
    // With true as the fallback, a missing key would fail here: the refusal must really have been
    // written.
    EXPECT_FALSE(t->GetPrefs().GetBool(Zalvo::AdmobAdsController::kConsentKey, true));
    EXPECT_TRUE(t->GetPrefs().GetBool(Zalvo::AdmobAdsController::kInitAdMobKey));
    EXPECT_FALSE(t.Platform().ads->MediationConsent());
    EXPECT_FALSE(AnalyticsController::HasConsent());
    EXPECT_FALSE(AnalyticsRecords());

    t.Restart();
    // Starts outside the EEA again, where the default is granted, so a revoked record shows that
    // the stored answer wins over the default.
    Start();
    EXPECT_EQ(Record(), kRevoked);
    EXPECT_FALSE(t.Platform().ads->MediationConsent());
    EXPECT_FALSE(AnalyticsController::HasConsent());
    EXPECT_FALSE(AnalyticsRecords());
}

// After an event victory the question comes once, where the region wants it asked, to a player
// who has seen three interstitials.
TEST_F(ConsentScreen, ThePromptInPlayComesOnceWhereTheRegionAsks) {
    struct Case {
        PrivacyRegion region;
        int interstitials;
        bool asks;
    };
    // Three interstitials are enough in the EEA and two are one short; outside it even five do not
    // lead to the question. An undetermined region is treated like the EEA.
    for (const Case c :
         {Case{PrivacyRegion::InEEA, 3, true}, Case{PrivacyRegion::InEEA, 2, false},
          Case{PrivacyRegion::NotInEEA, 5, false}, Case{PrivacyRegion::Undetermined, 3, true}}) {
        SCOPED_TRACE(std::string(engine::platform::PrivacyRegionText(c.region)) + ", " +
                     std::to_string(c.interstitials) + " interstitials");
        t.Restart();
        // A row that asked leaves this flag set in the kept data folder, and the next row would
        // then never ask.
        t->GetPrefs().DeleteKey(Zalvo::UIController::kShownConsentKey);
        Start(c.region);
        Zalvo::UserController::SetItemAmount(c.interstitials, 0,
                                             Zalvo::UIController::kInterstitialsShownItem);
        // Somewhere else than home, as the event's victory screen is.
        auto* screens = t->FindComponent<WordSearch::UIScreenController>();
        t->Events().Raise(Events::Show_GameSelector);
        t.Advance(1);
        ASSERT_EQ(screens->CurrentScreenId(), Zalvo::Screens::GameSelector);
        std::vector<std::string> raised;
        // Both events go into one list, so their order relative to each other is checked and not
        // just their number.
        for (const char* name : {Events::OnConsent, Events::VictoryPlay})
            t->Events().AddListener(name, [&raised, name] { raised.push_back(name); });
        // Called twice on purpose: the first victory may ask, the second must go straight on. In a
        // row that asks, this gives play, consent, play.
        Zalvo::UIController::AfterEventVictory();
        Zalvo::UIController::AfterEventVictory();
        const std::vector<std::string> asked = {Events::VictoryPlay, Events::OnConsent,
                                                Events::VictoryPlay};
        const std::vector<std::string> notAsked = {Events::VictoryPlay, Events::VictoryPlay};
        EXPECT_EQ(raised, c.asks ? asked : notAsked);
        // Where nothing was asked the flag stays unset, so the question is still open for a later
        // victory.
        EXPECT_EQ(t->GetPrefs().GetBool(Zalvo::UIController::kShownConsentKey), c.asks);
        t.Advance(1);
        EXPECT_EQ(Shown(), c.asks);
        // Answered or not, the game went on home under the question.
        EXPECT_EQ(screens->CurrentScreenId(), Zalvo::Screens::Main);
    }
}

}  // namespace
