/*
 * Runs the whole game in a test engine with a silent mixer and scripted platform services, and
 * drives the settings, promo code, reset and language screens mostly through the clicks, key
 * presses and pointer events a player makes. A test builds its own rig, starts the game until the
 * main menu has settled, walks to the screen it needs, and then compares what the widgets show
 * with the controllers, the preferences and the services' records. The controllers are reached
 * through static calls, so the tests run one game at a time and fetch screens afresh after a
 * restart. Waiting is done by stepping frames until a condition holds, so the order of click, step
 * and check matters throughout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "app/GameScenes.h"
#include "content/LocalizationController.h"
#include "core/WordSearchController.h"
#include "engine/AudioMixer.h"
#include "engine/flow/BackButton.h"
#include "engine/flow/EventBus.h"
#include "engine/flow/UiFlow.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/GameController.h"
#include "game/RoundStarter.h"
#include "game/screens/UIPopupPromoCode.h"
#include "game/screens/UIPopupResetAll.h"
#include "game/screens/UIScreenGame.h"
#include "game/screens/UIScreenLanguages.h"
#include "game/screens/UIScreenSettings.h"
#include "monetization/AdmobAdsController.h"
#include "monetization/AdsController.h"
#include "online/FirebaseRemoteSettings.h"
#include "profile/AdsBridge.h"
#include "profile/GameEvents.h"
#include "profile/OptionsController.h"
#include "profile/UserController.h"
#include "services/AnalyticsController.h"
#include "services/GameReset.h"
#include "ui/AudioController.h"
#include "ui/ScreenIds.h"
#include "ui/UIScreenController.h"
#include "ui/UIScreenMainMenu.h"

// The settings screen, its promotion codes and reset, and the language screen, in the running
// game on the element tree.
namespace {

using engine::AudioMixer;
using engine::SilentMixer;
using engine::testing::TestEngine;
using Lexmill::UIPopupPromoCode;
using Lexmill::UIScreenSettings;
using WordSearch::UIScreenController;
using Zalvo::UIScreenLanguages;
namespace Events = Lexmill::GameEvents;

// Owns the engine and the helpers for moving about in one game. The helpers that assert return
// void, as the fatal macros require, and a failure inside one leaves that helper but not the test
// that called it.
struct SettingsRig {
    TestEngine t;
    // Shared with the game through the shell settings, so that Param can read what the game last
    // wrote to it.
    std::shared_ptr<SilentMixer> mixer;

    // The game on its main menu, the first start's welcome put away. With `adsReady`, a player
    // past the ads' start gate with a rewarded ad loaded.
    void Start(bool adsReady = false) {
        // The word count has to be stored before the game starts, because the ads' start gate is
        // judged from it.
        if (adsReady) {
            t->GetPrefs().SetInt(Zalvo::AdmobAdsController::kTotalWordsFoundKey, 2);
            t->GetPrefs().Save();
        }
        // A new mixer for each start keeps levels from an earlier run from passing a check in the
        // next one.
        mixer = std::make_shared<SilentMixer>();
        desktop::ShellSettings settings;
        settings.language = "en";
        settings.mixer = mixer;
        desktop::GameScenes::Start(*t, settings);
        // A settled menu is not enough: the categories must be localized too, or a test that
        // presses Play at once could get ahead of the content.
        ASSERT_TRUE(t.StepUntil([] {
            return Settled(UIScreenController::MainScreenId) &&
                   Lexmill::RoundStarter::Instance()->Controller()->HasLocalizedCategories;
        }));
        // Done after the menu has settled, when the welcome has had its chance to appear. A popup
        // left open would sit on top of the menu and take the first back press.
        t->Flow().CloseAllPopups();
        if (adsReady) {
            ASSERT_TRUE(
                t.StepUntil([] { return Zalvo::AdsController::IsRewardedAdLoaded(""); }, 300));
        }
    }
    // Starts without the ads setup, so nothing is written to the preferences here. What the second
    // run finds there was left by the first one.
    void Restart() {
        t.Restart();
        Start();
    }
    static bool Settled(const char* id) {
        // The predicate is polled from the first frames of a start, when the screen controller may
        // not exist yet. Asking for the instance comes after this check.
        if (!UIScreenController::Exists()) return false;
        auto* screens = UIScreenController::Instance();
        // The id alone does not do, since a transition can still be running. Both conditions
        // together mean that the next click lands on a screen at rest.
        return !screens->isAnimating && screens->CurrentScreenId() == id;
    }
    Zalvo::UIScreenMainMenu* Menu() { return t->FindComponent<Zalvo::UIScreenMainMenu>(); }
    UIScreenSettings* Settings() { return t->FindComponent<UIScreenSettings>(); }
    UIPopupPromoCode* Promo() { return t->FindComponent<UIPopupPromoCode>(); }
    UIScreenLanguages* Languages() { return t->FindComponent<UIScreenLanguages>(); }

    // Through the main menu's settings button, as a player goes there.
    void OpenSettings() {
        // Needs the main menu to be the current screen, so a test that is elsewhere calls Home
        // first.
        Menu()->SettingsButton()->Click();
        ASSERT_TRUE(t.StepUntil([] { return Settled(UIScreenSettings::kId); }));
    }
    void OpenLanguages() {
        OpenSettings();
        Settings()->LanguageButton()->Click();
        ASSERT_TRUE(t.StepUntil([] { return Settled(UIScreenLanguages::kId); }));
    }
    // Back to the main menu with the back key, as a player goes home.
    void Home() {
        // The number of presses depends on how deep the player is and whether a popup is open, so
        // the loop checks after each one. From the main menu it presses nothing, and the limit of
        // five ends the loop if the back key gets nowhere.
        for (int presses = 0; presses < 5 && !Settled(UIScreenController::MainScreenId);
             ++presses) {
            ASSERT_TRUE(t.StepUntil([] { return !UIScreenController::Instance()->isAnimating; }));
            t->Back().Press();
            // Gives the press a frame in which to begin its transition. Without it the wait below
            // could pass at once on a flag that has not been raised yet.
            t.Step();
            ASSERT_TRUE(t.StepUntil([] { return !UIScreenController::Instance()->isAnimating; }));
        }
        ASSERT_TRUE(Settled(UIScreenController::MainScreenId))
            << UIScreenController::Instance()->CurrentScreenId() << " / popup "
            << t->Flow().TopPopup() << " / back " << t->Back().TopLabel() << " depth "
            << t->Back().Depth() << " enabled " << t->Back().IsEnabled();
    }
    // A press on the slider at `fraction` of its width, as a pointer gives it.
    void PressSlider(engine::ui::Slider& slider, float fraction) {
        const auto bounds = slider.WorldBounds();
        // Halfway down and at the given share of the width: with x = 100, width = 400 and a
        // fraction of 0.75 the pointer lands at x = 400. The slider's own value may differ a
        // little from the fraction, which is why callers compare with a tolerance.
        const engine::ui::Vec2 point{bounds.x + bounds.width * fraction,
                                     bounds.y + bounds.height * 0.5f};
        t->Canvas().PointerDown(0, point);
        t->Canvas().PointerUp(0, point);
        t.Step();
    }
    float Param(const char* name) const {
        auto it = mixer->parameters.find(name);
        // A parameter the game never set comes back as 12345, far above the decibel levels
        // expected here, so a missing write fails the comparison and does not pass for silence.
        return it == mixer->parameters.end() ? 12345.0f : it->second;
    }
    int Count(const std::string& analyticsName) {
        const auto names = Zalvo::AnalyticsController::AnalyticsNames();
        // Counts exact names, repeats included, and casts to int so that it compares with plain
        // literals.
        return static_cast<int>(std::count(names.begin(), names.end(), analyticsName));
    }
    std::string Text(const std::string& key, const std::string& language) {
        auto& table = t->Localization();
        // The table is switched just for the lookup and then put back to the language the
        // controller reports. The text is copied before the switch back, so the result stays in
        // the language asked for.
        const std::string shown = Zalvo::LocalizationController::Language();
        table.SetLanguage(language);
        std::string text = table.Get(key);
        table.SetLanguage(shown);
        return text;
    }
};

// The volumes: music starts silent (its stored default), the sliders show and change what the
// audio controller plays at, and what the player set comes back in the next run.
TEST(SettingsVolumes, SlidersShowAndSetTheVolumesAndARestartKeepsThem) {
    SettingsRig rig;
    rig.Start();
    rig.OpenSettings();
    UIScreenSettings* settings = rig.Settings();
    EXPECT_FLOAT_EQ(settings->MusicSlider.Get()->Value(), 0.0f);
    EXPECT_FLOAT_EQ(settings->SFXSlider.Get()->Value(), 1.0f);
    // A slider at 0 must mean real silence at the mixer, not merely a low level.
    EXPECT_FLOAT_EQ(rig.Param(AudioMixer::kMusic), AudioMixer::kSilentDecibels);
    // Showing the sliders must not count as the player choosing a volume, so the mark is still
    // unset before the first press.
    EXPECT_FALSE(rig.t->GetPrefs().GetBool(UIScreenSettings::kUserSetVolumePref, false));

    rig.PressSlider(*settings->MusicSlider.Get(), 0.75f);
    rig.PressSlider(*settings->SFXSlider.Get(), 0.25f);
    EXPECT_NEAR(settings->MusicSlider.Get()->Value(), 0.75f, 0.02f);
    EXPECT_NEAR(Zalvo::OptionsController::VolumeMusic(), 0.75f, 0.02f);
    EXPECT_NEAR(Zalvo::OptionsController::VolumeSFX(), 0.25f, 0.02f);
    // The two expected levels lie on a straight line of 40 dB over the slider's range: 0.75 gives
    // -10 and 0.25 gives -30. A slider that is off by the allowed 0.02 shifts the level by 0.8 dB,
    // which the tolerance of 1 covers.
    EXPECT_NEAR(rig.Param(AudioMixer::kMusic), -10.0f, 1.0f);
    EXPECT_NEAR(rig.Param(AudioMixer::kEffects), -30.0f, 1.0f);
    EXPECT_TRUE(rig.t->GetPrefs().GetBool(UIScreenSettings::kUserSetVolumePref, false));
    // The values actually reached are kept, not 0.75 and 0.25, so that the checks after the
    // restart can ask for equality.
    const float music = settings->MusicSlider.Get()->Value();
    const float sfx = settings->SFXSlider.Get()->Value();

    rig.Restart();
    // Checked before the settings screen is opened: the stored volume has to be applied by the
    // start itself, not by the screen when it shows its sliders.
    EXPECT_NEAR(rig.Param(AudioMixer::kMusic), Zalvo::AudioController::ToDecibels(music), 1e-3);
    rig.OpenSettings();
    EXPECT_FLOAT_EQ(rig.Settings()->MusicSlider.Get()->Value(), music);
    EXPECT_FLOAT_EQ(rig.Settings()->SFXSlider.Get()->Value(), sfx);
    // The fallback of -1 lies outside the slider's range, so a key that was never stored cannot
    // match.
    EXPECT_FLOAT_EQ(rig.t->GetPrefs().GetFloat(Zalvo::OptionsController::kVolumeSFXKey, -1.f), sfx);
}

// Without a mouse: Tab reaches the volume sliders and the arrows move them.
TEST(SettingsVolumes, TheKeyboardReachesAndMovesTheSliders) {
    SettingsRig rig;
    rig.Start();
    rig.OpenSettings();
    UIScreenSettings* settings = rig.Settings();
    engine::ui::Canvas& canvas = rig.t->Canvas();
    engine::ui::Slider* music = settings->MusicSlider.Get();
    // Tabs until the slider has the focus, without fixing its place in the focus order. The limit
    // of 40 keeps the loop from running on if the focus never gets there.
    for (int tabs = 0; tabs < 40 && canvas.KeyboardFocus() != music; ++tabs) canvas.MoveFocus();
    ASSERT_EQ(canvas.KeyboardFocus(), music);
    // One arrow step is a tenth of the range: two steps right take the music from 0 to 0.2, and
    // one step left takes the effects from 1 to 0.9.
    EXPECT_TRUE(canvas.StepFocused(1, 0));
    EXPECT_TRUE(canvas.StepFocused(1, 0));
    EXPECT_NEAR(music->Value(), 0.2f, 1e-4f);
    EXPECT_NEAR(Zalvo::OptionsController::VolumeMusic(), 0.2f, 1e-4f);
    EXPECT_TRUE(rig.t->GetPrefs().GetBool(UIScreenSettings::kUserSetVolumePref, false));
    canvas.MoveFocus();
    // The effects slider directly follows the music slider in the focus order, so a single move is
    // enough.
    EXPECT_EQ(canvas.KeyboardFocus(), settings->SFXSlider.Get());
    EXPECT_TRUE(canvas.StepFocused(-1, 0));
    EXPECT_NEAR(Zalvo::OptionsController::VolumeSFX(), 0.9f, 1e-4f);
}

// The run fades in once from silence to full volume: showing screens (and their music and
// popup sounds) never starts the fade again.
TEST(SettingsVolumes, TheRunFadesInOnceWhateverScreensShow) {
    SettingsRig rig;
    rig.Start();
    float last = rig.Param(AudioMixer::kMaster);
    // The fade must still be under way here, otherwise the rest of the test would watch a level
    // that has already arrived.
    EXPECT_LT(last, -20.0f) << "still fading in";
    int drops = 0;
    // Counts the frames in which the master level is lower than in the frame before. A fade that
    // only rises gives 0, while one that starts again, say from -15 back to -40, adds one. The
    // last level carries over between calls, so the first frame watched is compared with the level
    // from before the navigation.
    const auto watch = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            rig.t.Step();
            const float now = rig.Param(AudioMixer::kMaster);
            drops += now < last ? 1 : 0;
            last = now;
        }
    };
    rig.OpenSettings();
    watch(10);
    rig.Settings()->LanguageButton()->Click();
    watch(10);
    rig.Home();
    // Enough further frames for the fade to finish, so that the level can be checked at exactly 0
    // dB, full volume.
    watch(100);
    EXPECT_EQ(drops, 0);
    EXPECT_FLOAT_EQ(last, 0.0f);
}

// Automatic hints: the switch flips the game's setting, stores it and paints itself.
TEST(SettingsAutoHints, TheSwitchFlipsStoresAndPaints) {
    SettingsRig rig;
    rig.Start();
    rig.OpenSettings();
    UIScreenSettings* settings = rig.Settings();
    // The starting state is read, not assumed. Two clicks then cover both directions and leave the
    // setting as it was found.
    const bool before = Lexmill::GameController::UseAutoHints();
    for (const bool expected : {!before, before}) {
        settings->_autoHintButton.Get()->Click();
        EXPECT_EQ(Lexmill::GameController::UseAutoHints(), expected);
        // The fallback is the opposite of the expected value, so a preference that was not stored
        // fails in both passes.
        EXPECT_EQ(rig.t->GetPrefs().GetBool(Lexmill::GameController::kAutoHintsPref, !expected),
                  expected);
        EXPECT_EQ(settings->_autoHintImage.Get()->ColorRole(),
                  expected ? "autoHintOn" : "autoHintOff");
        // The second image has a role of its own when the hints are on but shares the plain off
        // role when they are off.
        EXPECT_EQ(settings->_autoHintImageB.Get()->ColorRole(),
                  expected ? "autoHintOnB" : "autoHintOff");
    }
}

// The hour without interstitials: a watched ad starts it and the time left shows and counts
// down; with "NOADS" owned the button does nothing at all.
TEST(SettingsAdPause, AWatchedAdPausesInterstitialsForAnHourUnlessAdsAreOwned) {
    {
        SettingsRig rig;
        rig.Start(true);
        rig.OpenSettings();
        UIScreenSettings* settings = rig.Settings();
        EXPECT_FALSE(settings->bNoAds);
        ASSERT_TRUE(settings->AdsButton()->Interactable());
        settings->AdsButton()->Click();
        auto& network = *rig.t.Platform().ads;
        // The click merely asks for the ad, which comes up some frames later. Watching it to the
        // end before it shows would have nothing to act on.
        ASSERT_TRUE(rig.t.StepUntil([&] { return network.IsShowing(); }, 120));
        network.WatchToEnd();
        ASSERT_TRUE(rig.t.StepUntil(
            [] { return !Zalvo::OptionsController::InterstitialAdsEnabled(); }, 120));
        // An hour is 3600 seconds; the 100 seconds of slack allow for the frames that pass between
        // the reward and this check.
        EXPECT_GT(Zalvo::OptionsController::DisabledAdsTimeLeft(), 3500);
        // Gives the running timer text time to write the new status before it is read.
        rig.t.Advance(0.5);
        EXPECT_EQ(settings->AdsStatus()->Key(), "Settings.PausedFor");
        ASSERT_EQ(settings->AdsStatus()->Args().size(), 1u);
        const std::string shown = settings->AdsStatus()->Args()[0];
        // Slightly less than an hour is left, so the shown time begins with 59 minutes. Checking
        // the prefix alone leaves the exact second open.
        EXPECT_EQ(shown.substr(0, 2), "59") << shown;
        EXPECT_FALSE(settings->AdsButton()->Interactable()) << "no second ad while it runs";
        rig.t.Advance(2.0);
        EXPECT_NE(settings->AdsStatus()->Args()[0], shown) << "the time left counts down";
    }
    {
        // The first rig is gone by now, as its scope has closed, so this game starts without the
        // pause won above.
        SettingsRig rig;
        rig.Start(true);
        // Emptied so that an entry found at the end can only come from the button below.
        rig.t.Platform().ads->shows.clear();
        Zalvo::AdsController::RemoveAds();
        rig.OpenSettings();
        UIScreenSettings* settings = rig.Settings();
        EXPECT_TRUE(settings->bNoAds);
        EXPECT_FALSE(settings->TimerTextRunning());
        // Calls the handler directly, past the button's interactable state, to show that the
        // handler itself refuses when the ads are removed.
        settings->OnAdsButtonClicked();
        rig.t.Advance(1.0);
        EXPECT_TRUE(rig.t.Platform().ads->shows.empty());
        EXPECT_FALSE(rig.t.Platform().ads->IsShowing());
        EXPECT_LE(Zalvo::OptionsController::DisabledAdsTimeLeft(), 0);
        EXPECT_EQ(settings->AdsStatus()->Key(), "Settings.AdsRemoved");
    }
}

// The store's buttons: buying "removeads" removes the ads; after the product is owned, restoring
// brings the ads' removal back in a profile that lost it.
TEST(SettingsStore, RemoveAdsBuysTheProductAndRestoreBringsItBack) {
    SettingsRig rig;
    rig.Start();
    rig.OpenSettings();
    auto& store = *rig.t.Platform().store;
    rig.Settings()->RemoveAdsButton()->Click();
    ASSERT_TRUE(rig.t.StepUntil([] { return Zalvo::AdsController::IsAdsRemoved(); }, 120));
    EXPECT_EQ(store.purchases, std::vector<std::string>{"removeads"});
    // Once the product is owned, the button must not offer to buy it a second time.
    EXPECT_FALSE(rig.Settings()->RemoveAdsButton()->Interactable());

    // The removal is known in two places, the profile's item and the bridge's package flag, and
    // both are cleared. The assertion after them proves that the profile has really lost it, so
    // that a later true can only come from restoring.
    Zalvo::UserController::SetItemAmount(0, 0, "NOADS");
    if (auto* bridge = Zalvo::AdsBridge::Current()) bridge->ResetPackageAdsRemoved();
    ASSERT_FALSE(Zalvo::AdsController::IsAdsRemoved());
    rig.Settings()->OnRestorePurchasesButton();
    ASSERT_TRUE(rig.t.StepUntil([] { return Zalvo::AdsController::IsAdsRemoved(); }, 120));
    EXPECT_EQ(store.restoreCalls, 1);

    // With the remote store switch off neither store button is offered.
    EXPECT_TRUE(rig.Settings()->RestorePurchasesButton.Get()->ActiveSelf());
    // The switch is changed while the screen is open, so the test goes home and comes back to have
    // the screen shown anew with the value.
    Lexmill::FirebaseRemoteSettings::Values().IAPEnabled = false;
    rig.Home();
    rig.OpenSettings();
    EXPECT_FALSE(rig.Settings()->RestorePurchasesButton.Get()->ActiveSelf());
    EXPECT_FALSE(rig.Settings()->RemoveAdsButton()->ActiveSelf());
}

// Feedback opens a mail to the support address; privacy opens the consent dialog, dismissible,
// in the language shown.
TEST(SettingsLinks, FeedbackMailsSupportAndPrivacyOpensTheDismissibleDialog) {
    SettingsRig rig;
    rig.Start();
    rig.OpenSettings();
    rig.Settings()->FeedbackButton()->Click();
    EXPECT_EQ(rig.t.Platform().links->opened,
              std::vector<std::string>{"mailto:support@example.org"});

    rig.Settings()->ConsentButton()->Click();
    // A fatal check, because the next line takes the first element of this list.
    ASSERT_EQ(rig.t.Platform().dialogs->consentDialogs.size(), 1u);
    const auto& dialog = *rig.t.Platform().dialogs->consentDialogs.front();
    EXPECT_TRUE(dialog.showing);
    EXPECT_TRUE(dialog.dismissible);
    // The title is compared with the table's English text, as the rig starts the game in English.
    EXPECT_EQ(dialog.title, rig.Text("Consent.Title", "en"));
}

// The language screen: the same language twice does nothing the second time; another one
// relabels the screens already built, is stored and reported once, and the next board is made
// of that language's words.
TEST(SettingsLanguages, ChoosingALanguageRelabelsEverythingAndChoosingItAgainDoesNothing) {
    SettingsRig rig;
    rig.Start();
    // The game screen is built and seen in English first.
    rig.Menu()->PlayButton()->Click();
    ASSERT_TRUE(
        rig.t.StepUntil([] { return SettingsRig::Settled(UIScreenController::GameScreenId); }));
    rig.Home();
    rig.OpenLanguages();
    UIScreenLanguages* languages = rig.Languages();
    EXPECT_EQ(languages->lastLanguage, "en");
    EXPECT_FLOAT_EQ(languages->LanguageButton("en")->Alpha(), 1.0f);
    // Full opacity marks the language in use and the faded value marks one that can be chosen.
    EXPECT_FLOAT_EQ(languages->LanguageButton("ru")->Alpha(), UIScreenLanguages::kFadedAlpha);

    // The language shown: nothing at all.
    languages->LanguageButton("en")->Click();
    EXPECT_FALSE(languages->Switching());
    EXPECT_FALSE(languages->_loadingContainer.Get()->ActiveSelf());

    // Russian, pressed twice before the switch is done, then once more after it.
    languages->LanguageButton("ru")->Click();
    EXPECT_TRUE(languages->_loadingContainer.Get()->ActiveSelf());
    // This press falls in the middle of the switch, while the loading container is up, and must
    // neither start a second switch nor report a second choice.
    languages->LanguageButton("ru")->Click();
    // Lets the switch run to its end, so that the next press meets Russian as the language already
    // in use.
    rig.t.Advance(1.0);
    EXPECT_FALSE(languages->_loadingContainer.Get()->ActiveSelf());
    languages->LanguageButton("ru")->Click();
    EXPECT_FALSE(languages->Switching());
    rig.t.Advance(1.0);
    EXPECT_EQ(Zalvo::LocalizationController::Language(), "ru");
    EXPECT_EQ(rig.t->GetPrefs().GetString(Zalvo::LocalizationController::kLanguagePref), "ru");
    // Four presses have been made, one on English and three on Russian, and a single one of them
    // was a real change.
    EXPECT_EQ(rig.Count(UIScreenLanguages::kSelectEvent), 1);
    for (const auto& record : Zalvo::AnalyticsController::ReadAnalytics())
        if (record.name == UIScreenLanguages::kSelectEvent) {
            EXPECT_EQ(record.value, "ru");
        }
    EXPECT_FLOAT_EQ(languages->LanguageButton("ru")->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(languages->LanguageButton("en")->Alpha(), UIScreenLanguages::kFadedAlpha);

    // The menu and the game screen built before read Russian.
    const std::string play = rig.Text("Main.Play", "ru");
    // If both languages had the same text for the button, the label checks below would pass
    // without any relabelling.
    ASSERT_NE(play, rig.Text("Main.Play", "en"));
    // The cast gives null both when there is no such child and when it is not a text, and the
    // assertion stops the test before it is used. The same pointer is read again after going home,
    // which shows that the existing label was changed and not replaced.
    const auto* playLabel =
        dynamic_cast<const engine::ui::Text*>(rig.Menu()->PlayButton()->FindDescendant("Label"));
    ASSERT_NE(playLabel, nullptr);
    EXPECT_EQ(playLabel->GetText(), play);
    rig.Home();
    EXPECT_EQ(playLabel->GetText(), play);

    // The next board is made of Russian words.
    rig.Menu()->PlayButton()->Click();
    ASSERT_TRUE(
        rig.t.StepUntil([] { return SettingsRig::Settled(UIScreenController::GameScreenId); }));
    auto* game = rig.t->FindComponent<Lexmill::UIScreenGame>();
    // The screen can be settled before its board has been made, so the board is waited for
    // separately.
    ASSERT_TRUE(rig.t.StepUntilReal([&] { return game->PlayBoard() != nullptr; }, 30));
    int cyrillic = 0;
    // A word counts when all its UTF-16 units lie in the Cyrillic block, 0x0400 to 0x04FF. The sum
    // must equal the number of placements, so a single English word left on the board fails the
    // test.
    for (const auto& placement : game->PlayBoard()->wordPlacements)
        cyrillic += std::all_of(placement->word.begin(), placement->word.end(),
                                [](char16_t c) { return c >= 0x0400 && c <= 0x04FF; });
    EXPECT_EQ(cyrillic, static_cast<int>(game->PlayBoard()->wordPlacements.size()));
}

// Promotion codes, each case on a fresh game with the service's table it needs.
struct PromoRig : SettingsRig {
    void Begin(std::map<std::string, std::string> values) {
        Start();
        // Set before any code is entered, so the first lookup already sees the table of this test.
        t.Platform().promo->values = std::move(values);
        OpenSettings();
    }
    engine::platform::scripted::ScriptedPromoCodes& Service() { return *t.Platform().promo; }
    std::string TitleKey() { return Promo()->promoTitle()->Key(); }
    std::string ContentKey() { return Promo()->promoContent()->Key(); }
    std::vector<std::string> Used() {
        // Read from the preferences and not from the popup, so it shows what a later run would
        // find.
        return t->GetPrefs().GetStringArray(UIPopupPromoCode::kUsedCodesPref);
    }
    bool Shown() { return t->Flow().IsShown(UIPopupPromoCode::kId); }
    // Types the code into the field and leaves it, as a player does.
    void Enter(const std::string& code) {
        // The answer to the previous code may still be open. It is closed first, so that a popup
        // seen afterwards belongs to this code.
        if (Shown()) t->Flow().ClosePopup(UIPopupPromoCode::kId);
        t.Step();
        engine::ui::InputField* field = Settings()->promoField.Get();
        // The code is submitted by the field losing its focus, so it must have the focus first.
        // Setting the text alone looks nothing up.
        field->Focus();
        field->SetText(code);
        field->Unfocus();
        t.Step();
    }
    int Coins() { return Zalvo::UserController::GetItemAmount(0, "i_coins"); }
    // Hints are kept in the profile as the item "i_sight".
    int Hints() { return Zalvo::UserController::GetItemAmount(0, "i_sight"); }
};

// Follows codes through the record of used ones. The record is checked before the service is
// asked, and it holds codes in upper case, so "spring" and "SPRING" are the same code. A valid
// tier1 code gives one hint and removes the ads.
TEST(PromoCodes, TheSameCodeTwiceIsLookedUpOnceAndAnInvalidOneStaysUsed) {
    PromoRig rig;
    rig.Begin({{"SPRING", "tier1"}});
    const int hints = rig.Hints();
    rig.Enter("spring");
    EXPECT_EQ(rig.Service().lookups, std::vector<std::string>{"SPRING"}) << "upper-cased";
    EXPECT_TRUE(rig.Shown());
    EXPECT_EQ(rig.TitleKey(), "Promo.Congratulations");
    EXPECT_EQ(rig.ContentKey(), "Promo.Valid");
    EXPECT_EQ(rig.Promo()->promoContent()->GetText(),
              "YOU HAVE REDEEMED A VALID PROMO CODE.\nENJOY!\n\nCODE: tier1");
    EXPECT_EQ(rig.Hints(), hints + 1);
    EXPECT_TRUE(Zalvo::AdsController::IsAdsRemoved());
    EXPECT_EQ(rig.Count("RedeemCode_tier1"), 1);

    rig.Enter("SPRING");
    EXPECT_EQ(rig.Service().lookups.size(), 1u);
    EXPECT_TRUE(rig.Shown()) << "the player is told why nothing happens";
    EXPECT_EQ(rig.ContentKey(), "Promo.AlreadyUsed");
    EXPECT_EQ(rig.Hints(), hints + 1);

    // A code the service does not know stays recorded: no second lookup.
    rig.Enter("NOPE");
    EXPECT_EQ(rig.TitleKey(), "Promo.Title");
    EXPECT_EQ(rig.ContentKey(), "Promo.Invalid");
    rig.Enter("nope");
    // Two lookups for four entries: one for SPRING and one for NOPE, with both repeats answered
    // from the record.
    EXPECT_EQ(rig.Service().lookups.size(), 2u);
    EXPECT_EQ(rig.ContentKey(), "Promo.AlreadyUsed");
    // A valid code leaves two entries, the code and then the value it stood for. An unknown one
    // leaves just the code, as no value came back.
    EXPECT_EQ(rig.Used(), (std::vector<std::string>{"SPRING", "tier1", "NOPE"}));
}

// Shows that the value behind a code decides whether it may pay again. Two different codes for
// tier50 pay twice, while two codes for the once-only value pay the first time and are turned down
// the second.
TEST(PromoCodes, Tier50PaysUnderEveryCodeAndTheOnceOnlyValuePaysOnce) {
    PromoRig rig;
    rig.Begin({{"GOLD", "tier50"},
               {"MORE", "tier50"},
               {"FIRST", UIPopupPromoCode::kOnceOnlyValue},
               {"SECOND", UIPopupPromoCode::kOnceOnlyValue}});
    const int coins = rig.Coins();
    const int hints = rig.Hints();
    rig.Enter("GOLD");
    EXPECT_EQ(rig.ContentKey(), "Promo.Tier50");
    EXPECT_EQ(rig.Promo()->promoContent()->GetText(), "NO ADS!\n50000 CASH!\n500 HINTS!\nWOW!.");
    EXPECT_TRUE(Zalvo::AdsController::IsAdsRemoved());
    rig.Enter("MORE");
    // Two payments of 50000 coins and of 500 hints, compared with the amounts from before the
    // first code.
    EXPECT_EQ(rig.Coins(), coins + 100000);
    EXPECT_EQ(rig.Hints(), hints + 1000);

    rig.Enter("FIRST");
    EXPECT_EQ(rig.TitleKey(), "Promo.Congratulations");
    EXPECT_EQ(rig.ContentKey(), "Promo.Welcome");
    // The once-only value adds 150 coins and 5 hints to the earlier total: 100000 + 150 and 1000 +
    // 5.
    EXPECT_EQ(rig.Coins(), coins + 100150);
    EXPECT_EQ(rig.Hints(), hints + 1005);
    rig.Enter("SECOND");
    EXPECT_EQ(rig.TitleKey(), "Promo.Whoops");
    EXPECT_EQ(rig.Promo()->promoTitle()->GetText(), "whoops...");
    EXPECT_EQ(rig.ContentKey(), "Promo.OnceOnly");
    EXPECT_EQ(rig.Coins(), coins + 100150);
    EXPECT_EQ(rig.Hints(), hints + 1005);
    // The refused code is reported as well, so the event counts redemptions attempted with this
    // value, not rewards paid.
    EXPECT_EQ(rig.Count(std::string("RedeemCode_") + UIPopupPromoCode::kOnceOnlyValue), 2);
}

// While the service keeps quiet the dots cycle; after 15 s the player is told the servers cannot
// be reached, and the code was not burnt: the same code tried later is looked up and pays.
TEST(PromoCodes, DotsCycleWhileWaitingAndATimedOutCodeCanBeTriedAgain) {
    PromoRig rig;
    rig.Begin({{"LATER", "tier1"}});
    rig.Service().reachable = false;
    rig.Enter("later");
    // Fatal, since the dots and the timeout exist only while a lookup is waiting.
    ASSERT_TRUE(rig.Promo()->LookingUp());
    EXPECT_EQ(rig.TitleKey(), "Promo.Title");
    // One to four dots, back to one about every 0.65 s.
    std::vector<std::string> seen;
    for (int frame = 0; frame < 45; ++frame) {
        const std::string text = rig.Promo()->promoContent()->GetText();
        // Stores a text only when it differs from the last one, so the list holds the changes and
        // not the frames. The check does not depend on how many frames a text stays up.
        if (seen.empty() || seen.back() != text) seen.push_back(text);
        rig.t.Step();
    }
    const std::string one = "Checking our servers please wait.";
    // Two full rounds are expected, which also proves the step from four dots back to one. The
    // sentence itself ends in the first dot.
    const std::vector<std::string> cycle = {one, one + ".", one + "..", one + "...",
                                            one, one + ".", one + "..", one + "..."};
    ASSERT_GE(seen.size(), cycle.size());
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 8), cycle);

    // The whole timeout is added on top of the frames already stepped, so the deadline has
    // certainly passed.
    rig.t.Advance(UIPopupPromoCode::kTimeoutSeconds);
    EXPECT_FALSE(rig.Promo()->LookingUp());
    EXPECT_EQ(rig.ContentKey(), "Promo.NoServer");
    EXPECT_TRUE(rig.Used().empty()) << "an unanswered code is not recorded";

    rig.Service().reachable = true;
    const int hints = rig.Hints();
    rig.Enter("LATER");
    // Two lookups of the same code are right here: the first went unanswered and was not recorded,
    // so the second had to ask again.
    EXPECT_EQ(rig.Service().lookups, (std::vector<std::string>{"LATER", "LATER"}));
    EXPECT_EQ(rig.ContentKey(), "Promo.Valid");
    EXPECT_EQ(rig.Hints(), hints + 1);

    // Closing the popup before an answer forgets the code too; leaving the screen clears the
    // field.
    rig.Service().reachable = false;
    rig.Enter("CLOSED");
    ASSERT_TRUE(rig.Promo()->LookingUp());
    // The back key closes the popup in the middle of the lookup, which must end the waiting as
    // well as hide the popup.
    rig.t->Back().Press();
    rig.t.Step();
    EXPECT_FALSE(rig.Shown());
    EXPECT_FALSE(rig.Promo()->LookingUp());
    EXPECT_EQ(rig.Used(), (std::vector<std::string>{"LATER", "tier1"}));
    rig.Settings()->promoField.Get()->SetText("TYPED", false);
    rig.Home();
    EXPECT_EQ(rig.Settings()->promoField.Get()->GetText(), "");
}

// A client that leaves the waiting state without the service's word, or with its "no".
class AnsweringClient final : public engine::platform::PromoCodeClient {
  public:
    explicit AnsweringClient(engine::platform::PromoCodeState answer) : answer_(answer) {}
    // Goes straight to the chosen state without looking at the code, and the value stays empty, so
    // no reward can come from it.
    void RedeemCode(const std::string&) override { state_ = answer_; }
    engine::platform::PromoCodeState state() const override { return state_; }
    const std::string& value() const override { return value_; }

  private:
    engine::platform::PromoCodeState answer_;
    engine::platform::PromoCodeState state_ = engine::platform::PromoCodeState::None;
    std::string value_;
};

// Separates two failures that show the same text. A refusal by the service uses the code up, while
// a client that stopped without an answer leaves it free to be tried again. The title is what
// differs on screen.
TEST(PromoCodes, OnlyTheServicesAnswerKeepsACodeRecorded) {
    using engine::platform::PromoCodeState;
    struct Case {
        const char* name;
        PromoCodeState answer;
        const char* title;
        bool recorded;
    };
    const Case cases[] = {{"the service says no", PromoCodeState::ERROR, "Promo.Title", true},
                          {"the client gave up", PromoCodeState::None, "Promo.TitleOther", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PromoRig rig;
        rig.Begin({});
        // Replaced after the settings screen is open. This works because the client is asked for
        // when a code is entered.
        rig.t->Platform().SetPromoCodes(std::make_shared<AnsweringClient>(c.answer));
        rig.Enter("CODE1");
        EXPECT_EQ(rig.TitleKey(), c.title);
        EXPECT_EQ(rig.ContentKey(), "Promo.Invalid");
        EXPECT_EQ(rig.Used(),
                  c.recorded ? std::vector<std::string>{"CODE1"} : std::vector<std::string>{});
    }
}

// Reset everything: asked first (cancelling keeps everything), then every save, preference,
// kept-aside bad file and platform state goes, the run ends, and the next start is a first one.
TEST(SettingsReset, ResetThenRestartComesUpAsAFirstStart) {
    SettingsRig rig;
    rig.Start();
    const auto data = rig.t.DataPath();
    Zalvo::UserController::AddItemAmount(500, 0, "i_coins");
    Zalvo::AdsController::RemoveAds();
    // An old code in the record gives the reset something to remove, which the last checks look
    // for.
    rig.t->GetPrefs().SetStringArray(UIPopupPromoCode::kUsedCodesPref, {"OLD"});
    rig.t->GetPrefs().Save();
    {
        // Plants files that a reset has to sort out: a damaged save set aside, two platform
        // states, and the store's list of owned products. Each stream is a temporary that closes
        // at the end of its statement, so the contents are on disk before the reset runs.
        std::ofstream(data / "save_users_data.json.bad-20260101T000000Z") << "{broken";
        std::ofstream(data / "game_services.json") << R"({"best":{}})";
        std::ofstream(data / "notifications.json") << R"({"pending":[]})";
        std::ofstream(data / "store.json") << R"({"owned":["removeads"]})";
    }
    // Read after the 500 coins were added. It serves twice, as the amount that cancelling must
    // keep and as the amount that a fresh profile must stay below.
    const int coins = Zalvo::UserController::GetItemAmount(0, "i_coins");
    auto& reminders = rig.t->Platform().Notifications();
    reminders.Schedule({"Gift", "Your gift is ready"}, 3600.0);
    ASSERT_FALSE(reminders.Pending().empty());
    rig.OpenSettings();

    rig.Settings()->ResetButton()->Click();
    rig.t.Step();
    ASSERT_EQ(rig.t->Flow().TopPopup(), Lexmill::UIPopupResetAll::kId);
    auto* popup = rig.t->FindComponent<Lexmill::UIPopupResetAll>();
    popup->CancelButton()->Click();
    rig.t.Step();
    EXPECT_EQ(rig.t->Flow().TopPopup(), "");
    EXPECT_EQ(Zalvo::UserController::GetItemAmount(0, "i_coins"), coins);
    EXPECT_FALSE(rig.t->QuitRequested());

    rig.Settings()->ResetButton()->Click();
    rig.t.Step();
    // The popup found the first time is used again, as cancelling closes it without destroying it.
    popup->ResetButton()->Click();
    EXPECT_TRUE(rig.t->QuitRequested());
    // Quitting alone would end the game. The separate wish to restart is what brings it up again.
    EXPECT_TRUE(Zalvo::GameReset::RestartWanted(*rig.t));
    EXPECT_TRUE(reminders.Pending().empty()) << "no reminder of the old game fires";
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data))
        if (entry.is_regular_file()) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    for (const std::string& name : left) {
        // Three kinds of file may stay: names that begin with "prefs.sqlite", which takes in the
        // side files SQLite puts next to its database, the store's own state, and the .jsonl
        // files. The preferences file may remain, but its contents must be gone, as the key check
        // after the restart shows.
        const bool kept = name.rfind("prefs.sqlite", 0) == 0 || name == "store.json" ||
                          name.find(".jsonl") != std::string::npos;
        EXPECT_TRUE(kept) << name << " survived the reset";
    }
    EXPECT_NE(std::find(left.begin(), left.end(), "store.json"), left.end())
        << "owned products stay with the store";

    std::vector<std::string> firstRuns;
    // Restarts the engine without the rig's own Restart, because the subscription has to be in
    // place before the game starts and sends the event. The returned handle is held until the test
    // ends to keep the listener alive.
    rig.t.Restart();
    auto heard =
        rig.t->Events().Subscribe(Events::FirstRun, [&] { firstRuns.push_back(Events::FirstRun); });
    rig.Start();
    EXPECT_EQ(firstRuns.size(), 1u) << "the menu welcomes as on the first start";
    EXPECT_FALSE(Zalvo::AdsController::IsAdsRemoved());
    EXPECT_FALSE(rig.t->GetPrefs().HasKey(UIPopupPromoCode::kUsedCodesPref));
    EXPECT_LT(Zalvo::UserController::GetItemAmount(0, "i_coins"), coins);
    // The new start must use up the wish to restart, otherwise it would still stand when this run
    // ends.
    EXPECT_FALSE(Zalvo::GameReset::RestartWanted(*rig.t));
}

}  // namespace

namespace {

// The name field shows the profile's name; a name of three letters or more is taken and kept
// across a restart, a shorter one gives way to the stored name.
TEST(SettingsName, TheFieldEditsTheProfileNameAndRefusesShortOnes) {
    SettingsRig rig;
    rig.Start();
    rig.OpenSettings();
    engine::ui::InputField* field = rig.Settings()->nameField.Get();
    ASSERT_NE(field, nullptr);
    // The field is filled from the profile after the screen shows, so a couple of frames pass
    // before it is read.
    rig.t.Step(2);
    EXPECT_EQ(field->GetText(), Zalvo::UserController::GetUser(0)->Name());

    field->Focus();
    field->SetText("Mira");
    field->Unfocus();
    rig.t.Step(2);
    EXPECT_EQ(Zalvo::UserController::GetUser(0)->Name(), "Mira");
    field->Focus();
    // Three characters long but with a single letter, so it would pass if the spaces counted. The
    // refusal shows that they do not.
    field->SetText(" M ");
    field->Unfocus();
    rig.t.Step(2);
    EXPECT_EQ(Zalvo::UserController::GetUser(0)->Name(), "Mira");
    EXPECT_EQ(field->GetText(), "Mira");

    // The profile is written out explicitly, so the restart tests loading the name and does not
    // rely on a save made on the way out.
    Zalvo::UserController::Save();
    rig.Restart();
    rig.OpenSettings();
    rig.t.Step(2);
    EXPECT_EQ(rig.Settings()->nameField.Get()->GetText(), "Mira");
}

}  // namespace

namespace {

// The palette switch turns the colour-blind palette on and off, paints itself, and follows the
// option when something else changes it.
TEST(SettingsPalette, TheSwitchTurnsTheColourBlindPaletteOnAndOff) {
    SettingsRig rig;
    rig.Start();
    rig.OpenSettings();
    engine::ui::Button* palette = rig.Settings()->paletteSwitch.Get();
    ASSERT_NE(palette, nullptr);
    ASSERT_FALSE(Zalvo::OptionsController::ColourBlindPalette());
    // The palette switch paints with the same colour roles as the automatic hints switch.
    EXPECT_EQ(palette->ColorRole(), "autoHintOff");
    palette->Click();
    EXPECT_TRUE(Zalvo::OptionsController::ColourBlindPalette());
    EXPECT_TRUE(rig.t->GetPrefs().GetBool(Zalvo::OptionsController::kColourBlindPaletteKey, false));
    EXPECT_EQ(palette->ColorRole(), "autoHintOn");
    // Changed through the controller and not the button. No frame is stepped before the next
    // check, so the switch has to repaint within this call.
    Zalvo::OptionsController::SetColourBlindPalette(false);
    EXPECT_EQ(palette->ColorRole(), "autoHintOff");
}

}  // namespace
