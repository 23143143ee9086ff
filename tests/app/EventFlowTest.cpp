#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "app/GameScenes.h"
#include "content/CategoryController.h"
#include "core/WordSearchController.h"
#include "engine/flow/BackButton.h"
#include "engine/flow/EventBus.h"
#include "engine/flow/UiFlow.h"
#include "engine/platform/scripted/ScriptedPlatform.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/Event_Controller.h"
#include "game/GameController.h"
#include "game/screens/UIPopupQuitEvent.h"
#include "game/screens/UIPopupTimeIsUp.h"
#include "game/screens/UIScreenGame.h"
#include "game/screens/UIScreenVictory_Event.h"
#include "profile/AdsBridge.h"
#include "profile/GameEvents.h"
#include "profile/UserController.h"
#include "services/AnalyticsController.h"
#include "ui/ScreenIds.h"
#include "ui/UIScreenController.h"

// The timed event as a player meets it, on the element tree of the running scenes: the game
// screen with its clock, the extra-time offer, the quit question and the event victory screen.
namespace {

using engine::testing::TestEngine;
using Lexmill::Event_Controller;
using WordSearch::BoardState;
using WordSearch::UIScreenController;
namespace Screens = Zalvo::Screens;
namespace Events = Lexmill::GameEvents;

struct EventShell {
    TestEngine t;
    std::vector<std::string> raised;

    explicit EventShell(bool adsStarted = false) {
        // Ads run only for a player who found two words in an earlier run.
        if (adsStarted) t->GetPrefs().SetInt("TotalWordsFound", 2);
        desktop::GameScenes::Start(*t, {});
        EXPECT_TRUE(t.StepUntil([] { return Settled(Screens::Main); }));
        for (const char* name : {Events::Victory_Event, Events::QuitEvent, Events::VictoryPlay,
                                 Events::Event_TimeUpNoAd, Events::Button_ExtraTime})
            t->Events().AddListener(
                name, [this, name] { raised.push_back(name); }, this);
    }
    ~EventShell() { t->Events().RemoveOwner(this); }

    static bool Settled(const char* id) {
        if (!UIScreenController::Exists()) return false;
        auto* screens = UIScreenController::Instance();
        return !screens->isAnimating && screens->CurrentScreenId() == id;
    }
    Event_Controller& Event() { return *t->FindComponent<Event_Controller>(); }
    WordSearch::WordSearchController& Puzzle() {
        return *WordSearch::WordSearchController::Instance();
    }
    Lexmill::UIScreenGame& Game() { return *t->FindComponent<Lexmill::UIScreenGame>(); }
    Lexmill::UIPopupTimeIsUp& Offer() { return *t->FindComponent<Lexmill::UIPopupTimeIsUp>(); }
    Lexmill::UIScreenVictory_Event& Victory() {
        return *t->FindComponent<Lexmill::UIScreenVictory_Event>();
    }
    std::string TopPopup() { return t->Flow().TopPopup(); }
    int Raised(const std::string& name) {
        return static_cast<int>(std::count(raised.begin(), raised.end(), name));
    }
    bool BoardShown() {
        return Settled(Screens::Game) && Puzzle().ActiveBoardState == BoardState::BoardActive;
    }

