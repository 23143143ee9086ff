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
#include "game/screens/TopBar.h"
#include "game/screens/UICategoryElement.h"
#include "game/screens/UIScreenCategories.h"
#include "game/screens/UIScreenGame.h"
#include "game/screens/UIScreenMain.h"
#include "services/AnalyticsController.h"
#include "ui/UIScreenController.h"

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
    }
    static bool Settled(const char* id) {
        if (!UIScreenController::Exists()) return false;
        auto* screens = UIScreenController::Instance();
        return !screens->isAnimating && screens->CurrentScreenId() == id;
    }
    Lexmill::UIScreenMain* Main() { return t->FindComponent<Lexmill::UIScreenMain>(); }
    Lexmill::UIScreenGame* Game() { return t->FindComponent<Lexmill::UIScreenGame>(); }
    // A round was asked of the game controller and its controller drives it.
    static bool RoundPlayed() {
        return Lexmill::GameController::Instance()->bRoundStarted ||
               Lexmill::GameController_Classic::Instance()->IsActive;
    }
    // The tile of a category in the main screen's list (scrolled into view).
    WordSearch::UICategoryElement* Tile(const std::string& key) {
        const auto& list = WordSearch::CategoryController::CategoryInfos();
        if (!list) return nullptr;
        for (size_t row = 0; row < list->size(); ++row) {
            if ((*list)[row]->categoryKey() != key) continue;
            auto* categories = Main()->Categories();
            categories->List()->JumpToRow(static_cast<int>(row));
            t.Step();
            return categories->TileForRow(static_cast<int>(row));
        }
        return nullptr;
    }
};

// `expected` appears in `names` in this order (other events may come between).
bool InOrder(const std::vector<std::string>& names, const std::vector<std::string>& expected) {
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
    EXPECT_EQ(title(), "Categories");
    rig.t->Localization().SetLanguage("de");
    rig.t.Step();
    EXPECT_EQ(title(), "Kategorien") << "without showing the screen again";
    const auto* classic = rig.Main()->RectT()->FindChild<engine::ui::Element>("ClassicBoard");
    ASSERT_NE(classic, nullptr);
    const auto* button = classic->FindChild<engine::ui::Text>("Label");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetText(), "Klassisches Rätsel");
}

TEST(GameFlow, ATileLeadsToTheGameScreenAndTheBackKeyHome) {
    ShellRig rig;
    auto* tile = rig.Tile("Animals");
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(tile->playButton->ActiveSelf());
    tile->button->Click();
    ASSERT_TRUE(
        rig.t.StepUntil([] { return ShellRig::Settled(UIScreenController::GameScreenId); }));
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

    const std::string animals =
        std::to_string(WordSearch::CategoryController::GetCategoryInfo("Animals")->categoryID);
    const auto names = Zalvo::AnalyticsController::AnalyticsNames();
    EXPECT_TRUE(InOrder(names, {"UIMain", "UICategorySelector", "Play_Category_" + animals,
                                "UIGame", "Show_GameScreen", "UIMain"}))
        << ::testing::PrintToString(names);
    const auto records = Zalvo::AnalyticsController::ReadAnalytics();
    const auto shown = std::find_if(records.begin(), records.end(),
                                    [](const auto& r) { return r.name == "Show_GameScreen"; });
    ASSERT_NE(shown, records.end());
    EXPECT_EQ(shown->value, std::optional<std::string>("Categories"));
    // Both screen changes were logged as game events.
    EXPECT_TRUE(rig.t.Log().Contains("Received the 'Show_GameScreen' game event."));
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

TEST(GameFlow, TheClassicButtonPlaysAClassicBoard) {
    ShellRig rig;
    rig.Main()->ClassicButton()->Click();
    ASSERT_TRUE(
        rig.t.StepUntil([] { return ShellRig::Settled(UIScreenController::GameScreenId); }));
    EXPECT_TRUE(ShellRig::RoundPlayed());
    EXPECT_EQ(Lexmill::GameController::GameMode(), WordSearch::GameType::Classic);
    // The random category: words of every category, no category's level at stake.
    EXPECT_EQ(WordSearch::CategoryController::SelectedCategory(), -1);
    auto* puzzle = Lexmill::RoundStarter::Instance()->Controller();
    ASSERT_TRUE(puzzle->ActiveCategory);
    EXPECT_EQ(puzzle->ActiveCategory->categoryID, -1);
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
