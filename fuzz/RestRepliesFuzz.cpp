// Replies of the online leaderboard's database (a keyed list of score rows) and of the sign-in
// service (the anonymous account, also kept in the preferences and read back at start).
#include <cstdlib>
#include <memory>

#include "FuzzSupport.h"
#include "engine/Engine.h"
#include "online/DatabaseManager.h"
#include "online/LoginAnon.h"
#include "online/TopScore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::Engine* engine = [] {
        engine::EngineOptions options;
        options.dataDir = fuzzing::ScratchDir() / "data";
        options.contentDir = fuzzing::ScratchDir() / "no-content";
        options.clock = std::make_unique<engine::FakeClock>();
        options.seed = 1;
        options.readUserSettings = false;
        auto* made = new engine::Engine(std::move(options));
        fuzzing::Quiet(made->Log());
        return made;
    }();
    (void)engine;
    const std::string text(fuzzing::AsText(data, size));

    bool readable = false;
    const auto rows = Zalvo::DatabaseManager::GetObjectsFromString<LeaderboardModels::TopScore>(
        text, "userID", &readable);
    if (!readable && !rows.empty()) std::abort();
    for (const auto& row : rows) {
        const auto again = LeaderboardModels::TopScore::FromJson(row.ToJson());
        if (!again || again->ToString() != row.ToString()) std::abort();
    }

    // An account the game accepted is stored as text and must read back the same at start.
    if (const auto account = Zalvo::LoginAnon::Parse(text)) {
        const auto again = Zalvo::LoginAnon::Parse(account->ToString());
        if (!again || again->ToString() != account->ToString()) std::abort();
    }
    return 0;
}
