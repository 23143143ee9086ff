#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/Json.h"

namespace engine::platform::desktop {

// One JSON state file of a desktop layer in the data folder ("store.json" ...). Reading a file
// that is damaged or not what `valid` accepts sets it aside with a warning, and the layer starts
// empty; writing is whole and atomic.
class StateFile {
  public:
    using Validator = std::function<bool(const Json&)>;

    StateFile(std::function<DataDir&()> data, Logger& log, std::string name, std::string tag);

    // nullopt when there is no file, or it was set aside.
    std::optional<Json> Load(const Validator& valid);
    bool Save(const Json& state);
    const std::string& Name() const { return name_; }

  private:
    std::function<DataDir&()> data_;
    Logger& log_;
    std::string name_;
    std::string tag_;
};

}  // namespace engine::platform::desktop
