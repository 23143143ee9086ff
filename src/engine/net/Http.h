#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method = "GET";  // GET, POST, PUT, PATCH or DELETE
    std::string url{};
    HttpHeaders headers{};
    std::string body{};
    double timeoutSeconds = 10;  // whole transfer; <= 0 waits as long as the server takes
};

struct HttpResponse {
    long status = 0;  // 0 when no reply came
    std::string body{};
    std::string error{};  // empty on a transport success, else curl's message or "timeout"
    bool timedOut = false;
    HttpHeaders headers{};  // of the final reply, in the order received

    // A 2xx reply that arrived whole.
    bool Ok() const { return error.empty() && status >= 200 && status < 300; }
    // Value of the first header with that name (names compare case-insensitively), or nullptr.
    const std::string* FindHeader(std::string_view name) const;
};

using RequestId = std::uint64_t;

// The URL as it may appear in a log: without its query, fragment or user credentials, which can
// carry tokens.
std::string UrlForLog(std::string_view url);

// HTTP(S) client on libcurl's multi interface. The engine calls Poll() once per frame; transfers
// advance without ever blocking the frame, and completion callbacks run inside Poll() on the
// calling (main) thread. Not thread-safe: use one Http from one thread.
class Http {
  public:
    using Callback = std::function<void(const HttpResponse&)>;

    static constexpr std::size_t kDefaultMaxBodyBytes = 16 * 1024 * 1024;

    explicit Http(Logger& log);
    // Aborts every transfer still pending; their callbacks are not run.
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // Starts a transfer. onDone runs exactly once from a later Poll(), unless the request is
    // aborted first; it is never run from inside Send(), even when the request is invalid.
    RequestId Send(HttpRequest request, Callback onDone);
    RequestId Get(std::string url, Callback onDone, HttpHeaders headers = {});
    RequestId Post(std::string url, std::string body, Callback onDone, HttpHeaders headers = {});
    RequestId Put(std::string url, std::string body, Callback onDone, HttpHeaders headers = {});
    RequestId Delete(std::string url, Callback onDone, HttpHeaders headers = {});

    // Advances all transfers without waiting and runs the callbacks of those that finished.
    // Callbacks may Send() new requests or Abort() others.
    void Poll();
    // Drops a request: its callback will never run. Unknown or finished ids are ignored.
    void Abort(RequestId id);
    // Requests whose callback has not run yet (and that were not aborted).
    std::size_t Pending() const { return transfers_.size(); }
    // For tools and tests: polls until nothing is pending or maxSeconds have passed.
    // True when everything finished.
    bool WaitForAll(double maxSeconds);

    // Largest response body accepted by requests sent from now on; a larger one fails the
    // transfer instead of growing memory.
    void SetMaxBodyBytes(std::size_t bytes) { maxBodyBytes_ = bytes; }
    std::size_t MaxBodyBytes() const { return maxBodyBytes_; }

  private:
    struct Transfer;

    void Fail(Transfer& transfer, std::string error);
    void Complete(Transfer& transfer, int curlResult);
    void Report(const Transfer& transfer);

    Logger& log_;
    void* multi_ = nullptr;  // CURLM*, kept out of this header
    RequestId nextId_ = 1;
    std::size_t maxBodyBytes_ = kDefaultMaxBodyBytes;
    std::map<RequestId, std::unique_ptr<Transfer>> transfers_;
    // Finished transfers whose callbacks the next Poll() runs, in completion order.
    std::vector<RequestId> ready_;
};

}  // namespace engine
