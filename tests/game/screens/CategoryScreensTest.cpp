#include <gtest/gtest.h>

#include <algorithm>

#include "ScreenContextRig.h"
#include "content/ContentTestSupport.h"
#include "engine/flow/EventBus.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Canvas.h"
#include "game/screens/UICategoryElement.h"
#include "game/screens/UIScreenCategories.h"
#include "game/screens/UIScreenUnlockCategory.h"
#include "online/FirebaseRemoteSettings.h"
#include "profile/ScriptedAds.h"
#include "profile/UserController.h"

namespace WordSearch {
namespace {

using testing::MakeCategory;

// Records what the category screens ask of the game, with what they report and play.
class ScriptedCategoryActions final : public CategoryActions {
  public:
    // Held by shared_ptr and created with the recorder, because the reference members further down
    // are bound to the object behind it.
    std::shared_ptr<testing::RecordedAnalytics> analytics =
        std::make_shared<testing::RecordedAnalytics>();
    // The fixture's constructor installs this as the engine's sounds, so tests can read which
    // sounds were played from it.
    std::shared_ptr<engine::ScriptedSounds> sounds = std::make_shared<engine::ScriptedSounds>();
    std::vector<std::pair<int, int>> played;  // (difficulty, category)
    std::vector<bool> chests;                 // true: the final chest
    bool chestsPay = true;                    // false: a chest opens but pays nothing
    int backs = 0;
    // Shortcuts into analytics. Members are initialised in the order they are declared, so these
    // two must stay below it. Pointing analytics at another object later would leave them bound to
    // the old one.
    const std::vector<std::pair<std::string, std::string>>& events = analytics->events;
    const std::vector<std::string>& screens = analytics->screens;

    void PlayMap_Category(int difficulty, int category) override {
        played.emplace_back(difficulty, category);
    }
    // The request is recorded even when it pays nothing, so a test can tell a refused chest from
    // one that was never asked for.
    bool OpenCategoryChest(bool final) override {
        chests.push_back(final);
        return chestsPay;
    }
    void Back() override { ++backs; }
    Zalvo::Analytics& Reports() override { return *analytics; }
    bool HasEvent(const std::string& name) const { return analytics->HasEvent(name); }
    int CountEvents(const std::string& name) const { return analytics->CountEvents(name); }
};

// Base of the fixtures here: a running engine with localisation, profile, sounds and ads set up,
// but no categories yet. Each test starts those itself, since one of them needs a screen that
// exists before its categories do.
class CategoryScreensTest : public ::testing::Test {
  protected:
    // The members are built before this body runs, so the engine, the recorder and the rig can
    // already be used. Localisation is initialised before its language is chosen.
    CategoryScreensTest() {
        Zalvo::LocalizationController::Init();
        Zalvo::LocalizationController::Language("en");
        Zalvo::UserController::Init();
        engine::Sounds::Set(actions->sounds);
        ads = Zalvo::testing::ScriptedAds::Install();
        // Both events go into one list in the order they arrive, so a test can compare the whole
        // list and also notice an event raised twice. The captured name points to a string literal
        // and stays valid for as long as the listener does.
        for (const char* name : {"Show_GameScreen", "OnUnlockCategory"}) {
            t->Events().AddListener(
                name, [this, name] { gameEvents.push_back(name); }, this);
        }
    }

    // The count may be at most 8, the number of names below. Of the default four, Animals and
    // Sports can be played at once, while Food and Fruits start locked; the tests rely on that
    // split.
    void StartCategories(int count = 4) {
        std::vector<CategoryInfo> categories;
        const char* names[] = {"Animals",    "Sports", "Food",      "Fruits",
                               "Vegetables", "Colors", "Countries", "Jobs"};
        for (int i = 0; i < count; ++i) categories.push_back(MakeCategory(names[i], "cat\ndog"));
        t->AddComponent<CategoryController>("CategoryController", std::move(categories));
    }

    // The expected level label, built from the same localisation table the tiles read, so a change
    // of wording does not break the tests.
    std::string Level(int n) {
        return t->Localization().Get("Category.Level") + " " + std::to_string(n);
    }

