/*
 * Keeps the player's anonymous account and sends the game's HTTP requests to the online database.
 * The account lives in a per-engine slot, is read from the prefs on first need, and is replaced by
 * the reply to a sign-up or a token refresh. Requests go through Send to Dispatch; one whose URL
 * carries the current token is held back while that token is being refreshed or needs it, then
 * sent with the token held afterwards. Each request belongs to a DatabaseRequests object, and its
 * callback runs only while that owner's state is alive. Endpoints are read from the settings and
 * checked each time they are needed.
 */
#include "online/DatabaseManager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>

#include "engine/Engine.h"
#include "engine/platform/PlatformServices.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Settings.h"
#include "profile/TimeController.h"
#include "profile/UserController.h"

namespace Zalvo {
namespace {

constexpr const char* kTag = "[DatabaseManager] ";

// State shared by the static methods, one per engine. The two flags allow one sign-up and one
// refresh at a time; later callers only add their callback to the list and share the outcome.
struct ManagerSlot {
    std::optional<LoginAnon> user;
    // The account's own requests (sign-up, refresh): they live as long as the engine.
    std::unique_ptr<DatabaseRequests> own;
    bool refreshing = false;
    bool signingUp = false;
    std::vector<DatabaseManager::UserCallback> refreshCallbacks;
    std::vector<DatabaseManager::UserCallback> signUpCallbacks;
    // Requests that wait for the refresh under way, in the order they were made.
    std::vector<std::function<void()>> afterRefresh;
    engine::RequestId currentRequest = 0;
    // Settings already reported as refused, so the warning is said once per run.
    std::set<std::string> warned;
};

ManagerSlot& Slot() {
    return engine::Engine::Get().Slot<ManagerSlot>();
}

// Made on first use, because the DatabaseRequests constructor already asks the current engine for
// its Http.
DatabaseRequests& Own() {
    auto& slot = Slot();
    if (!slot.own) slot.own = std::make_unique<DatabaseRequests>();
    return *slot.own;
}

// Sign-up and refresh URLs get a path constant appended, so slashes at the end of the setting
// would otherwise be doubled or misplaced.
std::string TrimTrailingSlashes(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

std::string_view Trim(std::string_view text) {
    // The cast is needed because isspace is undefined for negative char values, which bytes above
    // 127 can be.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// The host of "scheme://[user@]host[:port]/path?query", lower-cased.
std::string HostOf(std::string_view url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return "";
    std::string_view rest = url.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    std::string host;
    // An IPv6 host has colons of its own, so it is cut at the bracket and not at the first colon:
    // "[::1]:9000" gives "[::1]", brackets kept, which is the form IsLoopbackHost compares with.
    if (rest.starts_with("[")) {
        const size_t close = rest.find(']');
        host =
            std::string(rest.substr(0, close == std::string_view::npos ? rest.size() : close + 1));
    } else {
        host = std::string(rest.substr(0, rest.find(':')));
    }
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return host;
}

bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    if (!host.starts_with("127.")) return false;
    int dots = 0;
    for (const char c : host) {
        if (c == '.')
            ++dots;
        else if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return dots == 3;
}

// An empty result means success to the callers. The order decides the wording: a reply that timed
// out reads "timeout" whatever error text it carries, and a status such as 404 is named only when
// the transport itself reported nothing.
std::string ErrorOf(const engine::HttpResponse& response) {
    if (response.timedOut) return "timeout";
    if (!response.error.empty()) return response.error;
    if (!response.Ok()) return "HTTP " + std::to_string(response.status);
    return "";
}

// Sends for the owner's state; the reply is refused above the database's size limit.
void Dispatch(const std::shared_ptr<DatabaseRequests::State>& state, engine::HttpRequest request,
              DatabaseManager::RawCallback callback) {
    engine::Http& http = *state->http;
    // The size limit belongs to the engine's shared Http object, so the former value is remembered
    // here and put back after Send; otherwise other users of Http would inherit the database's
    // limit.
    const size_t before = http.MaxBodyBytes();
    http.SetMaxBodyBytes(DatabaseManager::kMaxReplyBytes);
    std::weak_ptr<DatabaseRequests::State> weak = state;
    // The id is known only once Send has returned, yet the callback needs it to remove its entry,
    // so both share this cell.
    auto id = std::make_shared<engine::RequestId>(0);
    // Built before the request is moved into Send, since the callback needs the text for its
    // warning.
    const std::string where = request.method + " " + engine::UrlForLog(request.url);
    *id = http.Send(std::move(request), [weak, id, where, callback = std::move(callback)](
                                            const engine::HttpResponse& response) {
        auto alive = weak.lock();
        if (!alive) return;
        // Removed before the callback runs, so an owner that asks Pending() from inside it no
        // longer counts this request.
        alive->inFlight.erase(*id);
        const std::string error = ErrorOf(response);
        if (!error.empty())
            engine::Engine::Get().Log().Warning(std::string(kTag) + where + " failed: " + error);
        if (callback) callback(error, response);
    });
    http.SetMaxBodyBytes(before);
    state->inFlight.insert(*id);
}

void FinishRefresh(std::optional<LoginAnon> updated) {
    auto& slot = Slot();
    slot.refreshing = false;
    // Flag and lists are cleared before anything is called, so a callback that starts another
    // refresh fills new lists and does not change the ones being walked.
    auto callbacks = std::exchange(slot.refreshCallbacks, {});
    auto waiting = std::exchange(slot.afterRefresh, {});
    // Without a new account the refresh callbacks are dropped uncalled; the waiting requests below
    // still go out.
    if (updated) {
        DatabaseManager::SetNewUser(std::move(*updated));
        // A copy, because a callback may replace the account in the slot while the others are
        // still to be called.
        const LoginAnon user = *Slot().user;
        for (auto& callback : callbacks)
            if (callback) callback(user);
    }
    // Runs after SetNewUser, so each waiting request picks up the new token when it looks at the
    // slot.
    for (auto& request : waiting) request();
}

// Fields of a token reply: its JSON object's values when it is one, else the flat reading.
std::vector<std::pair<std::string, std::string>> ReplyValues(const std::string& body,
                                                             const std::vector<std::string>& keys) {
    engine::JsonLimits limits = DatabaseManager::ReplyLimits();
    // A token reply is a small object, so far fewer keys are accepted here than for database
    // replies. Text that fails to parse within the limits goes to the flat reading instead.
    limits.maxObjectKeys = 256;
    const auto json = engine::TryParseJson(body, limits);
    if (!json) return DatabaseManager::ExtractFlat(body, keys);
    std::vector<std::pair<std::string, std::string>> values;
    if (!json->is_object()) return values;
    for (const auto& key : keys) {
        const auto it = json->find(key);
        if (it == json->end()) continue;
        // Numbers are taken as their JSON text, so an expiry of 3600 and one of "3600" both arrive
        // as the string 3600. Values of other types count as absent.
        if (it->is_string())
            values.emplace_back(key, it->get<std::string>());
        else if (it->is_number())
            values.emplace_back(key, it->dump());
    }
    return values;
}

std::string ValueOf(const std::vector<std::pair<std::string, std::string>>& values,
                    const std::string& key) {
    // A value above the field limit is treated as missing and not shortened, since a cut token
    // would be useless; RefreshToken then rejects the reply if a token is among the empty fields.
    for (const auto& [k, v] : values)
        if (k == key) return v.size() <= LoginAnon::kMaxFieldBytes ? v : std::string();
    return "";
}

}  // namespace

DatabaseRequests::DatabaseRequests() : state_(std::make_shared<State>()) {
    state_->http = &engine::Engine::Get().GetHttp();
}

// Ends the owner's requests with the owner, so callbacks that captured it are not called
// afterwards.
DatabaseRequests::~DatabaseRequests() {
    AbortAll();
}

// Replacing the state, and not just emptying it, also silences a reply already on its way: the
// callback in Dispatch holds the old state weakly and finds it gone. The object can be used for
// new requests at once.
void DatabaseRequests::AbortAll() {
    for (const auto id : state_->inFlight) state_->http->Abort(id);
    // Requests waiting for a refresh hold the old state weakly: they are dropped with it.
    auto fresh = std::make_shared<State>();
    fresh->http = state_->http;
    state_ = std::move(fresh);
}

// Counts both the requests handed to Http and those Send holds back until a refresh ends.
size_t DatabaseRequests::Pending() const {
    return state_->inFlight.size() + state_->waiting;
}

engine::Logger& DatabaseManager::Log() {
    return engine::Engine::Get().Log();
}

// Depth, bytes and keys per object are all bounded, so an unexpected reply cannot make parsing
// costly without end. The byte limit is the same one Dispatch sets for the transfer.
engine::JsonLimits DatabaseManager::ReplyLimits() {
    engine::JsonLimits limits;
    limits.maxDepth = 16;
    limits.maxBytes = kMaxReplyBytes;
    limits.maxObjectKeys = 20'000;
    return limits;
}

bool DatabaseManager::IsLoopback(std::string_view url) {
    return IsLoopbackHost(HostOf(url));
}

bool DatabaseManager::IsAllowedEndpoint(std::string_view url) {
    if (url.starts_with("https://")) return !HostOf(url).empty();
    if (url.starts_with("http://")) return IsLoopback(url);
    return false;
}

// Read anew on each call, so changed settings take effect with the next request. A refused address
// comes back empty, just like one that was never set, and callers need only test for empty.
DatabaseManager::Endpoints DatabaseManager::Config() {
    auto& engine = engine::Engine::Get();
    const auto& settings = engine.GetSettings();
    auto& slot = Slot();
    const auto endpoint = [&](const char* key) {
        std::string url(Trim(settings.GetString(key)));
        if (url.empty()) return url;
        if (!IsAllowedEndpoint(url)) {
            // insert reports whether the key was new, which limits the warning to one per setting
            // although Config runs for each request.
            if (slot.warned.insert(key).second)
                engine.Log().Warning(std::string(kTag) + key +
                                     " is refused: HTTPS is needed, plain HTTP only to this "
                                     "machine (127.0.0.1)");
            return std::string();
        }
        return url;
    };
    Endpoints config;
    config.database = endpoint("database_url");
    // DataBaseURL appends its path directly, so the slash has to be there; an empty address stays
    // empty so that it still reads as unset.
    if (!config.database.empty() && config.database.back() != '/') config.database += '/';
    config.signUp = TrimTrailingSlashes(endpoint("auth_signup_url"));
    config.refresh = TrimTrailingSlashes(endpoint("auth_refresh_url"));
    config.apiKey = std::string(Trim(settings.GetString("api_key")));
    const double timeout = settings.GetDouble("database_timeout_seconds", kDefaultTimeoutSeconds);
    // Only values above 0 and up to 120 are taken: 30 is kept, while 0, 300 or a NaN, which fails
    // both comparisons, gives the default.
    config.timeoutSeconds = timeout > 0 && timeout <= 120 ? timeout : kDefaultTimeoutSeconds;
    return config;
}

bool DatabaseManager::IsConfigured() {
    return Config().Complete();
}

bool DatabaseManager::IsReachable() {
    const Endpoints config = Config();
    if (!config.Complete()) return false;
    // A stand-in on this machine needs no network.
    if (IsLoopback(config.database) && IsLoopback(config.signUp) && IsLoopback(config.refresh))
        return true;
    return engine::Engine::Get().Platform().Reachability().IsReachable();
}

// Percent-encodes each byte other than letters, digits and - . _ ~, so a value can stand in a
// query or form body. '/' is 0x2F: the high half gives '2', the low half 'F', so "a/b" becomes
// "a%2Fb".
std::string DatabaseManager::Encode(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (const char ch : value) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// A forgiving reader for replies that are not valid JSON: it splits at commas, gives each piece to
// the first key it contains and strips the punctuation. From {"idToken":"abc","expiresIn":"3600"}
// the first piece shrinks to idTokenabc, and removing the key leaves abc. Nested objects and
// values that contain commas are not understood.
std::vector<std::pair<std::string, std::string>> DatabaseManager::ExtractFlat(
    std::string_view text, const std::vector<std::string>& keys) {
    std::vector<std::pair<std::string, std::string>> found;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view piece = Trim(text.substr(start, comma - start));
        start = comma + 1;
        for (const auto& key : keys) {
            if (piece.find(key) == std::string_view::npos) continue;
            std::string value;
            for (const char c : piece)
                if (c != '"' && c != ':' && c != '{' && c != '}' && c != ' ') value += c;
            if (const size_t at = value.find(key); at != std::string::npos)
                value.erase(at, key.size());
            auto it = std::find_if(found.begin(), found.end(),
                                   [&key](const auto& pair) { return pair.first == key; });
            // A key met again overwrites its earlier value, so the result holds one entry per key
            // and the last piece wins.
            if (it != found.end())
                it->second = std::move(value);
            else
                found.emplace_back(key, std::move(value));
            break;
        }
        if (comma == text.size()) break;
    }
    return found;
}

// Path and query go in as given, so the caller encodes its own parts. "users/7" with
// "?shallow=true" ends in "users/7.json?shallow=true&auth=..."; without a query the token follows
// a '?'.
std::string DatabaseManager::DataBaseURL(std::string_view arguments, std::string_view query,
                                         bool auth) {
    std::string url = Config().database;
    url += arguments;
    url += ".json";
    url += query;
    if (auth && IsAuthenticated()) {
        url += url.find('?') != std::string::npos ? '&' : '?';
        // Send searches the URL for exactly this text to find and swap an old token, so the form
        // and the encoding must stay the same in both places.
        url += "auth=" + Encode(Slot().user->idToken);
    }
    return url;
}

void DatabaseManager::Init() {
    if (IsAuthenticated()) {
        CheckRefresh([](const LoginAnon&) { Log().Log(std::string(kTag) + "Refreshed Token"); });
    } else {
        SignInAnonymous([](const LoginAnon& user) {
            if (!user.localId.empty() && !user.idToken.empty())
                Log().Log(std::string(kTag) + "Authentificated");
            else
                Log().Warning(std::string(kTag) +
                              "The anonymous sign-up failed; it is tried again "
                              "at the next start");
        });
    }
}

// Also loads the account: the prefs are read while the slot is empty, and other methods call this
// for that effect alone. An account without a local id or an id token is kept in the slot but does
// not count as signed in.
bool DatabaseManager::IsAuthenticated() {
    auto& slot = Slot();
    if (!slot.user) {
        auto& prefs = engine::Engine::Get().GetPrefs();
        if (prefs.HasKey(kAuthPref)) {
            if (auto stored = LoginAnon::Parse(prefs.GetString(kAuthPref)))
                slot.user = std::move(*stored);
            else
                Log().Warning(std::string(kTag) + "The stored account cannot be read");
        }
    }
    return slot.user && !slot.user->localId.empty() && !slot.user->idToken.empty();
}

// The reference points into the slot, so a later SetNewUser changes what it shows; copy the
// account to keep it across callbacks.
const std::optional<LoginAnon>& DatabaseManager::CurrentUser() {
    IsAuthenticated();
    return Slot().user;
}

std::string DatabaseManager::PlayerId() {
    const auto& user = CurrentUser();
    return user ? user->localId : std::string();
}

bool DatabaseManager::RefreshInFlight() {
    return Slot().refreshing;
}

void DatabaseManager::SignInAnonymous(UserCallback callback) {
    auto& slot = Slot();
    const Endpoints config = Config();
    // With no address the callback is neither kept nor called, so a caller must not wait for an
    // answer in that case.
    if (config.signUp.empty()) {
        Log().Warning(std::string(kTag) + "No sign-up service is configured");
        return;
    }
    // Added before the flag is tested, so a call made during a running sign-up still gets its
    // result without sending a second request.
    if (callback) slot.signUpCallbacks.push_back(std::move(callback));
    if (slot.signingUp) return;
    slot.signingUp = true;
    engine::HttpRequest request;
    request.method = "POST";
    request.url = config.signUp + kSignUpPath + "?key=" + Encode(config.apiKey);
    request.headers = {{"Content-Type", "application/json"}};
    request.timeoutSeconds = config.timeoutSeconds;
    Dispatch(Own().state_, std::move(request),
             [](const std::string& error, const engine::HttpResponse& response) {
                 std::optional<LoginAnon> record;
                 if (error.empty()) record = LoginAnon::Parse(response.body);
                 // Reached after a failed request as well, and then the record's fields may all be
                 // empty. It is still passed on, so callbacks have to test localId and idToken, as
                 // the one in Init does.
                 if (!record) {
                     const auto values = ExtractFlat(
                         response.body, {"idToken", "localId", "refreshToken", "expiresIn"});
                     record.emplace();
                     record->idToken = ValueOf(values, "idToken");
                     record->localId = ValueOf(values, "localId");
                     record->refreshToken = ValueOf(values, "refreshToken");
                     record->expiresIn = ValueOf(values, "expiresIn");
                 }
                 auto& s = Slot();
                 s.signingUp = false;
                 SetNewUser(std::move(*record));
                 const LoginAnon user = *Slot().user;
                 for (auto& cb : std::exchange(s.signUpCallbacks, {}))
                     if (cb) cb(user);
             });
}

// The callback is called only after a successful refresh; with no account, or a token that is
// still good, it is dropped.
void DatabaseManager::CheckRefresh(UserCallback callback) {
    const auto& user = CurrentUser();
    if (user && user->NeedsRefresh()) RefreshToken(std::move(callback));
}

void DatabaseManager::RefreshToken(UserCallback callback) {
    auto& slot = Slot();
    if (callback) slot.refreshCallbacks.push_back(std::move(callback));
    if (slot.refreshing) return;
    const Endpoints config = Config();
    // Called for its side effect: it loads a stored account into the slot before the test below
    // looks there.
    IsAuthenticated();
    if (!slot.user || slot.user->refreshToken.empty() || config.refresh.empty()) {
        Log().Warning(std::string(kTag) + "No token refresh is possible now; the account is kept");
        // Finishing at once matters to Send, which may already have queued a request: it goes out
        // with the old token and does not wait for a refresh that will not come.
        FinishRefresh(std::nullopt);
        return;
    }
    slot.refreshing = true;
    engine::HttpRequest request;
    request.method = "POST";
    request.url = config.refresh + kRefreshPath + "?key=" + Encode(config.apiKey);
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    request.body = "grant_type=refresh_token&refresh_token=" + Encode(slot.user->refreshToken);
    request.timeoutSeconds = config.timeoutSeconds;
    Dispatch(Own().state_, std::move(request),
             [](const std::string& error, const engine::HttpResponse& response) {
                 std::optional<LoginAnon> updated;
                 const auto& current = Slot().user;
                 if (error.empty() && !response.body.empty() && current) {
                     const auto values = ReplyValues(
                         response.body, {"id_token", "user_id", "refresh_token", "expires_in"});
                     // Starts from the current account, so whatever the reply does not cover is
                     // carried over.
                     LoginAnon record = *current;
                     record.idToken = ValueOf(values, "id_token");
                     record.refreshToken = ValueOf(values, "refresh_token");
                     record.expiresIn = ValueOf(values, "expires_in");
                     // The account stays the one the player has, whatever id the reply names.
                     record.localId = current->localId;
                     // Both tokens are needed: without the id token requests cannot be signed, and
                     // without the refresh token the next refresh could not be made. A reply
                     // lacking either one leaves the stored account as it was.
                     if (!record.idToken.empty() && !record.refreshToken.empty())
                         updated = std::move(record);
                 }
                 if (!updated)
                     Log().Warning(std::string(kTag) +
                                   "The token refresh failed; the stored account is kept");
                 FinishRefresh(std::move(updated));
             });
}

void DatabaseManager::SetNewUser(LoginAnon newuser) {
    // Stamped here for sign-up and refresh alike, so both paths record when the tokens were
    // received.
    newuser.LastRefresh = TimeController::NowSec();
    auto& slot = Slot();
    slot.user = std::move(newuser);
    // The account in memory is already replaced; only the writing is skipped, so the new tokens
    // then last just for this run.
    if (!UserController::CanSave()) return;
    auto& prefs = engine::Engine::Get().GetPrefs();
    prefs.SetString(kAuthPref, slot.user->ToString());
    prefs.Save();
}

void DatabaseManager::Send(DatabaseRequests& owner, std::string method, std::string url,
                           std::string body, std::string contentType, RawCallback callback) {
    engine::HttpRequest request;
    request.method = std::move(method);
    request.url = std::move(url);
    request.body = std::move(body);
    // The type describes a body, so it is sent only with the methods that carry one here.
    if (!contentType.empty() && (request.method == "POST" || request.method == "PUT"))
        request.headers = {{"Content-Type", std::move(contentType)}};
    request.timeoutSeconds = Config().timeoutSeconds;

    auto& slot = Slot();
    const auto& user = CurrentUser();
    if (user && !user->idToken.empty() && (slot.refreshing || user->NeedsRefresh())) {
        const std::string mark = "auth=" + Encode(user->idToken);
        // Only a URL that holds the current token has to wait; requests without one go out at once
        // even during a refresh.
        if (request.url.find(mark) != std::string::npos) {
            std::weak_ptr<DatabaseRequests::State> weak = owner.state_;
            // Keeps the held request visible in Pending() until it is handed to Dispatch, which
            // then counts it as in flight.
            ++owner.state_->waiting;
            slot.afterRefresh.push_back([weak, mark, request = std::move(request),
                                         callback = std::move(callback)]() mutable {
                auto state = weak.lock();
                if (!state) return;
                --state->waiting;
                // The slot is read when the request leaves, not when it was queued. After a
                // successful refresh the old token is swapped for the new one; after a failed one
                // both are the same and the URL does not change.
                const auto& now = Slot().user;
                if (now && !now->idToken.empty()) {
                    const size_t at = request.url.find(mark);
                    if (at != std::string::npos)
                        request.url.replace(at, mark.size(), "auth=" + Encode(now->idToken));
                }
                // Goes straight to Dispatch, since Send could queue it again if the token still
                // needs a refresh; a request waits for one refresh at most.
                Dispatch(state, std::move(request), std::move(callback));
            });
            // Must come after the push: a refresh that is impossible finishes inside this call,
            // and a request queued later would be left waiting.
            if (!slot.refreshing) RefreshToken({});
            return;
        }
    }
    Dispatch(owner.state_, std::move(request), std::move(callback));
}

void DatabaseManager::Post(DatabaseRequests& owner, std::string url, std::string bodyString,
                           RawCallback callback, std::string contentType) {
    Send(owner, "POST", std::move(url), std::move(bodyString), std::move(contentType),
         std::move(callback));
}

// The empty content type makes Send leave the header out, as there is no body to describe.
void DatabaseManager::Delete(DatabaseRequests& owner, std::string url, RawCallback callback) {
    Send(owner, "DELETE", std::move(url), "", "", std::move(callback));
}

void DatabaseManager::AbortRequest() {
    auto& slot = Slot();
    if (slot.currentRequest == 0) return;
    engine::Engine::Get().GetHttp().Abort(slot.currentRequest);
    slot.currentRequest = 0;
}

}  // namespace Zalvo
