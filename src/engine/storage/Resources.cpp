/*
 * Turns short content names into files under one root folder and reads them whole. LoadText and
 * Exists both go through Locate, which checks the path before it builds a file name, so the two
 * agree on what can be found. FindContentRoot gathers candidate folders in order of preference and
 * picks the first that holds the marker file.
 */
#include "engine/storage/Resources.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Text.h"

namespace fs = std::filesystem;

#ifndef WS_INSTALL_PREFIX
#define WS_INSTALL_PREFIX "/usr/local"
#endif

namespace engine {

Resources::Resources(fs::path contentRoot) : root_(std::move(contentRoot)) {}

// Only a whole part equal to ".." is refused: "en/../x" fails while "a..b" passes. Absolute paths
// must go because joining one to root_ with / would discard root_.
bool Resources::IsValidPath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\0') != std::string_view::npos) return false;
    for (const auto& part : text::Split(path, '/'))
        if (part == "..") return false;
    return true;
}

std::optional<fs::path> Resources::Locate(std::string_view path) const {
    if (!IsValidPath(path)) return std::nullopt;
    const std::string p(path);
    const fs::path candidates[] = {root_ / p, root_ / (p + ".txt"), root_ / (p + ".tsv"),
                                   root_ / (p + ".json"), root_ / "words" / (p + ".txt")};
    for (const auto& candidate : candidates) {
        // With an error code, a path that cannot be examined counts as no match instead of
        // throwing.
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    const auto file = Locate(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // An empty file gets past this check and gives an empty string, not nullopt.
    if (in.bad()) return std::nullopt;
    return std::move(bytes).str();
}

bool Resources::Exists(std::string_view path) const {
    return Locate(path).has_value();
}

fs::path Resources::FindContentRoot(const char* argv0) {
    std::vector<fs::path> candidates;
    if (const char* env = std::getenv("WORDSEARCH_CONTENT_DIR"); env && *env)
        candidates.emplace_back(env);

    // The folder of the program as it was started (a symlink's folder), then of the real file.
    std::vector<fs::path> programFolders;
    std::error_code ec;
    // A bare name was found through PATH and says nothing about the folder, so it is not used.
    if (argv0 && *argv0 && std::string_view(argv0).find('/') != std::string_view::npos) {
        const fs::path started = fs::absolute(argv0, ec);
        if (!ec) programFolders.push_back(started.parent_path());
    }
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) programFolders.push_back(self.parent_path());

    // An installed game: <prefix>/bin/wordsearch reads <prefix>/share/wordsearch/content, wherever
    // the prefix is.
    for (const auto& folder : programFolders)
        candidates.push_back(folder.parent_path() / "share" / "wordsearch" / "content");
    for (const auto& folder : programFolders) {
        fs::path at = folder;
        // From /src/build/bin this adds the content folders of /src/build/bin, /src/build, /src
        // and /. The root is its own parent, which ends the climb.
        for (int up = 0; up <= 3; ++up) {
            candidates.push_back(at / "content");
            if (!at.has_parent_path() || at.parent_path() == at) break;
            at = at.parent_path();
        }
    }
    candidates.push_back(fs::path(WS_INSTALL_PREFIX) / "share" / "wordsearch" / "content");

    for (const auto& candidate : candidates) {
        if (fs::is_regular_file(candidate / "categories.json", ec)) return candidate;
    }
    return {};
}

}  // namespace engine
