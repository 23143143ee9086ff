/*
 * Carries HTTP requests through one curl multi handle, from Send() to the caller's callback.
 * Send() stores a Transfer in transfers_ under a new id and then configures a curl handle that
 * points back at it. A request that fails during setup and one that curl finishes both end as an
 * id in ready_. Only Poll() empties that list, so callbacks run from there and not from Send().
 * Abort() just erases the Transfer, so ready_ may hold ids that no longer have an owner, and
 * Poll() skips them.
 */
#include "engine/net/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <mutex>
#include <thread>

#include "engine/core/Text.h"

namespace engine {
namespace {

// Folds only A-Z, so the result does not depend on the locale: "Expect" equals "EXPECT", while
// bytes outside ASCII must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string ToUpperAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// The comparison is case-sensitive, so Send() passes the method through ToUpperAscii() first:
// "patch" is accepted because it arrives as "PATCH".
bool IsSupportedMethod(std::string_view method) {
    return method == "GET" || method == "POST" || method == "PUT" || method == "PATCH" ||
           method == "DELETE";
}

// A header that would let a caller smuggle extra lines into the request is refused outright.
bool IsValidHeader(std::string_view name, std::string_view value) {
    if (name.empty()) return false;
    // A colon in the name would move the point where name and value are split. The value may hold
    // colons and spaces, but no line break: "a\r\nX: 1" would become two header lines.
    if (name.find_first_of(":\r\n \t") != std::string_view::npos) return false;
    return value.find_first_of("\r\n") == std::string_view::npos;
}

void InitCurlOnce() {
    // Several Http objects may be created, even on different threads, but curl's global setup runs
    // once for the process.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// The pointer leads into this response's own headers, so it must not be kept after the response is
// gone. A callback that needs the value later has to copy it.
const std::string* HttpResponse::FindHeader(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (EqualsIgnoreCase(key, name)) return &value;
    }
    return nullptr;
}

std::string UrlForLog(std::string_view url) {
    // Cutting the query first also keeps an '@' or '/' inside it from being mistaken for part of
    // the host. Without a '?' or '#' the whole text stays.
    url = url.substr(0, url.find_first_of("?#"));
    std::string result(url);
    const std::size_t scheme = result.find("://");
    const std::size_t authorityStart = scheme == std::string::npos ? 0 : scheme + 3;
    const std::size_t authorityEnd = std::min(result.find('/', authorityStart), result.size());
    const std::size_t at = result.rfind('@', authorityEnd == 0 ? 0 : authorityEnd - 1);
    if (at != std::string::npos && at >= authorityStart && at < authorityEnd) {
        result.erase(authorityStart, at + 1 - authorityStart);
    }
    return result;
}

// Everything one request needs while curl works on it. Curl holds raw pointers to this object, its
// body text and its error buffer, so it must not move: it is not copyable and lives behind a
// unique_ptr.
struct Http::Transfer {
    RequestId id = 0;
    std::string method;
    std::string logUrl;
    std::string url;
    std::string requestBody;
    Callback onDone;
    HttpResponse response;
    std::size_t maxBodyBytes = 0;
    bool bodyTooLarge = false;

    CURL* easy = nullptr;
    CURLM* multi = nullptr;  // set while the easy handle is added to it
    curl_slist* headerList = nullptr;
    // Starts zeroed, so an empty first byte later means that curl left no message.
    char errorBuffer[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        // The handle must leave the multi handle before it is cleaned up, and the header list is
        // freed last because curl uses it without copying it.
        Detach();
        if (easy != nullptr) curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
    }

    // A null multi means "not attached", so a second call does nothing. That happens in normal
    // use: Complete() detaches first and the destructor calls this again.
    void Detach() {
        if (multi != nullptr) {
            curl_multi_remove_handle(multi, easy);
            multi = nullptr;
        }
    }

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto& self = *static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        // The stored body never exceeds the cap, so this subtraction cannot wrap, as adding the
        // sizes could. With a cap of 100 and 90 bytes stored, a chunk of 10 fits and one of 11
        // stops the transfer.
        if (bytes > self.maxBodyBytes - self.response.body.size()) {
            self.bodyTooLarge = true;
            return 0;  // anything short of `bytes` makes curl stop with a write error
        }
        self.response.body.append(data, bytes);
        return bytes;
    }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto& self = *static_cast<Transfer*>(user);
        // Curl passes one header line per call, and returning any other count than it delivered
        // would fail the transfer.
        const std::size_t bytes = size * count;
        std::string_view line(data, bytes);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
        if (line.starts_with("HTTP/")) {
            // A new status line: an interim reply or a redirect came before; keep only the last.
            self.response.headers.clear();
        } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
            self.response.headers.emplace_back(std::string(text::Trim(line.substr(0, colon))),
                                               std::string(text::Trim(line.substr(colon + 1))));
        }
        return bytes;
    }
};

Http::Http(Logger& log) : log_(log) {
    InitCurlOnce();
    multi_ = curl_multi_init();
    // The object stays usable without a multi handle: each Send() then fails its request, and
    // Poll() still delivers those failures.
    if (multi_ == nullptr) log_.Error("[Http] could not create the transfer queue");
}

