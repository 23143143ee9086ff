/*
 * Drives the game headlessly on a test engine to check that a theme bought in the shop reaches the
 * pictures and colours on screen. A rig starts the scenes, closes the popup that greets the player
 * and leaves the menu ready for clicks; the tests then buy through the shop, enter a round and
 * read the results back from the element tree, the canvas theme and the profile. The steps depend
 * on order: each click needs its screen settled, so the helpers step the engine until that holds
 * before they return.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "app/GameScenes.h"
#include "core/WordSearchController.h"
#include "engine/flow/BackButton.h"
#include "engine/flow/UiFlow.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/RoundStarter.h"
#include "game/screens/ThemeItemComponent.h"
#include "game/screens/UIScreenGame.h"
#include "game/screens/UIScreenThemeSelector.h"
#include "profile/BackgroundDatabase.h"
#include "profile/BackgroundGlobal.h"
#include "profile/UserController.h"
#include "ui/UIController.h"
#include "ui/UIScreenController.h"
#include "ui/UIScreenMainMenu.h"

// Themes in the running game: bought in the shop the main menu opens, they restyle the menu and
// the game screen, and they are still on after the game starts again.
namespace {

using engine::testing::TestEngine;
using Lexmill::BackgroundDatabase;
using Lexmill::BackgroundGlobal;
using Lexmill::UIScreenThemeSelector;
using WordSearch::UIScreenController;
using Zalvo::UIScreenMainMenu;

// Visits a parent before its children and filters nothing, so hidden elements are visited too and
// each visitor must check for activity itself.
void Walk(engine::ui::Element& element, const std::function<void(engine::ui::Element&)>& visit) {
    visit(element);
    for (const auto& child : element.Children()) Walk(*child, visit);
}

// The picture of the theme background directly under a screen's root (or its board's frame).
std::string BackgroundPicture(engine::ui::Element* root) {
    // The placeholder stays when no active background is found, so a missing one fails the
    // comparison instead of crashing. If several match, the last one visited wins.
    std::string picture = "<none>";
    if (root == nullptr) return picture;
    Walk(*root, [&](engine::ui::Element& e) {
        // The name is the only guard for the unchecked cast below, so an element with this name
        // must be an Image. ActiveSelf reads the element's own flag, not its parents', so a screen
        // that isn't in front can still be queried.
        if (e.Name() == "ThemeBackground" && e.ActiveSelf())
            picture = static_cast<engine::ui::Image&>(e).Picture();
    });
    return picture;
}

struct ThemeRig {
    TestEngine t;

    ThemeRig() { Start(); }
    // Kept apart from the constructor because ASSERT macros return from the enclosing function,
    // which a constructor doesn't allow. A failure here ends only this function; the test body
    // still runs on.
    void Start() {
        desktop::ShellSettings settings;
        settings.language = "en";
        desktop::GameScenes::Start(*t, settings);
        // Waits for the popup as well as the menu, since the back press below is meant for that
        // popup.
        ASSERT_TRUE(t.StepUntil([this] {
            return Settled(UIScreenController::MainScreenId) &&
                   Lexmill::RoundStarter::Instance()->Controller()->HasLocalizedCategories &&
                   !t->Flow().TopPopup().empty();
        }));
        // The welcome or the daily gift, closed as a player closes it.
        t->Back().Press();
        t.Step();
    }
    void Restart() {
        t.Restart();
        Start();
    }
    // A screen counts only once its transition has ended, even if the current id already matches.
    // Exists() is asked first so that Instance() is used only when there is a controller.
    static bool Settled(const char* id) {
        if (!UIScreenController::Exists()) return false;
        auto* screens = UIScreenController::Instance();
        return !screens->isAnimating && screens->CurrentScreenId() == id;
    }
    UIScreenMainMenu* Menu() { return t->FindComponent<UIScreenMainMenu>(); }
    const BackgroundDatabase& Catalogue() { return BackgroundDatabase::Shipped(*t); }
    // The lookup result is dereferenced unchecked, so the id must be in the catalogue.
    std::string Picture(const std::string& id) { return Catalogue().GetByID(id)->Image; }
    engine::ui::Color Role(const char* role) { return t->Canvas().GetTheme().GetColor(role); }

    // Opens the shop from the menu and presses the tile of `id`, as a player does.
    void PressTile(const std::string& id) {
        Menu()->ThemesButton()->Click();
        ASSERT_TRUE(
            t.StepUntil([this] { return t->Flow().TopPopup() == UIScreenThemeSelector::kId; }));
        auto* shop = t->FindComponent<UIScreenThemeSelector>();
        const int row = Catalogue().IndexOf(id);
        // The catalogue index doubles as the list row, so both must keep the same order. The jump
        // and one frame come before the tile lookup, which can return null.
        shop->List()->JumpToRow(row);
        t.Step();
        Lexmill::ThemeItemComponent* tile = shop->Scroller().TileForRow(row);
        ASSERT_NE(tile, nullptr);
        tile->TileButton.Get()->Click();
        t.Step();
        t->Back().Press();
        ASSERT_TRUE(t.StepUntil([this] { return t->Flow().TopPopup().empty(); }));
    }
    void ToGame() {
        Menu()->PlayButton()->Click();
        ASSERT_TRUE(t.StepUntil([] { return Settled(UIScreenController::GameScreenId); }));
        // A settled screen isn't enough: the board must also be active before a word can be
        // selected.
        ASSERT_TRUE(t.StepUntil([] {
            return Lexmill::RoundStarter::Instance()->Controller()->ActiveBoardState ==
                   WordSearch::BoardState::BoardActive;
        }));
    }
    engine::ui::Element* GameRoot() {
        auto* game = t->FindComponent<Lexmill::UIScreenGame>();
        return game != nullptr ? game->RectT() : nullptr;
    }
};

TEST(ThemesInGame, BuyingAThemeRestylesTheMenuAndTheGameScreen) {
    ThemeRig rig;
    ASSERT_EQ(BackgroundGlobal::EquippedTheme(), "0");
    EXPECT_EQ(BackgroundPicture(rig.Menu()->RectT()), rig.Picture("0"));
    const engine::ui::Color houseAccent = rig.Role("accent");

    // The amount comes first here, while the getter starts with the user index. Exactly the price
    // is granted: 200 coins less the purchase leaves the 0 checked below.
    Zalvo::UserController::SetItemAmount(200, 0, "i_coins");
    rig.PressTile("Dunes");
    ASSERT_EQ(BackgroundGlobal::EquippedTheme(), "Dunes");
    EXPECT_EQ(Zalvo::UserController::GetItemAmount(0, "i_coins"), 0);
    const Lexmill::BackgroundIndo& dunes = *rig.Catalogue().GetByID("Dunes");
    EXPECT_EQ(BackgroundPicture(rig.Menu()->RectT()), dunes.Image);
    // Its roles lie over the game's own: the play button takes the theme's colour.
    EXPECT_EQ(rig.Role("accent"), dunes.Roles.GetColor("accent"));
    // Without this check, a theme whose accent equalled the starting one would pass the comparison
    // above even if nothing had been restyled.
    EXPECT_NE(rig.Role("accent"), houseAccent);
    EXPECT_EQ(rig.Menu()->PlayButton()->GetColor(), dunes.Roles.GetColor("accent"));
    auto* ui = Zalvo::UIController::Instance();
    EXPECT_EQ(ui->GetScrikethroughColor(), dunes.WordFoundLine);
    EXPECT_EQ(ui->GetHintHighlight(), dunes.HintHighlight);

    // The keys that arrive as no key of the game's own (the arrows among them) leave it alone.
    for (int i = 0; i < 3; ++i)
        rig.t->Canvas().RawInput({engine::ui::RawInputEvent::Type::KeyDown});
    rig.t.Step();
    EXPECT_EQ(BackgroundPicture(rig.Menu()->RectT()), dunes.Image);

    rig.ToGame();
    EXPECT_EQ(BackgroundPicture(rig.GameRoot()), dunes.Image);
    // The line through found words and the hinted letters take the theme's colours.
    auto* puzzle = Lexmill::RoundStarter::Instance()->Controller();
    const WordSearch::Board* board = rig.t->FindComponent<Lexmill::UIScreenGame>()->PlayBoard();
    ASSERT_NE(board, nullptr);
    const auto& placement = board->wordPlacements.front();
    // Selects the word by its two end cells straight on the controller, without a drag on the
    // canvas.
    puzzle->OnWordSelected(placement->startingPosition, placement->EndPosition());
    rig.t.Step(2);
    // The colour check sits inside the visitor and would pass unnoticed if no strike were found,
    // so the count must end above zero.
    int strikes = 0;
    Walk(*rig.GameRoot(), [&](engine::ui::Element& e) {
        if (e.Name() != "Strike" || !e.ActiveInHierarchy()) return;
        ++strikes;
        EXPECT_EQ(static_cast<engine::ui::Image&>(e).GetColor(), dunes.WordFoundLine);
    });
    EXPECT_GT(strikes, 0);
    // No frame is stepped between the hint and the walk, so the letters must have their colour as
    // soon as this call returns.
    ASSERT_TRUE(puzzle->CHEAT_ShowHint_Random(false));
    int hinted = 0;
    Walk(*rig.GameRoot(), [&](engine::ui::Element& e) {
        if (auto* text = dynamic_cast<engine::ui::Text*>(&e))
            hinted += text->GetColor() == dunes.HintHighlight ? 1 : 0;
    });
    EXPECT_GT(hinted, 0);

    // Equipping the starting theme again, from the game screen's point of view too.
    rig.t->Back().Press();
    ASSERT_TRUE(
        rig.t.StepUntil([] { return ThemeRig::Settled(UIScreenController::MainScreenId); }));
    rig.PressTile("0");
    EXPECT_EQ(BackgroundPicture(rig.Menu()->RectT()), rig.Picture("0"));
    // The menu is in front here, so this shows that the game screen is restyled without being
    // opened again.
    EXPECT_EQ(BackgroundPicture(rig.GameRoot()), rig.Picture("0"));
    EXPECT_EQ(rig.Role("accent"), houseAccent);
    EXPECT_EQ(Zalvo::UserController::GetItemAmount(0, "i_coins"), 0) << "owned: no charge";
}

TEST(ThemesInGame, TheEquippedThemeSurvivesARestart) {
    ThemeRig rig;
    Zalvo::UserController::SetItemAmount(200, 0, "i_coins");
    rig.PressTile("Lagoon");
    ASSERT_EQ(BackgroundGlobal::EquippedTheme(), "Lagoon");

    // Nothing is saved by hand before the restart, so the theme must come back from what the game
    // stored itself.
    rig.Restart();
    EXPECT_EQ(BackgroundGlobal::EquippedTheme(), "Lagoon");
    EXPECT_EQ(Zalvo::UserController::GetItemAmount(0, "Lagoon"), 1);
    // The starting theme and the bought one: 1 + 1 = 2.
    EXPECT_EQ(BackgroundGlobal::ThemesUnlocked(), 2);
    // Looked up after the restart, because the catalogue is obtained through the running engine.
    const Lexmill::BackgroundIndo& lagoon = *rig.Catalogue().GetByID("Lagoon");
    EXPECT_EQ(BackgroundPicture(rig.Menu()->RectT()), lagoon.Image);
    EXPECT_EQ(rig.Role("accent"), lagoon.Roles.GetColor("accent"));
    rig.ToGame();
    EXPECT_EQ(BackgroundPicture(rig.GameRoot()), lagoon.Image);
}

}  // namespace
