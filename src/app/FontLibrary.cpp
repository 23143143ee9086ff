/*
 * Finds the font files once and then serves opened fonts from a cache. Locate must succeed before
 * Get returns anything, because Get works from the paths it stores. A face and size is opened on
 * first request and closed by the destructor, so the pointers handed out end with the library.
 */
#include "app/FontLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "engine/core/Text.h"

namespace desktop {

FontLibrary::FontLibrary(engine::Logger& log) : log_(log) {}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

std::vector<std::filesystem::path> FontLibrary::SearchFolders(
    const std::filesystem::path& contentRoot) {
    std::vector<std::filesystem::path> folders;
    if (const char* dir = std::getenv("WORDSEARCH_FONT_DIR"); dir != nullptr && *dir != '\0')
        folders.emplace_back(dir);
    // An empty root would turn this into a fonts folder relative to the working directory.
    if (!contentRoot.empty()) folders.push_back(contentRoot / "fonts");
    folders.emplace_back("/usr/share/fonts/truetype/dejavu");    // Debian, Ubuntu
    folders.emplace_back("/usr/share/fonts/dejavu-sans-fonts");  // Fedora
    folders.emplace_back("/usr/share/fonts/TTF");                // Arch
    folders.emplace_back("/usr/share/fonts/dejavu");
    folders.emplace_back("/usr/local/share/fonts");
    return folders;
}

// The first folder with the regular face wins, and bold is looked for only there. Without it bold_
// repeats the regular path, so bold labels still get a font. Passing error makes a folder that
// cannot be read count as a miss instead of throwing.
bool FontLibrary::Locate(const std::filesystem::path& contentRoot) {
    std::error_code error;
    for (const auto& folder : SearchFolders(contentRoot)) {
        if (!std::filesystem::is_regular_file(folder / kRegularFile, error)) continue;
        regular_ = folder / kRegularFile;
        bold_ = std::filesystem::is_regular_file(folder / kBoldFile, error) ? folder / kBoldFile
                                                                            : regular_;
        log_.Log(engine::text::Format("[FontLibrary] Fonts from {0}", folder.string()));
        return true;
    }
    log_.Error(engine::text::Format(
        "[FontLibrary] {0} was not found (install Debian's fonts-dejavu-core, or point "
        "WORDSEARCH_FONT_DIR at a folder that holds it)",
        kRegularFile));
    return false;
}

TTF_Font* FontLibrary::Get(std::string_view fontId, int pixelSize) {
    if (regular_.empty()) return nullptr;
    const bool bold = fontId == "bold";
    // Clamped before the key is built, so sizes 0 and 1 share one entry and 5000 is opened as
    // 1024.
    pixelSize = std::clamp(pixelSize, 1, 1024);
    const auto key = std::make_pair(bold, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const std::filesystem::path& path = bold ? bold_ : regular_;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr) {
        if (!reportedFailure_) {
            log_.Error(engine::text::Format("[FontLibrary] Cannot open {0}: {1}", path.string(),
                                            TTF_GetError()));
            reportedFailure_ = true;
        }
        return nullptr;
    }
    // Light hinting keeps advances close to the outlines' own, so text measured at one size
    // scales to every other.
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_.emplace(key, font);
    return font;
}

}  // namespace desktop