    // Declared first and therefore destroyed last: the rig below is built on this engine and must
    // not outlive it.
    engine::testing::TestEngine t;
    // What the screens and tiles built by hand here are given, as the scene gives it.
    Lexmill::testing::ScreenContextRig rig{*t};
    std::shared_ptr<ScriptedCategoryActions> actions = std::make_shared<ScriptedCategoryActions>();
    std::shared_ptr<Zalvo::testing::ScriptedAds> ads;
    std::vector<std::string> gameEvents;
};

// One state of a tile, set by the number of completed games. The reward shown and the reward
// claimable are separate: after 8 games the tile already shows the chest at level 9, yet it is
// claimable because the chest at 3 was earned and not collected.
struct TileCase {
    int done;
    int rewardLevel;  // -1: no reward shown
    const char* picture;
    bool claimable;  // with no chest claimed yet
    int difficulty;  // of the next game once nothing can be claimed
};

TEST_F(CategoryScreensTest, TileShowsTheNextRewardAndPicksTheDifficulty) {
    StartCategories();
    // The rows sit on and beside the chest levels 3, 9 and 15, where the results change. The
    // difficulty is 1 when the next game would reach a chest level (2, 8 and 14 done), 2 from 15
    // games on, and 0 otherwise.
    const TileCase cases[] = {
        {0, 3, UICategoryElement::kBoxPicture, false, 0},
        {2, 3, UICategoryElement::kBoxPicture, false, 1},  // level 3 earns a chest
        {3, 3, UICategoryElement::kBoxPicture, true, 0},   // the box at 3 is still shown
        {8, 9, UICategoryElement::kBoxPicture, true, 1},
        {9, 9, UICategoryElement::kBoxPicture, true, 0},
        {10, 15, UICategoryElement::kGemPicture, true, 0},
        {13, 15, UICategoryElement::kGemPicture, true, 0},
        {14, 15, UICategoryElement::kGemPicture, true, 1},
        {15, 15, UICategoryElement::kGemPicture, true, 2},  // complete: hard
        {16, -1, nullptr, false, 2},  // past the last level: chests locked out
    };
    for (const auto& c : cases) {
        // The info is shared between the rounds and only its count is overwritten, while the tile
        // is new each time. No round clicks, so no claim flag is set and the claimable column
        // holds for every row.
        auto info = CategoryController::GetCategoryInfo("Animals");
        info->gamesCompleted = c.done;
        UICategoryElement tile(*rig);
        tile.SetActions(actions);
        tile.SetData(info);
        EXPECT_EQ(tile.NextRewardLevel(), c.rewardLevel) << c.done;
        EXPECT_EQ(tile.rewardGroup->ActiveSelf(), c.rewardLevel >= 0) << c.done;
        // The row with 16 games has no picture: its reward group is hidden, so there is no icon or
        // line to compare.
        if (c.picture) {
            EXPECT_EQ(tile.rewardIcon->Picture(), c.picture) << c.done;
            // The chest's line says what it is for, not a second "Level N" beside the tile's.
            EXPECT_EQ(tile.rewardText->GetText(),
                      t->Localization().Get("Category.ChestAt", {std::to_string(c.rewardLevel)}))
                << c.done;
            EXPECT_NE(tile.rewardText->GetText(), Level(c.rewardLevel)) << c.done;
        }
        // The label names the level to play next, not the last one finished: with 2 games done it
        // reads level 3.
        EXPECT_EQ(tile.levelText->GetText(), Level(c.done + 1)) << c.done;
        EXPECT_EQ(tile.CanClaimReward(), c.claimable) << c.done;
        EXPECT_EQ(tile.claimBadge->ActiveSelf(), c.claimable) << c.done;
        EXPECT_EQ(tile.NextDifficulty(), c.difficulty) << c.done;
    }
}

TEST_F(CategoryScreensTest, TilePanelsFollowUnlockAndCompletion) {
    StartCategories();
    auto animals = CategoryController::GetCategoryInfo("Animals");
    auto food = CategoryController::GetCategoryInfo("Food");
    UICategoryElement tile(*rig);
    tile.SetActions(actions);

    animals->gamesCompleted = 6;
    tile.SetData(animals);
    EXPECT_EQ(tile.nameText->GetText(), animals->LocalizedName());
    // The share is counted against the 15 levels up to the last chest: 6 / 15 = 0.4.
    EXPECT_EQ(tile.percentText->GetText(), "40%");
    EXPECT_FLOAT_EQ(tile.fillBar->FillAmount(), 0.4f);
    EXPECT_TRUE(tile.unlockedPanel->ActiveSelf());
    EXPECT_FALSE(tile.completePanel->ActiveSelf());
    EXPECT_TRUE(tile.playButton->ActiveSelf());
    EXPECT_FALSE(tile.lockedPlayButton->ActiveSelf());

    animals->gamesCompleted = 20;
    tile.SetData(animals);
    // 20 / 15 is 1.33: the text is not capped and reads 133%, whereas the bar stops at full.
    EXPECT_EQ(tile.percentText->GetText(), "133%");
    EXPECT_FLOAT_EQ(tile.fillBar->FillAmount(), 1.0f);
    EXPECT_TRUE(tile.completePanel->ActiveSelf());
    EXPECT_FALSE(tile.unlockedPanel->ActiveSelf());

    // The same tile reused for a locked category shows nothing of the previous one.
    food->gamesCompleted = 20;
    // Food also has 20 games, enough to count as complete, so this shows that being locked takes
    // precedence over being complete.
    tile.SetData(food);
    EXPECT_TRUE(tile.lockedPanel->ActiveSelf());
    EXPECT_FALSE(tile.completePanel->ActiveSelf());
    EXPECT_FALSE(tile.percentText->ActiveSelf());
    EXPECT_FALSE(tile.fillBar->ActiveSelf());
    EXPECT_TRUE(tile.lockedPlayButton->ActiveSelf());
    EXPECT_FALSE(tile.playButton->ActiveSelf());
    // Locked says so with a padlock on the button, a picture that ships.
    ASSERT_TRUE(tile.lockIcon->ActiveInHierarchy());
    EXPECT_EQ(tile.lockIcon->Picture(), UICategoryElement::kLockPicture);
    // The constant holds the picture's name without its extension, which has to be added to find
    // it among the resources.
    EXPECT_TRUE(t->GetResources().Exists(std::string(UICategoryElement::kLockPicture) + ".svg"));

    // Owning this item opens Food without Food itself having been bought. The tile picks it up on
    // the next SetData.
    Zalvo::UserController::SetItemAmount(1, 0, "ALLUNLOCKED");
    tile.SetData(food);
    EXPECT_TRUE(tile.playButton->ActiveSelf());
    EXPECT_FALSE(tile.lockedPanel->ActiveSelf());
}

TEST_F(CategoryScreensTest, EachTapClaimsOneChestThenPlays) {
    StartCategories();
    auto animals = CategoryController::GetCategoryInfo("Animals");
    // Fifteen games earn the three chests at once, so each of the first three taps has one to
    // claim.
    animals->gamesCompleted = 15;
    UICategoryElement tile(*rig);
    tile.SetActions(actions);
    tile.SetData(animals);
    const std::string id = std::to_string(animals->categoryID);

    tile.button->Click();
    tile.button->Click();
    EXPECT_TRUE(tile.claimBadge->ActiveSelf());
    tile.button->Click();
    // Chests are claimed from the lowest level up, and only the one at 15 is asked for as the
    // final chest.
    EXPECT_EQ(actions->chests, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(actions->CountEvents("Claim_Category_" + id), 3);
    // The claims are kept in the prefs, one flag per chest: the category's key, then the chest's
    // index from 0.
    for (const char* flag : {"Animals_r_0", "Animals_r_1", "Animals_r_2"})
        EXPECT_EQ(t->GetPrefs().GetInt(flag), 1) << flag;
    EXPECT_FALSE(tile.claimBadge->ActiveSelf());
    EXPECT_TRUE(actions->played.empty());

    // With nothing left to claim the tap starts a game, at difficulty 2 because 15 games are done.
    tile.button->Click();
    EXPECT_EQ(actions->played, (std::vector<std::pair<int, int>>{{2, animals->categoryID}}));
    EXPECT_EQ(actions->chests.size(), 3u);
}

// A chest that could not be paid is not lost: it stays claimable and its flag unset.
TEST_F(CategoryScreensTest, AChestThatPaysNothingStaysToBeClaimed) {
    StartCategories();
    auto animals = CategoryController::GetCategoryInfo("Animals");
    // Three games earn just the first chest, so the badge after each tap speaks for that chest
    // alone.
    animals->gamesCompleted = 3;
    UICategoryElement tile(*rig);
    tile.SetActions(actions);
    tile.SetData(animals);

    actions->chestsPay = false;
    tile.button->Click();
    EXPECT_EQ(actions->chests, (std::vector<bool>{false}));
    EXPECT_EQ(t->GetPrefs().GetInt("Animals_r_0", 0), 0);
    EXPECT_TRUE(tile.claimBadge->ActiveSelf());

    // The same tile is tapped again without a new SetData: the failed attempt must have left it
    // ready for another try.
    actions->chestsPay = true;
    tile.button->Click();
    EXPECT_EQ(t->GetPrefs().GetInt("Animals_r_0", 0), 1);
    EXPECT_FALSE(tile.claimBadge->ActiveSelf());
}

TEST_F(CategoryScreensTest, PlayingAskForTheGameScreenTwoFramesLaterOnceWhileBusy) {
    StartCategories();
    auto sports = CategoryController::GetCategoryInfo("Sports");
    // Two games done make the next one level 3, which earns a chest, hence the difficulty 1
    // expected below.
    sports->gamesCompleted = 2;
    UICategoryElement tile(*rig);
    tile.SetActions(actions);
    tile.SetData(sports);

    tile.button->Click();
    EXPECT_EQ(CategoryController::SelectedCategory(), sports->categoryID);
    EXPECT_TRUE(actions->HasEvent("Play_Category_" + std::to_string(sports->categoryID)));
    // The game is started within the click itself; only the request for its screen waits for the
    // two frames that follow.
    EXPECT_EQ(actions->played, (std::vector<std::pair<int, int>>{{1, sports->categoryID}}));
    EXPECT_TRUE(tile.IsBusy());
    t.Step();
    EXPECT_TRUE(gameEvents.empty());
    t.Step();
    EXPECT_EQ(gameEvents, (std::vector<std::string>{"Show_GameScreen"}));

    tile.button->Click();  // still busy: the game starts again, the screen is not asked twice
    EXPECT_EQ(actions->played.size(), 2u);
    // Two frames have already passed, so 0.9 s more still falls short of a second and the tile
    // stays busy; the next 0.2 s goes beyond it.
    t.Advance(0.9);
    EXPECT_TRUE(tile.IsBusy());
    t.Advance(0.2);
    EXPECT_FALSE(tile.IsBusy());
    EXPECT_EQ(gameEvents.size(), 1u);
}

TEST_F(CategoryScreensTest, LockedTileOpensTheUnlockScreen) {
    StartCategories();
    auto food = CategoryController::GetCategoryInfo("Food");
    UICategoryElement tile(*rig);
    tile.SetActions(actions);
    tile.SetData(food);
    tile.button->Click();
    EXPECT_EQ(CategoryController::SelectedCategory(), food->categoryID);
    EXPECT_TRUE(actions->HasEvent("OpenUnlock_Category_" + std::to_string(food->categoryID)));
    // No frame is stepped here: unlike the game screen, the unlock screen is asked for during the
    // click.
    EXPECT_EQ(gameEvents, (std::vector<std::string>{"OnUnlockCategory"}));
    EXPECT_TRUE(actions->played.empty());
}

TEST_F(CategoryScreensTest, ATileDestroyedWhileBusyStopsQuietly) {
    StartCategories();
    engine::ui::Canvas canvas;
    // Created on a canvas rather than on the stack, because Destroy is to end it while its click
    // is still being worked off.
    auto* tile = canvas.Create<UICategoryElement>(*rig);
    tile->SetData(CategoryController::GetCategoryInfo("Animals"));
    tile->button->Click();
    tile->Destroy();
    // Two seconds outlast both the two-frame wait and the busy time, so a leftover step would have
    // raised Show_GameScreen by now.
    t.Advance(2);
    EXPECT_TRUE(gameEvents.empty());
}

// Adds a canvas of its own for whole screens. The screens come back without Init, so that each
// test decides when the list first looks for its categories.
class CategoryListTest : public CategoryScreensTest {
  protected:
    // As the engine does for the scene's canvas: labels read the localisation table.
    CategoryListTest() {
        canvas.SetTextLookup(
            [this](std::string_view key) { return t->Localization().Get(std::string(key)); });
    }
    UIScreenCategories* MakeScreen() {
        auto* screen = canvas.Create<UIScreenCategories>(*rig);
        screen->SetActions(actions);
        screen->Stretch();
        return screen;
    }
    // The category keys of the rows in view, from top to bottom. A negative first row ends the
    // loop at once and gives an empty result.
    std::vector<std::string> VisibleKeys(UIScreenCategories* screen) {
        std::vector<std::string> keys;
        for (int row = screen->List()->FirstVisibleRow();
             row >= 0 && row <= screen->List()->LastVisibleRow(); ++row)
            keys.push_back(screen->TileForRow(row)->Info()->categoryKey());
        return keys;
    }
    // A member of the derived fixture, so it is destroyed before the engine in the base, which its
    // text lookup reads from.
    engine::ui::Canvas canvas;
};

TEST_F(CategoryListTest, OneTileForEachCategoryInTheSharedOrder) {
    StartCategories(8);
    auto* screen = MakeScreen();
    screen->Init();
    ASSERT_TRUE(screen->IsInitialized());
    EXPECT_EQ(screen->List()->RowCount(), 8);
    // The distance from one row's top to the next, so it includes any gap between the tiles.
    EXPECT_FLOAT_EQ(screen->List()->RowTop(1) - screen->List()->RowTop(0), 510.0f);

    // Jobs is registered last; its nine completed games bring it to the front of the order.
    CategoryController::GetCategoryInfo("Jobs")->gamesCompleted = 9;
    CategoryController::SelectedCategory() = -1;
    screen->OnShowing();
    EXPECT_EQ(actions->screens, (std::vector<std::string>{"UICategorySelector"}));
    EXPECT_EQ(testing::SharedOrder().front(), "Jobs");
    EXPECT_EQ(VisibleKeys(screen).front(), "Jobs");
    EXPECT_FLOAT_EQ(screen->List()->ScrollOffset(), 0.0f);  // random selection: stays at the top
}

TEST_F(CategoryListTest, ShowingJumpsToTheSelectedCategory) {
    StartCategories(8);
    auto* screen = MakeScreen();
    screen->Init();
    const auto order = testing::SharedOrder();
    const int row = 5;
    // The selection is set from the shared order, not the order of registration, so that it is
    // known to belong to row 5.
    CategoryController::SelectedCategory() =
        CategoryController::GetCategoryInfo(order[row])->categoryID;
    screen->OnShowing();
    // A row near the end cannot always be scrolled to the top, because the list stops at its last
    // offset; the smaller of the two values is expected. The row has a view in either case.
    EXPECT_FLOAT_EQ(screen->List()->ScrollOffset(),
                    std::min(screen->List()->RowTop(row), screen->List()->MaxScrollOffset()));
    EXPECT_NE(screen->List()->ViewForRow(row), nullptr);
}

// Tab goes down the list card by card, as it reads, also after scrolling has recycled the cards
// in another order.
TEST_F(CategoryListTest, TabGoesDownTheCardsInTheOrderTheyShow) {
    StartCategories(8);
    auto* screen = MakeScreen();
    screen->Init();
    screen->OnShowing();
    // Down and then part of the way back, so that cards are reused for other rows than those they
    // first showed.
    for (const float offset : {0.0f, 1200.0f, 300.0f}) {
        SCOPED_TRACE("scrolled to " + std::to_string(offset));
        screen->List()->SetScrollOffset(offset);
        // Brings the rows in line with the new offset before the focus order is read.
        screen->List()->RefreshLayout();
        std::vector<int> rows;
        for (engine::ui::Element* stop : canvas.FocusOrder()) {
            // Climbs from a focusable element to the card holding it. A stop outside any card
            // reaches the root and adds nothing.
            for (engine::ui::Element* e = stop; e != nullptr; e = e->Parent()) {
                const auto* tile = dynamic_cast<const UICategoryElement*>(e);
                if (tile == nullptr) continue;
                // Stays -1 for a card that takes the focus without showing a visible row, which
                // then fails the check of the order or of the first row.
                int row = -1;
                for (int r = screen->List()->FirstVisibleRow();
                     r >= 0 && r <= screen->List()->LastVisibleRow(); ++r)
                    if (screen->TileForRow(r) == tile) row = r;
                // Several stops in one card count once while they follow each other. Returning to
                // a card later adds it again: stops in rows 2, 2, 3, 2 give 2, 3, 2, which is not
                // sorted.
                if (rows.empty() || rows.back() != row) rows.push_back(row);
                break;
            }
        }
        // A list of fewer than two rows would count as sorted whatever the order.
        ASSERT_GE(rows.size(), 2u);
        EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end())) << ::testing::PrintToString(rows);
        EXPECT_EQ(rows.front(), screen->List()->FirstVisibleRow());
    }
}

TEST_F(CategoryListTest, ListInitialisedBeforeTheCategoriesRetriesEverySecond) {
    auto* screen = MakeScreen();
    screen->Init();
    EXPECT_FALSE(screen->IsInitialized());
    // Long enough for one retry, which still finds no categories; the success further down
    // therefore needs the retry to repeat.
    t.Advance(1.1);
    EXPECT_FALSE(screen->IsInitialized());
    StartCategories(3);
    t.Advance(1.0);
    ASSERT_TRUE(screen->IsInitialized());
    EXPECT_EQ(screen->List()->RowCount(), 3);
}

TEST_F(CategoryListTest, ScreenDestroyedBeforeItsRetryIsLeftAlone) {
    auto* screen = MakeScreen();
    screen->Init();
    // The only call waiting is the list's retry, so the zero after Destroy shows that it was
    // cancelled.
    ASSERT_EQ(t->GetScheduler().PendingCalls(), 1u);
    screen->Destroy();
    EXPECT_EQ(t->GetScheduler().PendingCalls(), 0u);
    // With categories present, a retry that had survived would now try to fill the destroyed
    // screen.
    StartCategories(3);
    t.Advance(2.0);
}

TEST_F(CategoryListTest, LockedSelectionIsReplacedByTheFirstCategory) {
    StartCategories(4);
    CategoryController::SelectedCategory() =
        CategoryController::GetCategoryInfo("Fruits")->categoryID;
    // Needs no screen, only the categories and the selection.
    UIScreenCategories::CheckForGoodCategory();
    EXPECT_EQ(CategoryController::SelectedCategory(),
              CategoryController::CategoryInfos()->front()->categoryID);

    // Sports is neither first nor locked, so keeping it shows that a playable selection is left as
    // it is.
    const int sports = CategoryController::GetCategoryInfo("Sports")->categoryID;
    CategoryController::SelectedCategory() = sports;
    UIScreenCategories::CheckForGoodCategory();
    EXPECT_EQ(CategoryController::SelectedCategory(), sports);
}

// The list and the unlock screen together, with the locked Food selected. The categories start
// before Init, so the list is filled without waiting for a retry.
class CategoryUnlockScreenTest : public CategoryListTest {
  protected:
    CategoryUnlockScreenTest() {
        StartCategories(4);
        list = MakeScreen();
        list->Init();
        unlock = canvas.Create<UIScreenUnlockCategory>(*rig);
        unlock->SetActions(actions);
        // The unlock screen reloads this list after a purchase; the buying test reads the result
        // from it.
        unlock->SetCategoryList(list);
        CategoryController::SelectedCategory() =
            CategoryController::GetCategoryInfo("Food")->categoryID;
    }
    // The click must come first: it subscribes to the ad's outcome, and an ad completed without it
    // is not counted.
    void WatchAd() {
        unlock->adButton->Click();
        ads->Complete();
    }
    UIScreenCategories* list = nullptr;
    UIScreenUnlockCategory* unlock = nullptr;
};

TEST_F(CategoryUnlockScreenTest, ShowingWithoutKeysOffersTheShop) {
    unlock->OnShowing();
    EXPECT_EQ(actions->screens.back(), "UIUnlockCategory");
    EXPECT_EQ(unlock->titleText->GetText(),
              t->Localization().Get("GSel.Category") + ": " +
                  CategoryController::GetCategoryInfo("Food")->LocalizedName());
    EXPECT_EQ(unlock->priceText->GetText(), "-1");
    EXPECT_TRUE(unlock->shopPanel->ActiveSelf());
    EXPECT_FALSE(unlock->buyPanel->ActiveSelf());
    EXPECT_EQ(unlock->priceText->GetColor(), canvas.GetTheme().GetColor("danger"));
    // Ten ads unlock a category and none has been watched yet.
    EXPECT_EQ(unlock->adCounterText->GetText(), "10 ads left");

    // Called directly, as the panel with the buy button is hidden without a key.
    unlock->OnBuy();  // no key: the screen stays and nothing changes
    EXPECT_EQ(actions->backs, 0);
    EXPECT_FALSE(CategoryController::IsCategoryUnlocked("Food"));

    // One key is the whole price; showing the screen again swaps the shop for the purchase.
    Zalvo::UserController::AddItemAmount(1, 0, "i_keys");
    unlock->OnShowing();
    EXPECT_FALSE(unlock->shopPanel->ActiveSelf());
    EXPECT_TRUE(unlock->buyPanel->ActiveSelf());
    EXPECT_EQ(unlock->priceText->GetColor(), canvas.GetTheme().GetColor("price"));
}

TEST_F(CategoryUnlockScreenTest, BuyingUnlocksReloadsTheListAndGoesBack) {
    Zalvo::UserController::AddItemAmount(1, 0, "i_keys");
    unlock->OnShowing();
    unlock->buyButton->Click();
    EXPECT_TRUE(CategoryController::IsCategoryUnlocked("Food"));
    EXPECT_TRUE(actions->HasEvent("BuyCategoryFood"));
    EXPECT_EQ(actions->backs, 1);
    EXPECT_EQ(actions->sounds->actions, (std::vector<std::string>{"Use_Key"}));
    // The list shows the new order and the tile as unlocked.
    const auto order = testing::SharedOrder();
    // Unlocking may move Food within the list, so its row is looked up in the new order instead of
    // being assumed.
    const int row = static_cast<int>(std::find(order.begin(), order.end(), "Food") - order.begin());
    auto* tile = list->TileForRow(row);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->Info()->categoryKey(), "Food");
    EXPECT_TRUE(tile->playButton->ActiveSelf());
}