Http::~Http() {
    // Each Transfer removes its handle from multi_ when destroyed, so they must go while multi_
    // still exists.
    transfers_.clear();
    if (multi_ != nullptr) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

RequestId Http::Send(HttpRequest request, Callback onDone) {
    const RequestId id = nextId_++;
    auto owned = std::make_unique<Transfer>();
    Transfer& t = *owned;
    t.id = id;
    t.method = ToUpperAscii(std::move(request.method));
    t.url = std::move(request.url);
    t.logUrl = UrlForLog(t.url);
    t.requestBody = std::move(request.body);
    t.onDone = std::move(onDone);
    t.maxBodyBytes = maxBodyBytes_;
    // Stored before any check, because Poll() finds a failed request by its id in this map. The
    // reference t stays valid, since the map owns the Transfer by pointer and later insertions do
    // not move it.
    transfers_.emplace(id, std::move(owned));

    if (!IsSupportedMethod(t.method)) {
        Fail(t, "unsupported method " + t.method);
        return id;
    }
    bool callerSetExpect = false;
    // Only method, url and body were moved out of the request above; its headers and timeout are
    // still intact here.
    for (const auto& [name, value] : request.headers) {
        if (!IsValidHeader(name, value)) {
            Fail(t, "invalid request header");
            return id;
        }
        callerSetExpect = callerSetExpect || EqualsIgnoreCase(name, "Expect");
        // "Name;" is how curl is told to send a header with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        t.headerList = curl_slist_append(t.headerList, line.c_str());
    }
    // Curl would otherwise wait for a "100 Continue" before sending a larger body.
    if (!callerSetExpect) t.headerList = curl_slist_append(t.headerList, "Expect:");

    auto* multi = static_cast<CURLM*>(multi_);
    t.easy = multi != nullptr ? curl_easy_init() : nullptr;
    if (t.easy == nullptr) {
        Fail(t, "could not create a transfer");
        return id;
    }

    CURL* e = t.easy;
    bool ok = true;
    auto set = [&](CURLoption option, auto value) {
        // The call stands before "&& ok" so that it still happens after an earlier failure, while
        // ok remembers whether one of them failed.
        ok = curl_easy_setopt(e, option, value) == CURLE_OK && ok;
    };
    set(CURLOPT_URL, t.url.c_str());
    set(CURLOPT_PRIVATE, static_cast<void*>(&t));
    set(CURLOPT_ERRORBUFFER, t.errorBuffer);
    set(CURLOPT_NOSIGNAL, 1L);
    // Only HTTP(S), also after a redirect: a server must not steer us to file:// or anything else.
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, 5L);
    set(CURLOPT_ACCEPT_ENCODING, "");
    set(CURLOPT_HTTPHEADER, t.headerList);
    set(CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&t));
    set(CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    set(CURLOPT_HEADERDATA, static_cast<void*>(&t));
    // Refuses a declared Content-Length over the cap before any of the body is read; OnBody
    // enforces the same cap on bodies of unknown length and on decompressed data.
    set(CURLOPT_MAXFILESIZE_LARGE,
        static_cast<curl_off_t>(std::min<std::size_t>(
            t.maxBodyBytes, static_cast<std::size_t>(std::numeric_limits<curl_off_t>::max()))));
    // With zero or less the option is never set, and curl then has no time limit. A tiny positive
    // value is raised to 1 ms because 0 would mean "no limit" to curl: 0.0001 s rounds to 0 and
    // becomes 1. The cap of 1e9 ms keeps the number within a 32-bit long.
    if (request.timeoutSeconds > 0) {
        const double ms = std::min(request.timeoutSeconds * 1000.0, 1e9);
        set(CURLOPT_TIMEOUT_MS, std::max(1L, std::lround(ms)));
    }

    // POST, PUT and PATCH send a body even when it is empty, so the request carries a length of 0.
    // GET and DELETE send one only if the caller gave it.
    const bool sendsBody =
        t.method == "POST" || t.method == "PUT" || t.method == "PATCH" || !t.requestBody.empty();
    // Setting POST fields below turns the request into a POST, so another method must be named
    // explicitly: a GET with a body goes out as "GET" with that body. A plain POST needs no option
    // here.
    if (t.method == "GET" && !sendsBody) {
        set(CURLOPT_HTTPGET, 1L);
    } else if (t.method != "POST") {
        set(CURLOPT_CUSTOMREQUEST, t.method.c_str());
    }
    // Curl reads the body from t.requestBody without copying it, so that string must not change
    // until the transfer ends. The explicit size lets it contain zero bytes.
    if (sendsBody) {
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.requestBody.size()));
        set(CURLOPT_POSTFIELDS, t.requestBody.c_str());
    }

    if (!ok) {
        Fail(t, "could not configure the transfer");
        return id;
    }
    if (curl_multi_add_handle(multi, e) != CURLM_OK) {
        Fail(t, "could not start the transfer");
        return id;
    }
    // Set only after the add succeeded, so Detach() never removes a handle that was not added.
    t.multi = multi;
    return id;
}

