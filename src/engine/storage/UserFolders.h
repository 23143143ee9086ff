#pragma once

#include <filesystem>

namespace engine {

// The variable's value, or null when it is unset or empty.
const char* NonEmptyEnv(const char* name);

// A per-user base folder of the XDG rules: $<variable> when it is absolute (relative values are
// invalid by those rules and ignored), else <home>/<underHome>, with the home folder from $HOME or
// the password database. Empty when there is no home folder at all.
std::filesystem::path XdgBaseFolder(const char* variable, const std::filesystem::path& underHome);

}  // namespace engine
