#include "game/screens/ScreenCatalogue.h"

#include "content/CategoryController.h"
#include "core/WordSearchController.h"
#include "engine/Engine.h"
#include "engine/flow/BackButton.h"
#include "engine/flow/UiFlow.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "game/Event_Controller.h"
#include "game/GameController.h"
#include "game/GameTypeSelector.h"
#include "game/RewardItem.h"
#include "game/RoundStarter.h"
#include "game/screens/EffectsLayer.h"
#include "game/screens/LeaderboardTour.h"
#include "game/screens/LoadingIndicator.h"
#include "game/screens/SurpriseRewards.h"
#include "game/screens/TopBar.h"
#include "game/screens/UILeaderboardScreen.h"
#include "game/screens/UILootSpanwer.h"
#include "game/screens/UIPopupPromoCode.h"
#include "game/screens/UIPopupQuitEvent.h"
#include "game/screens/UIPopupResetAll.h"
#include "game/screens/UIPopupTimeIsUp.h"
#include "game/screens/UIScreenCashShop.h"
#include "game/screens/UIScreenCategories.h"
#include "game/screens/UIScreenComplete.h"
#include "game/screens/UIScreenConsent.h"
#include "game/screens/UIScreenDailyReward.h"
#include "game/screens/UIScreenEvent.h"
#include "game/screens/UIScreenFirstRun.h"
#include "game/screens/UIScreenGame.h"
#include "game/screens/UIScreenGameSelector.h"
#include "game/screens/UIScreenGemWorkshop.h"
#include "game/screens/UIScreenLanguages.h"
#include "game/screens/UIScreenNoHints.h"
#include "game/screens/UIScreenSettings.h"
#include "game/screens/UIScreenThemeSelector.h"
#include "game/screens/UIScreenVictory_Event.h"
#include "game/screens/UnlockCategoryPopup.h"
#include "monetization/IAPController.h"
#include "profile/GameEvents.h"
#include "ui/ScreenContext.h"
#include "ui/ScreenIds.h"
#include "ui/UIScreenController.h"
#include "ui/UIScreenMainMenu.h"

// Rows name only the fields they set; the rest keep their defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace Lexmill {

