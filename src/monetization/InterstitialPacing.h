#pragma once

#include <string>

#include "engine/core/Routine.h"

namespace Lexmill {

// When an interstitial may be shown: the gate asked at a puzzle's start and end, the draws against
// the remote chances, the opening ad when remote values arrive, and the interval restarted by a
// closed interstitial or a completed rewarded ad. The game controller's ShowInterstitial and its
// ad handlers are thin calls into this class.
//
// Times are stored as the decimal text of the current seconds value ("InstallDate",
// "InterstitialDate"); a missing or unreadable value counts as 0.
class InterstitialPacing {
  public:
    static constexpr const char* kInstallDateKey = "InstallDate";
    static constexpr const char* kInterstitialDateKey = "InterstitialDate";
    static constexpr const char* kFirstAdItem = "bFirstAd";
    // How long the opening ad waits for an interstitial to load.
    static constexpr double kOpeningAdPatience = 3.0;

    // The gate: no NOADS, interstitials enabled, the install at least NoAdsStartTime ago and the
    // last decision at least NoAdInterval ago. A yes restarts the interval at once, whether or
    // not an ad is then drawn or loaded.
    static bool ShowInterstitial();

    // "InterstitialDate" = now.
    static void RestartInterval();

    // A uniform draw r in [0, 1] against a remote chance: r <= chance, and never with chance 0.
    static bool Draw(float chance);

    // A puzzle starts: the gate, then a draw against Ad_StartPuzzle. `gatePassed` is the
    // controller's bInterstitial; `adShown` tells it to wait for the interstitial to close.
    struct StartDecision {
        bool gatePassed = false;
        bool adShown = false;
    };
    static StartDecision PuzzleStartAd();
    // A puzzle ended: the gate, then a draw against Ad_EndPuzzle; true when an ad was shown.
    // Nothing waits for it. The analytics name is "EndRound" for rounds, "" for the event.
    static bool PuzzleEndAd(const std::string& analyticsName);

    // Remote values arrived: the first arrival ever only sets profile item bFirstAd; a later one
    // draws against Ad_GameOpen. True when the opening ad should be tried (OpeningAd).
    static bool PlayStartupAd();
    // Shows an interstitial as soon as one is loaded. Each look counts one frame's length and the
    // next look comes two frames later; it gives up once the count reaches kOpeningAdPatience
    // (about twice that in time). Does not ask the gate; the facade still refuses when ads are
    // removed. Run it on the game controller.
    static engine::Routine OpeningAd();

    // Seconds values as the keys hold them.
    static void StoreNow(const std::string& key);
    static std::string ReadText(const std::string& key);
    static double ReadSeconds(const std::string& key);
};

}  // namespace Lexmill
