#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/storage/Json.h"
#include "online/LoginAnon.h"

namespace Zalvo {

// The database requests of one owner (a component, a screen): they end with it. Destroying the
// scope aborts every request it still has in flight, and a request waiting for a token refresh
// is dropped, so no callback ever reaches an owner that is gone.
class DatabaseRequests {
  public:
    // Requests go through the current engine's HTTP client.
    DatabaseRequests();
    ~DatabaseRequests();
    DatabaseRequests(const DatabaseRequests&) = delete;
    DatabaseRequests& operator=(const DatabaseRequests&) = delete;

    void AbortAll();
    // Requests sent and not answered yet, plus those waiting for a token refresh.
    size_t Pending() const;

    struct State {
        engine::Http* http = nullptr;
        std::set<engine::RequestId> inFlight;
        size_t waiting = 0;
    };

  private:
    friend class DatabaseManager;
    std::shared_ptr<State> state_;
};

// The game's door to its online database: a realtime JSON database reached over REST (a node is
// its path followed by ".json", the caller's identity the query parameter "auth"), with an
// anonymous account of the authentication service's REST API. Endpoints and the API key are the
// settings "database_url", "auth_signup_url", "auth_refresh_url" and "api_key"; plain HTTP is
// accepted for loopback addresses only. State lives in the current engine.
class DatabaseManager {
  public:
    static constexpr const char* kAuthPref = "AuthAnon";
    static constexpr const char* kSignUpPath = "/identitytoolkit/v3/relyingparty/signupNewUser";
    static constexpr const char* kRefreshPath = "/v1/token";
    // Database replies larger than this are refused: a board of thousands of rows is far below.
    static constexpr size_t kMaxReplyBytes = 1024 * 1024;
    static constexpr double kDefaultTimeoutSeconds = 10;

    // (error, raw response): error is empty on a 2xx reply that arrived whole.
    using RawCallback = std::function<void(const std::string& error, const engine::HttpResponse&)>;
    template <typename T>
    using TypedCallback = std::function<void(const std::string& error, const engine::HttpResponse&,
                                             std::optional<T>)>;
    template <typename T>
    using ArrayCallback = std::function<void(const std::string& error, const engine::HttpResponse&,
                                             std::optional<std::vector<T>>)>;
    using UserCallback = std::function<void(const LoginAnon&)>;

    // The configured endpoints (each empty when not set or refused).
    struct Endpoints {
        std::string database;  // ends with "/"
        std::string signUp;    // host and prefix, no trailing "/"
        std::string refresh;
        std::string apiKey;
        double timeoutSeconds = kDefaultTimeoutSeconds;
        bool Complete() const { return !database.empty() && !signUp.empty() && !refresh.empty(); }
    };
    static Endpoints Config();
    // Every endpoint is set and acceptable.
    static bool IsConfigured();
    // Configured, and either the network is reachable or every endpoint is on this machine.
    static bool IsReachable();
    // https:// anywhere, http:// only to a loopback address.
    static bool IsAllowedEndpoint(std::string_view url);
    static bool IsLoopback(std::string_view url);

    static std::string DataBaseURL(std::string_view arguments, std::string_view query, bool auth);
    // Restores the stored account and refreshes its token when due, or signs up a new one.
    static void Init();
    static bool IsAuthenticated();
    static void SignInAnonymous(UserCallback callback);
    static void CheckRefresh(UserCallback callback = {});
    // Asks for a new identity token. The callback runs only when one came; any failure keeps the
    // stored account as it was, for a later try.
    static void RefreshToken(UserCallback callback);
    static void SetNewUser(LoginAnon newuser);
    static const std::optional<LoginAnon>& CurrentUser();
    // The player's id on the boards (localId), empty without a sign-in.
    static std::string PlayerId();
    static bool RefreshInFlight();

    // Percent-encoding of a query or form value (everything but letters, digits and "-._~").
    static std::string Encode(std::string_view value);
    // Values of one level of a reply, split at commas (see the .cpp); keys absent stay absent.
    static std::vector<std::pair<std::string, std::string>> ExtractFlat(
        std::string_view text, const std::vector<std::string>& keys);

    // The limits every database reply is read with.
    static engine::JsonLimits ReplyLimits();

    template <typename T>
    static void Get(DatabaseRequests& owner, std::string url, TypedCallback<T> callback) {
        Send(owner, "GET", std::move(url), "", "",
             [callback = std::move(callback)](const std::string& error,
                                              const engine::HttpResponse& response) {
                 if (!callback) return;
                 if (!error.empty()) return callback(error, response, std::nullopt);
                 auto json = engine::TryParseJson(response.body, ReplyLimits());
                 std::optional<T> value = json ? T::FromJson(*json) : std::nullopt;
                 callback(value ? "" : "unreadable reply", response, std::move(value));
             });
    }

