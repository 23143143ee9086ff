/*
 * Loads and saves one JSON document through the DataDir, which is asked for afresh on each call.
 * Load separates three outcomes: no usable bytes, damaged content that is set aside, and an
 * accepted object.
 */
#include "engine/platform/desktop/StateFile.h"

namespace engine::platform::desktop {

StateFile::StateFile(std::function<DataDir&()> data, Logger& log, std::string name, std::string tag)
    : data_(std::move(data)), log_(log), name_(std::move(name)), tag_(std::move(tag)) {}

std::optional<Json> StateFile::Load(const Validator& valid) {
    DataDir& data = data_();
    if (!data.Exists(name_)) return std::nullopt;
    const std::optional<std::string> bytes = data.Read(name_);
    if (!bytes) return std::nullopt;  // unreadable: DataDir warned; leave the file alone
    JsonLimits limits;
    limits.maxBytes = 4 * 1024 * 1024;
    std::optional<Json> state = TryParseJson(*bytes, limits);
    bool accepted = false;
    try {
        // An empty validator accepts any object, while a top-level array or number counts as
        // damaged.
        accepted = state && state->is_object() && (!valid || valid(*state));
    } catch (const Json::exception&) {
        accepted = false;  // a value of the wrong type where the validator looked
    }
    // Past this point the bytes were readable but rejected, so setting them aside keeps the next
    // Save from overwriting them.
    if (accepted) return state;
    log_.Warning(tag_ + " " + name_ + " is damaged; starting empty");
    data.SetAside(name_);
    return std::nullopt;
}

bool StateFile::Save(const Json& state) {
    const bool ok = data_().WriteAtomic(name_, state.dump(2) + "\n");
    if (!ok) log_.Warning(tag_ + " could not write " + name_);
    return ok;
}

}  // namespace engine::platform::desktop
