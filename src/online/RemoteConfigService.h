#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/net/Http.h"
#include "engine/storage/Json.h"

namespace engine {
class Engine;
}

namespace Zalvo {

// What the game expects of a remote-configuration service: fetch once, a completion report on
// the main thread, then typed reads with a caller-given default. A read whose key is missing, or
// whose value has another type or does not fit the type, gives the default.
class RemoteConfigService {
  public:
    virtual ~RemoteConfigService() = default;

    // (wasUpdatedFromServer, settingsChanged, serverResponse). Raised once per Fetch(), never
    // from inside Fetch() itself.
    engine::Event<bool, bool, int> FetchCompleted;

    virtual void Fetch() = 0;
    virtual int GetInt(std::string_view key, int def) const = 0;
    virtual float GetFloat(std::string_view key, float def) const = 0;
    virtual bool GetBool(std::string_view key, bool def) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view def) const = 0;

    // The engine's service, made on first use: the HTTP client configured by the settings
    // "remote_config_url" and "remote_config_timeout_seconds".
    static RemoteConfigService& Of(engine::Engine& engine);
    // The engine's service if one was made or installed, else null (never creates one).
    static RemoteConfigService* Find(engine::Engine& engine);
    // Replaces the engine's service (scripted services in tests, other platforms). Install it
    // before anything subscribes: subscriptions stay with the service they were made on.
    static void Install(engine::Engine& engine, std::unique_ptr<RemoteConfigService> service);
};

// The desktop service: GET on a URL that answers one JSON object of key -> value. Only a 2xx
// reply whose body is a JSON object counts as values from the server; anything else (no URL, a
// transport error, a timeout, an HTTP error, a body that is not an object) is reported with
// wasUpdatedFromServer false and leaves the values held so far untouched.
class RemoteConfigClient : public RemoteConfigService {
  public:
    static constexpr double kDefaultTimeoutSeconds = 10;
    static constexpr double kMaxTimeoutSeconds = 120;

    struct Options {
        std::string url;  // empty: no service configured
        double timeoutSeconds = kDefaultTimeoutSeconds;
    };

    RemoteConfigClient(engine::Http& http, engine::Scheduler& scheduler, engine::Logger& log,
                       Options options);
    // Abandons a fetch in progress: its report is never raised.
    ~RemoteConfigClient() override;
    RemoteConfigClient(const RemoteConfigClient&) = delete;
    RemoteConfigClient& operator=(const RemoteConfigClient&) = delete;

    // Starts a fetch; ignored (with a log line) while one is in progress.
    void Fetch() override;
    bool IsFetching() const { return fetching_; }

    int GetInt(std::string_view key, int def) const override;
    float GetFloat(std::string_view key, float def) const override;
    bool GetBool(std::string_view key, bool def) const override;
    std::string GetString(std::string_view key, std::string_view def) const override;

    // Number of values held from the last good reply.
    size_t ValueCount() const { return values_.size(); }
    // The timeout a fetch uses: the configured one, or the default when that was not a number
    // of seconds in (0, kMaxTimeoutSeconds].
    double TimeoutSeconds() const { return timeoutSeconds_; }

    // Takes in a reply to a fetch (public so a reply can be fed in without a network).
    void OnReply(const engine::HttpResponse& response);

  private:
    void Report(bool fromServer, bool changed, int status);
    const nlohmann::json* Find(std::string_view key) const;

    engine::Http& http_;
    engine::Scheduler& scheduler_;
    engine::Logger& log_;
    std::string url_;
    double timeoutSeconds_;
    bool fetching_ = false;
    engine::RequestId request_ = 0;
    engine::DelayedCallId pendingReport_ = 0;
    // Replies come from the network, so they are held in the sorted-map flavour of the JSON
    // library rather than engine::Json, whose insertion-ordered objects find keys by a linear
    // search (a reply of a million keys would take many minutes to parse) and copy nested
    // values recursively whenever they grow (a deeply nested reply overflows the stack).
    using Values = nlohmann::json;
    Values values_ = Values::object();
};

}  // namespace Zalvo
