/*
 * Starts the whole game in a test engine, presses Play and drags over a real word, then checks the
 * stars sent to the top bar's score, the standing backgrounds and the tap counter. Both tests
 * begin with a PlayRig, whose constructor waits for the game screen to settle with a board, so the
 * finders and the drag can be used right after it. The tests step and advance the engine
 * themselves, which lets the score be read both before and after the stars land.
 */
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "app/GameScenes.h"
#include "core/WordSearchController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/GameController.h"
#include "game/RoundStarter.h"
#include "game/screens/EffectsLayer.h"
#include "game/screens/TopBar.h"
#include "game/screens/UIScreenGame.h"
#include "ui/RepeatingBackground.h"
#include "ui/UIScreenController.h"
#include "ui/UIScreenMainMenu.h"
#include "ui/UIStar_Spawner.h"
#include "ui/UITapFeedback.h"

namespace {

using WordSearch::UIScreenController;

// The main scene in English, a classic board on the game screen.
struct PlayRig {
    engine::testing::TestEngine t;

    PlayRig() {
        desktop::ShellSettings settings;
        settings.language = "en";
        desktop::GameScenes::Start(*t, settings);
        EXPECT_TRUE(t.StepUntil([this] {
            return Settled(UIScreenController::MainScreenId) && Puzzle() != nullptr &&
                   Puzzle()->HasLocalizedCategories;
        }));
        t->FindComponent<Zalvo::UIScreenMainMenu>()->PlayButton()->Click();
        // The screen can settle before its board exists, so both are awaited. An EXPECT in a
        // constructor doesn't stop the test: a timeout is reported, but the body still runs.
        EXPECT_TRUE(t.StepUntilReal(
            [this] {
                return Settled(UIScreenController::GameScreenId) && Game()->PlayBoard() != nullptr;
            },
            30));
    }
    // This is polled while the scenes are still starting, so the existence test must come before
    // Instance(). A screen that is current but still sliding in doesn't count as settled.
    static bool Settled(const char* id) {
        if (!UIScreenController::Exists()) return false;
        auto* screens = UIScreenController::Instance();
        return !screens->isAnimating && screens->CurrentScreenId() == id;
    }
    Lexmill::UIScreenGame* Game() { return t->FindComponent<Lexmill::UIScreenGame>(); }
    Lexmill::EffectsLayer* Effects() { return t->FindComponent<Lexmill::EffectsLayer>(); }
    static WordSearch::WordSearchController* Puzzle() {
        return Lexmill::RoundStarter::Exists() ? Lexmill::RoundStarter::Instance()->Controller()
                                               : nullptr;
    }
    // Drags over the letters of the board's first word, as a player marks it; its length.
    int FindFirstWord() {
        const auto& placement = Game()->PlayBoard()->wordPlacements.front();
        const int length = static_cast<int>(placement->word.size());
        auto& canvas = t->Canvas();
        for (int i = 0; i < length; ++i) {
            const WordSearch::Position cell = placement->CellAt(i);
            const auto point = Game()->CellOnCanvas(cell.row, cell.col);
            // Separate ifs rather than an else chain, so the last letter gets both its move and
            // the release. A three-letter word gives down, move, move, up; a single letter would
            // still get down and up.
            if (i == 0) canvas.PointerDown(0, *point);
            if (i > 0) canvas.PointerMove(0, *point);
            if (i == length - 1) canvas.PointerUp(0, *point);
        }
        return length;
    }
};

TEST(FoundWordStars, EachLetterOfAFoundWordSendsAStarToTheTopBarScore) {
    PlayRig rig;
    Lexmill::EffectsLayer* effects = rig.Effects();
    ASSERT_NE(effects, nullptr);
    Zalvo::UIStar_Spawner* stars = effects->Stars();
    ASSERT_NE(stars, nullptr);
    auto* bar = rig.t->FindComponent<Lexmill::TopBar>();
    ASSERT_NE(bar->scoreIcon.Get(), nullptr);
    EXPECT_EQ(stars->destination.Get(), bar->scoreIcon.Get());

    const int before = Lexmill::GameController::GetTopScore();
    const int letters = rig.FindFirstWord();
    rig.t.Step();
    EXPECT_EQ(stars->StarsInFlight(), letters);
    // The points are held back while the stars fly.
    EXPECT_EQ(Lexmill::GameController::GetTopScore(), before);
    rig.t.Advance(Zalvo::UIStar_Spawner::kTotalSeconds + 0.1);
    EXPECT_EQ(stars->StarsInFlight(), 0);
    // A negative score before the find counts as zero: from -1, a five-letter word must give 5,
    // not 4.
    EXPECT_EQ(Lexmill::GameController::GetTopScore(), std::max(before, 0) + letters);
    // The bar counts up to the new score.
    rig.t.Advance(1.0);
    EXPECT_EQ(bar->scoreText.Get()->GetText(),
              std::to_string(Lexmill::GameController::GetTopScore()));
}

TEST(FoundWordStars, TheBackgroundStandsStillDuringPlayAndTapsAreCounted) {
    PlayRig rig;
    rig.t.Advance(2.1);
    const auto backgrounds = rig.t->FindComponents<Zalvo::RepeatingBackground>();
    ASSERT_EQ(backgrounds.size(), 2u) << "behind the main and the game screens";
    for (const auto* background : backgrounds) EXPECT_EQ(background->Speed(), 0.0f);

    Zalvo::UITapFeedback* taps = rig.Effects()->Taps();
    ASSERT_NE(taps, nullptr);
    // Compared with the count so far, as earlier taps may already be in it.
    const auto counted = taps->Clicks();
    rig.t->Canvas().PointerDown(0, {540, 1700});
    rig.t->Canvas().PointerUp(0, {540, 1700});
    rig.t.Step();
    EXPECT_EQ(taps->Clicks(), counted + 1);
}

}  // namespace
