/*
 * Serves scripted HTTP replies and keeps a decoded record of what each request carried. A test
 * calls Configure to point the engine here, changes replies through Set and reads the record
 * through Requests or Count. All routes end in Answer, which runs on the server's side while the
 * test goes on stepping the engine. One mutex therefore guards the record and the replies.
 */
#pragma once

// A stand-in for the online database and the authentication service on 127.0.0.1: the sign-up
// and refresh endpoints under a path prefix, as local emulators serve them, and database nodes
// under "/db/". Replies are scripted per endpoint; every request is recorded.

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "TestEngine.h"
#include "engine/net/LocalServer.h"
#include "engine/storage/Settings.h"

namespace Zalvo::testing {

class FakeBackend {
  public:
    // An aggregate, so a test can write {500, "oops"} and leave the delay and the hold at their
    // defaults.
    struct Reply {
        int status = 200;
        std::string body;
        int delayMs = 0;
        bool hold = false;  // no answer until the server stops
    };
    struct Seen {
        std::string method;
        std::string path;
        std::string key;   // the "key" query value, decoded
        std::string auth;  // the "auth" query value, decoded
        std::string body;
        std::string contentType;
        std::string refreshToken;  // the form's refresh_token, decoded
    };

    static constexpr const char* kApiKey = "test-key-12345";

    // The handlers capture this and pass the reply members by reference, so a later Set affects
    // the next request without registering a route again. Start comes last, when all routes are in
    // place and all members are constructed.
    FakeBackend() {
        auto& s = server.Server();
        s.Post("/auth/identitytoolkit/v3/relyingparty/signupNewUser",
               [this](const httplib::Request& req, httplib::Response& res) {
                   Answer(req, res, signUp);
               });
        s.Post("/token/v1/token", [this](const httplib::Request& req, httplib::Response& res) {
            Answer(req, res, refresh);
        });
        s.Get(R"(/db/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            Answer(req, res, node);
        });
        s.Put(R"(/db/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            Answer(req, res, put);
        });
        // PUT, DELETE and POST on a node share the reply `put`; only GET uses `node`.
        s.Delete(R"(/db/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            Answer(req, res, put);
        });
        s.Post(R"(/db/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            Answer(req, res, put);
        });
        server.Start();
    }

    // Points the engine's settings at this backend.
    void Configure(engine::Engine& engine, double timeoutSeconds = 5) {
        auto& settings = engine.GetSettings();
        settings.Set("database_url", server.Url("/db/"));
        // One base ends without a slash and the other with one. The client has to join both
        // correctly to hit the routes "/auth/identitytoolkit/..." and "/token/v1/token".
        settings.Set("auth_signup_url", server.Url("/auth"));
        settings.Set("auth_refresh_url", server.Url("/token/"));
        settings.Set("api_key", kApiKey);
        settings.Set("database_timeout_seconds", timeoutSeconds);
    }

    // Returns a copy made under the lock, so the caller can go through it while further requests
    // are being recorded.
    std::vector<Seen> Requests() {
        std::lock_guard lock(mutex);
        return seen;
    }
    size_t Count(const std::string& pathPart) {
        size_t n = 0;
        // Works on the copy from Requests() and takes no lock itself; std::mutex must not be
        // locked twice by the same thread.
        for (const auto& r : Requests())
            if (r.path.find(pathPart) != std::string::npos) ++n;
        return n;
    }
    // `endpoint` is one of this object's own reply members, as in Set(backend.node, ...). A
    // request already past its copy in Answer keeps the old reply.
    void Set(Reply& endpoint, Reply reply) {
        std::lock_guard lock(mutex);
        endpoint = std::move(reply);
    }

    // Scripted replies (set them through Set() once requests may be running).
    Reply signUp{200, R"({"kind": "identitytoolkit#SignupNewUserResponse",
                          "idToken": "id+/=&1", "refreshToken": "re+/=&1",
                          "expiresIn": "3600", "localId": "user-1"})"};
    Reply refresh{200, R"({"expires_in": "3600", "token_type": "Bearer",
                           "refresh_token": "re+/=&2", "id_token": "id+/=&2",
                           "user_id": "someone-else", "project_id": "1"})"};
    Reply node{200, "{}"};
    Reply put{200, "{}"};

    engine::test::LocalServer server;

  private:
    void Answer(const httplib::Request& req, httplib::Response& res, const Reply& endpoint) {
        Reply reply;
        {
            std::lock_guard lock(mutex);
            Seen s{req.method,
                   req.path,
                   req.get_param_value("key"),
                   req.get_param_value("auth"),
                   req.body,
                   req.get_header_value("Content-Type"),
                   ""};
            // httplib adds the fields of a form body to the request's parameters, already decoded.
            // The prefix test also accepts a content type followed by a charset.
            if (s.contentType.starts_with("application/x-www-form-urlencoded"))
                s.refreshToken = req.get_param_value("refresh_token");
            seen.push_back(std::move(s));
            // The reply is copied in the same locked block that records the request. Holding or
            // sleeping comes after the lock is released, so a slow reply does not block Requests()
            // or Set() in the test.
            reply = endpoint;
        }
        if (reply.hold) server.HoldUntilReleased();
        if (reply.delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
        res.status = reply.status;
        res.set_content(reply.body, "application/json");
    }

    std::mutex mutex;
    std::vector<Seen> seen;
};

}  // namespace Zalvo::testing
