/*
 * Decides when an interstitial may interrupt the player. The puzzle start and end calls pass a
 * time gate built on two dates in the prefs, then a random draw against a remote chance, and only
 * then ask AdsController for the ad. The gate stamps the interstitial date as it says yes, so
 * asking it changes state and it must be asked once per occasion. The opening ad takes another
 * path: a profile item holds it back on the first arrival, and a polling routine then shows it
 * without the gate.
 */
#include "monetization/InterstitialPacing.h"

#include <charconv>
#include <cmath>

#include "engine/Engine.h"
#include "engine/storage/Prefs.h"
#include "monetization/AdsController.h"
#include "online/FirebaseRemoteSettings.h"
#include "profile/OptionsController.h"
#include "profile/TimeController.h"
#include "profile/UserController.h"
#include "profile/Utilities.h"

namespace Lexmill {

namespace {

engine::Logger& Log() {
    return engine::Engine::Get().Log();
}

}  // namespace

bool InterstitialPacing::ShowInterstitial() {
    const RemoteTunables& remote = FirebaseRemoteSettings::Values();
    const int noAds = Zalvo::UserController::GetItemAmount(0, "NOADS");
    const bool enabled = Zalvo::OptionsController::InterstitialAdsEnabled();
    // All the inputs are logged before the first return, so a refusal can be explained from the
    // log alone.
    Log().Log("Zalvo.NoAds " + std::to_string(noAds));
    Log().Log(std::string("Zalvo.InterstitialAdsEnabled ") + engine::Logger::Bool(enabled));
    Log().Log("Zalvo.installDate " + ReadText(kInstallDateKey));
    Log().Log("Zalvo.NoAdsStartTime " + std::to_string(remote.NoAdsStartTime));
    Log().Log("Zalvo.InterstitialDate " + ReadText(kInterstitialDateKey));
    Log().Log("Zalvo.NoAdInterval " + std::to_string(remote.NoAdInterval));

    if (noAds > 0 || !enabled) return false;
    const double now = Zalvo::TimeController::NowSec();
    if (now - ReadSeconds(kInstallDateKey) < remote.NoAdsStartTime) return false;
    // The comparison is strict: with an interval of 120 and a stored date of 1000, a call at 1119
    // is refused and one at 1120 passes.
    if (now - ReadSeconds(kInterstitialDateKey) < remote.NoAdInterval) return false;
    StoreNow(kInterstitialDateKey);
    return true;
}

void InterstitialPacing::RestartInterval() {
    StoreNow(kInterstitialDateKey);
}

bool InterstitialPacing::Draw(float chance) {
    const float r = engine::Engine::Get().GetRandom().Value();
    // The second test matters when r is exactly 0, where a chance of 0 would otherwise pass as 0
    // <= 0.
    return r <= chance && chance > 0;
}

InterstitialPacing::StartDecision InterstitialPacing::PuzzleStartAd() {
    StartDecision decision;
    if (!ShowInterstitial()) return decision;
    // Stays true when the draw is then lost or no ad appears, so the caller can tell a closed gate
    // from a lost draw.
    decision.gatePassed = true;
    if (Draw(FirebaseRemoteSettings::Values().Ad_StartPuzzle))
        decision.adShown = Zalvo::AdsController::ShowInterstitialAd("", "");
    return decision;
}

bool InterstitialPacing::PuzzleEndAd(const std::string& analyticsName) {
    if (!ShowInterstitial()) return false;
    if (!Draw(FirebaseRemoteSettings::Values().Ad_EndPuzzle)) return false;
    return Zalvo::AdsController::ShowInterstitialAd("", analyticsName);
}

bool InterstitialPacing::PlayStartupAd() {
    if (Zalvo::UserController::GetItemAmount(0, kFirstAdItem) <= 0) {
        Zalvo::UserController::SetItemAmount(1, 0, kFirstAdItem);
        // Saved at once, so the next arrival finds the item and goes on to the draw, even in a
        // later run.
        Zalvo::UserController::Save();
        return false;
    }
    return Draw(FirebaseRemoteSettings::Values().Ad_GameOpen);
}

engine::Routine InterstitialPacing::OpeningAd() {
    double elapsed = 0;
    while (true) {
        // The network loads in real time, whatever the speed of the game.
        elapsed += engine::Engine::Get().UnscaledDeltaTime();
        // The patience is tested before the look: with frames of 0.5 s the sixth pass counts 3.0
        // and ends, so five looks are made.
        if (elapsed >= kOpeningAdPatience) co_return;
        if (Zalvo::AdsController::IsInterstitialAdLoaded("")) {
            Zalvo::AdsController::ShowInterstitialAd("", "");
            co_return;
        }
        co_await engine::Wait::Frames(2);
    }
}

void InterstitialPacing::StoreNow(const std::string& key) {
    if (!Zalvo::UserController::CanSave()) return;  // after reset-all nothing is written
    auto& prefs = engine::Engine::Get().GetPrefs();
    prefs.SetString(key, Zalvo::Utilities::FormatNumber(Zalvo::TimeController::NowSec()));
    prefs.Save();
}

std::string InterstitialPacing::ReadText(const std::string& key) {
    return engine::Engine::Get().GetPrefs().GetString(key, "0");
}

double InterstitialPacing::ReadSeconds(const std::string& key) {
    const std::string text = ReadText(key);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one finite number: "12.5s" leaves a rest unread and "inf" is not
    // finite, so both give 0, as an empty text does.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return 0;
    return value;
}

}  // namespace Lexmill
