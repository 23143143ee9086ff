// The player's profile file (save_users_data.json), read at start the way the game reads it:
// through the data folder, with unreadable parts set aside and the readable ones written back.
#include <cstdlib>
#include <memory>

#include "FuzzSupport.h"
#include "engine/Engine.h"
#include "profile/UserController.h"

namespace {

std::unique_ptr<engine::Engine> MakeEngine(const std::filesystem::path& data) {
    engine::EngineOptions options;
    options.dataDir = data;
    options.contentDir = fuzzing::ScratchDir() / "no-content";
    options.clock = std::make_unique<engine::FakeClock>();
    options.seed = 1;
    options.readUserSettings = false;
    auto made = std::make_unique<engine::Engine>(std::move(options));
    fuzzing::Quiet(made->Log());
    return made;
}

std::vector<std::string> ProfileTexts() {
    std::vector<std::string> texts;
    if (const auto* users = Zalvo::UserController::Users())
        for (const auto& user : *users) texts.push_back(user->Save());
    return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Zalvo::UserController;
    const std::filesystem::path folder = fuzzing::EmptyDir("data");
    fuzzing::WriteFile(folder / UserController::kSaveFile, fuzzing::AsText(data, size));
    std::vector<std::string> loaded;
    {
        auto engine = MakeEngine(folder);
        UserController::Init();
        Zalvo::User* user = UserController::GetUser(0);
        if (!user) std::abort();  // a start always has a profile
        (void)user->Level();
        (void)user->GetTotalStars();
        (void)user->GetLastUnlockedMap();
        (void)user->GetLastMapStarted();
        loaded = ProfileTexts();
        UserController::Save();
    }
    // What the game saved reads back as the same profiles: nothing read is lost on the next start.
    auto engine = MakeEngine(folder);
    UserController::Init();
    if (ProfileTexts() != loaded) std::abort();
    return 0;
}
