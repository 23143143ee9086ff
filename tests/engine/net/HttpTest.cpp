#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/Http.h"
#include "engine/net/LocalServer.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Deterministic, non-repeating-looking filler so a truncated or reordered body is noticed.
std::string Filler(std::size_t size) {
    std::string out(size, '\0');
    for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<char>('a' + (i * 7 + i / 26) % 26);
    return out;
}

// A port on 127.0.0.1 where nothing listens: the socket is bound (so no one else gets the port)
// but never listening, so connecting to it is refused.
class RefusingPort {
  public:
    RefusingPort() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        socklen_t length = sizeof(addr);
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
            throw std::runtime_error("RefusingPort: cannot bind 127.0.0.1");
        }
        port_ = ntohs(addr.sin_port);
    }
    ~RefusingPort() { close(fd_); }
    int Port() const { return port_; }

  private:
    int fd_ = -1;
    int port_ = 0;
};

class HttpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        log.SetSink([](LogLevel, std::string_view) {});
        log.SetCapture(true);

        // Reports what arrived, so tests check the request as the server saw it.
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("method=" + req.method + ";body=" + req.body +
                                ";token=" + req.get_header_value("X-Token") +
                                ";type=" + req.get_header_value("Content-Type") +
                                ";step=" + req.get_param_value("step"),
                            "application/octet-stream");
            res.set_header("X-Reply", "yes");
        };
        auto& s = server.Server();
        s.Get("/echo", echo);
        s.Post("/echo", echo);
        s.Put("/echo", echo);
        s.Patch("/echo", echo);
        s.Delete("/echo", echo);
        auto status = [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            if (res.status != 204) res.set_content("status " + req.matches[1].str(), "text/plain");
        };
        s.Get(R"(/status/(\d+))", status);
        s.Post(R"(/status/(\d+))", status);
        s.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
            server.HoldUntilReleased();
            res.set_content("late", "text/plain");
        });
        // Declared length, not compressible (sent as is).
        s.Get(R"(/bytes/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(Filler(std::stoul(req.matches[1])), "application/octet-stream");
        });
        // No declared length: the client only learns the size while reading.
        s.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const std::size_t total = std::stoul(req.matches[1]);
            res.set_chunked_content_provider(
                "application/octet-stream", [total](std::size_t offset, httplib::DataSink& sink) {
                    const std::string all = Filler(total);
                    const std::size_t piece = std::min<std::size_t>(4096, total - offset);
                    sink.write(all.data() + offset, piece);
                    if (offset + piece == total) sink.done();
                    return true;
                });
        });
        // Text is compressed on the wire, so the body grows only once decoded.
        s.Get(R"(/text/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'z'), "text/plain");
        });
        s.Get("/redirect/http", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/echo?step=redirected");
        });
        s.Get("/redirect/file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        s.Get("/redirect/ftp", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("ftp://127.0.0.1:" + std::to_string(server.Port()) + "/");
        });
        server.Start();
    }

    // Sends one request and polls until its callback ran.
    HttpResponse Fetch(HttpRequest request) {
        std::optional<HttpResponse> got;
        http.Send(std::move(request), [&](const HttpResponse& response) { got = response; });
        EXPECT_TRUE(http.WaitForAll(10));
        EXPECT_TRUE(got.has_value());
        return got.value_or(HttpResponse{});
    }

    Logger log;
    test::LocalServer server;
    Http http{log};
};

