#pragma once

namespace Zalvo {

// How a game event moves the screens. Screens slide through the screen switcher; popups open and
// close by name above whatever screen is shown. Which event does what to which screen is in the
// screen catalogue's rows.
enum class FlowAction {
    ShowScreen,  // slide the screen in, forward
    BackTo,      // slide the screen in, back
    OpenPopup,
    ClosePopup,
};

// The ids of the catalogue's rows that code outside a row's own files names.
namespace Screens {
inline constexpr const char* Main = "main";
inline constexpr const char* Game = "game";
inline constexpr const char* TopBar = "topbar";
inline constexpr const char* UnlockCategory = "UnlockCategory";
inline constexpr const char* NoHints = "NoHints";
inline constexpr const char* Surprise = "surprise";
inline constexpr const char* Completion = "complete";
inline constexpr const char* Loading = "loading";
inline constexpr const char* GameSelector = "GameSelector";
// The game selector's category and challenge tabs, each a part of its screen.
inline constexpr const char* GameSelectorCategories = "GameSelectorCategories";
inline constexpr const char* GameSelectorChallenge = "GameSelectorChallenge";
inline constexpr const char* Rewards = "rewards";
// Screens and popups on their way into the catalogue; each id is its row's once the row exists.
inline constexpr const char* TimeIsUp = "TimeIsUp";
inline constexpr const char* QuitEvent = "QuitEvent";
inline constexpr const char* VictoryEvent = "VictoryEvent";
inline constexpr const char* EventBoard = "EventBoard";
inline constexpr const char* FirstRun = "FirstRun";
inline constexpr const char* DailyReward = "DailyReward";
inline constexpr const char* Shop = "Shop";
// The store's own confirmation of a purchase, over the shop.
inline constexpr const char* ShopConfirm = "ShopConfirm";
// The consent question, and its consent page as the tour pictures it.
inline constexpr const char* Consent = "Consent";
inline constexpr const char* ConsentPage = "ConsentPage";
}  // namespace Screens

}  // namespace Zalvo
