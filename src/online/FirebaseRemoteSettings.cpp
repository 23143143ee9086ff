/*
 * Fills the game's tunable numbers from the remote-configuration service and hands out rewards
 * with the subscriber bonus applied. Init restores the stored UseAdmob choice, subscribes
 * HandleRemoteSettings and starts a fetch. The first report from the server is read field by field
 * through Reader, which refuses values out of range, and then the ad identifiers are refreshed,
 * UseAdmob is stored and listeners are told. All of it works on the one RemoteTunables set in the
 * current engine's slot, so readers see the built-in defaults until that report arrives.
 */
#include "online/FirebaseRemoteSettings.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/core/Text.h"
#include "engine/storage/Prefs.h"
#include "online/RemoteConfigService.h"
#include "profile/UserController.h"

namespace Lexmill {
namespace {

// The preference has the same name as the remote key, but it is a separate local copy that Init
// reads before any report arrives.
constexpr const char* kUseAdmobPref = "UseAdmob";
constexpr int kDay = 86400;
// 3650 x 86400 = 315,360,000, which still fits an int.
constexpr int kTenYears = 3650 * kDay;
constexpr int kBigAmount = 1'000'000;  // coins or hints: far above any economy, far below overflow

// Reads one remote value into its field, with the field as the default. The service already
// gives the default for a missing key or a value of another type; a value outside what the game
// can work with (a board of -5 rows, a chest multiplier of 0 that would take coins away, sizes
// that overflow the prices) is refused here and the field keeps its value.
class Reader {
  public:
    // Keeps references only, so a Reader must not outlive the service or the logger; it is created
    // on the stack for one pass over the values.
    Reader(const Zalvo::RemoteConfigService& service, engine::Logger& log)
        : service_(service), log_(log) {}

    // Both limits are allowed. A value outside them is dropped, not clamped: Easy_Rows = 31 leaves
    // the default 6, not 30.
    void Int(const char* key, int& field, int min, int max) {
        const int value = service_.GetInt(key, field);
        if (value < min || value > max) {
            Refuse(key, std::to_string(value), engine::text::Format("{0}..{1}", min, max),
                   std::to_string(field));
            return;
        }
        field = value;
    }

    void Float(const char* key, float& field, float min, float max) {
        const float value = service_.GetFloat(key, field);
        // Written as a negated "in range" test because every comparison with NaN is false; this
        // way NaN is refused, while value < min || value > max would let it through.
        if (!(value >= min && value <= max)) {
            Refuse(key, Number(value), Number(min) + ".." + Number(max), Number(field));
            return;
        }
        field = value;
    }

    // Takes the default apart from the field, because UseAdmob must fall back to true and not to
    // the value it already holds.
    void Bool(const char* key, bool& field, bool def) { field = service_.GetBool(key, def); }

    // Theme ids are item identifiers: short, printable.
    void ThemeId(const char* key, std::string& field) {
        std::string value = service_.GetString(key, field);
        bool printable = !value.empty() && value.size() <= 64;
        // The cast matters where char is signed: bytes of 0x80 and above would be negative and
        // fail the test, so UTF-8 text would be refused. The size limit counts bytes, not
        // characters.
        for (const char c : value) printable = printable && static_cast<unsigned char>(c) >= 0x20;
        if (!printable) {
            // Logs the length instead of the text, which may hold control characters.
            Refuse(key, "a text of " + std::to_string(value.size()) + " bytes",
                   "1 to 64 printable bytes", "\"" + field + "\"");
            return;
        }
        field = std::move(value);
    }

  private:
    // %g keeps the limits short in the log: 0.5 prints as "0.5", where std::to_string gives
    // "0.500000".
    static std::string Number(float value) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
        return buffer;
    }

    void Refuse(const char* key, const std::string& value, const std::string& range,
                const std::string& kept) {
        log_.Warning(
            engine::text::Format("[FirebaseRemoteSettings] {0} = {1} is outside {2}; keeping {3}",
                                 key, value, range, kept));
    }

    const Zalvo::RemoteConfigService& service_;
    engine::Logger& log_;
};

}  // namespace

RemoteTunables& FirebaseRemoteSettings::Values() {
    return engine::Engine::Get().Slot<RemoteTunables>();
}