TEST_F(HttpTest, MethodsCarryBodyAndHeadersToTheServerAndBringTheReplyBack) {
    using Send = std::function<RequestId(Http&, const std::string&, Http::Callback)>;
    const HttpHeaders headers = {{"X-Token", "t0k"}, {"Content-Type", "application/json"}};
    struct Case {
        const char* name;
        Send send;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"Get", [&](Http& h, const std::string& url, auto cb) { return h.Get(url, cb, headers); },
         "method=GET;body=;token=t0k;type=application/json;step="},
        {"Post",
         [&](Http& h, const std::string& url, auto cb) {
             return h.Post(url, R"({"score":12})", cb, headers);
         },
         R"(method=POST;body={"score":12};token=t0k;type=application/json;step=)"},
        {"Put",
         [&](Http& h, const std::string& url, auto cb) {
             return h.Put(url, "name=Ann", cb, {{"X-Token", "t1"}});
         },
         // Without a Content-Type of their own, bodies go out as a form.
         "method=PUT;body=name=Ann;token=t1;type=application/x-www-form-urlencoded;step="},
        {"Delete",
         [&](Http& h, const std::string& url, auto cb) { return h.Delete(url, cb, headers); },
         "method=DELETE;body=;token=t0k;type=application/json;step="},
        {"Patch via Send, lower-case method",
         [&](Http& h, const std::string& url, auto cb) {
             return h.Send({.method = "patch", .url = url, .headers = headers, .body = "[1,2]"},
                           cb);
         },
         "method=PATCH;body=[1,2];token=t0k;type=application/json;step="},
        {"Post with an empty body",
         [&](Http& h, const std::string& url, auto cb) { return h.Post(url, "", cb, headers); },
         "method=POST;body=;token=t0k;type=application/json;step="},
        {"Delete with a body",
         [&](Http& h, const std::string& url, auto cb) {
             return h.Send({.method = "DELETE", .url = url, .headers = headers, .body = "id=4"},
                           cb);
         },
         "method=DELETE;body=id=4;token=t0k;type=application/json;step="},
        {"Binary body with a zero byte",
         [&](Http& h, const std::string& url, auto cb) {
             return h.Post(url, std::string("a\0b", 3), cb, headers);
         },
         "method=POST;body=" + std::string("a\0b", 3) + ";token=t0k;type=application/json;step="},
    };
    for (const Case& c : cases) {
        std::optional<HttpResponse> got;
        c.send(http, server.Url("/echo"), [&](const HttpResponse& r) { got = r; });
        ASSERT_TRUE(http.WaitForAll(10)) << c.name;
        ASSERT_TRUE(got.has_value()) << c.name;
        EXPECT_TRUE(got->Ok()) << c.name << ": " << got->error;
        EXPECT_EQ(got->status, 200) << c.name;
        EXPECT_EQ(got->body, c.expected) << c.name;
        const std::string* reply = got->FindHeader("x-reply");
        ASSERT_NE(reply, nullptr) << c.name;
        EXPECT_EQ(*reply, "yes") << c.name;
    }
    EXPECT_FALSE(log.Contains(LogLevel::Warning, ""));
}

TEST_F(HttpTest, ReplyStatusesComeBackWithTheirBodies) {
    struct Case {
        long status;
        bool ok;
        std::string body;
    };
    const std::vector<Case> cases = {
        {200, true, "status 200"},  {201, true, "status 201"},  {204, true, ""},
        {404, false, "status 404"}, {500, false, "status 500"}, {503, false, "status 503"},
    };
    for (const Case& c : cases) {
        const HttpResponse r = Fetch({.url = server.Url("/status/" + std::to_string(c.status))});
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.Ok(), c.ok) << c.status;
        EXPECT_EQ(r.body, c.body) << c.status;
        EXPECT_EQ(r.error, "") << c.status;  // the server answered: no transport error
        EXPECT_FALSE(r.timedOut) << c.status;
    }
}

TEST_F(HttpTest, AReplySlowerThanTheTimeoutEndsAsTimedOut) {
    const auto start = Clock::now();
    std::optional<HttpResponse> got;
    http.Send({.url = server.Url("/hold"), .timeoutSeconds = 0.3},
              [&](const HttpResponse& r) { got = r; });
    // Polling has to start the transfer before the server can see it.
    while (!server.WaitForHeld(1, 1ms) && SecondsSince(start) < 5) http.Poll();
    ASSERT_TRUE(http.WaitForAll(10));
    const double elapsed = SecondsSince(start);

    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(got->timedOut);
    EXPECT_EQ(got->error, "timeout");
    EXPECT_EQ(got->status, 0);
    EXPECT_FALSE(got->Ok());
    EXPECT_GE(elapsed, 0.25);
    EXPECT_LT(elapsed, 5.0);  // far below the 10 s the server would hold it
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "timeout"));
}

