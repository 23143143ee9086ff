#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "QuickPlay.h"
#include "TestEngine.h"
#include "app/GameScenes.h"
#include "engine/AudioMixer.h"
#include "engine/Sounds.h"
#include "engine/core/Log.h"
#include "ui/AudioController.h"
#include "ui/ScreenIds.h"
#include "ui/UIScreenController.h"

namespace {

using engine::AudioMixer;
using engine::SilentMixer;

// The channel that holds a clip, or -1.
int ChannelOf(const SilentMixer& mixer, const std::string& clip) {
    for (int i = 0; i < AudioMixer::kMusicChannels; ++i)
        if (mixer.music[i].clip == clip) return i;
    return -1;
}

bool Settled(const char* screen) {
    if (!WordSearch::UIScreenController::Exists()) return false;
    auto* screens = WordSearch::UIScreenController::Instance();
    return !screens->isAnimating && screens->CurrentScreenId() == screen;
}

// The whole game on the recording mixer: the run fades in, the menu piece plays on the main menu
// and gives way to the play piece on the game screen, and game code is heard through the mixer.
TEST(GameSound, MenuMusicCrossFadesToPlayMusicAndTheRunFadesIn) {
    engine::testing::TestEngine t;
    auto mixer = std::make_shared<SilentMixer>();
    desktop::ShellSettings settings = app_test::QuickPlayAnimals();
    settings.mixer = mixer;
    desktop::GameScenes::Start(*t, settings);
    ASSERT_TRUE(t.StepUntil([] { return Settled(Zalvo::Screens::Game); }));
    EXPECT_TRUE(t.Log().Contains("[AudioController] Music music_menu"));
    const int play = ChannelOf(*mixer, "music_play");
    ASSERT_NE(play, -1);
    t.Advance(3.0);
    EXPECT_FLOAT_EQ(mixer->music[play].volume, 1.0f);
    const int menu = ChannelOf(*mixer, "music_menu");
    if (menu != -1) {
        EXPECT_FLOAT_EQ(mixer->music[menu].volume, 0.0f);
    }
    EXPECT_FLOAT_EQ(mixer->parameters[AudioMixer::kMaster], 0.0f);

    // Back on the main menu the menu piece returns; going there again does not restart it.
    WordSearch::UIScreenController::Instance()->Show(Zalvo::Screens::Main, true);
    ASSERT_TRUE(t.StepUntil([] { return Settled(Zalvo::Screens::Main); }));
    t.Advance(1.1);
    const int back = ChannelOf(*mixer, "music_menu");
    ASSERT_NE(back, -1);
    EXPECT_FLOAT_EQ(mixer->music[back].volume, 1.0f);
    const int starts = mixer->music[0].starts + mixer->music[1].starts;
    WordSearch::UIScreenController::Instance()->Show(Zalvo::Screens::Main, false, false);
    t.Step(3);
    EXPECT_EQ(mixer->music[0].starts + mixer->music[1].starts, starts);

    // Game code's sounds reach the mixer.
    mixer->oneShots.clear();
    engine::Sounds::Get().PlaySoundAction("Victory");
    engine::Sounds::Get().PlayEffect("Sound_Star_1", 1.0f);
    ASSERT_EQ(mixer->oneShots.size(), 2u);
    EXPECT_EQ(mixer->oneShots[0].clip, "victory");
    EXPECT_EQ(mixer->oneShots[1].clip, "Sound_Star_1");
}

}  // namespace
