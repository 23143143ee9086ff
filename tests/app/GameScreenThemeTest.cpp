/*
 * Runs the whole game headlessly and checks that a change of theme, language or colour palette
 * reaches widgets already on show. Each test builds a rig that starts the main scene, presses Play
 * and waits for a board, so a test body begins with the game screen settled. It then changes one
 * setting, steps frames where the change needs them, and reads colours, sizes or texts back from
 * the element tree. Elements found before a change are read again after it, so they must be
 * restyled in place rather than rebuilt.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "app/GameScenes.h"
#include "boardview/BoardPalette.h"
#include "boardview/CharacterGrid.h"
#include "core/WordSearchController.h"
#include "engine/core/Text.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Theme.h"
#include "game/RoundStarter.h"
#include "game/screens/TopBar.h"
#include "game/screens/UIScreenComplete.h"
#include "game/screens/UIScreenGame.h"
#include "profile/OptionsController.h"
#include "ui/ScreenIds.h"
#include "ui/UIScreenController.h"
#include "ui/UIScreenMainMenu.h"

namespace {

using engine::ui::Color;
using engine::ui::Image;
using WordSearch::UIScreenController;

// The main scene in English, with a classic board on the game screen.
struct GameRig {
    engine::testing::TestEngine t;

    // The ASSERT macros return from their function and can't be used in a constructor, so a wait
    // that times out is recorded as a failure and construction goes on. Tests therefore check the
    // pointers they need themselves.
    GameRig() {
        desktop::ShellSettings settings;
        settings.language = "en";
        desktop::GameScenes::Start(*t, settings);
        // Play is pressed only once the main screen is at rest, the localized word lists are in
        // and the top bar exists.
        EXPECT_TRUE(t.StepUntil([this] {
            return Settled(UIScreenController::MainScreenId) && Puzzle() != nullptr &&
                   Puzzle()->HasLocalizedCategories && Bar() != nullptr;
        }));
        t->FindComponent<Zalvo::UIScreenMainMenu>()->PlayButton()->Click();
        // The board is made by a worker in real time, so this wait runs on real time instead of
        // counting frames alone.
        EXPECT_TRUE(t.StepUntilReal(
            [this] {
                // Settled comes first, so Game() is dereferenced only after the game screen has
                // become current.
                return Settled(UIScreenController::GameScreenId) && Game()->PlayBoard() != nullptr;
            },
            30));
    }
    static bool Settled(const char* id) {
        // The waits poll from the first frames on, when there may be no controller to ask yet.
        if (!UIScreenController::Exists()) return false;
        auto* screens = UIScreenController::Instance();
        return !screens->isAnimating && screens->CurrentScreenId() == id;
    }
    Lexmill::TopBar* Bar() { return t->FindComponent<Lexmill::TopBar>(); }
    Lexmill::UIScreenGame* Game() { return t->FindComponent<Lexmill::UIScreenGame>(); }
    // Null until the round starter exists, which lets the start-up wait poll it.
    static WordSearch::WordSearchController* Puzzle() {
        return Lexmill::RoundStarter::Exists() ? Lexmill::RoundStarter::Instance()->Controller()
                                               : nullptr;
    }
    std::string ToggleText() { return Game()->Timer()->ToggleLabel()->GetText(); }
};

// Compares channel by channel, so a failure names the ones that differ. The tolerance absorbs
// float rounding but is far below one step of an 8-bit channel, 1/255 or about 0.0039.
void ExpectColor(const Color& shown, const Color& expected, const char* what) {
    EXPECT_NEAR(shown.r, expected.r, 1e-4f) << what;
    EXPECT_NEAR(shown.g, expected.g, 1e-4f) << what;
    EXPECT_NEAR(shown.b, expected.b, 1e-4f) << what;
    EXPECT_NEAR(shown.a, expected.a, 1e-4f) << what;
}

// Every text shown under `element`.
void CollectTexts(const engine::ui::Element& element, std::vector<std::string>& texts) {
    // Hidden and empty texts are left out, so a label that exists but isn't on show can't satisfy
    // a check.
    if (const auto* text = dynamic_cast<const engine::ui::Text*>(&element);
        text != nullptr && text->ActiveInHierarchy() && !text->GetText().empty())
        texts.push_back(text->GetText());
    for (const auto& child : element.Children()) CollectTexts(*child, texts);
}

// Matches part of a text too: "Play" is found in "Play again". An empty `text` is found in
// whatever is shown first, so the answer is then false only when nothing is shown.
bool Shows(const engine::ui::Element& element, const std::string& text) {
    std::vector<std::string> texts;
    CollectTexts(element, texts);
    for (const std::string& shown : texts)
        if (shown.find(text) != std::string::npos) return true;
    return false;
}

TEST(GameScreenTheme, AReplacedThemeRestylesTheBarTheHintButtonAndTheTimer) {
    GameRig rig;
    Lexmill::UIScreenGame* game = rig.Game();
    Lexmill::TopBar* bar = rig.Bar();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(bar, nullptr);
    // The card has no accessor here; it is reached as the parent of the category's name, which
    // must stay its direct child.
    auto* card = dynamic_cast<Image*>(bar->categoryNameText.Get()->Parent());
    ASSERT_NE(card, nullptr);
    auto* gridPanel = dynamic_cast<Image*>(game->Screen()->GridArea().Parent());
    ASSERT_NE(gridPanel, nullptr);
    // Taken before the theme changes, as the width the larger timer font has to exceed.
    const float pillBefore = game->Timer()->SizeFitter()->SizeDelta().x;

    // A copy: nothing on the canvas changes until SetTheme hands it back, so all the edits arrive
    // together.
    engine::ui::Theme theme = rig.t->Canvas().GetTheme();
    const Color bar_{0.10f, 0.20f, 0.30f, 1.0f};
    const Color ink{0.90f, 0.80f, 0.10f, 1.0f};
    const Color hint{0.20f, 0.60f, 0.20f, 1.0f};
    const Color pill{0.30f, 0.30f, 0.40f, 1.0f};
    // The one translucent colour of the set, so the panel's final colour depends on the background
    // beneath it.
    const Color panel{0.0f, 0.0f, 0.0f, 0.5f};
    theme.SetColor("bar", bar_);
    theme.SetColor("ink", ink);
    theme.SetColor("hintButton", hint);
    theme.SetColor("timerPill", pill);
    theme.SetColor("panel", panel);
    theme.SetRadius("barCard", 7.0f);
    theme.SetFont("barCategory", {"", 44.0f});
    theme.SetFont("timer", {"", 80.0f});
    rig.t->Canvas().SetTheme(theme);
    rig.t.Step(2);

    ExpectColor(card->GetColor(), bar_, "the bar's card");
    EXPECT_FLOAT_EQ(card->CornerRadius(), 7.0f);
    ExpectColor(bar->categoryNameText.Get()->GetColor(), ink, "the category's name");
    EXPECT_EQ(bar->categoryNameText.Get()->Font(), "");
    EXPECT_FLOAT_EQ(bar->Title()->GetColor().r, ink.r);
    ExpectColor(game->_hintButton.Get()->GetColor(), hint, "the hint button");
    ExpectColor(game->Timer()->SizeFitter()->GetColor(), pill, "the timer's pill");
    ExpectColor(game->Timer()->Label()->GetColor(), ink, "the time");
    EXPECT_FLOAT_EQ(game->Timer()->Label()->FontSize(), 80.0f);
    // The pill is measured again for the larger time.
    EXPECT_GT(game->Timer()->SizeFitter()->SizeDelta().x, pillBefore);
    // Being wider is not enough: the width must be exactly what the timer now asks for.
    EXPECT_FLOAT_EQ(game->Timer()->SizeFitter()->SizeDelta().x, game->Timer()->PreferredWidth());
    // The panels are the theme's veil mixed over the category's background again.
    auto* background = game->Screen()->Root().FindChild<Image>("Background");
    ASSERT_NE(background, nullptr);
    ExpectColor(gridPanel->GetColor(), desktop::Theme::Over(panel, background->GetColor()),
                "the grid panel");
}

TEST(GameScreenTheme, ALanguageChangeRelabelsTheTimerToggleAndTheCompletionScreen) {
    GameRig rig;
    Lexmill::UIScreenGame* game = rig.Game();
    ASSERT_NE(game, nullptr);
    engine::LocalizationTable& table = rig.t->Localization();
    EXPECT_EQ(rig.ToggleText(), engine::text::ToUpper(table.Get("UI.Hide")));

    table.SetLanguage("de");
    rig.t.Step();
    // A literal, so the test doesn't only compare the table with itself.
    EXPECT_EQ(rig.ToggleText(), "VERBERGEN");
    // The label now offers the opposite action, and it must do so without a frame in between.
    game->Timer()->Toggle()->Click();
    EXPECT_EQ(rig.ToggleText(), engine::text::ToUpper(table.Get("UI.Show")));
    table.SetLanguage("ru");
    rig.t.Step();
    // The timer is still hidden, so the new language must relabel the toggle for its current state
    // and not reset it to "Hide".
    EXPECT_EQ(rig.ToggleText(), engine::text::ToUpper(table.Get("UI.Show")));
    // Also shows that upper-casing works on Cyrillic letters.
    EXPECT_EQ(rig.ToggleText(), "ПОКАЗАТЬ");
    game->Timer()->Toggle()->Click();

    // Every word found: the completion screen comes up in the language shown.
    table.SetLanguage("en");
    rig.t.Step();
    WordSearch::WordSearchController* puzzle = GameRig::Puzzle();
    const WordSearch::Board* board = game->PlayBoard();
    ASSERT_NE(board, nullptr);
    // Words are handed straight to the controller by their end cells, without pointer input.
    for (const auto& placement : board->wordPlacements)
        puzzle->OnWordSelected(placement->startingPosition, placement->EndPosition());
    auto* complete = rig.t->FindComponent<Lexmill::UIScreenComplete>();
    ASSERT_NE(complete, nullptr);
    ASSERT_TRUE(rig.t.StepUntil(
        [&] { return GameRig::Settled(Zalvo::Screens::Completion) && complete->RunesShown(); },
        600));
    const engine::ui::Element& screen = *complete->RectT();
    // Reads the table at each call, so it gives the line in whichever language is set at that
    // moment.
    const auto hintsLine = [&table] { return "+2 " + table.Get("Rewards.HintsProp"); };
    EXPECT_TRUE(Shows(screen, table.Get("UI.WellDone")));
    EXPECT_TRUE(Shows(screen, hintsLine()));
    EXPECT_TRUE(Shows(screen, table.Get("Main.Play")));

    // Each language is compared with the one before it: English to French, French to Bulgarian,
    // Bulgarian to Spanish.
    for (const char* language : {"fr", "bg", "es"}) {
        SCOPED_TRACE(language);
        const std::string before = table.Get("Main.Play");
        const std::string hintsBefore = hintsLine();
        table.SetLanguage(language);
        rig.t.Step();
        // If both languages had the same word, the check below that the old one is gone could not
        // hold.
        ASSERT_NE(table.Get("Main.Play"), before) << "the languages read differently";
        EXPECT_TRUE(Shows(screen, table.Get("UI.WellDone")));
        EXPECT_TRUE(Shows(screen, hintsLine()));
        EXPECT_TRUE(Shows(screen, table.Get("Main.Play")));
        EXPECT_FALSE(Shows(screen, before)) << "the old language's button is gone";
        EXPECT_FALSE(Shows(screen, hintsBefore)) << "the old language's hint line is gone";
    }
}

// The colour-blind option restyles the board on show at once: the words found so far take the
// palette's colours and outlines, and the next one too; switched off, the theme's colours return.
TEST(GameScreenTheme, TheColourBlindOptionRestylesTheBoardOnShowAtOnce) {
    GameRig rig;
    WordSearch::CharacterGrid* grid = rig.Game()->Grid();
    const WordSearch::Board* board = rig.Game()->PlayBoard();
    ASSERT_NE(board, nullptr);
    ASSERT_GE(board->wordPlacements.size(), 2u);
    // Drags word `w` in one jump from its first cell to its last; a word of 5 letters ends at
    // CellAt(4). Both cells must lie on the board, since their canvas points are dereferenced
    // unchecked.
    const auto find = [&](size_t w) {
        const WordSearch::WordPlacement& word = *board->wordPlacements[w];
        const auto first = rig.Game()->CellOnCanvas(word.CellAt(0).row, word.CellAt(0).col);
        const WordSearch::Position end = word.CellAt(static_cast<int32_t>(word.word.size()) - 1);
        const auto last = rig.Game()->CellOnCanvas(end.row, end.col);
        rig.t->Canvas().PointerDown(0, *first);
        rig.t->Canvas().PointerMove(0, *last);
        rig.t->Canvas().PointerUp(0, *last);
        rig.t.Step();
    };
    find(0);
    ASSERT_EQ(grid->highlights.size(), 1u);
    // Kept through both switches of the option, so the highlight must be recoloured and not
    // replaced.
    Image* first = grid->highlights[0].Get();
    EXPECT_EQ(first->BorderWidth(), 0.0f);
    const Color standard = first->GetColor();

    const auto& safe = WordSearch::BoardPalette::ColourBlindSafe();
    // No frame is stepped before the checks, which is what holds the option to taking effect at
    // once.
    Zalvo::OptionsController::SetColourBlindPalette(true);
    EXPECT_NE(first->GetColor(), standard);
    // Any of the palette's highlight colours will do, but with the palette's own alpha applied,
    // since the comparison is exact.
    EXPECT_NE(std::find_if(safe.highlights.begin(), safe.highlights.end(),
                           [first, &safe](const Color& c) {
                               return c.WithAlpha(safe.highlightAlpha) == first->GetColor();
                           }),
              safe.highlights.end());
    EXPECT_GT(first->BorderWidth(), 0.0f);
    // A word found while the option is on must get its outline from the start.
    find(1);
    ASSERT_EQ(grid->highlights.size(), 2u);
    EXPECT_GT(grid->highlights[1].Get()->BorderWidth(), 0.0f);

    Zalvo::OptionsController::SetColourBlindPalette(false);
    // Exactly the colour noted before the option was touched, not just another one from the theme.
    EXPECT_EQ(first->GetColor(), standard);
    EXPECT_EQ(first->BorderWidth(), 0.0f);
}

}  // namespace