    template <typename T>
    static void GetArray(DatabaseRequests& owner, std::string url, ArrayCallback<T> callback) {
        Send(owner, "GET", std::move(url), "", "",
             [callback = std::move(callback)](const std::string& error,
                                              const engine::HttpResponse& response) {
                 if (!callback) return;
                 if (!error.empty()) return callback(error, response, std::nullopt);
                 auto json = engine::TryParseJson(response.body, ReplyLimits());
                 if (!json || !json->is_array())
                     return callback("unreadable reply", response, std::nullopt);
                 std::vector<T> values;
                 for (const auto& item : *json)
                     if (auto value = T::FromJson(item)) values.push_back(std::move(*value));
                 callback("", response, std::move(values));
             });
    }

    // The records of a keyed list ({"key": {record}, ...}) that carry the anchor field. The
    // callback runs only on success; onFailed (optional) hears every other outcome.
    template <typename T>
    static void GetQueryArray(DatabaseRequests& owner, std::string url, std::string anchor,
                              std::function<void(std::vector<T>)> callback,
                              std::function<void(const std::string&)> onFailed = {}) {
        Send(owner, "GET", std::move(url), "", "",
             [anchor = std::move(anchor), callback = std::move(callback),
              onFailed = std::move(onFailed)](const std::string& error,
                                              const engine::HttpResponse& response) {
                 if (!error.empty()) {
                     if (onFailed) onFailed(error);
                     return;
                 }
                 bool readable = true;
                 auto records = GetObjectsFromString<T>(response.body, anchor, &readable);
                 if (!readable) {
                     if (onFailed) onFailed("unreadable reply");
                     return;
                 }
                 if (callback) callback(std::move(records));
             });
    }

    // Reads a keyed list as JSON: each child object holding the anchor field becomes a T
    // (T::FromJson checks it); other children are skipped. `readable` (optional) turns false
    // when the text is not a JSON object (a null node is an empty list).
    template <typename T>
    static std::vector<T> GetObjectsFromString(std::string_view msg, const std::string& anchor,
                                               bool* readable = nullptr) {
        std::vector<T> records;
        if (readable) *readable = true;
        auto json = engine::TryParseJson(msg, ReplyLimits());
        if (json && json->is_null()) return records;
        if (!json || !json->is_object()) {
            Log().Error("[DatabaseManager] Failed to parse JSON: the reply is not an object");
            if (readable) *readable = false;
            return records;
        }
        size_t refused = 0;
        for (const auto& [key, value] : json->items()) {
            if (!value.is_object() || !value.contains(anchor)) continue;
            if (auto record = T::FromJson(value))
                records.push_back(std::move(*record));
            else
                ++refused;
        }
        if (refused > 0)
            Log().Error("[DatabaseManager] Failed to parse JSON: " + std::to_string(refused) +
                        " record(s) refused");
        return records;
    }

    static void Post(DatabaseRequests& owner, std::string url, std::string bodyString,
                     RawCallback callback, std::string contentType = "application/json");
    template <typename T>
    static void Post(DatabaseRequests& owner, std::string url, std::string bodyString,
                     TypedCallback<T> callback) {
        Post<T>(owner, std::move(url), std::move(bodyString), "application/json",
                std::move(callback));
    }
    template <typename T>
    static void Post(DatabaseRequests& owner, std::string url, std::string bodyString,
                     std::string contentType, TypedCallback<T> callback) {
        Send(owner, "POST", std::move(url), std::move(bodyString), std::move(contentType),
             Typed<T>(std::move(callback)));
    }
    template <typename T>
    static void Put(DatabaseRequests& owner, std::string url, std::string bodyString,
                    TypedCallback<T> callback) {
        Send(owner, "PUT", std::move(url), std::move(bodyString), "application/json",
             Typed<T>(std::move(callback)));
    }
    static void Delete(DatabaseRequests& owner, std::string url, RawCallback callback);
    // Cancels the remembered request (none of the operations above remembers one).
    static void AbortRequest();

    // Sends one request for `owner`. When the URL carries the identity token and the token is
    // due for renewal, the request waits for the refresh and goes with the new token.
    static void Send(DatabaseRequests& owner, std::string method, std::string url, std::string body,
                     std::string contentType, RawCallback callback);

  private:
    template <typename T>
    static RawCallback Typed(TypedCallback<T> callback) {
        return [callback = std::move(callback)](const std::string& error,
                                                const engine::HttpResponse& response) {
            if (!callback) return;
            if (!error.empty()) return callback(error, response, std::nullopt);
            auto json = engine::TryParseJson(response.body, ReplyLimits());
            std::optional<T> value = json ? T::FromJson(*json) : std::nullopt;
            callback("", response, std::move(value));
        };
    }
    static engine::Logger& Log();
};

}  // namespace Zalvo