    // As the event board's play button does: the event, then the game screen two frames later.
    bool StartEvent() {
        Lexmill::GameController::Instance()->PlayEvent();
        t.Step(2);
        t->Events().Raise(Events::Show_GameScreen);
        return t.StepUntilReal([this] { return BoardShown(); }, 30);
    }
    // Drags over an unfound word of the board on the canvas, as a player does.
    bool DragAWord() {
        const WordSearch::Board* board = Game().PlayBoard();
        if (board == nullptr) return false;
        for (const auto& placement : board->wordPlacements) {
            if (Puzzle().FoundWords.Contains(placement->word)) continue;
            const int length = static_cast<int>(placement->word.size());
            auto& canvas = t->Canvas();
            for (int i = 0; i < length; ++i) {
                const auto point =
                    Game().CellOnCanvas(placement->CellAt(i).row, placement->CellAt(i).col);
                if (!point) return false;
                if (i == 0) canvas.PointerDown(0, *point);
                if (i > 0) canvas.PointerMove(0, *point);
                if (i == length - 1) canvas.PointerUp(0, *point);
            }
            t.Step();
            return true;
        }
        return false;
    }
    // The clock at the moment it runs out.
    void RunOut() {
        Puzzle().time = 76.0f;
        t.Step();
    }
};

TEST(EventFlow, TheGameScreenShowsTheEventsClockAndScore) {
    EventShell s;
    ASSERT_TRUE(s.StartEvent());
    s.Puzzle().time = 20.0f;
    s.t.Step();
    EXPECT_EQ(s.Game().Timer()->Label()->GetText(), "00:55") << "75 s less 20";
    ASSERT_NE(s.Game().EventScore(), nullptr);
    EXPECT_TRUE(s.Game().EventScore()->Shown());
    ASSERT_TRUE(s.DragAWord());
    s.t.Step();
    EXPECT_EQ(s.Game().EventScore()->Label()->GetText(), "100");
    EXPECT_FALSE(s.Game().Timer()->Toggle()->ActiveSelf()) << "the event's clock cannot hide";
}

// The back key asks whether to quit only while more than 9 s are left; quitting still pays.
TEST(EventFlow, TheBackKeyAsksToQuitOnlyWithMoreThanNineSecondsLeft) {
    EventShell s;
    ASSERT_TRUE(s.StartEvent());
    s.Puzzle().time = 66.5f;  // 9 s left
    s.t.Step();
    ASSERT_FLOAT_EQ(Event_Controller::EventTimeLeft(), 9.0f);
    s.t->Back().Press();
    s.t.Step();
    EXPECT_EQ(s.Raised(Events::QuitEvent), 0);
    EXPECT_EQ(s.TopPopup(), "");
    EXPECT_TRUE(EventShell::Settled(Screens::Game));

    ASSERT_TRUE(s.DragAWord());  // 2 s back: 11 s left
    s.t.Step();
    ASSERT_GT(Event_Controller::EventTimeLeft(), 9.0f);
    s.t->Back().Press();
    s.t.Step();
    EXPECT_EQ(s.Raised(Events::QuitEvent), 1);
    EXPECT_EQ(s.TopPopup(), Screens::QuitEvent);
    // The clock stands while the question is open.
    const float before = s.Puzzle().time;
    s.t.Advance(3.0);
    EXPECT_FLOAT_EQ(s.Puzzle().time, before);

    // Keep playing closes it; the back key again, then quit: the event ends and pays its word.
    s.t->FindComponent<Lexmill::UIPopupQuitEvent>()->KeepButton()->Click();
    EXPECT_EQ(s.TopPopup(), "");
    EXPECT_TRUE(s.Event().IsActive);
    s.t->Back().Press();
    s.t.Step();
    ASSERT_EQ(s.TopPopup(), Screens::QuitEvent);
    s.t->FindComponent<Lexmill::UIPopupQuitEvent>()->QuitButton()->Click();
    EXPECT_FALSE(s.Event().IsActive);
    ASSERT_TRUE(s.t.StepUntil([] { return EventShell::Settled(Screens::VictoryEvent); }, 120));
    EXPECT_EQ(s.Victory().Words(), 1);
}

// Nobody answers: the bar fills, and the event ends 10.25 s after the expiry.
TEST(EventFlow, AnUnansweredOfferEndsTheEvent10Point25SecondsAfterTheExpiry) {
    EventShell s;
    ASSERT_TRUE(s.StartEvent());
    s.RunOut();
    ASSERT_EQ(s.TopPopup(), Screens::TimeIsUp);
    EXPECT_TRUE(Lexmill::UIScreenGame::ExtraTimePopupOpen());
    EXPECT_EQ(s.Offer().SecondsLabel()->GetText(), "+30sec");
    EXPECT_FALSE(s.Offer().ExtraTimeButton()->Interactable()) << "no ad is ready";
    s.t.Advance(5.0);
    EXPECT_NEAR(s.Offer().FillBar()->FillAmount(), 0.5f, 0.02f);
    s.t.Advance(5.0);  // 10 s: the timeout
    EXPECT_EQ(s.Raised(Events::Event_TimeUpNoAd), 1);
    EXPECT_EQ(s.TopPopup(), "");
    EXPECT_FALSE(Lexmill::UIScreenGame::ExtraTimePopupOpen());
    EXPECT_TRUE(s.Event().IsActive);
    s.t.Advance(0.25);
    EXPECT_FALSE(s.Event().IsActive) << "ended 10.25 s after the expiry";
    s.t.Advance(0.45);
    EXPECT_EQ(s.Raised(Events::Victory_Event), 1);
}

// Without an ad ready the button answers at once: the event ends rather than waiting.
TEST(EventFlow, TheOfferWithoutAnAdOrWithAnAdClosedEarlyEndsTheEvent) {
    {
        EventShell s;
        ASSERT_TRUE(s.StartEvent());
        s.RunOut();
        s.Offer().StartExtraTimeAd();
        EXPECT_EQ(s.Raised(Events::Event_TimeUpNoAd), 1);
        EXPECT_EQ(s.TopPopup(), "");
        s.t.Advance(0.3);
        EXPECT_FALSE(s.Event().IsActive);
    }
    {
        EventShell s(true);
        ASSERT_TRUE(s.StartEvent());
        ASSERT_TRUE(s.t.StepUntil(
            [] {
                return Zalvo::AdsBridge::Current() != nullptr &&
                       Zalvo::AdsBridge::Current()->IsRewardedAdLoaded("");
            },
            600));
        s.RunOut();
        s.t.Step();
        ASSERT_TRUE(s.Offer().ExtraTimeButton()->Interactable());
        s.Offer().ExtraTimeButton()->Click();
        auto& ads = *s.t.Platform().ads;
        ASSERT_TRUE(ads.IsShowing());
        s.t.Advance(12.0);  // the ad is watched a while: no timeout meanwhile
        EXPECT_EQ(s.TopPopup(), Screens::TimeIsUp);
        EXPECT_EQ(s.Raised(Events::Event_TimeUpNoAd), 0);
        ads.CloseEarly();
        s.t.Step(3);
        EXPECT_EQ(s.Raised(Events::Event_TimeUpNoAd), 1) << "closed early is a skip";
        EXPECT_EQ(s.Raised(Events::Button_ExtraTime), 0);
        s.t.Advance(0.3);
        EXPECT_FALSE(s.Event().IsActive);
    }
}

// The whole event on the element tree: words, the expiry, extra time for a watched ad (the clock
// standing meanwhile), the second expiry without an offer, the victory screen and its claim.
TEST(EventFlow, AScriptedEventFromStartToClaim) {
    EventShell s(true);
    ASSERT_TRUE(s.StartEvent());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(s.DragAWord());
    EXPECT_EQ(s.Event().EventWordsFound, 3);
    ASSERT_TRUE(
        s.t.StepUntil([] { return Zalvo::AdsBridge::Current()->IsRewardedAdLoaded(""); }, 600));

    s.RunOut();
    ASSERT_EQ(s.TopPopup(), Screens::TimeIsUp);
    const float expiredAt = s.Puzzle().time;
    s.t.Step();
    s.Offer().ExtraTimeButton()->Click();
    auto& ads = *s.t.Platform().ads;
    ASSERT_TRUE(ads.IsShowing());
    s.t.Advance(2.0);
    EXPECT_FLOAT_EQ(s.Puzzle().time, expiredAt) << "the clock stands under the offer and its ad";
    ads.WatchToEnd();
    s.t.Step(3);
    EXPECT_EQ(s.Raised(Events::Button_ExtraTime), 1);
    EXPECT_EQ(s.TopPopup(), "");
    EXPECT_TRUE(s.Event().bRoundStarted);
    EXPECT_EQ(s.Event().displaytime, 29) << "the promised 30 s from the expiry at 76 s";

    ASSERT_TRUE(s.DragAWord());
    s.RunOut();
    EXPECT_EQ(s.TopPopup(), "") << "the offer comes once an event";
    EXPECT_FALSE(s.Event().IsActive);
    ASSERT_TRUE(s.t.StepUntil([] { return EventShell::Settled(Screens::VictoryEvent); }, 120));

    // Two categories are unlocked on a fresh profile: 4 words pay 8 coins.
    const int unlocked =
        static_cast<int>(WordSearch::CategoryController::GetUnlockedCategories().size());
    EXPECT_EQ(s.Victory().Words(), 4);
    EXPECT_EQ(s.Victory().rewardamount, 4 * unlocked);
    const int coins = Zalvo::UserController::GetItemAmount(0, "i_coins");
    s.Victory()._claimButton.Get()->Click();
    s.Victory()._claimButton.Get()->Click();
    EXPECT_EQ(Zalvo::UserController::GetItemAmount(0, "i_coins"), coins + 4 * unlocked)
        << "paid once";
    ASSERT_TRUE(s.t.StepUntil([] { return EventShell::Settled(Screens::Main); }, 120));
    EXPECT_EQ(s.Raised(Events::VictoryPlay), 1);
    const auto names = Zalvo::AnalyticsController::AnalyticsNames();
    for (const char* name : {"MapComplete_Event", "UIVictory_Event"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

// 12 words with 4 categories unlocked pay 48 coins, 96 after the ad; owning every category
// through "ALLUNLOCKED" is not a category more.
TEST(EventFlow, TheVictoryPaysWordsTimesUnlockedCategoriesDoubledForAnAd) {
    EventShell s(true);
    ASSERT_TRUE(s.t.StepUntil(
        [] {
            return Zalvo::AdsBridge::Current() != nullptr &&
                   Zalvo::AdsBridge::Current()->IsRewardedAdLoaded("");
        },
        600));
    const auto& list = *WordSearch::CategoryController::CategoryInfos();
    for (const auto& category : list) {
        if (WordSearch::CategoryController::GetUnlockedCategories().size() >= 4) break;
        WordSearch::CategoryController::UnlockCategory(category->categoryKey());
    }
    ASSERT_EQ(WordSearch::CategoryController::GetUnlockedCategories().size(), 4u);
    Zalvo::UserController::SetItemAmount(1, 0, "ALLUNLOCKED");
    auto* game = Lexmill::GameController::Instance();
    game->OnRoundStarted();
    Lexmill::RoundInfo record;
    record.Set("EventWordsFound", 12);
    game->EndRound(record);
    s.t->Events().Raise(Events::Victory_Event);
    ASSERT_TRUE(s.t.StepUntil([] { return EventShell::Settled(Screens::VictoryEvent); }, 120));
    EXPECT_EQ(s.Victory().Unlocked(), 4);
    EXPECT_EQ(s.Victory().rewardamount, 48);
    EXPECT_EQ(s.Victory()._rewardText.Get()->GetText(), "Total: 48");

    s.t.Step();
    ASSERT_TRUE(s.Victory()._adButton.Get()->Interactable());
    s.Victory()._adButton.Get()->Click();
    s.t.Platform().ads->WatchToEnd();
    s.t.Step(3);
    EXPECT_EQ(s.Victory().rewardamount, 96);
    EXPECT_EQ(s.Victory()._rewardText.Get()->GetText(), "Total: 96");
    EXPECT_FALSE(s.Victory()._adButton.Get()->Interactable()) << "doubled once";
    const int coins = Zalvo::UserController::GetItemAmount(0, "i_coins");
    s.t->Back().Press();  // the back key claims
    s.Victory()._claimButton.Get()->Click();
    EXPECT_EQ(Zalvo::UserController::GetItemAmount(0, "i_coins"), coins + 96);
}

// The celebration is on while the event victory screen shows, and goes with the claim, by the
// button or by the back key.
TEST(EventFlow, TheVictoryEffectShowsWithTheEventVictoryUntilTheClaim) {
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "claimed by the back key" : "claimed by the button");
        EventShell s;
        // The scene's own celebration, kept by the effects layer.
        engine::ui::Element* effect =
            s.t->Canvas().FindDescendant(Lexmill::UIScreenVictory_Event::kVictoryEffect);
        ASSERT_NE(effect, nullptr);
        EXPECT_FALSE(effect->ActiveInHierarchy());
        auto* game = Lexmill::GameController::Instance();
        game->OnRoundStarted();
        Lexmill::RoundInfo record;
        record.Set("EventWordsFound", 3);
        game->EndRound(record);
        s.t->Events().Raise(Events::Victory_Event);
        ASSERT_TRUE(s.t.StepUntil([] { return EventShell::Settled(Screens::VictoryEvent); }, 120));
        EXPECT_TRUE(effect->ActiveInHierarchy());
        EXPECT_EQ(effect->Parent(), s.Victory().RectT()) << "behind the screen's card";
        EXPECT_EQ(effect->SiblingIndex(), 0);
        const int coins = Zalvo::UserController::GetItemAmount(0, "i_coins");
        if (byBackKey) {
            s.t->Back().Press();
        } else {
            s.Victory()._claimButton.Get()->Click();
        }
        EXPECT_GT(Zalvo::UserController::GetItemAmount(0, "i_coins"), coins) << "claimed";
        EXPECT_FALSE(effect->ActiveInHierarchy());
        ASSERT_TRUE(s.t.StepUntil([] { return EventShell::Settled(Screens::Main); }, 120));
        EXPECT_FALSE(effect->ActiveInHierarchy()) << "not switched on again on the way out";
    }
}

}  // namespace
