#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "app/GameScenes.h"
#include "content/CategoryController.h"
#include "core/WordSearchController.h"
#include "engine/SceneManager.h"
#include "engine/flow/BackButton.h"
#include "engine/flow/UiFlow.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "game/GameController.h"
#include "game/GameController_Classic.h"
#include "game/RoundStarter.h"
#include "game/SceneController.h"
#include "game/screens/CategoryActions.h"
#include "game/screens/TopBar.h"
#include "game/screens/UICategoryElement.h"
#include "game/screens/UIScreenCategories.h"
#include "game/screens/UIScreenGame.h"
#include "services/AnalyticsController.h"
#include "ui/ScreenAssembly.h"
#include "ui/UIScreenController.h"
#include "ui/UIScreenMainMenu.h"

// The game as a player meets it, on the element tree: the start scene, the main scene, the main
// screen; a category tile to the game screen and the back key home again.
namespace {

using engine::testing::TestEngine;
using WordSearch::UIScreenController;

struct ShellRig {
    TestEngine t;

    ShellRig() {
        desktop::GameScenes::Start(*t, {});
        EXPECT_TRUE(t.StepUntil([] { return Settled(UIScreenController::MainScreenId); }));
        // A fresh profile is welcomed first; these tests begin after the welcome.
        t->Flow().ClosePopup(Zalvo::Screens::FirstRun);
    }
    static bool Settled(const char* id) {
        if (!UIScreenController::Exists()) return false;
        auto* screens = UIScreenController::Instance();
        return !screens->isAnimating && screens->CurrentScreenId() == id;
    }
    Zalvo::UIScreenMainMenu* Main() { return t->FindComponent<Zalvo::UIScreenMainMenu>(); }
    Lexmill::UIScreenGame* Game() { return t->FindComponent<Lexmill::UIScreenGame>(); }
    // A round was asked of the game controller and its controller drives it.
    static bool RoundPlayed() {
        return Lexmill::GameController::Instance()->bRoundStarted ||
               Lexmill::GameController_Classic::Instance()->IsActive;
    }
    // The category list as a screen of the game hosts it, over the menu.
    WordSearch::UIScreenCategories* Categories() {
        if (categories_ == nullptr) {
            auto* assembly = t->FindComponent<Zalvo::ScreenAssembly>();
            categories_ =
                Main()->RectT()->Create<WordSearch::UIScreenCategories>(assembly->Context());
            categories_->SetActions(
                std::make_shared<WordSearch::GameCategoryActions>(assembly->Context()));
            categories_->Stretch(40.0f, 220.0f, 40.0f, 260.0f);
            categories_->Init();
            t.Step();
            categories_->OnShowing();
        }
        return categories_;
    }
    // The tile of a category in the hosted list (scrolled into view).
    WordSearch::UICategoryElement* Tile(const std::string& key) {
        const auto& list = WordSearch::CategoryController::CategoryInfos();
        if (!list) return nullptr;
        for (size_t row = 0; row < list->size(); ++row) {
            if ((*list)[row]->categoryKey() != key) continue;
            auto* categories = Categories();
            categories->List()->JumpToRow(static_cast<int>(row));
            t.Step();
            return categories->TileForRow(static_cast<int>(row));
        }
        return nullptr;
    }

