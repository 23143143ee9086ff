#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Read-only shipped content (word lists, the localisation table, category data) addressed by a
// path without extension, as "en/Animals" or "Localization".
class Resources {
  public:
    explicit Resources(std::filesystem::path contentRoot);

    // Tries <root>/<path>, then .txt, .tsv, .json, then <root>/words/<path>.txt, and returns the
    // first regular file's bytes unchanged (the caller checks the encoding). nullopt when none
    // exists, or when the path is absolute or contains "..".
    std::optional<std::string> LoadText(std::string_view path) const;
    bool Exists(std::string_view path) const;
    const std::filesystem::path& Root() const { return root_; }

    // $WORDSEARCH_CONTENT_DIR, then the executable's own prefix (<bin>/../share/wordsearch/
    // content), then "content" beside the executable or up to three folders above it, then the
    // configured install prefix's share/wordsearch/content: the first that holds categories.json.
    // Empty when none does.
    static std::filesystem::path FindContentRoot(const char* argv0);

    static bool IsValidPath(std::string_view path);

  private:
    std::optional<std::filesystem::path> Locate(std::string_view path) const;

    std::filesystem::path root_;
};

}  // namespace engine
