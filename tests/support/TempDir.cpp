/*
 * Creates and removes the tests' temporary folders and locates the source and content folders.
 */
#include "TempDir.h"

#include <cstdlib>
#include <stdexcept>

namespace engine::testing {

TempDir::TempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp writes the real name over the X's in place, so `pattern` holds the folder's path
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = pattern;
}

TempDir::~TempDir() {
    // A destructor must not throw, so a failed removal is ignored.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path SourceDir() {
    return WS_SOURCE_DIR;
}

std::filesystem::path ContentDir() {
    if (const char* dir = std::getenv("WS_CONTENT_DIR")) return dir;
    return std::filesystem::path(WS_SOURCE_DIR) / "content";
}

}  // namespace engine::testing
