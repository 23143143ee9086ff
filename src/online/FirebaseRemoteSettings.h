#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace Lexmill {

// The remotely tunable numbers of the game with their built-in defaults. One set lives in the
// current engine (see FirebaseRemoteSettings::Values()); a new run starts from these defaults.
// Durations are in seconds.
struct RemoteTunables {
    // Control fields.
    bool UseAdmob = false;          // primary (true) or alternative (false) ad unit ids
    bool IsUpdated = false;         // remote values were applied in this run
    engine::Event<> ValuesUpdated;  // raised once, after the remote values were applied

    // Boards and word lists.
    int Easy_Rows = 6;
    int Normal_Rows = 9;
    int Hard_Rows = 12;
    int Easy_Words = 10;
    int Normal_Words = 16;
    int Hard_Words = 20;
    bool TestNineWords = false;

    // Category progression.
    int LevelsPerCategory = 15;
    int ChestLevel_A = 3;
    int ChestLevel_B = 9;

    // Rewards and prices. The lower-case fields are raw values: read them through the getters
    // of FirebaseRemoteSettings, which apply the subscriber bonus.
    int complete_HintRward = 2;
    int complete_HintRwardAd = 3;
    int surprise_HintRwardAd = 5;
    int noHints_HintRwardAd = 3;
    int surprise_Coins = 100;
    int complete_Chest_Coins = 100;
    int complete_Chest_Ad = 3;
    int VIPMult = 2;
    int Hint_UsePrice = 100;
    int Hint_BuyAmount = 1;
    int Theme_Price_Base = 200;
    int Theme_Price_Mult = 1;
    std::string StartingTheme = "0";

    // Timers.
    int DailyRewardTimer = 86400;
    int event_Timer = 36000;
    int iap_offer_time = 604800;

    // Advertising and purchases.
    int NoAdsStartTime = 120;
    int NoAdInterval = 70;
    float Ad_StartPuzzle = 0.f;
    float Ad_EndPuzzle = 1.f;
    float Ad_GameOpen = 0.f;
    bool IAPEnabled = true;

    // Consent.
    bool ConsentBlocksPlay = true;

    // Look, pop-ups and leaderboard.
    int ColorBGGridAlpha = 150;
    int ShowPlayEventLevel = 2;
    int GamesBeforeRate = 3;
    int FakeVipUsers = 25;

    // Called after the remote values were read and before UseAdmob is stored: the ad network
    // controller sets it while it exists, to re-read its platform identifiers.
    std::function<void()> RefreshAdIdentifiers;
};

// The table of remote tunables. Init() asks the remote-configuration service for values; the
// first report that comes from the server replaces the defaults, once per run.
class FirebaseRemoteSettings {
  public:
    // The current engine's tunables; every other part of the game reads them here.
    static RemoteTunables& Values();

    // Restores UseAdmob from the preference "UseAdmob", subscribes to the service's report
    // (once) and asks it to fetch.
    static void Init();
    // Completion handler of the remote-configuration service.
    static void HandleRemoteSettings(bool wasUpdatedFromServer, bool settingsChanged,
                                     int serverResponse);

    static bool IsUpdated() { return Values().IsUpdated; }
    static bool UseAdmob() { return Values().UseAdmob; }
    // Listeners subscribe only while IsUpdated() is false; one that finds it true acts at once.
    static engine::Event<>& ValuesUpdated() { return Values().ValuesUpdated; }

    // Rewards, multiplied by VIPMult while the profile is a subscriber ("VIP" above 0).
    static int Complete_HintRward();
    static int Complete_HintRwardAd();
    static int Surprise_HintRwardAd();
    static int NoHints_HintRwardAd();
    static int Surprise_Coins();
    static int Complete_Chest_Coins();
    static int Complete_Chest_Ad();
    // The event timer, halved (whole seconds) for a subscriber.
    static int Event_Timer();

    // The setters store the raw value.
    static void SetComplete_HintRward(int value) { Values().complete_HintRward = value; }
    static void SetComplete_HintRwardAd(int value) { Values().complete_HintRwardAd = value; }
    static void SetSurprise_HintRwardAd(int value) { Values().surprise_HintRwardAd = value; }
    static void SetNoHints_HintRwardAd(int value) { Values().noHints_HintRwardAd = value; }
    static void SetSurprise_Coins(int value) { Values().surprise_Coins = value; }
    static void SetComplete_Chest_Coins(int value) { Values().complete_Chest_Coins = value; }
    static void SetComplete_Chest_Ad(int value) { Values().complete_Chest_Ad = value; }
    static void SetEvent_Timer(int value) { Values().event_Timer = value; }

  private:
    static bool IsSubscriber();
    static int WithBonus(int value);
};

}  // namespace Lexmill