TEST_F(CategoryUnlockScreenTest, TheTenthCompletedAdUnlocks) {
    unlock->OnShowing();
    // One short of the ten needed: each of these ads plays the hint sound, and only the tenth
    // plays the key sound and goes back.
    for (int i = 0; i < 9; ++i) WatchAd();
    EXPECT_EQ(unlock->adCounterText->GetText(), "1 ad left");
    EXPECT_EQ(actions->sounds->actions, std::vector<std::string>(9, "Use_Hint"));
    EXPECT_FALSE(CategoryController::IsCategoryUnlocked("Food"));
    EXPECT_EQ(actions->backs, 0);
    EXPECT_EQ(ads->shows.front(), (std::pair<std::string, std::string>{"", "AdCategory_Food"}));

    WatchAd();
    EXPECT_TRUE(CategoryController::IsCategoryUnlocked("Food"));
    EXPECT_TRUE(actions->HasEvent("AdUnlockCategoryFood"));
    EXPECT_EQ(actions->sounds->actions.back(), "Use_Key");
    EXPECT_EQ(actions->backs, 1);
    // The count stays at ten after unlocking and is not reset.
    EXPECT_EQ(t->GetPrefs().GetInt("ads_C_Food"), 10);
}

TEST_F(CategoryUnlockScreenTest, AdsCountAcrossVisitsAndOnlyCompletedOnesCount) {
    // Four ads from an earlier visit are read back from the prefs: 10 - 4 leaves 6.
    t->GetPrefs().SetInt("ads_C_Food", 4);
    unlock->OnShowing();
    EXPECT_EQ(unlock->adCounterText->GetText(), "6 ads left");

    unlock->adButton->Click();
    unlock->adButton->Click();  // pressed twice: still one subscription
    ads->Complete();
    EXPECT_EQ(t->GetPrefs().GetInt("ads_C_Food"), 5);
    // The outcome unsubscribed: a later ad of another screen counts nothing here.
    ads->Complete();
    EXPECT_EQ(t->GetPrefs().GetInt("ads_C_Food"), 5);

    unlock->adButton->Click();
    // A skipped ad ends the subscription too, so the completion that follows it finds nobody
    // listening and the count stays at 5.
    ads->Skip();
    ads->Complete();
    EXPECT_EQ(t->GetPrefs().GetInt("ads_C_Food"), 5);
    EXPECT_FALSE(unlock->WaitingForAd());
}

