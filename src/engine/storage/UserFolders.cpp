/*
 * Finds the base folder for a user's own files from environment variables, with the password
 * database as the last source for the home folder.
 */
#include "engine/storage/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {

const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

std::filesystem::path XdgBaseFolder(const char* variable, const std::filesystem::path& underHome) {
    if (const char* base = NonEmptyEnv(variable); base && base[0] == '/') return base;
    const char* home = NonEmptyEnv("HOME");
    if (!home) {
        // The entry lives in static storage that later lookups may overwrite, so home is copied
        // into a path before returning.
        if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir)
            home = entry->pw_dir;
    }
    if (!home) return {};
    return std::filesystem::path(home) / underHome;
}

}  // namespace engine
