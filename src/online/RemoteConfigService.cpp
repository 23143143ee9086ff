/*
 * Fetches a flat set of configuration values over HTTP and serves them as typed reads, through one
 * service kept per engine. A fetch runs from Fetch through the HTTP callback to OnReply, and each
 * way out of OnReply ends in Report, which clears the busy flag and raises the event. Without a
 * URL, a scheduled call takes the place of the request and goes straight to Report. The getters
 * look only at values_, which a good reply replaces as a whole, so they work before, during and
 * after a fetch.
 */
#include "online/RemoteConfigService.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "engine/Engine.h"
#include "engine/core/Text.h"
#include "engine/storage/Settings.h"

namespace Zalvo {
namespace {

struct ServiceSlot {
    std::unique_ptr<RemoteConfigService> service;
};

// "0.25", "10": durations as a person would write them in the settings file.
std::string SecondsText(double seconds) {
    char buffer[32];
    // %g drops trailing zeros, so 10.0 prints as "10", where std::to_string would give
    // "10.000000".
    std::snprintf(buffer, sizeof buffer, "%g", seconds);
    return buffer;
}

bool IsHttpUrl(std::string_view url) {
    // The prefix test is case-sensitive, so a scheme in capitals is refused.
    return url.starts_with("http://") || url.starts_with("https://");
}

// Only the scalar values a typed read can give are kept; anything nested is dropped here, so a
// hostile reply cannot make later reads walk large structures.
bool IsScalar(const nlohmann::json& value) {
    // JSON null is none of the three, so a null value is dropped too and its key later reads as
    // the default.
    return value.is_number() || value.is_boolean() || value.is_string();
}

}  // namespace

RemoteConfigService& RemoteConfigService::Of(engine::Engine& engine) {
    auto& slot = engine.Slot<ServiceSlot>();
    // The pointer is tested, not the slot, because Install may have left a null service there; the
    // HTTP client is then built on this call. The settings are read only at that moment, so later
    // changes to them do not reach an existing client.
    if (!slot.service) {
        const auto& settings = engine.GetSettings();
        RemoteConfigClient::Options options;
        options.url = settings.GetString("remote_config_url");
        options.timeoutSeconds = settings.GetDouble("remote_config_timeout_seconds",
                                                    RemoteConfigClient::kDefaultTimeoutSeconds);
        slot.service = std::make_unique<RemoteConfigClient>(engine.GetHttp(), engine.GetScheduler(),
                                                            engine.Log(), std::move(options));
    }
    return *slot.service;
}

RemoteConfigService* RemoteConfigService::Find(engine::Engine& engine) {
    // Asking HasSlot first keeps a plain lookup from creating the slot.
    if (!engine.HasSlot<ServiceSlot>()) return nullptr;
    return engine.Slot<ServiceSlot>().service.get();
}

void RemoteConfigService::Install(engine::Engine& engine,
                                  std::unique_ptr<RemoteConfigService> service) {
    // The service held before is destroyed here, so references obtained earlier from Of or Find
    // must not be used afterwards.
    engine.Slot<ServiceSlot>().service = std::move(service);
}

RemoteConfigClient::RemoteConfigClient(engine::Http& http, engine::Scheduler& scheduler,
                                       engine::Logger& log, Options options)
    : http_(http),
      scheduler_(scheduler),
      log_(log),
      url_(std::move(options.url)),
      timeoutSeconds_(options.timeoutSeconds) {
    // NaN would pass both range comparisons, hence the separate finite test. A setting of 0 or 500
    // falls back to 10, while 120 itself is accepted.
    if (!std::isfinite(timeoutSeconds_) || timeoutSeconds_ <= 0 ||
        timeoutSeconds_ > kMaxTimeoutSeconds) {
        log_.Warning(engine::text::Format(
            "[RemoteConfig] remote_config_timeout_seconds must be in (0, {0}]; using {1}",
            SecondsText(kMaxTimeoutSeconds), SecondsText(kDefaultTimeoutSeconds)));
        timeoutSeconds_ = kDefaultTimeoutSeconds;
    }
    if (!url_.empty() && !IsHttpUrl(url_)) {
        log_.Warning("[RemoteConfig] remote_config_url is not an http(s) URL; it is ignored");
        // With the URL emptied, Fetch takes the same path as when none was configured.
        url_.clear();
    }
}

// Both callbacks capture this, so neither may run once the client is gone. An id of 0 means
// nothing is outstanding. The HTTP and scheduler objects are borrowed and must outlive the client.
RemoteConfigClient::~RemoteConfigClient() {
    if (request_ != 0) http_.Abort(request_);
    if (pendingReport_ != 0) scheduler_.Cancel(pendingReport_);
}

void RemoteConfigClient::Fetch() {
    if (fetching_) {
        log_.Log("[RemoteConfig] a fetch is already in progress");
        return;
    }
    fetching_ = true;
    if (url_.empty()) {
        log_.Log("[RemoteConfig] no remote_config_url set; the built-in values stay");
        // Reported on the next frame, like any fetch, so a caller may subscribe after asking.
        pendingReport_ = scheduler_.DelayedCall(
            0,
            [this] {
                // Cleared before Report, because a listener may call Fetch again and store a new
                // id that must not be wiped afterwards.
                pendingReport_ = 0;
                Report(false, false, 0);
            },
            0, true);
        return;
    }
    engine::HttpRequest request;
    request.url = url_;
    request.headers = {{"Accept", "application/json"}};
    request.timeoutSeconds = timeoutSeconds_;
    request_ = http_.Send(std::move(request), [this](const engine::HttpResponse& response) {
        // As above, the id is cleared first so that a fetch started by a listener keeps its own.
        request_ = 0;
        OnReply(response);
    });
}

void RemoteConfigClient::OnReply(const engine::HttpResponse& response) {
    const int status = static_cast<int>(response.status);
    const std::string where = engine::UrlForLog(url_);
    if (response.timedOut) {
        log_.Warning(engine::text::Format("[RemoteConfig] {0} did not answer within {1} s", where,
                                          SecondsText(timeoutSeconds_)));
        Report(false, false, status);
        return;
    }
    if (!response.Ok()) {
        // A transport error brings its own text; without one the status is shown, such as "HTTP
        // 404".
        const std::string reason =
            response.error.empty() ? "HTTP " + std::to_string(status) : response.error;
        log_.Warning(
            engine::text::Format("[RemoteConfig] fetch from {0} failed: {1}", where, reason));
        Report(false, false, status);
        return;
    }
    // With exceptions off, malformed text gives a discarded value instead of throwing.
    Values parsed = Values::parse(response.body, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        log_.Warning(engine::text::Format(
            "[RemoteConfig] reply of {0} is not a JSON object; the values stay as they were",
            where));
        Report(false, false, status);
        return;
    }
    // Collected apart from values_, which stays untouched until the whole reply has been sorted
    // through.
    Values values = Values::object();
    size_t dropped = 0;
    for (auto& [key, value] : parsed.items()) {
        if (IsScalar(value))
            values[key] = std::move(value);
        else
            ++dropped;
    }
    if (dropped > 0) {
        log_.Warning(engine::text::Format(
            "[RemoteConfig] {0} values that are not a number, boolean or string were ignored",
            dropped));
    }
    // Must be compared before the move below. Keys absent from the reply vanish rather than being
    // merged: holding a=1, b=2 and receiving only a=1 leaves one value and counts as changed. Key
    // order does not matter, and 3 equals 3.0.
    const bool changed = values != values_;
    values_ = std::move(values);
    log_.Log(engine::text::Format("[RemoteConfig] {0} values fetched (changed: {1})",
                                  values_.size(), engine::Logger::Bool(changed)));
    Report(true, changed, status);
}

void RemoteConfigClient::Report(bool fromServer, bool changed, int status) {
    // Cleared before the event so that a listener can start the next fetch from its handler.
    fetching_ = false;
    FetchCompleted.Invoke(fromServer, changed, status);
}

// The pointer leads into values_ and is good only until the next successful reply replaces them.
const nlohmann::json* RemoteConfigClient::Find(std::string_view key) const {
    const auto it = values_.find(std::string(key));
    return it == values_.end() ? nullptr : &*it;
}

int RemoteConfigClient::GetInt(std::string_view key, int def) const {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) return def;
    if (value->is_number_integer()) {
        // Unsigned values above INT64_MAX are held as uint64; compare in the type they have.
        if (value->is_number_unsigned()) {
            const auto v = value->get<std::uint64_t>();
            return v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                       ? static_cast<int>(v)
                       : def;
        }
        // The parser stores non-negative integers as unsigned, so for fetched values this branch
        // sees the negative ones.
        const auto v = value->get<std::int64_t>();
        return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()
                   ? static_cast<int>(v)
                   : def;
    }
    if (value->is_number_float()) {
        // "3.0" is a whole number written by a tool that only knows doubles; 3.5 is not an int.
        const double v = value->get<double>();
        // The range is checked before the cast, which would be undefined outside it: -2.0 gives
        // -2, but 1e10, though whole, gives the default.
        if (std::isfinite(v) && v == std::floor(v) && v >= std::numeric_limits<int>::min() &&
            v <= std::numeric_limits<int>::max())
            return static_cast<int>(v);
    }
    return def;
}

float RemoteConfigClient::GetFloat(std::string_view key, float def) const {
    const nlohmann::json* value = Find(key);
    // Integers are accepted as well, so a reply of 1 reads as 1.0.
    if (value == nullptr || !value->is_number()) return def;
    const double v = value->get<double>();
    // 1e39 fits a double but not a float, so it gives the default instead of being narrowed.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return def;
    return static_cast<float>(v);
}

bool RemoteConfigClient::GetBool(std::string_view key, bool def) const {
    const nlohmann::json* value = Find(key);
    // No conversion from other types: 1 or "true" gives the default.
    return value != nullptr && value->is_boolean() ? value->get<bool>() : def;
}

std::string RemoteConfigClient::GetString(std::string_view key, std::string_view def) const {
    const nlohmann::json* value = Find(key);
    return value != nullptr && value->is_string() ? value->get<std::string>() : std::string(def);
}

}  // namespace Zalvo