TEST_F(HttpTest, ARefusedConnectionIsATransportErrorWithoutStatus) {
    RefusingPort closed;
    const std::string url = "http://127.0.0.1:" + std::to_string(closed.Port()) + "/scores";
    const HttpResponse r = Fetch({.url = url + "?player=7"});
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.timedOut);
    EXPECT_FALSE(r.error.empty());
    EXPECT_NE(r.error, "timeout");
    EXPECT_FALSE(r.Ok());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "GET " + url + " failed: " + r.error));
}

TEST_F(HttpTest, CallbacksRunOnlyInsidePollOnTheCallingThread) {
    bool insidePoll = false;
    std::vector<std::thread::id> threads;
    std::vector<bool> ranInsidePoll;
    auto record = [&](const HttpResponse&) {
        threads.push_back(std::this_thread::get_id());
        ranInsidePoll.push_back(insidePoll);
    };
    http.Get(server.Url("/echo"), record);
    http.Send({.method = "TRACE", .url = server.Url("/echo")}, record);  // fails at once
    // Time enough for a reply to arrive if anything worked behind the caller's back.
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(threads.empty());
    EXPECT_EQ(http.Pending(), 2u);

    const auto start = Clock::now();
    while (http.Pending() > 0 && SecondsSince(start) < 10) {
        insidePoll = true;
        http.Poll();
        insidePoll = false;
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(threads.size(), 2u);
    for (std::size_t i = 0; i < threads.size(); ++i) {
        EXPECT_EQ(threads[i], std::this_thread::get_id());
        EXPECT_TRUE(ranInsidePoll[i]);
    }
}

TEST_F(HttpTest, PollNeverWaitsForTheNetwork) {
    bool done = false;
    http.Send({.url = server.Url("/hold"), .timeoutSeconds = 20},
              [&](const HttpResponse&) { done = true; });
    const auto start = Clock::now();
    double slowestPoll = 0;
    while (!server.WaitForHeld(1, 1ms) && SecondsSince(start) < 5) {
        const auto before = Clock::now();
        http.Poll();
        slowestPoll = std::max(slowestPoll, SecondsSince(before));
    }
    for (int frame = 0; frame < 50; ++frame) {
        const auto before = Clock::now();
        http.Poll();
        slowestPoll = std::max(slowestPoll, SecondsSince(before));
        std::this_thread::sleep_for(2ms);
    }
    // The reply is held for as long as the test runs: a Poll that waited for it would take
    // seconds. The bound is loose so a busy machine's scheduling cannot fail it.
    EXPECT_LT(slowestPoll, 1.0);
    EXPECT_FALSE(done);

    // WaitForAll gives up at its deadline instead of waiting for the reply.
    const auto waitStart = Clock::now();
    EXPECT_FALSE(http.WaitForAll(0.2));
    EXPECT_GE(SecondsSince(waitStart), 0.2);
    EXPECT_LT(SecondsSince(waitStart), 2.0);
    EXPECT_EQ(http.Pending(), 1u);

    server.Release();
    EXPECT_TRUE(http.WaitForAll(10));
    EXPECT_TRUE(done);
}

TEST_F(HttpTest, AnAbortedRequestNeverRunsItsCallback) {
    std::vector<std::string> ran;
    const RequestId first =
        http.Get(server.Url("/hold"), [&](const HttpResponse&) { ran.push_back("first"); });
    http.Get(server.Url("/hold"),
             [&](const HttpResponse& r) { ran.push_back("second " + r.body); });
    const auto start = Clock::now();
    while (!server.WaitForHeld(2, 1ms) && SecondsSince(start) < 5) http.Poll();

    http.Abort(first);
    http.Abort(first);  // twice, and an id never handed out, are both harmless
    http.Abort(987654);
    EXPECT_EQ(http.Pending(), 1u);
    server.Release();
    ASSERT_TRUE(http.WaitForAll(10));
    EXPECT_EQ(ran, std::vector<std::string>{"second late"});
    EXPECT_FALSE(log.Contains(LogLevel::Warning, ""));  // aborting is not a failure
}

TEST_F(HttpTest, ACallbackCanAbortOtherRequests) {
    // Two requests that are ready in the same Poll: whichever runs first aborts the other.
    std::vector<RequestId> ran;
    RequestId a = 0, b = 0;
    a = http.Send({.method = "TRACE"}, [&](const HttpResponse&) {
        ran.push_back(a);
        http.Abort(b);
    });
    b = http.Send({.method = "TRACE"}, [&](const HttpResponse&) {
        ran.push_back(b);
        http.Abort(a);
    });
    http.Poll();
    EXPECT_EQ(ran.size(), 1u);
    EXPECT_EQ(http.Pending(), 0u);

    // A request still on the network, aborted from another one's callback.
    bool heldRan = false;
    bool echoRan = false;
    const RequestId held =
        http.Get(server.Url("/hold"), [&](const HttpResponse&) { heldRan = true; });
    const auto start = Clock::now();
    while (!server.WaitForHeld(1, 1ms) && SecondsSince(start) < 5) http.Poll();
    http.Get(server.Url("/echo"), [&](const HttpResponse&) {
        echoRan = true;
        http.Abort(held);
    });
    ASSERT_TRUE(http.WaitForAll(5));  // the held request no longer counts once aborted
    EXPECT_TRUE(echoRan);
    server.Release();
    http.WaitForAll(0.3);
    EXPECT_FALSE(heldRan);
}

TEST_F(HttpTest, ACallbackCanStartTheNextRequest) {
    std::vector<std::string> bodies;
    std::function<void(int)> step = [&](int n) {
        http.Get(server.Url("/echo?step=" + std::to_string(n)), [&, n](const HttpResponse& r) {
            bodies.push_back(r.body);
            if (n < 3) step(n + 1);
        });
    };
    step(1);
    ASSERT_TRUE(http.WaitForAll(10));
    ASSERT_EQ(bodies.size(), 3u);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(bodies[n - 1].ends_with(";step=" + std::to_string(n))) << bodies[n - 1];
    }
}

