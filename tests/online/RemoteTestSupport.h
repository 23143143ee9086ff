#pragma once

// Helpers shared by the remote-configuration tests: waiting for a report in real time (the local
// server answers from its own thread) and a scripted service that records every read.

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "TestEngine.h"
#include "engine/storage/Json.h"
#include "online/RemoteConfigService.h"

namespace Zalvo::testing {

// Waits in real time: the local server answers from its own thread.
template <typename Predicate>
bool StepUntilReal(engine::testing::TestEngine& t, Predicate predicate, double seconds = 10) {
    return t.StepUntilReal(predicate, seconds);
}

struct Report {
    bool fromServer = false;
    bool changed = false;
    int status = -1;
};

// Collects every report a service raises.
struct ReportLog {
    std::vector<Report> reports;
    void Attach(RemoteConfigService& service) {
        service.FetchCompleted.Add(this, 0, [this](bool fromServer, bool changed, int status) {
            reports.push_back({fromServer, changed, status});
        });
    }
};

// A service whose values and reports the test scripts. Each read is recorded as
// "<kind> <key> <default>" so a test can check what was asked, in which order, with which default.
class ScriptedRemoteConfig : public RemoteConfigService {
  public:
    engine::Json values = engine::Json::object();
    // Reads are a log of what was asked, so const reads append to it.
    mutable std::vector<std::string> reads;
    int fetches = 0;

    void Fetch() override { ++fetches; }
    void Report(bool fromServer) { FetchCompleted.Invoke(fromServer, fromServer, 200); }

    int GetInt(std::string_view key, int def) const override {
        Record("int", key, std::to_string(def));
        const auto* v = Find(key);
        return v && v->is_number_integer() ? v->get<int>() : def;
    }
    float GetFloat(std::string_view key, float def) const override {
        Record("float", key, engine::Json(def).dump());
        const auto* v = Find(key);
        return v && v->is_number() ? v->get<float>() : def;
    }
    bool GetBool(std::string_view key, bool def) const override {
        Record("bool", key, def ? "true" : "false");
        const auto* v = Find(key);
        return v && v->is_boolean() ? v->get<bool>() : def;
    }
    std::string GetString(std::string_view key, std::string_view def) const override {
        Record("string", key, std::string(def));
        const auto* v = Find(key);
        return v && v->is_string() ? v->get<std::string>() : std::string(def);
    }

  private:
    const engine::Json* Find(std::string_view key) const {
        auto it = values.find(std::string(key));
        return it == values.end() ? nullptr : &*it;
    }
    void Record(const char* kind, std::string_view key, const std::string& def) const {
        reads.push_back(std::string(kind) + " " + std::string(key) + " " + def);
    }

  public:
    // Installs a scripted service on the engine and returns it.
    static ScriptedRemoteConfig& InstallOn(engine::Engine& engine) {
        auto service = std::make_unique<ScriptedRemoteConfig>();
        auto& raw = *service;
        RemoteConfigService::Install(engine, std::move(service));
        return raw;
    }
};

}  // namespace Zalvo::testing
