// A reply of the remote-configuration server, taken in by the client and applied to the game's
// tunables as a fetch would.
#include <cstdlib>
#include <memory>

#include "FuzzSupport.h"
#include "engine/Engine.h"
#include "engine/net/Http.h"
#include "online/FirebaseRemoteSettings.h"
#include "online/RemoteConfigService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first two bytes choose the status (mostly 200), the rest is the body.
    engine::HttpResponse reply;
    reply.status = size >= 2 && data[0] == 'S' ? 100 + data[1] % 500 : 200;
    const size_t skip = size >= 2 && data[0] == 'S' ? 2 : 0;
    reply.body.assign(reinterpret_cast<const char*>(data) + skip, size - skip);

    engine::EngineOptions options;
    options.dataDir = fuzzing::EmptyDir("data");
    options.contentDir = fuzzing::ScratchDir() / "no-content";
    options.clock = std::make_unique<engine::FakeClock>();
    options.seed = 1;
    options.readUserSettings = false;
    engine::Engine engine(std::move(options));
    fuzzing::Quiet(engine.Log());

    Zalvo::RemoteConfigClient::Options client;
    client.url = "https://remote.invalid/config";
    auto service = std::make_unique<Zalvo::RemoteConfigClient>(
        engine.GetHttp(), engine.GetScheduler(), engine.Log(), client);
    Zalvo::RemoteConfigClient& remote = *service;
    Zalvo::RemoteConfigService::Install(engine, std::move(service));
    bool reported = false;
    bool fromServer = false;
    bool changed = false;
    auto token = remote.FetchCompleted.Subscribe([&](bool server, bool differ, int) {
        reported = true;
        fromServer = server;
        changed = differ;
    });
    remote.OnReply(reply);
    if (!reported) std::abort();  // every reply ends the fetch
    Lexmill::FirebaseRemoteSettings::HandleRemoteSettings(fromServer, changed,
                                                          static_cast<int>(reply.status));
    (void)Lexmill::FirebaseRemoteSettings::Complete_Chest_Coins();
    (void)Lexmill::FirebaseRemoteSettings::Event_Timer();
    return 0;
}
