#pragma once

// Every UI game event of the game by name: the plain names game code sends to the screen flow
// and the names it listens to. Senders and listeners use these constants, never the text; they
// live in the lowest game folder so that every sender (themes, categories, the puzzle) can.
namespace Lexmill::GameEvents {

// Sent by game code.
inline constexpr const char* Victory = "Victory";
inline constexpr const char* Victory_Event = "Victory_Event";
inline constexpr const char* VictoryPlay = "VictoryPlay";
inline constexpr const char* OnRateApp = "OnRateApp";
inline constexpr const char* OnConsent = "OnConsent";
inline constexpr const char* Show_GameScreen = "Show_GameScreen";
inline constexpr const char* OnUnlockCategory = "OnUnlockCategory";
inline constexpr const char* Event_TimeUpNoAd = "Event_TimeUpNoAd";
inline constexpr const char* Button_ExtraTime = "Button_ExtraTime";
inline constexpr const char* QuitEvent = "QuitEvent";
inline constexpr const char* LowFunds = "LowFunds";
inline constexpr const char* FirstRun = "FirstRun";
inline constexpr const char* DailyReward = "DailyReward";
inline constexpr const char* Shop = "Shop";
inline constexpr const char* completedOnboarding = "completedOnboarding";
inline constexpr const char* GS_Classic = "GS_Classic";
inline constexpr const char* GS_Categories = "GS_Categories";
inline constexpr const char* GS_Event = "GS_Event";

// Sent by the buttons that lead to a screen of their own: the main menu's way to the game
// selector and to the event's board of steps.
inline constexpr const char* Show_GameSelector = "Show_GameSelector";
inline constexpr const char* Show_EventScreen = "Show_EventScreen";
// The main menu's way to the settings, the settings' way to the languages, the reset question
// and the promotion-code answer over the settings.
inline constexpr const char* Show_Settings = "Show_Settings";
inline constexpr const char* Show_Languages = "Show_Languages";
inline constexpr const char* ResetAll = "ResetAll";
inline constexpr const char* PromoCode = "PromoCode";
// Sent by the main menu's leaderboard button: the database board.
inline constexpr const char* Show_Leaderboard = "Show_Leaderboard";

// Sent by the timed event when its clock runs out the first time: the extra-time offer.
inline constexpr const char* TimeIsUp = "TimeIsUp";

// Handled in game code: the direction of the game selector's category view animation, of the
// game selector view itself and of the main menu view.
inline constexpr const char* GS_cat_Left = "GS_cat_Left";
inline constexpr const char* GS_cat_Right = "GS_cat_Right";
inline constexpr const char* GS_cat_Bot = "GS_cat_Bot";
inline constexpr const char* GS_cat_Fade = "GS_cat_Fade";
inline constexpr const char* Game_Select_Left = "Game_Select_Left";
inline constexpr const char* Game_Select_Right = "Game_Select_Right";
inline constexpr const char* Game_Select_Fade = "Game_Select_Fade";
inline constexpr const char* Main_Left = "Main_Left";
inline constexpr const char* Main_Right = "Main_Right";
inline constexpr const char* Main_Bot = "Main_Bot";
inline constexpr const char* Main_Fade = "Main_Fade";
inline constexpr const char* OpenGemWorkshop = "OpenGemWorkshop";
// The main menu's way to the theme shop.
inline constexpr const char* OpenThemes = "OpenThemes";

// The first-run switch of the start scene's guidance.
inline constexpr const char* NotFirstRun = "NotFirstRun";

// Every name above, for the listener that logs them all and for checks of the flow graph.
inline constexpr const char* kAll[] = {
    Victory,
    Victory_Event,
    VictoryPlay,
    OnRateApp,
    OnConsent,
    Show_GameScreen,
    OnUnlockCategory,
    Event_TimeUpNoAd,
    Button_ExtraTime,
    QuitEvent,
    LowFunds,
    FirstRun,
    DailyReward,
    Shop,
    completedOnboarding,
    GS_Classic,
    GS_Categories,
    GS_Event,
    Show_GameSelector,
    Show_EventScreen,
    Show_Settings,
    Show_Languages,
    ResetAll,
    PromoCode,
    Show_Leaderboard,
    TimeIsUp,
    GS_cat_Left,
    GS_cat_Right,
    GS_cat_Bot,
    GS_cat_Fade,
    Game_Select_Left,
    Game_Select_Right,
    Game_Select_Fade,
    Main_Left,
    Main_Right,
    Main_Bot,
    Main_Fade,
    OpenGemWorkshop,
    OpenThemes,
    NotFirstRun,
};

// Events that move no screen: the screens and game code that send or hear them handle them
// (the event controller hears the answer to its extra-time offer, the game selector shows its
// tabs and with the main menu animates their views).
inline constexpr const char* kHandledInGame[] = {
    Event_TimeUpNoAd, Button_ExtraTime,  NotFirstRun,      GS_Classic, GS_Categories,
    GS_Event,         GS_cat_Left,       GS_cat_Right,     GS_cat_Bot, GS_cat_Fade,
    Game_Select_Left, Game_Select_Right, Game_Select_Fade, Main_Left,  Main_Right,
    Main_Bot,         Main_Fade,
};

// Events whose screens or popups are not built yet (rating): raising one is logged and moves
// nothing until its row joins the screen catalogue.
inline constexpr const char* kScreensToCome[] = {OnRateApp};

}  // namespace Lexmill::GameEvents
