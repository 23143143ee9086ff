#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "ScriptedAds.h"
#include "TestEngine.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/Prefs.h"
#include "profile/OptionsController.h"
#include "profile/UserController.h"

namespace Zalvo {
namespace {

using engine::testing::TestEngine;
using testing::ScriptedAds;

// Stands in for the audio controller: remembers its volumes and every setter call.
class FakeAudio final : public AudioVolumes {
  public:
    // Sets the starting volumes without recording anything, so the list of calls holds only what
    // came in through the setters.
    FakeAudio(float music, float sfx) : music_(music), sfx_(sfx) {}
    float VolumeMusic() const override { return music_; }
    float VolumeSFX() const override { return sfx_; }
    void SetMusicVolume(float v) override {
        music_ = v;
        // std::to_string writes six decimals, so 0.25 is recorded as "music 0.250000". Expected
        // entries have to be built with the same function.
        calls.push_back("music " + std::to_string(v));
    }
    void SetSFXVolume(float v) override {
        sfx_ = v;
        calls.push_back("sfx " + std::to_string(v));
    }
    std::vector<std::string> calls;

  private:
    float music_;
    float sfx_;
};

TEST(OptionsLoad, InitLogsLoadsAndSetsThePauseLength) {
    TestEngine t;
    OptionsController::Init();
    EXPECT_TRUE(t.Log().Contains("Zalvo.Facebook Init 001"));
    // Init sets the length of the pause on the profile's timer. It does not start it, as the later
    // tests show by finding interstitials enabled right after Init.
    EXPECT_EQ(UserController::GetUser(0)->GetTimerTotalTime("noadtimer"), 3600);
    EXPECT_EQ(OptionsController::Language(), "");
    // With no audio attached and nothing stored, the controller falls back to its own defaults,
    // music off and effects at full volume.
    EXPECT_FLOAT_EQ(OptionsController::VolumeMusic(), 0.f);
    EXPECT_FLOAT_EQ(OptionsController::VolumeSFX(), 1.f);
}

TEST(OptionsLoad, StoredValuesReachTheAudioAndMissingOnesKeepItsVolumes) {
    struct Case {
        const char* name;
        bool storeMusic, storeSfx;
        float expectMusic, expectSfx;
    };
    const Case cases[] = {
        {"nothing stored", false, false, 0.3f, 0.9f},
        {"both stored", true, true, 0.25f, 0.5f},
        {"music only", true, false, 0.25f, 0.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        if (c.storeMusic) t->GetPrefs().SetFloat("VolumeMusic", 0.25f);
        if (c.storeSfx) t->GetPrefs().SetFloat("VolumeSFX", 0.5f);
        // The volumes differ from both the stored values and the controller's own defaults of 0
        // and 1, so each expected number reveals which source it came from.
        FakeAudio audio(0.3f, 0.9f);
        OptionsController::SetAudio(&audio);
        OptionsController::LoadSave();
        // Each setter is called exactly once, music first, even when nothing is stored. This also
        // shows that attaching audio before the load sends it nothing, or the list would be
        // longer.
        EXPECT_EQ(audio.calls, (std::vector<std::string>{"music " + std::to_string(c.expectMusic),
                                                         "sfx " + std::to_string(c.expectSfx)}));
        // The controller keeps the pointer between calls, so it has to be detached before the
        // local audio object goes out of scope.
        OptionsController::SetAudio(nullptr);
    }
}

TEST(OptionsSave, VolumesAndLanguageSurviveARestart) {
    TestEngine t;
    FakeAudio audio(0.f, 1.f);
    OptionsController::SetAudio(&audio);
    OptionsController::Init();
    audio.SetMusicVolume(0.4f);  // the settings slider talks to the audio controller
    audio.SetSFXVolume(0.7f);
    // The volumes were changed on the audio only. Saving reads them from there, which is how 0.4
    // and 0.7 reach the preferences together with the language.
    OptionsController::Language("pt");  // saves
    OptionsController::SetAudio(nullptr);

    t.Restart();
    // The default of -1 is no valid volume, so a missing key cannot be mistaken for a stored one.
    EXPECT_FLOAT_EQ(t->GetPrefs().GetFloat("VolumeMusic", -1), 0.4f);
    EXPECT_FLOAT_EQ(t->GetPrefs().GetFloat("VolumeSFX", -1), 0.7f);
    EXPECT_EQ(t->GetPrefs().GetString("_language"), "pt");
    OptionsController::Init();
    EXPECT_EQ(OptionsController::Language(), "pt");
    // An audio controller that comes up after the options were loaded gets the loaded volumes.
    FakeAudio late(0.f, 1.f);
    OptionsController::SetAudio(&late);
    EXPECT_FLOAT_EQ(late.VolumeMusic(), 0.4f);
    EXPECT_FLOAT_EQ(late.VolumeSFX(), 0.7f);
    late.SetMusicVolume(0.1f);
    // Detaching has to take over the current volumes, because the Save that follows has no audio
    // left to ask. Otherwise the loaded 0.4 would be written instead of 0.1.
    OptionsController::SetAudio(nullptr);  // it goes away: its volumes are still saved
    OptionsController::Save();
    EXPECT_FLOAT_EQ(t->GetPrefs().GetFloat("VolumeMusic", -1), 0.1f);
}

TEST(OptionsSave, NothingIsWrittenBeforeTheLoadOrWhileSavingIsOff) {
    TestEngine t;
    t->GetPrefs().SetFloat("VolumeMusic", 0.6f);
    t->GetPrefs().SetString("_language", "it");
    // A pause before the options were loaded must not replace the player's values by defaults.
    OptionsController::Save();
    EXPECT_FLOAT_EQ(t->GetPrefs().GetFloat("VolumeMusic", -1), 0.6f);
    EXPECT_EQ(t->GetPrefs().GetString("_language"), "it");

    OptionsController::Init();
    // The switch belongs to the profile but holds back the options as well. The language still
    // changes in memory, and only the stored value stays "it".
    UserController::CanSave(false);
    OptionsController::Language("fr");
    EXPECT_EQ(OptionsController::Language(), "fr");
    EXPECT_EQ(t->GetPrefs().GetString("_language"), "it");
}

// --- The interstitial pause ----------------------------------------------------------------

TEST(OptionsInterstitials, EnabledOnlyWithoutRemovalAndWithoutAPause) {
    struct Case {
        const char* name;
        bool packageRemoved;
        int noads;  // -1: item absent
        bool paused;
        bool enabled;
    };
    // Only a positive amount of NOADS counts as bought: 0 and -5 leave interstitials on, 1 turns
    // them off. Removal, purchase and pause are each tried alone, so each one must be enough by
    // itself.
    const Case cases[] = {
        {"new profile", false, -1, false, true},   {"NOADS 0", false, 0, false, true},
        {"NOADS bought", false, 1, false, false},  {"package removed", true, -1, false, false},
        {"pause running", false, -1, true, false}, {"NOADS negative", false, -5, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        auto ads = ScriptedAds::Install();
        ads->packageRemoved = c.packageRemoved;
        OptionsController::Init();
        // An absent item reads back as -1, which is why -1 can mark the case and still be compared
        // directly with GetItemAmount below.
        if (c.noads != -1) UserController::SetItemAmount(c.noads, 0, "NOADS");
        if (c.paused) OptionsController::InterstitialAdsEnabled(false);
        EXPECT_EQ(UserController::GetItemAmount(0, "NOADS"), c.noads);
        EXPECT_EQ(OptionsController::InterstitialAdsEnabled(), c.enabled);
    }
}

TEST(OptionsInterstitials, NoAdLayerMeansNothingRemoved) {
    TestEngine t;
    OptionsController::Init();
    EXPECT_TRUE(OptionsController::InterstitialAdsEnabled());
    OptionsController::DisableInterstitialAds();  // no rewarded ad to show: nothing happens
    EXPECT_FALSE(OptionsController::bPlayingAd());
}

TEST(OptionsInterstitials, ThePauseLastsAnHourOfWallClock) {
    TestEngine t;
    OptionsController::Init();
    EXPECT_LT(OptionsController::DisabledAdsTimeLeft(), 0) << "no pause ever started";

    OptionsController::InterstitialAdsEnabled(false);
    EXPECT_EQ(OptionsController::DisabledAdsTimeLeft(), 3600);
    EXPECT_FALSE(OptionsController::InterstitialAdsEnabled());
    // Starting it saved both the profile (the timer) and the options.
    const std::string file = t->Data().Read(UserController::kSaveFile).value();
    // The profile is stored as a JSON text inside a JSON string, so its quotes appear in the file
    // with a backslash before them.
    EXPECT_NE(file.find(R"(\"timersKeys\":[\"noadtimer\"])"), std::string::npos) << file;

    // 3600 - 1000.7 leaves 2599.3 seconds, which is reported as 2599.
    t.Clock().AdvanceSeconds(1000.7);
    EXPECT_EQ(OptionsController::DisabledAdsTimeLeft(), 2599) << "cut toward zero";
    // Now 3599.9 seconds have passed and 0.1 remain. That is cut to 0, and 0 already counts as
    // over, so the pause ends a fraction of a second early.
    t.Clock().AdvanceSeconds(2599.2);
    EXPECT_EQ(OptionsController::DisabledAdsTimeLeft(), 0);
    EXPECT_TRUE(OptionsController::InterstitialAdsEnabled());

    // Moving the device clock forward by an hour ends a fresh pause at once.
    OptionsController::InterstitialAdsEnabled(false);
    t.Clock().AdvanceSeconds(3600);
    EXPECT_TRUE(OptionsController::InterstitialAdsEnabled());

    // Setting the clock back does not make the pause longer than an hour.
    OptionsController::InterstitialAdsEnabled(false);
    // Plain subtraction would give 3600 + 86400 = 90000 seconds left, so the result has to be
    // capped at the length of the pause.
    t.Clock().AdvanceSeconds(-86400);
    EXPECT_EQ(OptionsController::DisabledAdsTimeLeft(), 3600);

    // Switching interstitials back on ends the pause (its start goes far into the past).
    OptionsController::InterstitialAdsEnabled(true);
    // A start date of 0 puts the start so far back that the remaining time must be clamped to the
    // lowest int instead of wrapping round to a positive number.
    EXPECT_EQ(UserController::GetUser(0)->GetTimerStartDate("noadtimer"), 0);
    EXPECT_TRUE(OptionsController::InterstitialAdsEnabled());
    EXPECT_EQ(OptionsController::DisabledAdsTimeLeft(), std::numeric_limits<int>::min())
        << "63 billion seconds ago does not fit an int";
}

TEST(OptionsInterstitials, ThePauseSurvivesARestart) {
    TestEngine t;
    OptionsController::Init();
    OptionsController::InterstitialAdsEnabled(false);
    t.Clock().AdvanceSeconds(600);
    t.Restart();
    OptionsController::Init();
    // The start time is what gets stored, so the 600 seconds before the restart still count, and
    // the second Init does not begin the hour again.
    EXPECT_EQ(OptionsController::DisabledAdsTimeLeft(), 3000);
    EXPECT_FALSE(OptionsController::InterstitialAdsEnabled());
}

TEST(OptionsInterstitials, ARewardedAdBuysThePause) {
    TestEngine t;
    auto ads = ScriptedAds::Install();
    OptionsController::Init();
    OptionsController::DisableInterstitialAds();
    EXPECT_TRUE(OptionsController::bPlayingAd());
    ASSERT_EQ(ads->shows.size(), 1u);
    EXPECT_EQ(ads->shows[0], (std::pair<std::string, std::string>{"", "DisableAds"}));
    // The controller subscribes only while it waits for its ad, so completions at other times do
    // not reach it.
    EXPECT_EQ(AdsBridge::RewardedAdComplete().Count(), 1u);
    EXPECT_TRUE(OptionsController::InterstitialAdsEnabled()) << "nothing until the ad completes";

    ads->Complete("");
    EXPECT_FALSE(OptionsController::bPlayingAd());
    EXPECT_EQ(AdsBridge::RewardedAdComplete().Count(), 0u) << "the handler unsubscribes itself";
    EXPECT_EQ(OptionsController::DisabledAdsTimeLeft(), 3600);
    EXPECT_FALSE(OptionsController::InterstitialAdsEnabled());

    // While the pause runs the button does nothing.
    OptionsController::DisableInterstitialAds();
    EXPECT_EQ(ads->shows.size(), 1u);
    EXPECT_FALSE(OptionsController::bPlayingAd());
}

TEST(OptionsInterstitials, OnlyAnEmptyPlacementWhileTheMarkIsSetStartsThePause) {
    TestEngine t;
    auto ads = ScriptedAds::Install();
    OptionsController::Init();

    // With no ad loaded the mark must stay clear, or a later completion from elsewhere would start
    // a pause nobody asked for.
    ads->rewardedLoaded = false;
    OptionsController::DisableInterstitialAds();
    EXPECT_TRUE(ads->shows.empty());
    EXPECT_FALSE(OptionsController::bPlayingAd());

    // Not playing: a completion of somebody else's ad is ignored.
    OptionsController::RewardedAdCompletedHandler("");
    EXPECT_TRUE(OptionsController::InterstitialAdsEnabled());

    // A placement with a name clears the mark without starting the pause.
    ads->rewardedLoaded = true;
    OptionsController::DisableInterstitialAds();
    ads->Complete("CHEST_EXTRA");
    EXPECT_FALSE(OptionsController::bPlayingAd());
    EXPECT_TRUE(OptionsController::InterstitialAdsEnabled());

    // A skipped ad leaves the mark set: the next completed rewarded ad starts the pause.
    OptionsController::DisableInterstitialAds();
    t.Clock().AdvanceSeconds(300);
    ads->Complete("");
    // The full hour is left because the pause starts when the ad completes. Counted from the
    // button press 300 seconds earlier, it would be 3300.
    EXPECT_EQ(OptionsController::DisabledAdsTimeLeft(), 3600);
}

TEST(OptionsPalette, TheColourBlindPaletteIsKeptAndEachChangeIsToldOnce) {
    TestEngine t;
    OptionsController::Init();
    EXPECT_FALSE(OptionsController::ColourBlindPalette());
    std::vector<bool> told;
    const engine::Subscription listening = OptionsController::ColourBlindPaletteChanged().Subscribe(
        [&told](bool on) { told.push_back(on); });

    OptionsController::SetColourBlindPalette(true);
    OptionsController::SetColourBlindPalette(true);  // no change: nothing to tell
    EXPECT_TRUE(OptionsController::ColourBlindPalette());
    EXPECT_EQ(told, std::vector<bool>{true});
    EXPECT_TRUE(t->GetPrefs().GetBool("ColourBlindPalette", false));

    // The next start reads it back before anything else asks.
    t.Restart();
    EXPECT_TRUE(OptionsController::ColourBlindPalette());
    OptionsController::Init();
    EXPECT_TRUE(OptionsController::ColourBlindPalette());
    OptionsController::SetColourBlindPalette(false);
    t.Restart();
    OptionsController::Init();
    EXPECT_FALSE(OptionsController::ColourBlindPalette());

    // After a reset-all nothing more is saved, but the run still follows the switch.
    UserController::CanSave(false);
    OptionsController::SetColourBlindPalette(true);
    EXPECT_TRUE(OptionsController::ColourBlindPalette());
    t.Restart();
    OptionsController::Init();
    EXPECT_FALSE(OptionsController::ColourBlindPalette());
}

}  // namespace
}  // namespace Zalvo