// The game's own answer to a tile's chest pays it into the profile: the final chest is the
// diamond one (a key), the others the normal one (coins).
TEST(GameCategoryActions, ACategoryChestPaysIntoTheProfile) {
    engine::testing::TestEngine t;
    Zalvo::UserController::Init();
    // Emptied first, so the amounts checked below come from the chests and not from what a new
    // profile holds.
    for (const char* item : {"i_keys", "i_sight", "i_coins"})
        Zalvo::UserController::SetItemAmount(0, 0, item);
    Lexmill::testing::ScreenContextRig rig(*t);
    GameCategoryActions actions(*rig);
    EXPECT_TRUE(actions.OpenCategoryChest(true));
    EXPECT_EQ(Zalvo::UserController::GetItemAmount(0, "i_keys"), 1);
    EXPECT_EQ(Zalvo::UserController::GetItemAmount(0, "i_sight"), 2);
    // The second chest adds to the first: i_sight goes from 2 to 4, while i_keys stays at 1
    // because this chest holds no key.
    EXPECT_TRUE(actions.OpenCategoryChest(false));
    EXPECT_EQ(Zalvo::UserController::GetItemAmount(0, "i_keys"), 1);
    EXPECT_EQ(Zalvo::UserController::GetItemAmount(0, "i_sight"), 4);
    // Only a lower bound is checked, taken from the same remote setting the game reads, so no
    // fixed amount of coins is assumed.
    EXPECT_GE(Zalvo::UserController::GetItemAmount(0, "i_coins"),
              Lexmill::FirebaseRemoteSettings::Complete_Chest_Coins());
}