TEST_F(HttpTest, BodiesOverTheSizeCapFailInsteadOfGrowing) {
    struct Case {
        std::string path;
        std::size_t cap;
        bool ok;
    };
    const std::vector<Case> cases = {
        {"/bytes/1000", 1000, true},       {"/bytes/1001", 1000, false},
        {"/chunked/1000", 1000, true},     {"/chunked/5000", 1000, false},
        {"/chunked/300000", 300000, true}, {"/bytes/3000000", 300000, false},
        {"/text/1000000", 100000, false},  // small on the wire, large once decompressed
        {"/text/1000", 1000, true},
    };
    for (const Case& c : cases) {
        http.SetMaxBodyBytes(c.cap);
        const HttpResponse r = Fetch({.url = server.Url(c.path)});
        EXPECT_EQ(r.Ok(), c.ok) << c.path << " cap " << c.cap << ": " << r.error;
        if (c.ok) {
            const std::size_t size = std::stoul(c.path.substr(c.path.rfind('/') + 1));
            EXPECT_EQ(r.body, c.path.starts_with("/text/") ? std::string(size, 'z') : Filler(size))
                << c.path;
        } else {
            EXPECT_EQ(r.error, "response body larger than " + std::to_string(c.cap) + " bytes")
                << c.path;
            EXPECT_TRUE(r.body.empty()) << c.path;
            EXPECT_FALSE(r.timedOut) << c.path;
        }
        if (c.path.starts_with("/text/")) {
            const std::string* encoding = r.FindHeader("Content-Encoding");
            EXPECT_NE(encoding, nullptr) << c.path << " was expected to travel compressed";
        }
    }
}

