#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace desktop {

// The game's fonts: DejaVu Sans (regular and bold; Latin, accented and Cyrillic letters), opened
// at whole pixel sizes on demand and kept open for the life of the library. TTF_Init must have
// been called before and TTF_Quit must come after the library is gone.
//
// Font ids are those of the labels: "" (or any unknown id) is the regular face, "bold" the bold
// one.
class FontLibrary {
  public:
    static constexpr const char* kRegularFile = "DejaVuSans.ttf";
    static constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";

    explicit FontLibrary(engine::Logger& log);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Finds the font files: $WORDSEARCH_FONT_DIR, then <content>/fonts, then the folders where
    // Debian's fonts-dejavu-core and other distributions install them. False (with an error that
    // names the package) when the regular face is nowhere.
    bool Locate(const std::filesystem::path& contentRoot);
    // The folders Locate() searches, in order.
    static std::vector<std::filesystem::path> SearchFolders(
        const std::filesystem::path& contentRoot);

    // nullptr when the font cannot be opened (logged once per file).
    TTF_Font* Get(std::string_view fontId, int pixelSize);

    const std::filesystem::path& RegularPath() const { return regular_; }
    const std::filesystem::path& BoldPath() const { return bold_; }
    int OpenFontCount() const { return static_cast<int>(fonts_.size()); }

  private:
    engine::Logger& log_;
    std::filesystem::path regular_;
    std::filesystem::path bold_;
    std::map<std::pair<bool, int>, TTF_Font*> fonts_;  // (bold, size)
    bool reportedFailure_ = false;
};

}  // namespace desktop
