/*
 * Sends event reports to two line files, one per channel, and drops them while consent is
 * withheld. Each report ends in Write, which finds the engine's state, checks consent, stamps the
 * UTC time and hands the record to the channel's log. The first access to the state reads the
 * stored consent record, so that choice already applies to the first event; a later Consent call
 * overrides it.
 */
#include "services/AnalyticsController.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/storage/Json.h"
#include "engine/storage/Prefs.h"

namespace Zalvo {

namespace {

// The value the consent record gives a revoked choice.
constexpr int kConsentRevoked = 2;

struct State {
    AnalyticsLog analytics{AnalyticsController::kAnalyticsFile,
                           AnalyticsController::kAnalyticsRotatedFile};
    AnalyticsLog attribution{AnalyticsController::kAttributionFile,
                             AnalyticsController::kAttributionRotatedFile};
    // Says that the stored record has been looked up, not that the player has decided: it turns
    // true even when no record exists.
    bool consentKnown = false;
    bool hasConsent = true;
    bool tenjinAvailable = false;
    bool firebaseAvailable = false;
};

// A stored record whose analytics field is revoked; anything unreadable counts as no record.
bool StoredConsentRevoked(engine::Engine& engine) {
    const std::string text = engine.GetPrefs().GetString(AnalyticsController::kConsentRecordKey);
    if (text.empty()) return false;
    const auto json = engine::TryParseJson(text);
    if (!json || !json->is_object()) return false;
    // Only the integer 2 revokes: {"analyticsConsent":2} does, while the string "2" or the number
    // 2.0 leaves consent on.
    const auto field = json->find("analyticsConsent");
    return field != json->end() && field->is_number_integer() &&
           field->get<long long>() == kConsentRevoked;
}

// All access to the state goes through here, so hasConsent is settled before anyone reads it. The
// lookup happens once per state; later edits to the preference go unnoticed.
State& StateOf(engine::Engine& engine) {
    auto& state = engine.Slot<State>();
    if (!state.consentKnown) {
        state.consentKnown = true;
        state.hasConsent = !StoredConsentRevoked(engine);
    }
    return state;
}

State& GetState() {
    return StateOf(engine::Engine::Get());
}

enum class Channel { Analytics, Attribution };

// Sending never fails for the caller: without an engine (a report from a destructor at shutdown)
// or without consent the event is dropped.
void Write(Channel channel, const std::string& name, const std::optional<std::string>& value) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return;
    State& state = StateOf(*engine);
    if (!state.hasConsent) return;
    const AnalyticsRecord record{AnalyticsLog::UtcTime(engine->GetClock().UtcNowMilliseconds()),
                                 name, value};
    AnalyticsLog& file = channel == Channel::Analytics ? state.analytics : state.attribution;
    // The result can be dropped because Append logs the failure itself.
    file.Append(engine->Data(), engine->Log(), record);
}

}  // namespace

void AnalyticsController::Init() {
    // A route installed before (a test's recorder) stays.
    if (!Analytics::IsInstalled()) Analytics::Install(std::make_shared<AnalyticsChannels>());
}

// The channels are independent: a failed write to one does not stop the other. Each record takes
// its own time stamp, so the two may differ slightly.
void AnalyticsController::CustomEvent(const std::string& name,
                                      const std::optional<std::string>& value, bool) {
    Analytics_CustomEvent(name, value);
    Attribution_CustomEvent(name, value);
}

void AnalyticsController::Analytics_CustomEvent(const std::string& name,
                                                const std::optional<std::string>& value) {
    Write(Channel::Analytics, name, value);
}

void AnalyticsController::Attribution_CustomEvent(const std::string& name,
                                                  const std::optional<std::string>& value) {
    Write(Channel::Attribution, name, value);
}

void AnalyticsController::SetCurrentScreen(const std::string& screenID) {
    Analytics_CustomEvent(screenID, std::string("1"));
}

// GetState does the stored lookup first, so that lookup cannot run later and undo this decision.
// The choice is not written to the preferences here.
void AnalyticsController::Consent(bool bHasConsent) {
    GetState().hasConsent = bHasConsent;
}

bool AnalyticsController::HasConsent() {
    return GetState().hasConsent;
}

bool AnalyticsController::bTenjinAvailable() {
    return GetState().tenjinAvailable;
}

bool AnalyticsController::bFirebaseAvailable() {
    return GetState().firebaseAvailable;
}

void AnalyticsController::Flush() {
    auto& state = GetState();
    auto& data = engine::Engine::Get().Data();
    state.analytics.Sync(data);
    state.attribution.Sync(data);
}

// Consent is not checked: withdrawing it stops new events but deletes none already recorded.
std::vector<AnalyticsRecord> AnalyticsController::ReadAnalytics() {
    auto& engine = engine::Engine::Get();
    return GetState().analytics.ReadAll(engine.Data(), &engine.Log());
}

std::vector<AnalyticsRecord> AnalyticsController::ReadAttribution() {
    auto& engine = engine::Engine::Get();
    return GetState().attribution.ReadAll(engine.Data(), &engine.Log());
}

// The records are a fresh copy read from the files, so moving the names out of them costs the log
// nothing.
std::vector<std::string> AnalyticsController::AnalyticsNames() {
    std::vector<std::string> names;
    for (auto& record : ReadAnalytics()) names.push_back(std::move(record.name));
    return names;
}

}  // namespace Zalvo