TEST_F(HttpTest, OnlyHttpIsFollowedAndBadRequestsFailThroughTheCallback) {
    const HttpResponse followed = Fetch({.url = server.Url("/redirect/http")});
    EXPECT_TRUE(followed.Ok()) << followed.error;
    EXPECT_TRUE(followed.body.ends_with(";step=redirected")) << followed.body;
    EXPECT_NE(followed.FindHeader("X-Reply"), nullptr);  // headers of the final reply only
    EXPECT_EQ(followed.FindHeader("Location"), nullptr);

    // Each is refused before anything is read; a client that tried would time out, read a
    // local file or talk another protocol to the test server instead.
    const std::string ftp = "ftp://127.0.0.1:" + std::to_string(server.Port()) + "/";
    struct Case {
        const char* name;
        HttpRequest request;
        std::string errorHas;
    };
    const std::vector<Case> cases = {
        {"redirect to file://", {.url = server.Url("/redirect/file")}, "file"},
        {"redirect to ftp://", {.url = server.Url("/redirect/ftp")}, "ftp"},
        {"file:// URL", {.url = "file:///etc/hostname"}, "file"},
        {"ftp:// URL", {.url = ftp}, "ftp"},
        {"empty URL", {.url = ""}, "URL"},
        {"unsupported method",
         {.method = "TRACE", .url = server.Url("/echo")},
         "unsupported method TRACE"},
        {"header with a line break",
         {.url = server.Url("/echo"), .headers = {{"X-Token", "a\r\nX-Admin: 1"}}},
         "invalid request header"},
        {"header name with a colon",
         {.url = server.Url("/echo"), .headers = {{"X:Token", "a"}}},
         "invalid request header"},
    };
    for (Case c : cases) {
        c.request.timeoutSeconds = 3;
        bool called = false;
        http.Send(c.request, [&](const HttpResponse& r) {
            called = true;
            EXPECT_NE(r.error.find(c.errorHas), std::string::npos) << c.name << ": " << r.error;
            EXPECT_FALSE(r.timedOut) << c.name;
            EXPECT_FALSE(r.Ok()) << c.name;
            EXPECT_EQ(r.body.find("method="), std::string::npos) << c.name;
        });
        EXPECT_FALSE(called) << c.name;
        ASSERT_TRUE(http.WaitForAll(10)) << c.name;
        EXPECT_TRUE(called) << c.name;
    }
}

TEST_F(HttpTest, LogsNeverShowQueriesOrHeaders) {
    const HttpHeaders secretHeaders = {{"Authorization", "Bearer HEADER-SECRET"},
                                       {"X-Token", "ANOTHER-SECRET"}};
    Fetch({.url = server.Url("/echo?key=QUERY-SECRET"), .headers = secretHeaders});
    Fetch({.method = "POST",
           .url = server.Url("/status/500?key=QUERY-SECRET#frag-SECRET"),
           .headers = secretHeaders,
           .body = "x"});

    ASSERT_EQ(log.Captured().size(), 1u);
    const LogLine& line = log.Captured()[0];
    EXPECT_EQ(line.level, LogLevel::Warning);
    EXPECT_EQ(line.text, "[Http] POST " + server.Url("/status/500") + " failed: HTTP 500");
    for (const LogLine& l : log.Captured()) EXPECT_EQ(l.text.find("SECRET"), std::string::npos);
}

