#include <gtest/gtest.h>

#include "TestEngine.h"
#include "engine/Engine.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LocalizedText.h"

namespace engine {
namespace {

// The language screen changes the language of screens already shown: labels on the engine's
// canvas read the engine's table and follow its language, a table loaded later included.
TEST(LocalizedLabels, FollowTheEnginesTableAndLanguage) {
    testing::TestEngine t;
    ASSERT_TRUE(t->Localization().Load("Key\ten\tfr\nplay\tPlay\tJouer\n"));
    auto* label = t->Canvas().Create<ui::LocalizedText>("Play", "play");
    t.Step();
    EXPECT_EQ(label->GetText(), "Play");

    t->Localization().SetLanguage("fr");
    t.Step();
    EXPECT_EQ(label->GetText(), "Jouer");

    ASSERT_TRUE(t->Localization().Load("Key\ten\tfr\nplay\tPlay\tJouons\n"));
    t.Step();
    EXPECT_EQ(label->GetText(), "Jouons");
}

}  // namespace
}  // namespace engine