namespace {

using Zalvo::BackRule;
using Zalvo::FlowAction;
using Zalvo::ScreenContext;
using Zalvo::ScreenKind;
using Zalvo::Transition;
namespace Screens = Zalvo::Screens;

bool Current(ScreenContext& context, const char* id) {
    auto& screens = context.Screens();
    return !screens.isAnimating && screens.CurrentScreenId() == id;
}

UIScreenGame* GameScreen(ScreenContext& context) {
    return context.Engine().FindComponent<UIScreenGame>();
}

bool BoardInPlay(ScreenContext& context) {
    const auto* puzzle = context.Puzzle();
    return puzzle != nullptr && puzzle->ActiveBoardState == WordSearch::BoardState::BoardActive;
}

// Finds every word of the board in play by dragging over its letters, as a player would, so the
// grid shows each word found.
void SolveBoard(ScreenContext& context) {
    UIScreenGame* game = GameScreen(context);
    const WordSearch::Board* board = game != nullptr ? game->PlayBoard() : nullptr;
    if (board == nullptr) return;
    auto& canvas = context.Canvas();
    for (const auto& placement : board->wordPlacements) {
        const int length = static_cast<int>(placement->word.size());
        for (int i = 0; i < length; ++i) {
            const WordSearch::Position cell = placement->CellAt(i);
            const auto point = game->CellOnCanvas(cell.row, cell.col);
            if (!point) return;
            if (i == 0) canvas.PointerDown(0, *point);
            if (i > 0) canvas.PointerMove(0, *point);
            if (i == length - 1) canvas.PointerUp(0, *point);
        }
    }
}

// The board's frame as it is while a board is made (the letters and cells of the one in play
// put aside), or back as it was.
void ShowBoardInTheMaking(ScreenContext& context, bool making) {
    UIScreenGame* game = GameScreen(context);
    auto* loading = context.Engine().FindComponent<LoadingIndicator>();
    if (game == nullptr || loading == nullptr) return;
    game->Screen()->GridArea().SetActive(!making);
    game->Screen()->CellFaces().SetActive(!making);
    game->Screen()->SelectedWordArea().SetActive(!making);
    if (making)
        loading->Show();
    else
        loading->Hide();
}

// The welcome and the daily gift open over the menu by themselves; the menu's own picture is
// taken without them.
void CloseMenuPopups(ScreenContext& context) {
    for (const char* popup : {Screens::FirstRun, Screens::DailyReward})
        if (context.Flow().TopPopup() == popup) context.Flow().ClosePopup(popup);
}

// The consent popup opened afresh on its age page or, as at a later showing, its consent page.
void ShowConsent(ScreenContext& context, bool consentPage) {
    if (context.Flow().IsShown(Screens::Consent)) context.Flow().ClosePopup(Screens::Consent);
    context.Prefs().SetBool(UIScreenConsent::kHasShownAgeKey, consentPage);
    context.Raise(GameEvents::OnConsent);
}

bool ConsentShows(ScreenContext& context, bool consentPage) {
    auto* consent = context.Engine().FindComponent<UIScreenConsent>();
    return context.Flow().TopPopup() == Screens::Consent && consent != nullptr &&
           (consentPage ? consent->ShowsConsentPage() : consent->ShowsAgePage());
}

// The first locked category becomes the selected one, as its tile would select it.
void SelectLockedCategory(ScreenContext&) {
    const auto& categories = WordSearch::CategoryController::CategoryInfos();
    if (!categories) return;
    for (const auto& info : *categories) {
        if (!WordSearch::CategoryController::IsCategoryUnlocked(info->categoryKey())) {
            WordSearch::CategoryController::SelectedCategory() = info->categoryID;
            return;
        }
    }
}

Zalvo::UIScreenGameSelector* Selector(ScreenContext& context) {
    return context.Engine().FindComponent<Zalvo::UIScreenGameSelector>();
}

// A tab of the game selector, pressed as a player presses it, and whether its view has settled.
void PressSelectorTab(ScreenContext& context, int32_t tab) {
    if (auto* selector = Selector(context))
        if (auto* button = selector->TabButton(tab)) button->Click();
}

bool SelectorShowsTab(ScreenContext& context, int32_t tab) {
    auto* selector = Selector(context);
    return Current(context, Screens::GameSelector) && selector != nullptr &&
           selector->ShowsTab(tab);
}

// The words of the event's first board that its pictures show found.
constexpr int kTourEventWords = 3;

// Brings a running event onto the game screen the way a player's event starts, one step each
// time it is asked: an event victory left from an earlier picture is claimed, the event is
// started from the main menu, the game screen follows, and a few words are found. True once the
// game screen shows the event's board with its clock running, those words found and their stars
// landed.
bool TourEventOnScreen(ScreenContext& context) {
    auto* event = context.Engine().FindComponent<Event_Controller>();
    auto* game = context.Engine().FindComponent<GameController>();
    if (event == nullptr || game == nullptr || !context.Flow().TopPopup().empty()) return false;
    if (Current(context, Screens::VictoryEvent)) {
        context.Back().Press();  // claims and leads home
        return false;
    }
    if (Current(context, Screens::Main)) {
        if (!event->IsActive) {
            game->PlayEvent();
        } else {
            context.Raise(GameEvents::Show_GameScreen);
        }
        return false;
    }
    if (!Current(context, Screens::Game) || !event->IsActive || !event->bRoundStarted ||
        !BoardInPlay(context))
        return false;
    UIScreenGame* screen = GameScreen(context);
    const WordSearch::Board* board = screen != nullptr ? screen->PlayBoard() : nullptr;
    if (board == nullptr) return false;
    if (event->EventWordsFound < kTourEventWords) {
        for (const auto& placement : board->wordPlacements) {
            if (context.Puzzle()->FoundWords.Contains(placement->word)) continue;
            context.Puzzle()->OnWordSelected(placement->startingPosition, placement->EndPosition());
            break;
        }
        return false;
    }
    // Their stars have reached the score, so none flies over the picture.
    auto* effects = context.Engine().FindComponent<EffectsLayer>();
    return effects == nullptr || !effects->StarsInFlightFor(0.0f);
}

// A finished event's record, as the event controller leaves it, for the victory screen's picture.
void RecordTourEvent(ScreenContext& context) {
    auto* game = context.Engine().FindComponent<GameController>();
    if (game == nullptr) return;
    RoundInfo record;
    record.Set("winner", 0);
    record.Set("score", 1200);
    record.Set("EventWordsFound", 12);
    game->OnRoundStarted();
    game->EndRound(record);
}

UIScreenCashShop* Shop(ScreenContext& context) {
    return context.Engine().FindComponent<UIScreenCashShop>();
}

// The shop in front with the store's prices in.
bool ShopShowsPrices(ScreenContext& context) {
    UIScreenCashShop* shop = Shop(context);
    if (shop == nullptr || context.Flow().TopPopup() != Screens::Shop ||
        !Zalvo::IAPController::Initialized())
        return false;
    const auto* offer = shop->FindOffer("tier5");
    const auto* price = offer != nullptr ? offer->price.Get() : nullptr;
    return price != nullptr && price->Key() == "Shop.StorePrice" && !price->Args().empty() &&
           price->Args()[0] != "...";
}

bool StoreAsks(ScreenContext& context) {
    return context.Canvas().OverlayLayer().FindChild("PurchaseOverlay") != nullptr;
}

const Zalvo::ScreenRow kRows[] = {
    {
        .id = Screens::Main,
        .kind = ScreenKind::Screen,
        .build = [](ScreenContext& context, engine::ui::Element& parent) -> engine::Component* {
            return context.Engine().AddComponent<Zalvo::UIScreenMainMenu>("UIScreenMainMenu",
                                                                          context, parent);
        },
        // Leaving a finished board leads home.
        .opens = {{GameEvents::VictoryPlay, FlowAction::BackTo}},
        // The back key's default step: leaving the game.
        .back = {BackRule::None},
        .tour = {.ready =
                     [](ScreenContext& context) {
                         CloseMenuPopups(context);
                         return Current(context, Screens::Main) && context.Puzzle() != nullptr &&
                                context.Puzzle()->HasLocalizedCategories &&
                                context.Flow().TopPopup().empty();
                     }},
    },
    {
        .id = Screens::Game,
        .kind = ScreenKind::Screen,
        .build = [](ScreenContext& context, engine::ui::Element& parent) -> engine::Component* {
            return context.Engine().AddComponent<UIScreenGame>("UIScreenGame", context, parent);
        },
        .opens = {{GameEvents::Show_GameScreen, FlowAction::ShowScreen}},
        .back = {BackRule::Screen, Screens::Main},
        .tour = {.show =
                     [](ScreenContext& context) {
                         // The menu's play button, as a player presses it.
                         if (auto* main = context.Engine().FindComponent<Zalvo::UIScreenMainMenu>())
                             main->PlayButton()->Click();
                     },
                 .ready =
                     [](ScreenContext& context) {
                         return Current(context, Screens::Game) && BoardInPlay(context);
                     }},
    },
    {
        .id = Screens::TopBar,
        .kind = ScreenKind::Layer,
        .build = [](ScreenContext& context, engine::ui::Element& parent) -> engine::Component* {
            return context.Engine().AddComponent<TopBar>("TopBar", context, parent);
        },
        .transition = Transition::None,
        // Its picture is taken over the game screen, where all of its parts show.
        .tour = {.ready = [](ScreenContext& context) { return Current(context, Screens::Game); }},
    },
    {
        .id = EffectsLayer::kId,
        .kind = ScreenKind::Layer,
        .build = [](ScreenContext& context, engine::ui::Element& parent) -> engine::Component* {
            return context.Engine().AddComponent<EffectsLayer>("EffectsLayer", context, parent);
        },
        .transition = Transition::None,
        // Stars on their way from a found word to the score.
        .tour = {.show = EffectsLayer::TourShow, .ready = EffectsLayer::TourReady},
    },
    {
        .id = Screens::Surprise,
        .kind = ScreenKind::Part,
        .build = [](ScreenContext& context, engine::ui::Element& parent) -> engine::Component* {
            return context.Engine().AddComponent<SurpriseRewards>("SurpriseRewards", context,
                                                                  parent);
        },
        .transition = Transition::None,
        .host = Screens::Game,
        // The badge a lucky word reveals.
        .tour = {
            .show =
                [](ScreenContext& context) {
                    if (auto* surprise = context.Engine().FindComponent<SurpriseRewards>())
                        if (auto* badge = surprise->Badge(SurpriseRewardBadge::Kind::Hints))
                            badge->SetActive(true);
                },
            .ready = [](ScreenContext&) { return true; },
            .leave =
                [](ScreenContext& context) {
                    if (auto* surprise = context.Engine().FindComponent<SurpriseRewards>())
                        surprise->HideAll();
                }},
    },
    {
        .id = Screens::Loading,
        .kind = ScreenKind::Part,
        // In the board's own frame, shown while the puzzle makes a board.
        .build = [](ScreenContext& context, engine::ui::Element& parent) -> engine::Component* {
            return context.Engine().AddComponent<LoadingIndicator>("LoadingIndicator", context,
                                                                   parent);
        },
        .transition = Transition::Fade,
        .host = Screens::Game,
        .slot = UIScreenGame::kBoardSlot,
        // A board is made in a moment: the picture shows the frame as it is meanwhile, the board
        // in play put aside until the picture is taken.
        .tour = {.show = [](ScreenContext& context) { ShowBoardInTheMaking(context, true); },
                 .ready = [](ScreenContext&) { return true; },
                 .leave = [](ScreenContext& context) { ShowBoardInTheMaking(context, false); }},
    },
    {
        .id = Screens::NoHints,
        .kind = ScreenKind::Popup,
        .build = [](ScreenContext& context, engine::ui::Element& parent) -> engine::Component* {
            return context.Engine().AddComponent<UIScreenNoHints>("UIScreenNoHints", context,
                                                                  parent);
        },
        .opens = {{GameEvents::LowFunds, FlowAction::OpenPopup}},
        .transition = Transition::Fade,
        .back = {BackRule::ClosePopup},
    },
    {
        .id = UIScreenThemeSelector::kId,
        .kind = ScreenKind::Popup,
        .build = [](ScreenContext& context, engine::ui::Element& parent) -> engine::Component* {
            return context.Engine().AddComponent<UIScreenThemeSelector>("UIScreenThemeSelector",
                                                                        context, parent);
        },
        .opens = {{GameEvents::OpenThemes, FlowAction::OpenPopup}},
        .transition = Transition::Fade,
        .back = {BackRule::ClosePopup},
    },
    {
        .id = UIScreenGemWorkshop::kId,
        .kind = ScreenKind::Popup,
        .build = [](ScreenContext& context, engine::ui::Element& parent) -> engine::Component* {
            return context.Engine().AddComponent<UIScreenGemWorkshop>("UIScreenGemWorkshop",
                                                                      context, parent);
        },
        .opens = {{GameEvents::OpenGemWorkshop, FlowAction::OpenPopup}},
        .transition = Transition::Fade,
        .back = {BackRule::ClosePopup},
    },
    {
        .id = Screens::Completion,
        .kind = ScreenKind::Screen,
        .build = [](ScreenContext& context, engine::ui::Element& parent) -> engine::Component* {
            return context.Engine().AddComponent<UIScreenComplete>("UIScreenComplete", context,
                                                                   parent);
        },
        // The round controller says "Victory" a moment after the last word.
        .opens = {{GameEvents::Victory, FlowAction::ShowScreen}},
        .back = {BackRule::Screen, Screens::Main},
        .tour = {
            .show =
                [](ScreenContext& context) {
                    // A few runes kept from earlier rounds, so the slots show some lit.
                    context.Items().Add(2, UIScreenComplete::kRunes);
                    SolveBoard(context);
                },
            .ready =
                [](ScreenContext& context) {
                    auto* complete = context.Engine().FindComponent<UIScreenComplete>();
                    return Current(context, Screens::Completion) && complete != nullptr &&
                           complete->RunesShown();
                },
            // Home again through the play button, as a player leaves.
            .leave =
                [](ScreenContext& context) {
                    if (auto* complete = context.Engine().FindComponent<UIScreenComplete>())
                        complete->_playButton.Get()->Click();
                }},
    },
    {
        .id = Screens::UnlockCategory,
        .kind = ScreenKind::Popup,
        .build = [](ScreenContext& context, engine::ui::Element& parent) -> engine::Component* {
            return context.Engine().AddComponent<UnlockCategoryPopup>("UnlockCategoryPopup",
                                                                      context, parent);
        },
        .opens = {{GameEvents::OnUnlockCategory, FlowAction::OpenPopup}},
        .transition = Transition::Fade,
        .back = {BackRule::ClosePopup},
        // A locked category's tile, from the main screen.
        .tour = {.show =
                     [](ScreenContext& context) {
                         SelectLockedCategory(context);
                         context.Raise(GameEvents::OnUnlockCategory);
                     }},
    },
    {
        .id = Screens::GameSelector,
        .kind = ScreenKind::Screen,
        .build = [](ScreenContext& context, engine::ui::Element& parent) -> engine::Component* {
            return context.Engine().AddComponent<Zalvo::UIScreenGameSelector>(
                "UIScreenGameSelector", context, parent);
        },
        .opens = {{GameEvents::Show_GameSelector, FlowAction::ShowScreen}},
        .back = {BackRule::Screen, Screens::Main},
        // A choice of games, not the game's name above it.
        .title = "GSel.Title",
        // Its first tab, classic play, as the selector opens in a new run.
        .tour =
            {.ready =
                 [](ScreenContext& context) {
                     return SelectorShowsTab(context, Zalvo::UIScreenGameSelector::kClassic);
                 }},
    },
    {
        .id = Screens::GameSelectorCategories,
        .kind = ScreenKind::Part,
        // The category list in the selector's second tab.
        .transition = Transition::Fade,
        .host = Screens::GameSelector,
        .tour = {
            .show =
                [](ScreenContext& context) {
                    PressSelectorTab(context, Zalvo::UIScreenGameSelector::kCategories);
                },
            .ready =
                [](ScreenContext& context) {
                    auto* selector = Selector(context);
                    return SelectorShowsTab(context, Zalvo::UIScreenGameSelector::kCategories) &&
                           selector->Categories()->IsInitialized();
                }},
    },
    {
        .id = Screens::GameSelectorChallenge,
        .kind = ScreenKind::Part,
        // The daily challenge in the selector's third tab.
        .transition = Transition::Fade,
        .host = Screens::GameSelector,
        .tour = {
            .show =
                [](ScreenContext& context) {
                    PressSelectorTab(context, Zalvo::UIScreenGameSelector::kEvent);
                },
            .ready =
                [](ScreenContext& context) {
                    return SelectorShowsTab(context, Zalvo::UIScreenGameSelector::kEvent);
                },
            // Home again through the back key, as a player leaves the selector.
            .leave = [](ScreenContext& context) { context.Back().Press(); }},
    },
    {
        .id = Screens::TimeIsUp,
        .kind = ScreenKind::Popup,
        .build = [](ScreenContext& context, engine::ui::Element& parent) -> engine::Component* {
            return context.Engine().AddComponent<UIPopupTimeIsUp>("UIPopupTimeIsUp", context,
                                                                  parent);
        },
        // The event's clock ran out the first time.
        .opens = {{GameEvents::TimeIsUp, FlowAction::OpenPopup}},
        .transition = Transition::Fade,
        // Closing it declines the offer.
        .back = {BackRule::ClosePopup},
        // Over a running event whose clock has just run out.
        .tour = {
            .show = [](ScreenContext& context) { TourEventOnScreen(context); },
            .ready =
                [](ScreenContext& context) {
                    if (context.Flow().TopPopup() == Screens::TimeIsUp) return true;
                    if (TourEventOnScreen(context)) context.Puzzle()->time = 76.0f;
                    return false;
                }},
    },
    {
        .id = Screens::QuitEvent,
        .kind = ScreenKind::Popup,
        .build = [](ScreenContext& context, engine::ui::Element& parent) -> engine::Component* {
            return context.Engine().AddComponent<UIPopupQuitEvent>(
                "UIPopupQuitEvent", context, parent,
                context.Engine().FindComponent<Event_Controller>());
        },
        // The back key during the event.
        .opens = {{GameEvents::QuitEvent, FlowAction::OpenPopup}},
        .transition = Transition::Fade,
        .back = {BackRule::ClosePopup},
        // The back key pressed during a running event (the one before ended with its offer
        // declined); quitting ends this one, whose victory screen is the next picture.
        .tour = {
            .show = [](ScreenContext& context) { TourEventOnScreen(context); },
            .ready =
                [](ScreenContext& context) {
                    if (context.Flow().TopPopup() == Screens::QuitEvent) return true;
                    if (TourEventOnScreen(context)) context.Back().Press();
                    return false;
                },
            .leave =
                [](ScreenContext& context) {
                    if (auto* popup = context.Engine().FindComponent<UIPopupQuitEvent>())
                        popup->QuitButton()->Click();
                }},
    },
    {
        .id = Screens::VictoryEvent,
        .kind = ScreenKind::Screen,
        .build = [](ScreenContext& context, engine::ui::Element& parent) -> engine::Component* {
            auto& engine = context.Engine();
            return engine.AddComponent<UIScreenVictory_Event>(
                "UIScreenVictory_Event", context, parent, engine.FindComponent<GameController>(),
                engine.FindComponent<GameTypeSelector>());
        },
        .opens = {{GameEvents::Victory_Event, FlowAction::ShowScreen}},
        // The back key claims and leads on, as the claim button does.
        .back = {BackRule::Screen, Screens::Main},
        .tour = {.show =
                     [](ScreenContext& context) {
                         // The event the row before quit is on its way to this screen.
                         auto* event = context.Engine().FindComponent<Event_Controller>();
                         if (GameController::GameMode() == WordSearch::GameType::Event &&
                             event != nullptr && !event->IsActive &&
                             Current(context, Screens::Game))
                             return;
                         RecordTourEvent(context);
                         context.Raise(GameEvents::Victory_Event);
                     },
                 .leave = [](ScreenContext& context) { context.Back().Press(); }},
    },
    {
        .id = Screens::FirstRun,
        .kind = ScreenKind::Popup,
        .build = [](ScreenContext& context, engine::ui::Element& parent) -> engine::Component* {
            return context.Engine().AddComponent<UIScreenFirstRun>("UIScreenFirstRun", context,
                                                                   parent);
        },
        // The menu sends it at its very first showing.
        .opens = {{GameEvents::FirstRun, FlowAction::OpenPopup}},
        .transition = Transition::Fade,
        .back = {BackRule::ClosePopup},
        // Mid-drag, so the picture shows the marker and the highlight behind it.
        .tour =
            {.ready =
                 [](ScreenContext& context) {
                     auto* welcome = context.Engine().FindComponent<UIScreenFirstRun>();
                     return context.Flow().TopPopup() == Screens::FirstRun && welcome != nullptr &&
                            welcome->DragProgress() > 0.55f && welcome->DragProgress() < 0.8f;
                 }},
    },
    {
        .id = Screens::DailyReward,
        .kind = ScreenKind::Popup,
        .build = [](ScreenContext& context, engine::ui::Element& parent) -> engine::Component* {
            return context.Engine().AddComponent<UIScreenDailyReward>("UIScreenDailyReward",
                                                                      context, parent);
        },
        // The menu sends it at the first showing of a run with the gift ready, and its chest.
        .opens = {{GameEvents::DailyReward, FlowAction::OpenPopup}},
        .transition = Transition::Fade,
        .back = {BackRule::ClosePopup},
    },
    {
        .id = Screens::Consent,
        .kind = ScreenKind::Popup,
        .build = [](ScreenContext& context, engine::ui::Element& parent) -> engine::Component* {
            return context.Engine().AddComponent<UIScreenConsent>("UIScreenConsent", context,
                                                                  parent);
        },
        // Asked in play once (after an event victory); the answer puts it away.
        .opens = {{GameEvents::OnConsent, FlowAction::OpenPopup},
                  {GameEvents::completedOnboarding, FlowAction::ClosePopup}},
        .transition = Transition::Fade,
        .back = {BackRule::ClosePopup},
        // The first showing: the age page.
        .tour = {.show = [](ScreenContext& context) { ShowConsent(context, false); },
                 .ready = [](ScreenContext& context) { return ConsentShows(context, false); }},
    },
    {
        // The same popup at a later showing, on its consent page: a row of its own so the tour
        // takes its picture. It builds nothing; the popup is the row above.
        .id = Screens::ConsentPage,
        .kind = ScreenKind::Part,
        .host = Screens::Main,
        .tour = {
            .show = [](ScreenContext& context) { ShowConsent(context, true); },
            .ready = [](ScreenContext& context) { return ConsentShows(context, true); },
            .leave = [](ScreenContext& context) { context.Flow().ClosePopup(Screens::Consent); }},
    },
    {
        .id = Screens::EventBoard,
        .kind = ScreenKind::Screen,
        .build = [](ScreenContext& context, engine::ui::Element& parent) -> engine::Component* {
            return context.Engine().AddComponent<UIScreenEvent>("UIScreenEvent", context, parent);
        },
        .opens = {{GameEvents::Show_EventScreen, FlowAction::ShowScreen}},
        .back = {BackRule::Screen, Screens::Main},
        // A few games into the board, with the chest of step 3 waiting.
        .tour = {
            .show =
                [](ScreenContext& context) {
                    if (context.Items().Amount(UIScreenEvent::kGamesItem) <= 0)
                        context.Items().Set(3, UIScreenEvent::kGamesItem);
                    context.Raise(GameEvents::Show_EventScreen);
                },
            .ready =
                [](ScreenContext& context) {
                    auto* board = context.Engine().FindComponent<UIScreenEvent>();
                    return Current(context, Screens::EventBoard) && board != nullptr &&
                           board->ElementsReady();
                },
            .leave = [](ScreenContext& context) { context.Back().Press(); }},
    },
    {
        .id = Zalvo::UILeaderboardScreen::kId,
        .kind = ScreenKind::Screen,
        .build = [](ScreenContext& context, engine::ui::Element& parent) -> engine::Component* {
            return context.Engine().AddComponent<Zalvo::UILeaderboardScreen>("UILeaderboardScreen",
                                                                             context, parent);
        },
        .opens = {{GameEvents::Show_Leaderboard, FlowAction::ShowScreen}},
        .back = {BackRule::Screen, Screens::Main},
        .title = "Board.Title",
        .tour = {.show = LeaderboardTour::ShowServedBoard,
                 .ready = LeaderboardTour::ServedBoardReady},
    },
    {
        .id = "LeaderboardNameIntro",
        .kind = ScreenKind::Part,
        // The panel a first showing of the board asks for a name in.
        .transition = Transition::Fade,
        .host = Zalvo::UILeaderboardScreen::kId,
        .tour = {.show = LeaderboardTour::ShowNameIntro, .ready = LeaderboardTour::NameIntroReady},
    },
    {
        .id = "LeaderboardOffline",
        .kind = ScreenKind::Part,
        // The board with no database configured.
        .transition = Transition::Fade,
        .host = Zalvo::UILeaderboardScreen::kId,
        .tour = {.show = LeaderboardTour::ShowOffline,
                 .ready = LeaderboardTour::OfflineReady,
                 .leave = LeaderboardTour::Leave},
    },
    {
        .id = Screens::Rewards,
        .kind = ScreenKind::Layer,
        .build = [](ScreenContext& context, engine::ui::Element& parent) -> engine::Component* {
            return context.Engine().AddComponent<UILootSpanwer>("UILootSpanwer", context, parent);
        },
        .transition = Transition::Fade,
        // A chest with its first reward out.
        .tour = {
            .show =
                [](ScreenContext& context) {
                    context.Rewards().StartRewards(Chests::Normal(context.Engine().GetRandom()),
                                                   false);
                    if (auto* panel = context.Engine().FindComponent<UILootSpanwer>())
                        panel->TapScreen();
                },
            .ready =
                [](ScreenContext& context) {
                    auto* panel = context.Engine().FindComponent<UILootSpanwer>();
                    return panel != nullptr && panel->Showing() && panel->RewardsClaimed() == 1;
                },
            .leave =
                [](ScreenContext& context) {
                    if (auto* panel = context.Engine().FindComponent<UILootSpanwer>())
                        panel->OnExit();
                }},
    },
    {
        .id = UIScreenSettings::kId,
        .kind = ScreenKind::Screen,
        .build = [](ScreenContext& context, engine::ui::Element& parent) -> engine::Component* {
            return context.Engine().AddComponent<UIScreenSettings>("UIScreenSettings", context,
                                                                   parent);
        },
        // The main menu's settings button; the language screen leads back here.
        .opens = {{GameEvents::Show_Settings, FlowAction::ShowScreen}},
        .back = {BackRule::Screen, Screens::Main},
        .title = "UI.Settings",
    },
    {
        .id = UIPopupPromoCode::kId,
        .kind = ScreenKind::Popup,
        .build = [](ScreenContext& context, engine::ui::Element& parent) -> engine::Component* {
            return context.Engine().AddComponent<UIPopupPromoCode>("UIPopupPromoCode", context,
                                                                   parent);
        },
        .opens = {{GameEvents::PromoCode, FlowAction::OpenPopup}},
        .transition = Transition::Fade,
        .back = {BackRule::ClosePopup},
        // A code on its way to the service, the dots going.
        .tour = {
            .show =
                [](ScreenContext& context) {
                    if (auto* promo = context.Engine().FindComponent<UIPopupPromoCode>())
                        promo->EndEditPromoCode("SPRING");
                },
            .ready =
                [](ScreenContext& context) {
                    return context.Flow().TopPopup() == UIPopupPromoCode::kId;
                }},
    },
    {
        .id = UIPopupResetAll::kId,
        .kind = ScreenKind::Popup,
        .build = [](ScreenContext& context, engine::ui::Element& parent) -> engine::Component* {
            return context.Engine().AddComponent<UIPopupResetAll>("UIPopupResetAll", context,
                                                                  parent);
        },
        // The settings' reset button asks first.
        .opens = {{GameEvents::ResetAll, FlowAction::OpenPopup}},
        .transition = Transition::Fade,
        .back = {BackRule::ClosePopup},
    },
    {
        .id = Zalvo::UIScreenLanguages::kId,
        .kind = ScreenKind::Screen,
        .build = [](ScreenContext& context, engine::ui::Element& parent) -> engine::Component* {
            return context.Engine().AddComponent<Zalvo::UIScreenLanguages>("UIScreenLanguages",
                                                                           context, parent);
        },
        .opens = {{GameEvents::Show_Languages, FlowAction::ShowScreen}},
        .back = {BackRule::Screen, UIScreenSettings::kId},
        .title = "UI.Language",
    },
    {
        .id = Screens::Shop,
        .kind = ScreenKind::Popup,
        .build = [](ScreenContext& context, engine::ui::Element& parent) -> engine::Component* {
            return context.Engine().AddComponent<UIScreenCashShop>("UIScreenCashShop", context,
                                                                   parent);
        },
        // The main menu's remove-ads offer and the no-hints popup's shop link.
        .opens = {{GameEvents::Shop, FlowAction::OpenPopup}},
        .transition = Transition::Fade,
        .back = {BackRule::ClosePopup},
        // Once the store's prices are in and what the chest before paid has landed.
        .tour =
            {.ready =
                 [](ScreenContext& context) {
                     return ShopShowsPrices(context) && Shop(context)->ShownFor() > 2.0;
                 }},
    },
    {
        .id = Screens::ShopConfirm,
        .kind = ScreenKind::Part,
        // The store's own confirmation of a purchase, drawn by the store over whatever is shown;
        // the tour takes it over the shop, a pack's price pressed.
        .transition = Transition::None,
        .host = Screens::Main,
        .tour = {
            .show = [](ScreenContext& context) { context.Raise(GameEvents::Shop); },
            .ready =
                [](ScreenContext& context) {
                    if (StoreAsks(context)) return true;
                    if (!ShopShowsPrices(context)) return false;
                    if (const auto* offer = Shop(context)->FindOffer("tier5"))
                        if (auto* button = offer->button.Get()) button->Click();
                    // The store asks at once, in its own way (a store with no overlay of its own
                    // has nothing more to show).
                    return true;
                },
            // Cancelled, as a player who changed their mind; then the shop closes (and a store
            // that sold without asking has its chest put away).
            .leave =
                [](ScreenContext& context) {
                    if (StoreAsks(context)) context.Back().Press();
                    context.Flow().ClosePopup(Screens::Shop);
                    if (auto* panel = context.Engine().FindComponent<UILootSpanwer>())
                        panel->OnExit();
                }},
    },
};

}  // namespace

Zalvo::ScreenCatalogue GameScreens() {
    return kRows;
}

}  // namespace Lexmill