TEST_F(HttpTest, DestroyingTheClientDropsPendingRequestsSilently) {
    int ran = 0;
    {
        Http local(log);
        local.Get(server.Url("/hold"), [&](const HttpResponse&) { ++ran; });
        const auto start = Clock::now();
        while (!server.WaitForHeld(1, 1ms) && SecondsSince(start) < 5) local.Poll();
        local.Get(server.Url("/echo"), [&](const HttpResponse&) { ++ran; });   // not started
        local.Send({.method = "TRACE"}, [&](const HttpResponse&) { ++ran; });  // ready
        EXPECT_EQ(local.Pending(), 3u);
    }
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, ""));
}

TEST(HttpUrlForLog, DropsQueryFragmentAndCredentials) {
    struct Case {
        const char* url;
        const char* logged;
    };
    const Case cases[] = {
        {"https://api.example.com/v1/scores?token=abc", "https://api.example.com/v1/scores"},
        {"http://user:pass@host:8080/p?q=1#f", "http://host:8080/p"},
        {"http://user@host", "http://host"},
        {"http://host/p#section", "http://host/p"},
        {"http://host/files/a@b.txt", "http://host/files/a@b.txt"},
        {"http://host/p?next=http://u:p@other/", "http://host/p"},
        {"http://a:b@c:d@host/x", "http://host/x"},
        {"host/path", "host/path"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(UrlForLog(c.url), c.logged) << c.url;
}

// A certificate nobody vouches for: TLS verification must reject it. Test material only.
constexpr const char* kSelfSignedCert = R"(-----BEGIN CERTIFICATE-----
MIIBjzCCATagAwIBAgIUOBQHRsIF9NU73Rb3T0Tw+YNt6NUwCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIyMzE4MDEwMVoYDzIxMjYxMTI5
MTgwMTAxWjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAASdw2dNoO9/H2sOgp7bSEo0Kkspg5tLKEJNmdPUhk2u46QnBF4hgoZi
YFJsTMOHvpimrympBvrcGcoyhPjpmQfFo2QwYjAdBgNVHQ4EFgQU0y3hSau/S4yw
kC++3x/mOfHJFuAwHwYDVR0jBBgwFoAU0y3hSau/S4ywkC++3x/mOfHJFuAwDwYD
VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0cAMEQC
IFjj4hNMYtCw1UpCCFrjkYWg4FbnZ3pXLJdhsHzdHkDNAiA7OX1Zu3yW99Re2awT
BrR6znPSUOBq07OVHNBKvNvY7g==
-----END CERTIFICATE-----
)";
constexpr const char* kSelfSignedKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgaW/VcPpwuDaNYLhO
DCVpZY/GIsP7WvvDi2Y0DI1FUZuhRANCAASdw2dNoO9/H2sOgp7bSEo0Kkspg5tL
KEJNmdPUhk2u46QnBF4hgoZiYFJsTMOHvpimrympBvrcGcoyhPjpmQfF
-----END PRIVATE KEY-----
)";

TEST(HttpTls, AnUntrustedCertificateIsRejected) {
    namespace fs = std::filesystem;
    std::string folder = (fs::temp_directory_path() / "http-tls-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const fs::path cert = fs::path(folder) / "cert.pem";
    const fs::path key = fs::path(folder) / "key.pem";
    std::ofstream(cert) << kSelfSignedCert;
    std::ofstream(key) << kSelfSignedKey;

    bool reached = false;
    {
        test::LocalServer server(cert.string(), key.string());
        server.Server().Get("/", [&](const httplib::Request&, httplib::Response& res) {
            reached = true;
            res.set_content("secret", "text/plain");
        });
        server.Start();

        Logger log;
        log.SetSink([](LogLevel, std::string_view) {});
        Http http(log);
        std::optional<HttpResponse> got;
        http.Get(server.Url("/"), [&](const HttpResponse& r) { got = r; });
        ASSERT_TRUE(http.WaitForAll(10));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->status, 0);
        EXPECT_FALSE(got->Ok());
        EXPECT_NE(got->error.find("certificate"), std::string::npos) << got->error;
        EXPECT_TRUE(got->body.empty());
    }
    EXPECT_FALSE(reached);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace engine