  private:
    WordSearch::UIScreenCategories* categories_ = nullptr;
};

// `expected` appears in `names` in this order (other events may come between).
bool InOrder(const std::vector<std::string>& names, const std::vector<std::string>& expected) {
    // The search moves past each match, so a name listed twice must also occur twice. In
    // {"UIMain", "UIGame", "UIMain"} the last entry needs a second UIMain after UIGame.
    auto at = names.begin();
    for (const auto& name : expected) {
        at = std::find(at, names.end(), name);
        if (at == names.end()) return false;
        ++at;
    }
    return true;
}

TEST(GameFlow, StartsWithBothScenesOnTheMainScreenAndNoBoard) {
    ShellRig rig;
    auto& scenes = rig.t->Scenes();
    // The start scene stays loaded beside the main scene, so both are counted, the start scene
    // first.
    ASSERT_EQ(scenes.SceneCount(), 2);
    EXPECT_EQ(scenes.GetSceneAt(0)->Name(), desktop::GameScenes::kStartScene);
    EXPECT_EQ(scenes.GetSceneAt(1)->Name(), desktop::GameScenes::kMainScene);
    EXPECT_TRUE(rig.Main()->ActiveScreen);
    EXPECT_FALSE(rig.Game()->ActiveScreen);
    EXPECT_FALSE(ShellRig::RoundPlayed());
    // The services came up in their order, the loading overlay is gone.
    for (const char* step : {"start: UserController.Init", "start: OptionsController.Init",
                             "start: AnalyticsController.Init"})
        EXPECT_TRUE(rig.t.Log().Contains(step)) << step;
    EXPECT_FALSE(Zalvo::SceneController::ShowLoadingScreen());
}

TEST(GameFlow, TheMainScreenFollowsALanguageChangeWhileItIsShown) {
    ShellRig rig;
    // The title is in the top bar over the screens.
    const auto title = [&rig] {
        return rig.t->FindComponent<Lexmill::TopBar>()->Title()->GetText();
    };
    rig.t->Localization().SetLanguage("en");
    rig.t.Step();
    EXPECT_EQ(title(), "Word Search");
    const auto* play = rig.Main()->PlayButton()->FindChild<engine::ui::Text>("Row/Label");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->GetText(), "Play");
    rig.t->Localization().SetLanguage("de");
    rig.t.Step();
    EXPECT_EQ(title(), "Wortsuche") << "without showing the screen again";
    EXPECT_EQ(play->GetText(), "Spielen");
}

TEST(GameFlow, ATileLeadsToTheGameScreenAndTheBackKeyHome) {
    ShellRig rig;
    auto* tile = rig.Tile("Animals");
    ASSERT_NE(tile, nullptr);
    // An active play button marks a category that can be played. A locked one would lead to the
    // unlock popup instead.
    ASSERT_TRUE(tile->playButton->ActiveSelf());
    tile->button->Click();
    ASSERT_TRUE(
        rig.t.StepUntil([] { return ShellRig::Settled(UIScreenController::GameScreenId); }));
    // The board has a wait of its own, since a settled game screen doesn't yet mean that the board
    // has been made.
    ASSERT_TRUE(rig.t.StepUntilReal([&] { return rig.Game()->PlayBoard() != nullptr; }, 30));
    auto* controller = Lexmill::RoundStarter::Instance()->Controller();
    EXPECT_EQ(controller->ActiveCategory->categoryKey(), "Animals");
    EXPECT_TRUE(UIScreenController::Instance()->IsGameScreenVisible());

    rig.t->Back().Press();
    ASSERT_TRUE(
        rig.t.StepUntil([] { return ShellRig::Settled(UIScreenController::MainScreenId); }));
    EXPECT_FALSE(rig.Game()->ActiveScreen);
    // Back on the main screen the back key has no game screen action left.
    EXPECT_EQ(rig.t->Back().Depth(), 0);

    // The event name carries the numeric id of the category, not its key, so the id is looked up
    // instead of being written into the test.
    const std::string animals =
        std::to_string(WordSearch::CategoryController::GetCategoryInfo("Animals")->categoryID);
    const auto names = Zalvo::AnalyticsController::AnalyticsNames();
    // UIMain is expected at both ends: once for the start and once for the return by the back key.
    EXPECT_TRUE(InOrder(names, {"UIMain", "UICategorySelector", "Play_Category_" + animals,
                                "UIGame", "Show_GameScreen", "UIMain"}))
        << ::testing::PrintToString(names);
    const auto records = Zalvo::AnalyticsController::ReadAnalytics();
    const auto shown = std::find_if(records.begin(), records.end(),
                                    [](const auto& r) { return r.name == "Show_GameScreen"; });
    ASSERT_NE(shown, records.end());
    // The value tells how the round was reached: "Categories" from a tile, "Classic" from the
    // classic button.
    EXPECT_EQ(shown->value, std::optional<std::string>("Categories"));
    // Both screen changes were logged as game events.
    EXPECT_TRUE(rig.t.Log().Contains("Received the 'Show_GameScreen' game event."));
}