RequestId Http::Get(std::string url, Callback onDone, HttpHeaders headers) {
    return Send({.method = "GET", .url = std::move(url), .headers = std::move(headers)},
                std::move(onDone));
}

RequestId Http::Post(std::string url, std::string body, Callback onDone, HttpHeaders headers) {
    return Send({.method = "POST",
                 .url = std::move(url),
                 .headers = std::move(headers),
                 .body = std::move(body)},
                std::move(onDone));
}

RequestId Http::Put(std::string url, std::string body, Callback onDone, HttpHeaders headers) {
    return Send({.method = "PUT",
                 .url = std::move(url),
                 .headers = std::move(headers),
                 .body = std::move(body)},
                std::move(onDone));
}

RequestId Http::Delete(std::string url, Callback onDone, HttpHeaders headers) {
    return Send({.method = "DELETE", .url = std::move(url), .headers = std::move(headers)},
                std::move(onDone));
}

// Leaves the Transfer in transfers_, so the request still counts as pending until Poll() reports
// it. The status stays 0, as no reply came.
void Http::Fail(Transfer& transfer, std::string error) {
    transfer.response.error = std::move(error);
    ready_.push_back(transfer.id);
}

void Http::Complete(Transfer& transfer, int curlResult) {
    const auto result = static_cast<CURLcode>(curlResult);
    HttpResponse& response = transfer.response;
    // Read whatever the result, so a reply that broke off can have status 200 together with an
    // error; Ok() is false for it.
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
    if (result == CURLE_OPERATION_TIMEDOUT) {
        response.timedOut = true;
        response.error = "timeout";
    } else if (transfer.bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        response.error = text::Format("response body larger than {0} bytes", transfer.maxBodyBytes);
        response.body.clear();
    } else if (result != CURLE_OK) {
        response.error =
            transfer.errorBuffer[0] != '\0' ? transfer.errorBuffer : curl_easy_strerror(result);
    }
    // Hands the connection back to curl's pool now rather than when the callback has run.
    transfer.Detach();
}

void Http::Report(const Transfer& transfer) {
    const HttpResponse& response = transfer.response;
    if (response.Ok()) return;
    // An empty error here means that a whole reply came with a status outside 2xx, logged for
    // instance as "HTTP 404".
    const std::string reason =
        response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error;
    log_.Warning(
        text::Format("[Http] {0} {1} failed: {2}", transfer.method, transfer.logUrl, reason));
}

void Http::Poll() {
    if (auto* multi = static_cast<CURLM*>(multi_); multi != nullptr) {
        int running = 0;
        // Moves data that is ready and returns without waiting. After an error the code below
        // still collects what has finished.
        const CURLMcode rc = curl_multi_perform(multi, &running);
        if (rc != CURLM_OK) {
            log_.Warning(text::Format("[Http] transfers stalled: {0}", curl_multi_strerror(rc)));
        }
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            // Removing the handle invalidates the message, so read it first.
            CURL* easy = message->easy_handle;
            const CURLcode result = message->data.result;
            char* owner = nullptr;
            // Hands back the Transfer pointer that Send() stored, which links curl's handle to our
            // object.
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
            auto* transfer = reinterpret_cast<Transfer*>(owner);
            Complete(*transfer, result);
            ready_.push_back(transfer->id);
        }
    }

    std::vector<RequestId> batch;
    // Callbacks run over a private list, so a Send() that fails inside one adds to the fresh
    // ready_ and is reported by the next Poll(), not in this loop.
    batch.swap(ready_);
    std::size_t next = 0;
    // If a callback throws, the rest of the batch still runs on a later Poll().
    struct Requeue {
        std::vector<RequestId>& batch;
        std::size_t& next;
        std::vector<RequestId>& ready;
        ~Requeue() {
            if (next < batch.size()) ready.insert(ready.begin(), batch.begin() + next, batch.end());
        }
    } requeue{batch, next, ready_};

    while (next < batch.size()) {
        // next moves on before the callback runs, so one that throws is not called again.
        const auto found = transfers_.find(batch[next++]);
        if (found == transfers_.end()) continue;  // aborted meanwhile, maybe by a callback
        // Taken out of the map before the callback, so Pending() no longer counts it and an
        // Abort() of its own id cannot destroy the response being read.
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        transfers_.erase(found);
        Report(*transfer);
        if (transfer->onDone) transfer->onDone(transfer->response);
    }
}

void Http::Abort(RequestId id) {
    // Destroying the Transfer detaches it from curl and stops it. An id already waiting in ready_
    // stays there.
    transfers_.erase(id);
}

bool Http::WaitForAll(double maxSeconds) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(std::max(0.0, maxSeconds)));
    for (;;) {
        // Polls before looking at the clock, so even a limit of 0 gives one round. Requests that
        // callbacks send during the wait count as pending too.
        Poll();
        if (Pending() == 0) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace engine
