/*
 * Tests sound from the volume settings down to what the mixer is asked to play, without making a
 * sound. SilentMixer stands at the end of the path and records channel parameters, one-shot
 * effects and the two music sources, and the tests read those records. Most tests go through
 * AudioRig, which adds a controller to a test engine and runs one frame; time then passes only by
 * advancing the engine. The cross-fade test hands the times to DoubleAudioSource itself, and the
 * last tests check the shipped WAV files and the loader.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "TestEngine.h"
#include "engine/AudioMixer.h"
#include "engine/Sounds.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "profile/OptionsController.h"
#include "ui/AudioController.h"
#include "ui/AudioPlayer.h"
#include "ui/DoubleAudioSource.h"
#include "ui/SoundActions.h"

namespace Zalvo {
namespace {

using engine::AudioMixer;
using engine::SilentMixer;
using engine::testing::TestEngine;

// An audio controller on the recording mixer, started (its first frame has run).
struct AudioRig {
    TestEngine t;
    std::shared_ptr<SilentMixer> mixer = std::make_shared<SilentMixer>();
    AudioController* audio = nullptr;

    AudioRig() { Add(); }
    // Also needed after a restart: the old engine took its controller with it, so `audio` must be
    // replaced before it is used again. The new mixer starts with empty records.
    void Add() {
        mixer = std::make_shared<SilentMixer>();
        audio = t->AddComponent<AudioController>("AudioController", mixer);
        t.Step();
    }
    float Param(const char* name) const {
        // Looks the name up without inserting it. A parameter that was never set gives 12345, far
        // from any level expected here, so the comparison fails visibly.
        auto it = mixer->parameters.find(name);
        return it == mixer->parameters.end() ? 12345.0f : it->second;
    }
    int Warnings(const std::string& text) {
        // Every line contains the empty text, so Warnings("") counts all warnings.
        int n = 0;
        for (const auto& line : t.Log().Captured())
            if (line.level == engine::LogLevel::Warning &&
                line.text.find(text) != std::string::npos)
                ++n;
        return n;
    }
};

TEST(AudioVolumes, VolumesMapToDecibelsOnTheirChannel) {
    struct Case {
        float asked;
        float stored;
        float decibels;
    };
    // Volumes are first limited to 0..1, so 1.5 is stored as 1 and -2 as 0. Above zero the level
    // is -40 x (1 - volume): 0.5 gives -20 and 0.0001 gives -39.996. Zero itself drops to -80
    // instead of -40.
    const Case cases[] = {
        {1.5f, 1.0f, 0.0f},   {1.0f, 1.0f, 0.0f},           {0.5f, 0.5f, -20.0f},
        {0.0f, 0.0f, -80.0f}, {0.0001f, 0.0001f, -39.996f}, {-2.0f, 0.0f, -80.0f},
    };
    AudioRig rig;
    for (const Case& c : cases) {
        rig.audio->SetMusicVolume(c.asked);
        rig.audio->SetSFXVolume(c.asked);
        EXPECT_FLOAT_EQ(rig.audio->VolumeMusic(), c.stored) << c.asked;
        EXPECT_FLOAT_EQ(rig.audio->VolumeSFX(), c.stored) << c.asked;
        EXPECT_NEAR(rig.Param(AudioMixer::kMusic), c.decibels, 1e-3) << c.asked;
        EXPECT_NEAR(rig.Param(AudioMixer::kEffects), c.decibels, 1e-3) << c.asked;
    }
    // The music volume is its own channel: effects were not moved by it.
    rig.audio->SetMusicVolume(0.25f);
    // -40 x (1 - 0.25) = -30.
    EXPECT_NEAR(rig.Param(AudioMixer::kMusic), -30.0f, 1e-3);
    // Effects still hold the zero from the last row of the table.
    EXPECT_NEAR(rig.Param(AudioMixer::kEffects), -80.0f, 1e-3);
    // -80 dB counts as true silence, although the usual formula would give 0.0001. For -20 dB it
    // gives 10^(-20/20) = 0.1.
    EXPECT_FLOAT_EQ(AudioMixer::Gain(-80.0f), 0.0f);
    EXPECT_NEAR(AudioMixer::Gain(-20.0f), 0.1f, 1e-6);
}

TEST(AudioMaster, StartsSilentAndFadesInToFullOverAboutThreeSeconds) {
    TestEngine t;
    auto mixer = std::make_shared<SilentMixer>();
    auto* audio = t->AddComponent<AudioController>("AudioController", mixer);
    // Silent before its first frame; the fade's first step leaves it nearly so.
    EXPECT_TRUE(mixer->parameters.empty());
    t.Step();
    // One frame adds 0.35 / 30, about 0.012, which gives roughly -39.5 dB.
    EXPECT_LT(mixer->parameters[AudioMixer::kMaster], -39.0f);
    EXPECT_TRUE(audio->FadingIn());
    t.Advance(1.0);
    const float early = mixer->parameters[AudioMixer::kMaster];
    // 0.35 a second: about 0.35 after one second, (1 - 0.35) x -40.
    EXPECT_NEAR(early, -26.0f, 1.0f);
    t.Advance(1.75);  // 2.75 s in
    // Full volume is reached after 1 / 0.35, about 2.86 s, which lies between this check and the
    // one at 2.9 s.
    EXPECT_LT(mixer->parameters[AudioMixer::kMaster], 0.0f);
    EXPECT_GT(mixer->parameters[AudioMixer::kMaster], early);
    t.Advance(0.15);  // 2.9 s in
    EXPECT_FLOAT_EQ(mixer->parameters[AudioMixer::kMaster], 0.0f);
    EXPECT_FALSE(audio->FadingIn());
}

TEST(AudioMaster, MuteSilencesAndUnmuteIsFullVolume) {
    AudioRig rig;
    // The rig has run a single frame, so the start-up fade is still under way here.
    rig.audio->Mute(true);
    EXPECT_TRUE(rig.audio->Muted);
    EXPECT_FLOAT_EQ(rig.Param(AudioMixer::kMaster), -80.0f);
    // Muting during the start-up fade ends it: the fade does not turn the sound back on.
    rig.t.Advance(3.0);
    // Three seconds would have been enough for the fade to reach full volume.
    EXPECT_FLOAT_EQ(rig.Param(AudioMixer::kMaster), -80.0f);
    rig.audio->Mute(false);
    EXPECT_FALSE(rig.audio->Muted);
    // No frame is stepped after unmuting: the level jumps to full without a new fade.
    EXPECT_FLOAT_EQ(rig.Param(AudioMixer::kMaster), 0.0f);
}

TEST(AudioEffects, ActionsDrawTheirClipsAndEffectsOverlap) {
    AudioRig rig;
    std::set<std::string> drawn;
    // Forty draws from two clips make it practically certain that both turn up; the set drops the
    // repeats.
    for (int i = 0; i < 40; ++i) rig.audio->PlaySoundAction(SoundAction::WordFound);
    for (const auto& shot : rig.mixer->oneShots) drawn.insert(shot.clip);
    EXPECT_EQ(drawn, (std::set<std::string>{"word_found_1", "word_found_2"}));

    // Two effects in the same frame: both play, the second does not cut the first short.
    rig.mixer->oneShots.clear();
    // Goes by name through the engine-wide sounds, which lead to the same controller and mixer.
    engine::Sounds::Get().PlaySoundAction("Use_Key");
    engine::Sounds::Get().PlaySoundAction("Reward_Coins");
    // Stops the test before the entries below are indexed.
    ASSERT_EQ(rig.mixer->oneShots.size(), 2u);
    EXPECT_EQ(rig.mixer->oneShots[0].clip, "key_use");
    EXPECT_EQ(rig.mixer->oneShots[0].volume, 1.0f);
    // This action has two clips to draw from, so either one is right.
    EXPECT_TRUE(rig.mixer->oneShots[1].clip == "coins_1" ||
                rig.mixer->oneShots[1].clip == "coins_2");
    // A headless run can still tell what was heard.
    EXPECT_TRUE(rig.t.Log().Contains("[AudioController] Use_Key plays key_use"));
}

TEST(AudioEffects, PitchIsDrawnInItsBoundsAndClampedToOne) {
    struct Case {
        const char* name;
        float min;
        float max;
        std::function<void(AudioController&)> play;
    };
    // The bounds are those of the pitch that is heard. The scene effect asks for 0.85 to 1.15, but
    // everything above 1 is cut to 1, so its upper bound is 1.
    const Case cases[] = {
        {"scene effect", 0.85f, 1.0f,
         [](AudioController& a) { a.PlaySFX(std::string("button_1"), 0.85f, 1.15f); }},
        {"popup open", 0.9f, 1.0f, [](AudioController& a) { a.OnOpenPopup(); }},
        {"popup close by name", 0.9f, 1.0f,
         [](AudioController&) { engine::Sounds::Get().PlaySoundAction("PopupClose"); }},
        {"action", 1.0f, 1.0f, [](AudioController& a) { a.PlaySoundAction(SoundAction::Cheer); }},
    };
    for (const Case& c : cases) {
        // A new rig for each case, so the list holds exactly its own sixty shots.
        AudioRig rig;
        for (int i = 0; i < 60; ++i) c.play(*rig.audio);
        ASSERT_EQ(rig.mixer->oneShots.size(), 60u) << c.name;
        // Both start outside the possible pitches, so the first shot replaces them.
        float low = 2.0f, high = -1.0f;
        for (const auto& shot : rig.mixer->oneShots) {
            low = std::min(low, shot.pitch);
            high = std::max(high, shot.pitch);
        }
        // For the scene effect about half of the draws land above 1 and are cut to exactly 1,
        // which is why the highest pitch can be compared for equality while the lowest only has to
        // come near its bound.
        EXPECT_GE(low, c.min) << c.name;
        EXPECT_LT(low, c.min + 0.05f) << c.name;  // the range is really drawn from
        EXPECT_FLOAT_EQ(high, c.max) << c.name;   // above 1 is clamped, and 1 is reached
    }
    AudioRig rig;
    rig.audio->OnOpenPopup();
    rig.audio->OnClosePopup();
    ASSERT_EQ(rig.mixer->oneShots.size(), 2u);
    EXPECT_EQ(rig.mixer->oneShots[0].clip, "popup_open");
    EXPECT_EQ(rig.mixer->oneShots[1].clip, "popup_close");
}

TEST(AudioEffects, NothingPlaysForEmptyUnknownOrMissingSounds) {
    AudioRig rig;
    // An action that exists but has no clips left to draw from.
    rig.audio->ClipLists["Sound_Button"].clear();
    rig.audio->PlaySoundAction(SoundAction::Button);
    // -1 and kCount are the values just outside the valid actions at either end.
    rig.audio->PlaySoundAction(-1);
    rig.audio->PlaySoundAction(SoundActions::kCount);
    rig.audio->PlaySFX(std::vector<std::string>{}, 1.0f, 1.0f);
    rig.audio->PlayMusic({});
    engine::Sounds::Get().PlaySoundAction("NoSuchAction");
    EXPECT_TRUE(rig.mixer->oneShots.empty());
    EXPECT_TRUE(rig.mixer->music[0].clip.empty());
    // Asking for nothing or for an unknown action is silent in the log too; only a clip that
    // cannot be loaded is worth a warning.
    EXPECT_EQ(rig.Warnings(""), 0);

    // A clip that is not shipped: one warning, however often it is asked for, and no sound.
    rig.audio->ClipLists["Sound_Button"] = {"no_such_clip"};
    for (int i = 0; i < 3; ++i) rig.audio->PlaySoundAction(SoundAction::Button);
    engine::Sounds::Get().PlayEffect("no_such_clip", 1.0f);
    EXPECT_TRUE(rig.mixer->oneShots.empty());
    // Four requests by two routes, three by action and one by clip name, share this one warning.
    EXPECT_EQ(rig.Warnings("[AudioController] Cannot load the sound clip no_such_clip"), 1);
    // Without an effects source nothing plays either.
    rig.audio->SFXSource.exists = false;
    // Cheer does play when the source exists, as the pitch test shows, so the silence comes from
    // the missing source.
    rig.audio->PlaySoundAction(SoundAction::Cheer);
    EXPECT_TRUE(rig.mixer->oneShots.empty());
}

TEST(AudioMusic, PiecesCrossFadeOverOneSecond) {
    AudioRig rig;
    const SilentMixer& m = *rig.mixer;
    rig.audio->PlayMusic({"music_menu"});
    EXPECT_EQ(m.music[0].clip, "music_menu");
    // The piece is started at volume zero and rises only as frames pass.
    EXPECT_FLOAT_EQ(m.music[0].volume, 0.0f);
    rig.t.Advance(0.5);
    // One frame moves the fade by 1/30, about 0.033, so the tolerance is a little more than one
    // frame.
    EXPECT_NEAR(m.music[0].volume, 0.5f, 0.04f);
    // 1.1 s in all, so the one-second fade is over.
    rig.t.Advance(0.6);
    EXPECT_FLOAT_EQ(m.music[0].volume, 1.0f);

    rig.audio->PlayMusic({"music_play"});
    // The new piece takes the other source, which lets both sound during the fade.
    EXPECT_EQ(m.music[1].clip, "music_play");
    EXPECT_EQ(m.music[0].clip, "music_menu");  // still sounding while it fades
    rig.t.Advance(0.5);
    EXPECT_NEAR(m.music[0].volume, 0.5f, 0.04f);
    EXPECT_NEAR(m.music[1].volume, 0.5f, 0.04f);
    // Much tighter than the checks above: both volumes move in the same frame, so their sum stays
    // at 1 wherever the frame falls.
    EXPECT_NEAR(m.music[0].volume + m.music[1].volume, 1.0f, 1e-4);
    rig.t.Advance(0.6);
    EXPECT_FLOAT_EQ(m.music[0].volume, 0.0f);
    EXPECT_FLOAT_EQ(m.music[1].volume, 1.0f);
    // One start for each piece: fading does not start a clip again.
    EXPECT_EQ(m.music[0].starts + m.music[1].starts, 2);
    EXPECT_TRUE(rig.t.Log().Contains("[AudioController] Music music_play"));
}

TEST(AudioMusic, CrossFadeWaitsItsDelayAndSkipsTheClipItHolds) {
    auto mixer = std::make_shared<SilentMixer>();
    // Names entered by hand count as loaded, so no sound files are needed.
    mixer->loaded = {"a", "b"};
    DoubleAudioSource pair(mixer);
    pair.CrossFade("a", 0.8f, 0.0, 0.0, 10.0);  // no fade time: at once
    EXPECT_FLOAT_EQ(mixer->music[0].volume, 0.8f);
    // Asked at 10.0 with a delay of 0.5 and a fade of 2.0: the clip starts at 10.5, is half way at
    // 11.5 and done at 12.5.
    pair.CrossFade("b", 1.0f, 2.0, 0.5, 10.0);
    pair.Update(10.4);
    EXPECT_TRUE(mixer->music[1].clip.empty());  // still waiting
    pair.Update(10.5);
    EXPECT_EQ(mixer->music[1].clip, "b");
    pair.Update(11.5);  // half way: the outgoing piece fades from where it was
    // Half of the 0.8 it had when the fade began, not half of full volume.
    EXPECT_NEAR(mixer->music[0].volume, 0.4f, 1e-4);
    EXPECT_NEAR(mixer->music[1].volume, 0.5f, 1e-4);
    // "b" is what plays: asking for it again changes nothing.
    pair.CrossFade("b", 1.0f, 1.0, 0.0, 11.5);
    // The turn has not moved on, and "b" has been started only once.
    EXPECT_EQ(pair.Turn(), 0);
    EXPECT_EQ(mixer->music[1].starts, 1);
    pair.Update(12.5);
    EXPECT_FLOAT_EQ(mixer->music[0].volume, 0.0f);
    EXPECT_FLOAT_EQ(mixer->music[1].volume, 1.0f);
    // Back to "a", which source 0 still holds faded out: it comes back and "b" fades.
    pair.CrossFade("a", 1.0f, 1.0, 0.0, 13.0);
    // With no delay the clip starts inside the call, before any update; this is the second start
    // of "a".
    EXPECT_EQ(mixer->music[0].starts, 2);
    pair.Update(14.0);
    EXPECT_FLOAT_EQ(mixer->music[0].volume, 1.0f);
    EXPECT_FLOAT_EQ(mixer->music[1].volume, 0.0f);
}

TEST(AudioPlayerComponent, StartsItsSoundsAfterItsDelay) {
    AudioRig rig;
    // Set beforehand, so that finding it empty later shows that the player cleared it.
    rig.audio->MusicSource.clip = "old";
    auto* player = rig.t->AddComponent<AudioPlayer>("Player", rig.audio,
                                                    std::vector<std::string>{"music_play"},
                                                    std::vector<std::string>{"chest_open"}, 0.5f);
    player->ForcePlay = true;
    // Still short of the half second; the next 0.2 s take it to 0.6 s.
    rig.t.Advance(0.4);
    EXPECT_TRUE(rig.mixer->oneShots.empty());
    rig.t.Advance(0.2);
    ASSERT_EQ(rig.mixer->oneShots.size(), 1u);
    EXPECT_EQ(rig.mixer->oneShots[0].clip, "chest_open");
    EXPECT_GE(rig.mixer->oneShots[0].pitch, 0.85f);
    EXPECT_EQ(rig.mixer->music[0].clip, "music_play");
    EXPECT_TRUE(rig.audio->MusicSource.clip.empty());

    // Once its controller is gone a player stays quiet.
    rig.t->AddComponent<AudioPlayer>("Late", rig.audio, std::vector<std::string>{"music_menu"},
                                     std::vector<std::string>{"button_1"}, 0.1f);
    // Destroyed before the late player's 0.1 s are over, so its sounds come due when the
    // controller is already gone.
    rig.audio->Destroy();
    rig.t.Advance(0.3);
    EXPECT_EQ(rig.mixer->oneShots.size(), 1u);
    // Source 1 is where the next piece would have gone, since source 0 holds the first one.
    EXPECT_EQ(rig.mixer->music[1].clip, "");
}

TEST(AudioOptions, VolumesSurviveARestart) {
    AudioRig rig;
    // The options are started before the volumes change, and Save() writes them to the data folder
    // that the restart keeps.
    OptionsController::Init();
    rig.audio->SetMusicVolume(0.6f);
    rig.audio->SetSFXVolume(0.3f);
    OptionsController::Save();
    rig.t.Restart();
    rig.Add();
    // Until the options load, music is silent and effects are full.
    EXPECT_FLOAT_EQ(rig.audio->VolumeMusic(), 0.0f);
    EXPECT_FLOAT_EQ(rig.audio->VolumeSFX(), 1.0f);
    // Loading also hands the stored volumes to the controller that is already running, so it must
    // exist by now.
    OptionsController::Init();
    EXPECT_FLOAT_EQ(rig.audio->VolumeMusic(), 0.6f);
    EXPECT_FLOAT_EQ(rig.audio->VolumeSFX(), 0.3f);
    // -40 x (1 - 0.6) = -16 for the music and -40 x (1 - 0.3) = -28 for the effects.
    EXPECT_NEAR(rig.Param(AudioMixer::kMusic), -16.0f, 1e-3);
    EXPECT_NEAR(rig.Param(AudioMixer::kEffects), -28.0f, 1e-3);
    EXPECT_FLOAT_EQ(OptionsController::VolumeMusic(), 0.6f);
}

TEST(AudioClipsShipped, EveryListedClipIsAReadableWav) {
    TestEngine t;
    const auto dir = t->ContentPath() / "sounds";
    const auto& lists = AudioClips::Lists();
    for (const auto& row : SoundActions::Table()) {
        // Looking a row up by its own name must lead back to its action; two rows sharing a name
        // would fail here.
        EXPECT_EQ(SoundActions::Find(row.name), row.action) << row.name;
        auto it = lists.find(row.clipList);
        // Stops before `it` is dereferenced when the table names a list that does not exist.
        ASSERT_NE(it, lists.end()) << row.clipList;
        EXPECT_FALSE(it->second.empty()) << row.clipList;
    }
    // Loose clips are added to those of the lists, so clips that no list names are checked as
    // well.
    std::vector<std::string> clips = AudioClips::Loose();
    for (const auto& [name, list] : lists) clips.insert(clips.end(), list.begin(), list.end());
    uintmax_t bytes = 0;
    for (const auto& clip : clips) {
        const auto file = dir / (clip + ".wav");
        EXPECT_GT(SilentMixer::WavSamples(file), 100) << clip;
        // With an error code file_size does not throw, so a missing file, already reported by the
        // check above, does not end the loop.
        std::error_code ignored;
        bytes += std::filesystem::file_size(file, ignored);
    }
    // 3 MiB for all sounds together. A clip that stands in two lists is added twice, so the real
    // total is no larger than this sum.
    EXPECT_LT(bytes, 3u * 1024 * 1024);
    // Music loops for a few seconds.
    EXPECT_GT(SilentMixer::WavSamples(dir / "music_menu.wav"), 22050 * 4);
}

TEST(AudioClipsShipped, TheMixerRefusesFilesThatAreNotPcmWav) {
    TestEngine t;
    const auto dir = t.DataPath();
    const auto good = t->ContentPath() / "sounds" / "button_1.wav";
    std::ifstream in(good, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    struct Case {
        const char* name;
        std::string content;
    };
    // The cuts follow the plain WAV layout: the format fields begin at byte 20, the bits per
    // sample stand in bytes 34 and 35, and the data chunk begins at 36. The last case writes 8
    // there, low byte first; its length is given because a zero byte would otherwise end the text.
    const Case cases[] = {
        {"text", "hello, not a sound"},
        {"header only", bytes.substr(0, 20)},
        {"no data chunk", bytes.substr(0, 36)},
        {"eight bits", bytes.substr(0, 34) + std::string("\x08\x00", 2) + bytes.substr(36)},
    };
    SilentMixer mixer;
    // The untouched file loads, so the refusals below come from the damage and not from the mixer.
    EXPECT_TRUE(mixer.LoadClip("good", good));
    EXPECT_FALSE(mixer.LoadClip("missing", dir / "missing.wav"));
    for (const Case& c : cases) {
        const auto file = dir / (std::string(c.name) + ".wav");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // LoadClip reads it.
        std::ofstream(file, std::ios::binary) << c.content;
        EXPECT_FALSE(mixer.LoadClip(c.name, file)) << c.name;
    }
    // A refused clip must not stay known under its name: playing it adds no shot.
    mixer.PlayOneShot("text", 1.0f, 1.0f);
    EXPECT_TRUE(mixer.oneShots.empty());
}

}  // namespace
}  // namespace Zalvo
