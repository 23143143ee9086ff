// The build settings file (content/settings.json, and the player's own override file), every
// key read as every type the game asks for.
#include "FuzzSupport.h"
#include "engine/storage/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = fuzzing::ScratchDir() / "settings.json";
    fuzzing::WriteFile(file, fuzzing::AsText(data, size));
    engine::Logger& log = fuzzing::QuietLog();
    const engine::Settings settings = engine::Settings::Load(file, log, false);
    for (const std::string& key : settings.Keys()) {
        (void)settings.GetString(key, "x");
        (void)settings.GetInt(key, 7);
        (void)settings.GetDouble(key, 0.5);
        (void)settings.GetBool(key, true);
        (void)settings.GetDoubleIn(key, 1.0, 0.0, 10.0, log);
    }
    (void)settings.Describe();
    return 0;
}
