// The desktop layers' state files in the data folder: the demo store (store.json), the game
// services (game_services.json), the rating dialog (store_review.json) and the notifications
// (notifications.json). Each layer starts on the same input and saves what it read.
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/core/Clock.h"
#include "engine/platform/desktop/DemoStore.h"
#include "engine/platform/desktop/DesktopGameServices.h"
#include "engine/platform/desktop/DesktopNotifications.h"
#include "engine/platform/desktop/DesktopStoreReview.h"
#include "engine/platform/desktop/Toasts.h"
#include "engine/storage/DataDir.h"
#include "engine/ui/Canvas.h"

namespace layers = engine::platform::desktop;

namespace {

// The state a layer left in its file (the input itself when the layer had nothing to change).
std::optional<engine::Json> Saved(engine::DataDir& dir, const char* name) {
    const auto bytes = dir.Read(name);
    if (!bytes) return std::nullopt;
    auto state = engine::TryParseJson(*bytes);
    if (!state || !state->is_object()) return std::nullopt;
    return state;
}

}  // namespace

// Starts every layer on the data folder, as the game does at start. `change` also makes the
// layers that can be driven without a player write their file back.
void StartLayers(engine::DataDir& dir, const engine::Clock& clock, bool change) {
    engine::Logger& log = fuzzing::QuietLog();
    auto dataFn = [&dir]() -> engine::DataDir& { return dir; };
    static engine::ui::Canvas canvas;
    auto canvasFn = []() -> engine::ui::Canvas& { return canvas; };
    {
        layers::DemoStoreSettings settings;
        layers::DemoStore store(log, clock, dataFn, canvasFn, settings);
    }
    { layers::DesktopGameServices services(log, dataFn, canvasFn, {}); }
    {
        layers::DesktopStoreReview review(log, clock, dataFn, canvasFn, nullptr, {});
        if (change && review.CanRequestReview()) review.RequestReview([] {});
    }
    {
        layers::Toasts toasts(canvasFn);
        layers::DesktopNotifications notifications(
            log, clock, dataFn, toasts, [](const std::vector<std::string>&) { return false; },
            false);
        if (change) notifications.Schedule({"Gift", "Ready"}, 60, 86400);
    }
}

int SetAsideCount(const std::filesystem::path& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().find(".bad-") != std::string::npos) ++count;
    return count;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzzing::AsText(data, size);
    const engine::FakeClock clock;
    const std::filesystem::path folder = fuzzing::EmptyDir("data");
    engine::DataDir dir(folder, fuzzing::QuietLog());
    for (const char* name :
         {layers::DemoStore::kFileName, layers::DesktopGameServices::kFileName,
          layers::DesktopStoreReview::kFileName, layers::DesktopNotifications::kFileName})
        fuzzing::WriteFile(folder / name, text);

    StartLayers(dir, clock, true);
    // A subscription that renews itself runs past now once the store has started.
    if (const auto state = Saved(dir, layers::DemoStore::kFileName)) {
        const engine::Json subscriptions = state->value("subscriptions", engine::Json::object());
        for (const auto& [name, sub] : subscriptions.items())
            if (sub.value("auto_renewing", false) &&
                !(sub.value("expires_ms", 0.0) > clock.UtcNowMilliseconds()))
                std::abort();
    }
    // Whatever fell due while the game was closed was delivered at start: nothing pending is due.
    if (const auto state = Saved(dir, layers::DesktopNotifications::kFileName)) {
        const engine::Json pending = state->value("pending", engine::Json::array());
        for (const auto& n : pending)
            if (!(n.value("fire_ms", 0.0) > clock.UtcNowMilliseconds())) std::abort();
    }
    // What the layers wrote, they read at the next start.
    const int setAside = SetAsideCount(folder);
    StartLayers(dir, clock, false);
    if (SetAsideCount(folder) != setAside) std::abort();
    return 0;
}