// The back key pressed while the game screen is still sliding in does nothing, and the screen
// keeps its back step for when it has arrived.
TEST(GameFlow, TheBackKeyDuringTheSlideKeepsTheScreensBackStep) {
    ShellRig rig;
    rig.Main()->PlayButton()->Click();
    ASSERT_TRUE(rig.t.StepUntil([] { return UIScreenController::Instance()->isAnimating; }));
    const int depth = rig.t->Back().Depth();
    ASSERT_GT(depth, 0);
    rig.t->Back().Press();
    EXPECT_EQ(rig.t->Back().Depth(), depth);
    ASSERT_TRUE(
        rig.t.StepUntil([] { return ShellRig::Settled(UIScreenController::GameScreenId); }));
    EXPECT_TRUE(UIScreenController::Instance()->IsGameScreenVisible());

    rig.t->Back().Press();
    ASSERT_TRUE(
        rig.t.StepUntil([] { return ShellRig::Settled(UIScreenController::MainScreenId); }));
    EXPECT_EQ(rig.t->Back().Depth(), 0);
}

TEST(GameFlow, ALockedTileOpensTheUnlockPopupWhichTheBackKeyCloses) {
    ShellRig rig;
    std::string locked;
    for (const auto& info : *WordSearch::CategoryController::CategoryInfos())
        if (!WordSearch::CategoryController::IsCategoryUnlocked(info->categoryKey())) {
            locked = info->categoryKey();
            break;
        }
    ASSERT_FALSE(locked.empty());
    auto* tile = rig.Tile(locked);
    ASSERT_NE(tile, nullptr);
    tile->button->Click();
    rig.t.Step();
    EXPECT_EQ(rig.t->Flow().TopPopup(), Zalvo::Screens::UnlockCategory);
    EXPECT_FALSE(UIScreenController::Instance()->IsGameScreenVisible());
    rig.t->Back().Press();
    EXPECT_EQ(rig.t->Flow().TopPopup(), "");
    EXPECT_EQ(UIScreenController::Instance()->CurrentScreenId(), UIScreenController::MainScreenId);
    EXPECT_FALSE(ShellRig::RoundPlayed());
}

TEST(GameFlow, ThePlayButtonPlaysAClassicBoardOfTheFirstCategory) {
    ShellRig rig;
    rig.Main()->PlayButton()->Click();
    ASSERT_TRUE(
        rig.t.StepUntil([] { return ShellRig::Settled(UIScreenController::GameScreenId); }));
    EXPECT_TRUE(ShellRig::RoundPlayed());
    EXPECT_EQ(Lexmill::GameController::GameMode(), WordSearch::GameType::Classic);
    // The first category's words, on the easy board.
    EXPECT_EQ(WordSearch::CategoryController::SelectedCategory(), 0);
    EXPECT_EQ(WordSearch::CategoryController::SelectedDifficulty(), 0);
    auto* puzzle = Lexmill::RoundStarter::Instance()->Controller();
    ASSERT_TRUE(puzzle->ActiveCategory);
    EXPECT_EQ(puzzle->ActiveCategory->categoryID, 0);
    const auto records = Zalvo::AnalyticsController::ReadAnalytics();
    const auto shown = std::find_if(records.begin(), records.end(),
                                    [](const auto& r) { return r.name == "Show_GameScreen"; });
    ASSERT_NE(shown, records.end());
    EXPECT_EQ(shown->value, std::optional<std::string>("Classic"));
    // The bar's button is the back key for a mouse.
    auto* back = rig.t->FindComponent<Lexmill::TopBar>()->backButton.Get();
    ASSERT_NE(back, nullptr);
    back->Click();
    EXPECT_TRUE(
        rig.t.StepUntil([] { return ShellRig::Settled(UIScreenController::MainScreenId); }));
}

}  // namespace
