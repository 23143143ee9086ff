/*
 * Turns the consent record into JSON text and back, and passes its fields on to the ad,
 * notification and analytics packages. Unknown means "no answer" throughout: reading falls back to
 * it, applying skips it, and Over fills it from an earlier record. Applying and saving are
 * separate steps, and callers that want both must do both.
 */
#include "services/Consent_Values.h"

#include "engine/Engine.h"
#include "engine/platform/PlatformServices.h"
#include "engine/storage/Json.h"
#include "engine/storage/Prefs.h"
#include "monetization/AdmobAdsController.h"
#include "profile/UserController.h"
#include "services/AnalyticsController.h"
#include "services/NotificationsController.h"

namespace Zalvo {

namespace {

constexpr const char* kAdvertising = "advertisingConsent";
constexpr const char* kNotification = "notificationConsent";
constexpr const char* kAnalytics = "analyticsConsent";

// Anything but a whole number 1 or 2 reads as Unknown, so a damaged field is never taken for a
// grant.
ConsentStatus ReadField(const engine::Json& json, const char* name) {
    const auto field = json.find(name);
    if (field == json.end() || !field->is_number_integer()) return ConsentStatus::Unknown;
    // Compared at full width: 4294967297 cut down to 32 bits would be 1 and pass for Granted.
    const long long value = field->get<long long>();
    if (value == static_cast<int>(ConsentStatus::Granted)) return ConsentStatus::Granted;
    if (value == static_cast<int>(ConsentStatus::Revoked)) return ConsentStatus::Revoked;
    return ConsentStatus::Unknown;
}

ConsentStatus Keep(ConsentStatus now, ConsentStatus earlier) {
    return now == ConsentStatus::Unknown ? earlier : now;
}

}  // namespace

Consent_Values Consent_Values::All(ConsentStatus status) {
    return Consent_Values{status, status, status};
}

std::optional<Consent_Values> Consent_Values::LoadAppConsent() {
    auto& engine = engine::Engine::Get();
    const std::string text = engine.GetPrefs().GetString(kAppConsentKey);
    if (text.empty()) return std::nullopt;
    const auto json = engine::TryParseJson(text);
    // JSON that parses but is no object, such as [] or 5, is turned away too, as ReadField looks
    // fields up by name.
    if (!json || !json->is_object()) {
        engine.Log().Warning(
            "[Consent_Values] The stored consent record cannot be read; it "
            "counts as none");
        return std::nullopt;
    }
    // The values go in by position and share one type, so their order must match the fields'
    // declaration; the compiler would not notice a swap.
    return Consent_Values{ReadField(*json, kAdvertising), ReadField(*json, kNotification),
                          ReadField(*json, kAnalytics)};
}

void Consent_Values::ApplyAppConsent(const std::optional<Consent_Values>& record) {
    if (!record) return;
    auto& engine = engine::Engine::Get();
    if (record->advertisingConsent != ConsentStatus::Unknown) {
        const bool granted = record->advertisingConsent == ConsentStatus::Granted;
        // The network is told even when nothing may be saved; only the stored choice below depends
        // on CanSave.
        engine.Platform().Ads().SetMediationConsent(granted);
        // The ad controller hands its stored choice to the network when the network starts and
        // asks for ads by it: it must be this one, or a later start would undo a refusal.
        if (UserController::CanSave()) {
            engine.GetPrefs().SetBool(AdmobAdsController::kConsentKey, granted);
            engine.GetPrefs().Save();
        }
    }
    if (record->notificationConsent != ConsentStatus::Unknown)
        NotificationsController::SetConsent(record->notificationConsent == ConsentStatus::Granted);
    if (record->analyticsConsent != ConsentStatus::Unknown)
        AnalyticsController::Consent(record->analyticsConsent == ConsentStatus::Granted);
}

void Consent_Values::SaveAppConsent(const std::optional<Consent_Values>& record) {
    if (record) record->Save(kAppConsentKey);
}

// For example, 2, 0, 2 over 1, 1, 1 gives 2, 1, 2: the new refusals win and the unanswered field
// keeps its grant. A field Unknown in both stays Unknown.
Consent_Values Consent_Values::Over(const std::optional<Consent_Values>& earlier) const {
    if (!earlier) return *this;
    return Consent_Values{Keep(advertisingConsent, earlier->advertisingConsent),
                          Keep(notificationConsent, earlier->notificationConsent),
                          Keep(analyticsConsent, earlier->analyticsConsent)};
}

// Writes the enum's numbers, which ReadField compares against, so renumbering ConsentStatus would
// change the meaning of records already stored.
std::string Consent_Values::ToString() const {
    engine::Json json = engine::Json::object();
    json[kAdvertising] = static_cast<int>(advertisingConsent);
    json[kNotification] = static_cast<int>(notificationConsent);
    json[kAnalytics] = static_cast<int>(analyticsConsent);
    return json.dump();
}

void Consent_Values::Save(const std::string& key) const {
    // After a reset-all nothing may be written for the rest of the run.
    if (!UserController::CanSave()) return;
    auto& prefs = engine::Engine::Get().GetPrefs();
    prefs.SetString(key, ToString());
    prefs.Save();
}

}  // namespace Zalvo
