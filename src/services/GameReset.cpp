#include "services/GameReset.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/Engine.h"
#include "engine/platform/PlatformServices.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/Prefs.h"
#include "profile/UserController.h"
#include "services/AnalyticsController.h"

namespace Zalvo {

namespace {

struct ResetState {
    bool restart = false;
};

// What survives a reset: the preference database itself (emptied, not removed, so the run's own
// store keeps working until it ends), the store's record of owned products, and the analytics
// logs.
bool Kept(const std::string& name, const std::string& prefsName) {
    if (name.rfind(prefsName, 0) == 0 && name.find(".bad-") == std::string::npos) return true;
    for (const char* kept :
         {"store.json", AnalyticsController::kAnalyticsFile,
          AnalyticsController::kAnalyticsRotatedFile, AnalyticsController::kAttributionFile,
          AnalyticsController::kAttributionRotatedFile})
        if (name == kept) return true;
    return false;
}

}  // namespace

std::vector<std::string> GameReset::FilesToDelete(engine::Engine& engine) {
    namespace fs = std::filesystem;
    engine::DataDir& data = engine.Data();
    const fs::path root = data.Root();
    const std::string prefsName = engine.GetPrefs().File().filename().string();
    std::vector<std::string> files;
    std::error_code error;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error);
    if (error) return files;
    for (; it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (error) break;
        // Only regular files: a link is never followed out of the folder.
        if (!it->is_regular_file(error) || it->is_symlink(error)) continue;
        const std::string name = fs::relative(it->path(), root, error).generic_string();
        if (error || name.empty() || !engine::DataDir::IsValidName(name)) continue;
        if (!Kept(name, prefsName)) files.push_back(name);
    }
    std::sort(files.begin(), files.end());
    return files;
}

void GameReset::ResetEverything(engine::Engine& engine) {
    engine.Log().Log(std::string(kTag) + "Resetting everything");
    // The reminders go first: the layer rewrites its own file as it cancels them.
    auto& notifications = engine.Platform().Notifications();
    notifications.CancelAll();
    notifications.ClearDelivered();
    // The profile, every preference and the ad package's own flag; nothing saves from now on.
    UserController::ResetAll();
    engine.Slot<ResetState>().restart = true;
    // The run ends first, so whatever its quit handlers still write goes with the rest.
    engine.Quit();
    for (const std::string& name : FilesToDelete(engine)) {
        if (!engine.Data().Remove(name))
            engine.Log().Warning(std::string(kTag) + "Could not delete " + name);
    }
}

bool GameReset::RestartWanted(engine::Engine& engine) {
    return engine.HasSlot<ResetState>() && engine.Slot<ResetState>().restart;
}

}  // namespace Zalvo