// With a reward panel registered, the chest goes to it to be revealed (and offered again for an
// ad), and nothing is credited behind its back.
TEST(GameCategoryActions, ARegisteredRewardPanelReceivesTheChest) {
    // Keeps what it is handed and credits nothing. It is declared before the engine and the rig,
    // so it outlives both, and it is unregistered once the chest has arrived.
    struct RecordingPanel : Zalvo::RewardPanel {
        std::vector<std::vector<Lexmill::RewardItem>> chests;
        std::vector<bool> noAd;
        void StartRewards(const std::vector<Lexmill::RewardItem>& rewards, bool NoAd) override {
            chests.push_back(rewards);
            noAd.push_back(NoAd);
        }
    } panel;
    engine::testing::TestEngine t;
    Zalvo::UserController::Init();
    Zalvo::UserController::SetItemAmount(0, 0, "i_keys");
    Lexmill::testing::ScreenContextRig rig(*t);
    (*rig).SetRewardPanel(&panel);
    GameCategoryActions actions(*rig);
    // Handing the chest to the panel counts as success although the profile is still unchanged, as
    // the last check shows. A tile takes this answer as leave to set its claim flag.
    EXPECT_TRUE(actions.OpenCategoryChest(true));
    (*rig).SetRewardPanel(nullptr);
    ASSERT_EQ(panel.chests.size(), 1u);
    EXPECT_EQ(panel.chests[0].front(), (Lexmill::RewardItem{"i_keys", 1}));
    EXPECT_FALSE(panel.noAd[0]);
    EXPECT_EQ(Zalvo::UserController::GetItemAmount(0, "i_keys"), 0);
}

}  // namespace
}  // namespace WordSearch
