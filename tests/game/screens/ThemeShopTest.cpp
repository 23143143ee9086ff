/*
 * Runs the theme selector and the gem workshop against a real user profile by clicking, focusing
 * and stepping, then reads back item amounts, label text and colour, sounds and analytics. The
 * fixture starts from one owned theme, adds both popups and counts requests for the coin shop. A
 * typical test sets the profile, opens the shop, fetches a tile by catalogue id and presses it.
 * Popups, tiles and background share state through the profile, so tests often change it directly
 * and check that the screens follow. Profile changes that decide what a popup shows must come
 * before the popup is opened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ScreenContextRig.h"
#include "TestEngine.h"
#include "content/LocalizationController.h"
#include "engine/Sounds.h"
#include "engine/flow/EventBus.h"
#include "engine/flow/UiFlow.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "game/screens/ThemeItemComponent.h"
#include "game/screens/UIScreenGemWorkshop.h"
#include "game/screens/UIScreenThemeSelector.h"
#include "profile/Analytics.h"
#include "profile/BackgroundDatabase.h"
#include "profile/BackgroundGlobal.h"
#include "profile/GameEvents.h"
#include "profile/User.h"
#include "profile/UserController.h"
#include "ui/BackgroundSetter.h"

// The theme shop and the hint workshop on the element tree, on the fake clock, with the shipped
// theme catalogue.
namespace Lexmill {
namespace {

using engine::testing::TestEngine;
using Zalvo::UserController;

// Keeps custom events and screen ids in the order they arrive, so a test can look at the latest
// one or count matches over the whole test.
class RecordedReports final : public Zalvo::Analytics {
  public:
    std::vector<std::pair<std::string, std::string>> events;
    std::vector<std::string> screens;
    void CustomEvent(const std::string& name, const std::optional<std::string>& value) override {
        // An event sent without a value is stored with an empty string, so Count cannot tell it
        // from one sent with an empty value.
        events.emplace_back(name, value.value_or(""));
    }
    void SetCurrentScreen(const std::string& screenId) override { screens.push_back(screenId); }
    // Both name and value must match, which lets a test tell a refused purchase of a theme from a
    // completed one.
    int Count(const std::string& name, const std::string& value) const {
        int n = 0;
        for (const auto& [e, v] : events) n += e == name && v == value ? 1 : 0;
        return n;
    }
};

// Registers a catalogue popup with the flow as the scene does.
template <typename Popup>
Popup* AddPopup(TestEngine& t, Zalvo::ScreenContext& context, const char* id) {
    // The id pointer is captured as it is, not copied as text, so it must outlive the
    // subscription; callers pass the kId constants of the screens.
    auto* popup = t->AddComponent<Popup>(id, context, t->Canvas());
    t->Flow().RegisterPopup(id, popup->RectT(), true);
    popup->Keep(t->Flow().onShown.Subscribe([popup, id](const std::string& name) {
        // onShown carries the name of whichever popup was shown, so without this test both popups
        // would react to each other's opening.
        if (name == id) popup->OnShowing({});
    }));
    return popup;
}

class ThemeShopTest : public ::testing::Test {
  protected:
    // Order matters: the language and the user controller are set up before the profile is
    // written, and the profile is filled before the popups are built on top of it.
    ThemeShopTest() {
        Zalvo::LocalizationController::Init();
        Zalvo::LocalizationController::Language("en");
        UserController::Init();
        engine::Sounds::Set(sounds);
        Zalvo::Analytics::Install(reports);
        // A fresh installation: the starting theme owned and equipped.
        User().SetItemAmount(1, "0");
        User().SetEquippedItem("0", BackgroundGlobal::kThemeSlot);
        shop = AddPopup<UIScreenThemeSelector>(t, *screens, UIScreenThemeSelector::kId);
        workshop = AddPopup<UIScreenGemWorkshop>(t, *screens, UIScreenGemWorkshop::kId);
        // Counts raises of the coin shop event; the refusal test expects one and the purchase test
        // none.
        shopRaised = t->Events().Subscribe(GameEvents::Shop, [this] { ++shopRequests; });
        t.Step();
    }
    // Runs before the fixture's members are destroyed, so the recorder is uninstalled while the
    // engine is still there and does not carry over into the next test.
    ~ThemeShopTest() override { Zalvo::Analytics::Install(nullptr); }

    static Zalvo::User& User() { return *UserController::GetUser(0); }
    static int Amount(const std::string& item) { return UserController::GetItemAmount(0, item); }
    const BackgroundDatabase& Catalogue() { return BackgroundDatabase::Shipped(*t); }
    engine::ui::Color Role(const char* role) { return t->Canvas().GetTheme().GetColor(role); }

    // Coins are set before the popup is shown. The assertion returns from this helper alone, so
    // after a failure here the calling test still goes on.
    void OpenShop(int coins) {
        // The controller takes amount, user index, item, while reading takes user index, item; the
        // two integers are easy to swap.
        UserController::SetItemAmount(coins, 0, "i_coins");
        ASSERT_TRUE(t->Flow().ShowPopup(UIScreenThemeSelector::kId));
        t.Step(2);
    }
    // The tile of a catalogue entry, scrolled into view.
    ThemeItemComponent* Tile(const std::string& id) {
        const int row = Catalogue().IndexOf(id);
        EXPECT_GE(row, 0) << id;
        // Tiles are made for rows in view, so the list is moved to the row and given a frame
        // before the tile is asked for.
        shop->List()->JumpToRow(row);
        t.Step();
        ThemeItemComponent* tile = shop->Scroller().TileForRow(row);
        EXPECT_NE(tile, nullptr) << id;
        return tile;
    }
    // A missing tile gives a text that matches no expected status, so the check fails with a
    // readable message instead of a null dereference.
    static std::string Status(ThemeItemComponent* tile) {
        return tile != nullptr ? tile->SelectedText.Get()->GetText() : "<no tile>";
    }

    // Declared first because the rig below is built from it; members are destroyed in reverse, so
    // the engine also outlives the subscription and the rig.
    TestEngine t;
    testing::ScreenContextRig screens{*t};
    std::shared_ptr<engine::ScriptedSounds> sounds = std::make_shared<engine::ScriptedSounds>();
    std::shared_ptr<RecordedReports> reports = std::make_shared<RecordedReports>();
    UIScreenThemeSelector* shop = nullptr;
    UIScreenGemWorkshop* workshop = nullptr;
    engine::Subscription shopRaised;
    int shopRequests = 0;
};

TEST_F(ThemeShopTest, TheShopListsTheCatalogueAndShowsTheCoins) {
    OpenShop(350);
    EXPECT_EQ(reports->screens.back(), "UIThemes");
    EXPECT_EQ(shop->List()->RowCount(), Catalogue().Count());
    EXPECT_EQ(shop->Balance()->GetText(), "You have 350 coins");
    // Only the tiles in view are made.
    EXPECT_LT(shop->List()->InstantiatedViewCount(), Catalogue().Count());
    // Coins earned while it is open show at once.
    UserController::AddItemAmount(50, 0, "i_coins");
    t.Step();
    EXPECT_EQ(shop->Balance()->GetText(), "You have 400 coins");
    // Closing it empties the list; opening it again fills it.
    ASSERT_TRUE(t->Flow().ClosePopup(UIScreenThemeSelector::kId));
    // No frame is stepped after closing, so the list has to be emptied during the close itself.
    EXPECT_EQ(shop->List()->RowCount(), 0);
    OpenShop(400);
    EXPECT_EQ(shop->List()->RowCount(), Catalogue().Count());
}

// The first extra theme costs 200, so 199 coins is the closest amount that must be refused.
TEST_F(ThemeShopTest, TooFewCoinsRefuseTheThemeAndAskForTheShop) {
    OpenShop(199);
    ThemeItemComponent* dunes = Tile("Dunes");
    ASSERT_NE(dunes, nullptr);
    EXPECT_EQ(Status(dunes), "-200");
    EXPECT_EQ(dunes->SelectedText.Get()->GetColor(), Role("danger"));
    EXPECT_EQ(dunes->cashIcon.Get()->Alpha(), 1.0f);

    dunes->TileButton.Get()->Click();
    EXPECT_EQ(Amount("i_coins"), 199);
    // A theme never owned may read as zero or as a negative amount; both count as not owned.
    EXPECT_LE(Amount("Dunes"), 0);
    EXPECT_EQ(BackgroundGlobal::EquippedTheme(), "0");
    EXPECT_EQ(BackgroundGlobal::ThemesUnlocked(), 1);
    EXPECT_EQ(shopRequests, 1);
    EXPECT_EQ(reports->Count("PurchaseTheme_NOGOLD", "Dunes"), 1);
    EXPECT_EQ(reports->Count("PurchaseTheme", "Dunes"), 0);
}

// The price grows by 200 with each unlocked theme: 200 with one unlocked, 400 with two, 600 with
// three. Starting with exactly 200 also shows that a purse equal to the price is enough.
TEST_F(ThemeShopTest, BuyingAThemeEquipsItAndRaisesEveryPrice) {
    OpenShop(200);
    ThemeItemComponent* dunes = Tile("Dunes");
    ASSERT_NE(dunes, nullptr);
    EXPECT_EQ(dunes->SelectedText.Get()->GetColor(), Role("ink"));
    int changed = 0;
    // The subscription is held in a local so that it lasts through the click; one purchase must
    // announce one change.
    auto watch = BackgroundGlobal::BackgroundChanged().Subscribe([&] { ++changed; });

    dunes->TileButton.Get()->Click();
    EXPECT_EQ(Amount("i_coins"), 0);
    EXPECT_EQ(Amount("Dunes"), 1);
    EXPECT_EQ(BackgroundGlobal::EquippedTheme(), "Dunes");
    EXPECT_EQ(BackgroundGlobal::ThemesUnlocked(), 2);
    // The unlock count that sets the price is also written to the preferences.
    EXPECT_EQ(t->GetPrefs().GetInt(BackgroundGlobal::kThemesUnlockedPref), 2);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(shopRequests, 0);
    EXPECT_EQ(reports->Count("PurchaseTheme", "Dunes"), 1);
    EXPECT_EQ(sounds->actions.back(), "Use_Coins");
    // Read through the same tile with no step since the click, so the pressed tile must refresh at
    // once and not wait for its periodic check.
    EXPECT_EQ(Status(dunes), "Selected");
    EXPECT_EQ(dunes->cashIcon.Get()->Alpha(), 0.0f);

    // Every tile of a theme not owned asks the next price, red for the empty purse.
    for (const char* id : {"Lagoon", "Blossom", "Aurora"}) {
        ThemeItemComponent* tile = Tile(id);
        EXPECT_EQ(Status(tile), "-400") << id;
        EXPECT_EQ(tile->SelectedText.Get()->GetColor(), Role("danger")) << id;
    }
    // And the next purchase costs that much.
    UserController::SetItemAmount(450, 0, "i_coins");
    Tile("Lagoon")->TileButton.Get()->Click();
    // 450 coins less the price of 400 leaves 50, and the third unlocked theme moves the next price
    // to 600.
    EXPECT_EQ(Amount("i_coins"), 50);
    EXPECT_EQ(Status(Tile("Blossom")), "-600");
}

TEST_F(ThemeShopTest, PressingAnOwnedThemeEquipsItForFree) {
    User().SetItemAmount(1, "Glacier");
    OpenShop(120);
    auto* setter = t->AddComponent<BackgroundSetter>("BackgroundSetter", &Catalogue(),
                                                     t->Canvas().Create<engine::ui::Image>("Bg"));
    // Gives the setter a frame to take up the equipped theme before its picture is read.
    t.Step();
    EXPECT_EQ(setter->UIImage.Get()->Picture(), Catalogue().GetByID("0")->Image);

    ThemeItemComponent* glacier = Tile("Glacier");
    ASSERT_NE(glacier, nullptr);
    EXPECT_EQ(Status(glacier), "Owned");
    glacier->TileButton.Get()->Click();
    EXPECT_EQ(Amount("i_coins"), 120);
    EXPECT_EQ(BackgroundGlobal::EquippedTheme(), "Glacier");
    // Glacier was put straight into the inventory, and the unlock count stays at 1: it counts
    // purchases rather than owned items, so a granted theme does not raise prices.
    EXPECT_EQ(BackgroundGlobal::ThemesUnlocked(), 1);
    EXPECT_EQ(reports->Count("EquipTheme", "Glacier"), 1);
    EXPECT_EQ(sounds->actions.back(), "Button");
    EXPECT_EQ(Status(glacier), "Selected");
    EXPECT_EQ(setter->UIImage.Get()->Picture(), Catalogue().GetByID("Glacier")->Image);
    EXPECT_EQ(setter->CurrentTheme, "Glacier");
}

// The setter records the requested id even when the catalogue has no such entry, but keeps the
// last picture and stays active.
TEST_F(ThemeShopTest, AThemeTheCatalogueLacksLeavesTheBackgroundAsItWas) {
    auto* setter = t->AddComponent<BackgroundSetter>("BackgroundSetter", &Catalogue(),
                                                     t->Canvas().Create<engine::ui::Image>("Bg"));
    t.Step();
    const std::string meadow = Catalogue().GetByID("0")->Image;
    ASSERT_EQ(setter->UIImage.Get()->Picture(), meadow);
    // A remote starting theme this build does not ship.
    User().SetEquippedItem("Forest", BackgroundGlobal::kThemeSlot);
    // The slot was written directly on the user, so the change is announced by hand to make the
    // setter read it.
    BackgroundGlobal::BackgroundChanged().Invoke();
    EXPECT_EQ(setter->CurrentTheme, "Forest");
    EXPECT_EQ(setter->UIImage.Get()->Picture(), meadow);
    EXPECT_TRUE(setter->UIImage.Get()->ActiveSelf());
    // Gone with its element, it hears no more changes (and does not crash on them).
    setter->Destroy();
    // Destruction is given a frame to finish before the next change is raised.
    t.Step();
    User().SetEquippedItem("Dunes", BackgroundGlobal::kThemeSlot);
    BackgroundGlobal::BackgroundChanged().Invoke();
    EXPECT_EQ(BackgroundGlobal::BackgroundChanged().Count(), 0u);
}

// Tiles poll the equipped slot at a fixed interval, so a change made without pressing a tile shows
// after at most one interval.
TEST_F(ThemeShopTest, TilesFollowTheEquippedThemeWithinAQuarterSecond) {
    User().SetItemAmount(1, "Orchard");
    OpenShop(0);
    ThemeItemComponent* meadow = Tile("0");
    EXPECT_EQ(Status(meadow), "Selected");
    // Equipped elsewhere (no tile pressed): the tiles see it at their next check.
    User().SetEquippedItem("Orchard", BackgroundGlobal::kThemeSlot);
    t.Advance(ThemeItemComponent::kCheckSeconds);
    EXPECT_EQ(Status(meadow), "Owned");
    // With no coins an owned theme is still in the normal colour; red is for a price the purse
    // cannot pay.
    EXPECT_EQ(meadow->SelectedText.Get()->GetColor(), Role("ink"));
    EXPECT_EQ(Status(Tile("Orchard")), "Selected");
}

// The last entry is used because reaching it needs scrolling. It is owned and equipped before
// opening, since the list picks its position when shown.
TEST_F(ThemeShopTest, TheShopOpensAtTheEquippedTheme) {
    const std::string last = Catalogue().Get(Catalogue().Count() - 1)->ID;
    User().SetItemAmount(1, last);
    User().SetEquippedItem(last, BackgroundGlobal::kThemeSlot);
    OpenShop(0);
    const int row = Catalogue().Count() - 1;
    EXPECT_GT(shop->List()->ScrollOffset(), 0.0f);
    // Asks the scroller directly, because the Tile helper would scroll to the row itself and hide
    // a shop that opened at the wrong place.
    ThemeItemComponent* tile = shop->Scroller().TileForRow(row);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->inventoryID, last);
    EXPECT_EQ(Status(tile), "Selected");
}

// One key buys ten hints, so 3 hints become 13 and the key count drops from 1 to 0.
TEST_F(ThemeShopTest, TheWorkshopTurnsOneKeyIntoTenHints) {
    UserController::SetItemAmount(1, 0, "i_keys");
    UserController::SetItemAmount(3, 0, "i_sight");
    ASSERT_TRUE(t->Flow().ShowPopup(UIScreenGemWorkshop::kId));
    t.Step();
    EXPECT_EQ(reports->screens.back(), "UIGemShop");
    EXPECT_EQ(workshop->Price()->GetText(), "-1");
    EXPECT_EQ(workshop->Price()->GetColor(), Role("price"));
    EXPECT_EQ(workshop->Reward()->GetText(), "+10 Hints");
    EXPECT_EQ(workshop->Balance()->GetText(), "You have 1 key");
    EXPECT_TRUE(workshop->ConvertButton()->Interactable());

    workshop->ConvertButton()->Click();
    EXPECT_EQ(Amount("i_keys"), 0);
    EXPECT_EQ(Amount("i_sight"), 13);
    EXPECT_EQ(sounds->actions.back(), "Use_Key");
    // Out of keys: red price, the button cannot be pressed, and a press anyway changes nothing.
    EXPECT_EQ(workshop->Price()->GetColor(), Role("danger"));
    EXPECT_FALSE(workshop->ConvertButton()->Interactable());
    EXPECT_EQ(workshop->Balance()->GetText(), "You have 0 keys");
    // Calls the handler past the disabled button, so the refusal has to come from the conversion
    // and not just from the button state.
    workshop->OnConvertGem();
    EXPECT_EQ(Amount("i_keys"), 0);
    EXPECT_EQ(Amount("i_sight"), 13);
    EXPECT_EQ(std::count(sounds->actions.begin(), sounds->actions.end(), "Use_Key"), 1);
}

TEST_F(ThemeShopTest, TheKeyboardReachesTheTilesInViewAndTheWorkshop) {
    OpenShop(500);
    // Taken before any tile is fetched, so it holds the order as the shop opened; elements are
    // matched by address.
    const std::vector<engine::ui::Element*> order = t->Canvas().FocusOrder();
    const auto reaches = [&](const engine::ui::Element* e) {
        return std::find(order.begin(), order.end(), e) != order.end();
    };
    EXPECT_TRUE(reaches(Tile("0")->TileButton.Get()));
    EXPECT_TRUE(reaches(shop->WorkshopButton()));
    // Enter on a focused tile buys it, as a press would.
    ThemeItemComponent* dunes = Tile("Dunes");
    t->Canvas().SetKeyboardFocus(dunes->TileButton.Get());
    ASSERT_TRUE(t->Canvas().PressFocused());
    EXPECT_EQ(Amount("Dunes"), 1);
    // 500 coins less the first price of 200.
    EXPECT_EQ(Amount("i_coins"), 300);
}

TEST_F(ThemeShopTest, TheThemeShopLeadsToTheWorkshop) {
    OpenShop(0);
    int asked = 0;
    auto listening = t->Events().Subscribe(GameEvents::OpenGemWorkshop, [&] { ++asked; });
    shop->WorkshopButton()->Click();
    EXPECT_EQ(asked, 1);
    // As the flow opens it on that event.
    ASSERT_TRUE(t->Flow().ShowPopup(UIScreenGemWorkshop::kId));
    // Escape closes the workshop first, then the shop.
    t->Back().Press();
    EXPECT_EQ(t->Flow().TopPopup(), UIScreenThemeSelector::kId);
}

}  // namespace
}  // namespace Lexmill
