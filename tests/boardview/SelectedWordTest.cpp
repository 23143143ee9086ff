/*
 * Checks the label that spells out the current selection, with its sounds, colours and timing.
 * LabelRig adds the label and a recording sound output to GridRig, and the label listens to the
 * grid's selection text and to the puzzle's found and wrong events. The tests drag across the
 * grid, then step to absolute game times and read the label's text, colour spans and played clips.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PuzzleFakes.h"
#include "boardview/SelectedWordUpdateComponent.h"
#include "engine/Sounds.h"

namespace WordSearch {
namespace {

using engine::ui::Color;
using testing::AdvanceTo;
using testing::GridRig;
using testing::MakeBoard;

// The GridRig part is built first, so the grid and the puzzle's events exist by the time the label
// is connected to them.
struct LabelRig : GridRig {
    std::shared_ptr<engine::ScriptedSounds> sounds = std::make_shared<engine::ScriptedSounds>();
    // Bound to the object behind sounds, which therefore has to be declared first.
    engine::ScriptedSounds& audio = *sounds;
    engine::ui::Element* labelArea = nullptr;
    SelectedWordUpdateComponent* label = nullptr;

    LabelRig() {
        // Set before the label is created, so that its sounds go to this rig's recorder.
        engine::Sounds::Set(sounds);
        labelArea = t->Canvas().Create<engine::ui::Element>("SelectedWordArea");
        label = t->AddComponent<SelectedWordUpdateComponent>(
            "SelectedWord", labelArea, grid, &puzzle.onWordFound, &puzzle.onWordWrong);
        label->_soundsOnComplete = {"click1", "click2", "click3", "click4"};
        // "cat" is no word here; "horse" is.
        Show(MakeBoard({u"catxx", u"horse"}, {u"horse"}, {{u"horse", 1, 0, 0, 1}}));
        // Forgets whatever was played during setup, so that the tests see only the clips of their
        // own gestures.
        audio.played.clear();
    }
    std::string Text() const { return label->CurrentString.Get()->GetText(); }
};

TEST(SelectedWordLabel, ClicksFollowTheSelectionAndCarryOnBetweenSelections) {
    LabelRig rig;
    rig.Press(0, 0);
    EXPECT_EQ(rig.Text(), "C");
    rig.MoveTo(0, 1);
    rig.MoveTo(0, 2);
    EXPECT_EQ(rig.Text(), "CAT");
    EXPECT_EQ(rig.audio.Clips(), (std::vector<std::string>{"click1", "click2", "click3"}));
    rig.MoveTo(0, 1);
    EXPECT_EQ(rig.Text(), "CA");
    // Shrinking plays "back" and leaves the click index where it was, which is why the next growth
    // below gets "click4".
    EXPECT_EQ(rig.audio.Clips().back(), "back");
    rig.Release(0, 1);

    // Neither the letter count nor the click index starts again: a one-letter selection after a
    // two-letter one sounds like shrinking, the next letter plays the fourth click.
    rig.audio.played.clear();
    rig.Press(0, 3);
    rig.MoveTo(0, 4);
    EXPECT_EQ(rig.audio.Clips(), (std::vector<std::string>{"back", "click4"}));
    for (const auto& [clip, pitch] : rig.audio.played) EXPECT_EQ(pitch, 1.0f) << clip;
}

TEST(SelectedWordLabel, AWrongWordFlashesRedAndTheLabelEmptiesASecondLater) {
    LabelRig rig;
    rig.Press(0, 0);
    rig.MoveTo(0, 1);
    // Taken before the release, so the times below count from the moment the word is judged wrong.
    // The red lasts less than 0.3 s, but the letters stay until about 1 s.
    const double released = rig.t->Time();
    rig.Release(0, 1);
    ASSERT_EQ(rig.puzzle.wrongWords, 1);
    EXPECT_EQ(rig.audio.Clips().back(), "wrong");
    EXPECT_EQ(rig.label->CurrentString.Get()->GetColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(rig.Text(), "CA");
    AdvanceTo(rig.t, released + 0.3);
    EXPECT_EQ(rig.label->CurrentString.Get()->GetColor(), rig.label->ColorDefault);
    EXPECT_EQ(rig.Text(), "CA");
    AdvanceTo(rig.t, released + 0.9);
    EXPECT_EQ(rig.Text(), "CA");
    AdvanceTo(rig.t, released + 1.1);
    EXPECT_EQ(rig.Text(), "");
}

TEST(SelectedWordLabel, AFoundWordIsTypedOutInGreen) {
    LabelRig rig;
    // Drag runs no frames, so the word is found at this same game time.
    const double found = rig.t->Time();
    rig.Drag(1, 0, 1, 4);
    ASSERT_EQ(rig.puzzle.accepted.size(), 1u);
    EXPECT_EQ(rig.audio.Clips().back(), "right");
    EXPECT_EQ(rig.label->CurrentString.Get()->GetColor(), rig.label->ColorFound);

    // 0.25 s in the found colour, then one 0.1 s step empty, then a letter every 0.1 s.
    AdvanceTo(rig.t, found + 0.2);
    // The fifth letter completed the word during the drag, and the label still shows the four
    // letters it had before that move.
    EXPECT_EQ(rig.Text(), "HORS");
    AdvanceTo(rig.t, found + 0.3);
    EXPECT_EQ(rig.Text(), "");
    AdvanceTo(rig.t, found + 0.4);
    // Returns how many letters are typed so far, read from the length of the span in the typed
    // colour, or 0 if there is none.
    const auto typed = [&] {
        int green = 0;
        for (const auto& span : rig.label->CurrentString.Get()->Spans())
            if (span.color == SelectedWordUpdateComponent::kTypedColor)
                green = span.end - span.start;
        return green;
    };
    EXPECT_EQ(rig.Text(), "HORSE");
    // Letters arrive at 0.35, 0.45 and 0.55 s, so one is typed at 0.4 s and three at 0.6 s. The
    // text holds the whole word from the start; the spans show the progress.
    EXPECT_EQ(typed(), 1);
    AdvanceTo(rig.t, found + 0.6);
    EXPECT_EQ(typed(), 3);
    const auto& spans = rig.label->CurrentString.Get()->Spans();
    ASSERT_EQ(spans.size(), 2u);
    // Span ends are exclusive: 3 to 5 covers the last two letters, which are present but fully
    // transparent.
    EXPECT_EQ(spans[1].start, 3);
    EXPECT_EQ(spans[1].end, 5);
    EXPECT_EQ(spans[1].color.a, 0.0f);
    AdvanceTo(rig.t, found + 0.9);
    // Typed out: the whole word, no spans, still in the found colour for half a second.
    EXPECT_EQ(rig.Text(), "HORSE");
    EXPECT_TRUE(rig.label->CurrentString.Get()->Spans().empty());
    EXPECT_EQ(rig.label->CurrentString.Get()->GetColor(), rig.label->ColorFound);
    AdvanceTo(rig.t, found + 1.4);
    EXPECT_EQ(rig.label->CurrentString.Get()->GetColor(), rig.label->ColorDefault);
    AdvanceTo(rig.t, found + 2.75);
    EXPECT_EQ(rig.Text(), "HORSE");
    AdvanceTo(rig.t, found + 2.95);
    EXPECT_EQ(rig.Text(), "");
}

TEST(SelectedWordLabel, SubscribesOnceAndStopsListeningWhenDestroyed) {
    LabelRig rig;
    // A further frame after those of the setup shows that the label does not subscribe again on
    // each step.
    rig.t.Step();
    EXPECT_EQ(rig.puzzle.onWordWrong.Count(), 1u);
    EXPECT_EQ(rig.puzzle.onWordFound.Count(), 1u);
    EXPECT_EQ(rig.grid->OnUpdateTempString.Count(), 1u);
    rig.label->Destroy();
    // The counts are read after a frame, which gives the engine time to carry out the destruction.
    rig.t.Step();
    EXPECT_EQ(rig.puzzle.onWordWrong.Count(), 0u);
    EXPECT_EQ(rig.grid->OnUpdateTempString.Count(), 0u);
    // The grid and the puzzle must go on working, and raising their events, with no label
    // listening.
    rig.Drag(1, 0, 1, 4);
    EXPECT_EQ(rig.puzzle.accepted.size(), 1u);
}

}  // namespace
}  // namespace WordSearch
