/*
 * Tests how screens are shown, switched and opened by game events. A UIScreen handles its own
 * fade, sounds and Escape key; UIScreenController slides between registered screens, one slide at
 * a time; UIController turns raised events into screens or popups by way of a catalogue of rows.
 * The rigs build on one another, and the switcher becomes usable after its first frame, when it
 * shows the main screen. The last tests cover the rating request and links, read back through
 * stored preferences, recorded analytics and the test platform's counters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "TestEngine.h"
#include "engine/Sounds.h"
#include "engine/flow/EventBus.h"
#include "engine/flow/UiFlow.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "profile/GameEvents.h"
#include "profile/UserController.h"
#include "services/AnalyticsController.h"
#include "ui/ScreenRow.h"
#include "ui/UIController.h"
#include "ui/UIScreen.h"
#include "ui/UIScreenController.h"

// Rows name only the fields a test needs.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace Zalvo {
namespace {

using engine::testing::TestEngine;
using WordSearch::UIScreenController;
namespace Events = Lexmill::GameEvents;

// Engine plus a recorder put in place of the real sounds, so tests can read back which were played
// and in what order.
struct ScreenRig {
    TestEngine t;
    std::shared_ptr<engine::ScriptedSounds> sounds = std::make_shared<engine::ScriptedSounds>();

    ScreenRig() { engine::Sounds::Set(sounds); }

    UIScreen* MakeScreen(const std::string& id) {
        auto* root = t->Canvas().Create<engine::ui::Element>(id);
        root->Stretch();
        auto* screen = t->AddComponent<UIScreen>(id, id, root);
        // Needed before the screen can fade or play sounds; without it a screen merely records
        // whether it should be active.
        screen->Initialize();
        return screen;
    }
};

TEST(UIScreen, TheFirstChangeIsSilentLaterOnesPlayThePopupSounds) {
    ScreenRig rig;
    UIScreen* screen = rig.MakeScreen("shop");
    screen->SetActive(true);
    EXPECT_TRUE(rig.sounds->actions.empty());
    screen->SetActive(false);
    screen->SetActive(true);
    EXPECT_EQ(rig.sounds->actions,
              (std::vector<std::string>{UIScreen::kPopupCloseSound, UIScreen::kPopupOpenSound}));
    // The silent first change is counted too: one unheard and two heard make three.
    EXPECT_EQ(screen->soundcount, 3);
    // Suppressed: nothing, whatever the count.
    screen->bSupressSounds = true;
    screen->SetActive(false);
    EXPECT_EQ(rig.sounds->actions.size(), 2u);
}

TEST(UIScreen, FadesInLinearlyOverAQuarterSecondAndHidingStopsTheFadeAtOnce) {
    ScreenRig rig;
    UIScreen* screen = rig.MakeScreen("shop");
    screen->defaultAlpha = 0.8f;
    screen->SetActive(true);
    // A shown screen starts from fully transparent and only reaches its default alpha as frames
    // pass.
    EXPECT_FLOAT_EQ(screen->Alpha(), 0.0f);
    rig.t.Step(3);  // 0.1 s at 30 frames a second
    // 0.1 s of 0.25 s is 0.4 of the way, so 0.8 x 0.4 = 0.32.
    EXPECT_NEAR(screen->Alpha(), 0.8f * (0.1f / 0.25f), 1e-4);
    // The screen already takes presses while it is still fading in.
    EXPECT_TRUE(screen->RectT()->Interactable());

    screen->SetActive(false);
    EXPECT_FLOAT_EQ(screen->Alpha(), 0.0f);
    EXPECT_FALSE(screen->RectT()->Interactable());
    EXPECT_FALSE(screen->IsFading());
    // Ten frames are 0.33 s, longer than a whole fade, so one that was still running would show up
    // here as a raised alpha.
    rig.t.Step(10);
    EXPECT_FLOAT_EQ(screen->Alpha(), 0.0f);
    EXPECT_FALSE(screen->IsActive());
    EXPECT_GT(screen->LastClosed, 0);

    screen->SetActive(true);
    // The same 0.33 s passes the end of the fade, and alpha must stop at 0.8 and not go beyond it.
    rig.t.Step(10);
    EXPECT_FLOAT_EQ(screen->Alpha(), 0.8f);
    EXPECT_TRUE(screen->IsActive());
}

TEST(UIScreen, WithoutAGroupOnlyTheWishIsRecorded) {
    ScreenRig rig;
    auto* root = rig.t->Canvas().Create<engine::ui::Element>("bare");
    // Made without MakeScreen, which would initialise it.
    auto* screen = rig.t->AddComponent<UIScreen>("bare", "bare", root);  // not initialised
    screen->SetActive(true);
    EXPECT_TRUE(screen->ActiveScreen);
    EXPECT_EQ(screen->soundcount, 0);
    // The element keeps its full alpha, since no fade was set up to bring it to zero.
    EXPECT_FLOAT_EQ(root->Alpha(), 1.0f);
}

TEST(UIScreen, EscapeClosesAPopupAndAlwaysRaisesItsEscapeEvent) {
    ScreenRig rig;
    UIScreen* screen = rig.MakeScreen("popup");
    int hidden = 0;
    int escaped = 0;
    screen->OnHideSelf.Add([&] { ++hidden; });
    screen->OnEscKey.Add([&] { ++escaped; });
    screen->EscapePressed();
    // On a screen that is not a popup, Escape raises the event but does not ask for hiding.
    EXPECT_EQ(std::make_tuple(hidden, escaped), std::make_tuple(0, 1));
    screen->IsPopup = true;
    screen->EscapePressed();
    EXPECT_EQ(std::make_tuple(hidden, escaped), std::make_tuple(1, 2));
    // With closing on Escape switched off, a popup behaves like a plain screen again: the hide
    // count stays at 1 while the escape count goes on to 3.
    screen->bClosePopupOnEsc = false;
    screen->EscapePressed();
    EXPECT_EQ(std::make_tuple(hidden, escaped), std::make_tuple(1, 3));
}

// Adds a controller with two screens and a log of its switches, each holding the screen left, the
// screen shown and the overlay flag.
struct SwitcherRig : ScreenRig {
    UIScreenController* switcher = nullptr;
    UIScreen* main = nullptr;
    UIScreen* game = nullptr;
    std::vector<std::tuple<std::optional<std::string>, std::string, bool>> switches;

    SwitcherRig() {
        main = MakeScreen("main");
        game = MakeScreen("game");
        switcher = t->AddComponent<UIScreenController>("UIScreenController");
        // Has to be filled before the step at the end of this constructor, since the controller
        // looks for its main screen on its first frame.
        switcher->uiScreens = {main, game};
        // 0.3 s is nine frames at 30 a second, the figure the slide test counts with.
        switcher->animationSpeed = 0.3f;
        switcher->OnSwitchingScreens.Add(
            this, 0, [this](const std::optional<std::string>& from, const std::string& to, bool o) {
                switches.emplace_back(from, to, o);
            });
        t.Step();  // Start: everything hidden, then "main" without a slide
    }
};

TEST(UIScreenController, StartsOnTheMainScreenWithoutASlide) {
    SwitcherRig rig;
    EXPECT_EQ(rig.switcher->CurrentScreenId(), "main");
    EXPECT_FALSE(rig.switcher->isAnimating);
    EXPECT_TRUE(rig.main->ActiveScreen);
    EXPECT_FALSE(rig.game->ActiveScreen);
    EXPECT_FLOAT_EQ(rig.main->RectT()->AnchoredPosition().x, 0.0f);
    ASSERT_EQ(rig.switches.size(), 1u);
    // There was no screen before the first one, so the id left behind is an empty optional and not
    // an empty string.
    EXPECT_EQ(rig.switches[0], std::make_tuple(std::optional<std::string>{}, "main", false));
}

TEST(UIScreenController, AShowDuringASlideIsIgnoredAndWorksOnceItEnds) {
    SwitcherRig rig;
    int finished = 0;
    // The second argument gives the direction: false brings the new screen in from the right, true
    // from the left as a way back.
    rig.switcher->Show("game", false, true, false, [&] { ++finished; });
    EXPECT_TRUE(rig.switcher->isAnimating);
    const float width = rig.game->RectT()->Size().x;
    EXPECT_FLOAT_EQ(rig.game->RectT()->AnchoredPosition().x, width);  // from the right
    rig.t.Step(2);
    // Ease out: past the linear share of the way after two of nine frames.
    const float x = rig.game->RectT()->AnchoredPosition().x;
    // A linear slide would have 7/9 of the width left after two frames. Easing out starts faster,
    // so less must remain.
    EXPECT_LT(x, width * (1.0f - 2.0f / 9.0f));
    EXPECT_GT(x, 0.0f);

    rig.switcher->Show("main", true);
    EXPECT_EQ(rig.switcher->CurrentScreenId(), "game");  // refused
    // With the two frames above this is about 0.47 s, well past the 0.3 s slide.
    rig.t.Advance(0.4);
    EXPECT_FALSE(rig.switcher->isAnimating);
    // The refused call in between must neither cancel this callback nor make it run twice.
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(rig.game->RectT()->AnchoredPosition().x, 0.0f);
    // The screen that was left ends one width to the left, which is where the way back picks it
    // up.
    EXPECT_FLOAT_EQ(rig.main->RectT()->AnchoredPosition().x, -width);

    rig.switcher->Show("main", true);
    EXPECT_EQ(rig.switcher->CurrentScreenId(), "main");
    EXPECT_FLOAT_EQ(rig.main->RectT()->AnchoredPosition().x, -width);  // back: from the left
    rig.t.Advance(0.4);
    EXPECT_FLOAT_EQ(rig.main->RectT()->AnchoredPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(rig.game->RectT()->AnchoredPosition().x, width);
}

TEST(UIScreenController, TheCurrentScreenShownAsOverlayHidesNothing) {
    SwitcherRig rig;
    // Hiding the previous screen would here hide the very screen being shown, as both are "main".
    rig.switcher->Show("main", false, false, true);
    EXPECT_TRUE(rig.main->ActiveScreen);
    EXPECT_FALSE(rig.game->ActiveScreen);
    EXPECT_EQ(rig.switches.back(),
              std::make_tuple(std::optional<std::string>{"main"}, "main", true));
    // An overlay over another screen leaves that one shown too.
    rig.switcher->Show("game", false, false, true);
    EXPECT_TRUE(rig.main->ActiveScreen);
    EXPECT_TRUE(rig.game->ActiveScreen);
    int finished = 0;
    // The overlay stops counting as active at once, while its callback is checked after enough
    // time for a slide of 0.3 s.
    rig.switcher->HideOverlay("game", [&] { ++finished; });
    EXPECT_FALSE(rig.game->ActiveScreen);
    rig.t.Advance(0.4);
    EXPECT_EQ(finished, 1);
}

TEST(UIScreenController, AnUnknownIdIsLoggedAndIgnored) {
    SwitcherRig rig;
    rig.switcher->Show("shop");
    EXPECT_TRUE(rig.t.Log().Contains(engine::LogLevel::Error,
                                     "[UIScreenController] No UIScreen exists with the id shop"));
    // The id is refused before the current screen changes, so a mistyped one leaves the player
    // where they were.
    EXPECT_EQ(rig.switcher->CurrentScreenId(), "main");
}

TEST(UIController, LogsEveryGameEventAndFollowsTheCatalogue) {
    SwitcherRig rig;
    // Static, so the rows outlive the component that is given them, whether or not it keeps a
    // copy.
    static const ScreenRow kRows[] = {
        {.id = "main", .kind = ScreenKind::Screen, .build = {}, .opens = {}},
        {.id = "game",
         .kind = ScreenKind::Screen,
         .build = {},
         .opens = {{Events::Show_GameScreen, FlowAction::ShowScreen}}},
        {.id = "GemWorkshop",
         .kind = ScreenKind::Popup,
         .build = {},
         .opens = {{Events::OpenGemWorkshop, FlowAction::OpenPopup}}},
        {.id = "UnlockCategory",
         .kind = ScreenKind::Popup,
         .build = {},
         .opens = {{Events::OnUnlockCategory, FlowAction::OpenPopup}}},
    };
    rig.t->AddComponent<UIController>("UIController")->SetCatalogue(kRows);
    // Of the two popups in the catalogue, this one gets an element registered. UnlockCategory is
    // left without one for the last check.
    auto* workshop = rig.t->Canvas().Create<engine::ui::Element>("GemWorkshop");
    workshop->SetActive(false);
    rig.t->Flow().RegisterPopup("GemWorkshop", workshop);

    // The string sent along names the sender and appears in the log line next to the event.
    rig.t->Events().Raise(Events::OpenGemWorkshop, std::string("SettingsButton"));
    EXPECT_TRUE(rig.t.Log().Contains("Received the 'OpenGemWorkshop' game event."));
    EXPECT_TRUE(rig.t.Log().Contains("sent by SettingsButton"));
    EXPECT_EQ(rig.t->Flow().TopPopup(), "GemWorkshop");
    // The popup lies over the main screen, so opening it must not count as showing the game.
    EXPECT_FALSE(rig.switcher->IsGameScreenVisible());
    rig.t->Flow().CloseAllPopups();

    rig.t->Events().Raise(Events::Show_GameScreen);
    // Leaves time for the 0.3 s slide to finish before the game screen is examined.
    rig.t.Advance(0.5);
    EXPECT_EQ(rig.switcher->CurrentScreenId(), "game");
    EXPECT_TRUE(rig.switcher->IsGameScreenVisible());
    // A popup the layout does not have is reported, not opened.
    rig.t->Events().Raise(Events::OnUnlockCategory);
    // A row alone is not enough to open a popup: the event finds its row, but the flow has no
    // element under that id and logs so.
    EXPECT_TRUE(rig.t.Log().Contains("No popup is registered as UnlockCategory"));
}

TEST(UIController, RatingIsAskedOnceWhenEnoughPuzzlesWereCompleted) {
    // One row per situation. The event field chooses which of the two victory paths is taken, and
    // asks is whether that path should request a rating.
    struct Case {
        const char* name;
        int completed;
        bool askedBefore;
        bool storeAllows;
        bool event;
        bool asks;
    };
    // Two and three puzzles sit on either side of the threshold. The last two rows differ only in
    // the path taken: a refusing store stops the event's request but not the one after a completed
    // puzzle.
    const Case cases[] = {
        {"two puzzles", 2, false, true, false, false},
        {"three puzzles", 3, false, true, false, true},
        {"asked before", 9, true, true, false, false},
        {"event, store allows", 3, false, true, true, true},
        {"event, store refuses", 3, false, false, true, false},
        {"completion ignores the store", 3, false, false, false, true},
    };
    for (const auto& c : cases) {
        // A new engine for each row, since the checks compare whole lists and must not see events
        // or analytics from the row before.
        TestEngine t;
        auto& prefs = t->GetPrefs();
        // The functions under test are static and take no arguments, so these stored values are
        // how each situation is set up.
        prefs.SetInt(UIController::kCompletedGamesKey, c.completed);
        prefs.SetBool(UIController::kAskRatingKey, c.askedBefore);
        t.Platform().review->canRequest = c.storeAllows;
        std::vector<std::string> raised;
        // The name is captured by value because the loop variable is gone by the time the event is
        // raised.
        for (const char* name : {Events::VictoryPlay, Events::OnRateApp})
            t->Events().AddListener(name, [&raised, name] { raised.push_back(name); });

        c.event ? UIController::AfterEventVictory() : UIController::AfterCompletedPuzzle();

        // The event asks through the rating popup, the completion through the store's dialog
        // (which the store may still decline to show).
        const auto names = AnalyticsController::AnalyticsNames();
        // Whole lists are compared, so a doubled request or a stray extra event fails as well. On
        // the event path this also means that VictoryPlay must not be raised together with
        // OnRateApp.
        const bool asked = c.event ? raised == std::vector<std::string>{Events::OnRateApp}
                                   : names == std::vector<std::string>{"Request Rating"};
        EXPECT_EQ(asked, c.asks) << c.name;
        // Asking sets the flag, and a flag that was already set stays set. A case that did not ask
        // must leave it clear, so that a later victory can still ask.
        EXPECT_EQ(prefs.GetBool(UIController::kAskRatingKey), c.asks || c.askedBefore) << c.name;
        if (!c.asks) {
            // When no rating is asked for, the victory carries on with its ordinary event, exactly
            // once.
            EXPECT_EQ(raised, std::vector<std::string>{Events::VictoryPlay}) << c.name;
        }
        if (c.asks && !c.event) {
            // With a refusing store the completion path still records its analytics and sets the
            // flag, yet no request reaches the platform.
            EXPECT_EQ(t.Platform().review->requests, c.storeAllows ? 1 : 0) << c.name;
        }
    }
}

TEST(UIController, RatingAndLinksGoThroughThePlatformLayers) {
    TestEngine t;
    UserController::Init();
    auto* ui = t->AddComponent<UIController>("UIController");
    UserController::SetItemAmount(40, 0, "i_coins");
    // Read back and not assumed to be 40, so the reward below is measured against the actual
    // balance.
    const int coins = UserController::GetItemAmount(0, "i_coins");
    ui->OnPleaseRateGame();
    EXPECT_EQ(t.Platform().review->requests, 1);
    // The coins are granted for making the request; nothing here tells the game whether a rating
    // was given.
    EXPECT_EQ(UserController::GetItemAmount(0, "i_coins"), coins + UIController::kRatingCoins);
    ui->ForceRateGame();
    // The settings button takes another route: it opens the store page in place of the rating
    // dialog.
    EXPECT_EQ(t.Platform().review->storePageOpens, 1);
    // No link configured: nothing opened, the press still reported.
    ui->OnBrindlewick();
    EXPECT_TRUE(t.Platform().links->opened.empty());
    const auto names = AnalyticsController::AnalyticsNames();
    // Names appear in the order of the three calls, including the link that opened nothing.
    EXPECT_EQ(names, (std::vector<std::string>{"OnRateGame", "RateGameSettings", "OnBrindlewick"}));
    // No colour was set on the component, so these are its defaults.
    EXPECT_EQ(ui->GetScrikethroughColor(), (engine::ui::Color{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(ui->GetHintHighlight(), (engine::ui::Color{0.0f, 0.5f, 1.0f, 1.0f}));
}

}  // namespace
}  // namespace Zalvo
