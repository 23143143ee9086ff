#pragma once

// A cpp-httplib server on 127.0.0.1 for tests that talk HTTP. Register routes on Server() first,
// then Start(); the server listens on a free port in a background thread until the fixture is
// destroyed. Declare the client (Http) after the LocalServer so it is destroyed first and its
// kept-alive connections do not hold the server's threads.
//
//     LocalServer server;
//     server.Server().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
//         res.set_content("hi", "text/plain");
//     });
//     server.Start();
//     http.Get(server.Url("/hello"), ...);
//
// Handlers that must not answer yet call HoldUntilReleased(); the test calls Release() when it
// wants them to go on (the destructor releases them too, so a failing test never hangs).
// LocalServer(certPath, keyPath) serves HTTPS instead.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace engine::test {

class LocalServer {
  public:
    LocalServer() : server_(std::make_unique<httplib::Server>()) { Configure(); }

    LocalServer(const std::string& certPath, const std::string& keyPath)
        : server_(std::make_unique<httplib::SSLServer>(certPath.c_str(), keyPath.c_str())),
          scheme_("https") {
        if (!server_->is_valid()) throw std::runtime_error("LocalServer: bad certificate or key");
        Configure();
    }

    ~LocalServer() { Stop(); }

    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    httplib::Server& Server() { return *server_; }

    void Start() {
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("LocalServer: no free port on 127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // stop() is ignored until the accept loop runs, so wait for it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!server_->is_running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!server_->is_running()) throw std::runtime_error("LocalServer: did not start");
    }

    void Stop() {
        Release();
        if (thread_.joinable()) {
            server_->stop();
            thread_.join();
        }
    }

    int Port() const { return port_; }
    std::string BaseUrl() const { return scheme_ + "://127.0.0.1:" + std::to_string(port_); }
    std::string Url(const std::string& path) const { return BaseUrl() + path; }

    // Called from a handler: counts the arrival, then blocks until Release() (at most maxWait).
    void HoldUntilReleased(std::chrono::milliseconds maxWait = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        ++held_;
        changed_.notify_all();
        changed_.wait_for(lock, maxWait, [this] { return released_; });
    }

    // Blocks the test until `count` handlers are being held (false after maxWait).
    bool WaitForHeld(int count, std::chrono::milliseconds maxWait = std::chrono::seconds(5)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, maxWait, [&] { return held_ >= count; });
    }

    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

  private:
    void Configure() {
        // Writing a reply to a client that already hung up must not kill the test process.
        std::signal(SIGPIPE, SIG_IGN);
        // Loopback traffic must never be routed to a proxy from the environment.
        setenv("NO_PROXY", "127.0.0.1,localhost", 1);
        setenv("no_proxy", "127.0.0.1,localhost", 1);
        server_->set_keep_alive_timeout(1);
    }

    std::unique_ptr<httplib::Server> server_;
    std::string scheme_ = "http";
    std::thread thread_;
    int port_ = 0;

    std::mutex mutex_;
    std::condition_variable changed_;
    int held_ = 0;
    bool released_ = false;
};

}  // namespace engine::test