void FirebaseRemoteSettings::Init() {
    auto& engine = engine::Engine::Get();
    RemoteTunables& values = Values();
    // The field is its own default, so a missing preference changes nothing.
    values.UseAdmob = engine.GetPrefs().GetBool(kUseAdmobPref, values.UseAdmob);

    auto& service = Zalvo::RemoteConfigService::Of(engine);
    // Removing the same owner and key first keeps a second Init from subscribing the handler
    // twice.
    service.FetchCompleted.Remove(&values, 0);
    service.FetchCompleted.Add(&values, 0, &FirebaseRemoteSettings::HandleRemoteSettings);
    // Comes after the subscription, so a report raised during the fetch still finds the handler.
    service.Fetch();
}

void FirebaseRemoteSettings::HandleRemoteSettings(bool wasUpdatedFromServer,
                                                  bool /*settingsChanged*/,
                                                  int /*serverResponse*/) {
    auto& engine = engine::Engine::Get();
    RemoteTunables& v = Values();
    // A report without server data leaves IsUpdated false, so a later one can still apply. Once
    // one has applied, further reports in this run are ignored.
    if (!wasUpdatedFromServer || v.IsUpdated) return;

    Reader read(Zalvo::RemoteConfigService::Of(engine), engine.Log());
    // The key texts must match the service's spelling, which differs from some field names:
    // "Event_Timer" fills event_Timer.
    read.Bool("IAPEnabled", v.IAPEnabled, v.IAPEnabled);
    read.Int("Easy_Rows", v.Easy_Rows, 3, 30);
    read.Int("Normal_Rows", v.Normal_Rows, 3, 30);
    read.Int("Hard_Rows", v.Hard_Rows, 3, 30);
    read.Int("Easy_Words", v.Easy_Words, 1, 500);
    read.Int("Normal_Words", v.Normal_Words, 1, 500);
    read.Int("Hard_Words", v.Hard_Words, 1, 500);
    read.Int("LevelsPerCategory", v.LevelsPerCategory, 1, 10'000);
    read.Int("ChestLevel_A", v.ChestLevel_A, 1, 10'000);
    read.Int("ChestLevel_B", v.ChestLevel_B, 1, 10'000);
    read.Int("VIPMult", v.VIPMult, 1, 100);
    read.Int("Event_Timer", v.event_Timer, 0, kTenYears);
    read.Int("NoAdsStartTime", v.NoAdsStartTime, 0, kTenYears);
    read.Int("NoAdInterval", v.NoAdInterval, 0, kTenYears);
    // Draw compares these chances with a random value from 0 to 1, so 0.25 means about one time in
    // four.
    read.Float("Ad_StartPuzzle", v.Ad_StartPuzzle, 0.f, 1.f);
    read.Float("Ad_EndPuzzle", v.Ad_EndPuzzle, 0.f, 1.f);
    read.Float("Ad_GameOpen", v.Ad_GameOpen, 0.f, 1.f);
    read.Int("Complete_HintRward", v.complete_HintRward, 0, kBigAmount);
    read.Int("Complete_HintRwardAd", v.complete_HintRwardAd, 0, kBigAmount);
    read.Int("Surprise_HintRwardAd", v.surprise_HintRwardAd, 0, kBigAmount);
    read.Int("NoHints_HintRwardAd", v.noHints_HintRwardAd, 0, kBigAmount);
    read.Int("Hint_UsePrice", v.Hint_UsePrice, 0, kBigAmount);
    read.Int("Hint_BuyAmount", v.Hint_BuyAmount, 0, kBigAmount);
    read.Int("Surprise_Coins", v.surprise_Coins, 0, kBigAmount);
    read.Int("Complete_Chest_Coins", v.complete_Chest_Coins, 0, kBigAmount);
    // The advertisement adds chest coins x (value - 1): below 1 it would take coins away.
    read.Int("Complete_Chest_Ad", v.complete_Chest_Ad, 1, 100);
    read.Int("DailyRewardTimer", v.DailyRewardTimer, 0, kTenYears);
    read.Int("iap_offer_time", v.iap_offer_time, 0, kTenYears);
    read.ThemeId("StartingTheme", v.StartingTheme);
    // Base x factor x themes owned must stay an int.
    read.Int("Theme_Price_Base", v.Theme_Price_Base, 0, 100'000);
    // At both limits 100,000 x 100 = 10,000,000, which leaves room for 214 owned themes before an
    // int overflows.
    read.Int("Theme_Price_Mult", v.Theme_Price_Mult, 0, 100);
    read.Int("ColorBGGridAlpha", v.ColorBGGridAlpha, 0, 255);
    read.Int("FakeVipUsers", v.FakeVipUsers, 0, kBigAmount);
    read.Int("ShowPlayEventLevel", v.ShowPlayEventLevel, 0, kBigAmount);
    read.Int("GamesBeforeRate", v.GamesBeforeRate, 0, kBigAmount);
    read.Bool("ConsentBlocksPlay", v.ConsentBlocksPlay, v.ConsentBlocksPlay);
    read.Bool("TestNineWords", v.TestNineWords, v.TestNineWords);
    // Absent on the service means the primary ad unit ids, whatever the last run stored.
    read.Bool("UseAdmob", v.UseAdmob, true);

    // Runs once UseAdmob has its new value, so the ad controller picks identifiers by the new
    // choice. Calling an empty std::function throws, hence the test.
    if (v.RefreshAdIdentifiers) v.RefreshAdIdentifiers();

    // When the profile may not save, the new UseAdmob still applies to this run but is not kept
    // for the next.
    if (Zalvo::UserController::CanSave()) {
        auto& prefs = engine.GetPrefs();
        prefs.SetBool(kUseAdmobPref, v.UseAdmob);
        prefs.Save();
    }

    // Set before the event is raised, so a listener that checks IsUpdated() from its handler
    // already sees true.
    v.IsUpdated = true;
    engine.Log().Log("[FirebaseRemoteSettings] remote values applied");
    v.ValuesUpdated.Invoke();
}

bool FirebaseRemoteSettings::IsSubscriber() {
    return Zalvo::UserController::GetItemAmount(0, "VIP") > 0;
}

// With the default VIPMult of 2, a raw 100 gives 200 to a subscriber and 100 to anyone else. The
// field itself stays raw, so repeated reads do not compound the bonus.
int FirebaseRemoteSettings::WithBonus(int value) {
    if (!IsSubscriber()) return value;
    // Both factors are bounded when read from the service; a value set in code may not be.
    const std::int64_t product = static_cast<std::int64_t>(value) * Values().VIPMult;
    // The setters accept any int: 1,500,000,000 x 2 does not fit and is held at 2,147,483,647
    // instead of wrapping to a negative reward.
    if (product > INT32_MAX) return INT32_MAX;
    if (product < INT32_MIN) return INT32_MIN;
    return static_cast<int>(product);
}

int FirebaseRemoteSettings::Complete_HintRward() {
    return WithBonus(Values().complete_HintRward);
}
int FirebaseRemoteSettings::Complete_HintRwardAd() {
    return WithBonus(Values().complete_HintRwardAd);
}
int FirebaseRemoteSettings::Surprise_HintRwardAd() {
    return WithBonus(Values().surprise_HintRwardAd);
}
int FirebaseRemoteSettings::NoHints_HintRwardAd() {
    return WithBonus(Values().noHints_HintRwardAd);
}
int FirebaseRemoteSettings::Surprise_Coins() {
    return WithBonus(Values().surprise_Coins);
}
int FirebaseRemoteSettings::Complete_Chest_Coins() {
    return WithBonus(Values().complete_Chest_Coins);
}
// This value is itself a multiplier, and the bonus multiplies it again: the default 3 becomes 6
// for a subscriber.
int FirebaseRemoteSettings::Complete_Chest_Ad() {
    return WithBonus(Values().complete_Chest_Ad);
}
int FirebaseRemoteSettings::Event_Timer() {
    const int timer = Values().event_Timer;
    // Always halves, whatever VIPMult is: 36000 becomes 18000, and an odd 5 becomes 2 because
    // integer division drops the rest.
    return IsSubscriber() ? timer / 2 : timer;
}

}  // namespace Lexmill
