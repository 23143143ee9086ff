/*
 * Measures text by asking SDL_ttf for widths at one fixed size and scaling them to the wanted
 * size. MeasureText splits the text into lines and LineWidth supplies the width of each, from a
 * cache keyed by font and line. When no font can be had, the fallback measurer answers.
 */
#include "app/TtfTextMeasurer.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "app/FontLibrary.h"

namespace desktop {

namespace {
// Labels re-measure every frame; the cache only has to hold what is on screen.
constexpr size_t kMaxCachedWidths = 8192;
}  // namespace

float TtfTextMeasurer::LineWidth(std::string_view line, std::string_view font) const {
    if (line.empty()) return 0.0f;
    // The newline cannot occur inside a line, as MeasureText splits on it, so two different font
    // and line pairs never share a key.
    std::string key;
    key.reserve(font.size() + 1 + line.size());
    key.append(font).append(1, '\n').append(line);
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    TTF_Font* ttf = fonts_.Get(font, kReferenceSize);
    int width = 0;
    int height = 0;
    if (ttf != nullptr && TTF_SizeUTF8(ttf, std::string(line).c_str(), &width, &height) != 0)
        width = 0;
    // A full cache is emptied whole; lines still in use are measured again on their next request.
    if (widths_.size() >= kMaxCachedWidths) widths_.clear();
    widths_.emplace(std::move(key), static_cast<float>(width));
    return static_cast<float>(width);
}

engine::ui::Vec2 TtfTextMeasurer::MeasureText(std::string_view utf8, float fontSize,
                                              std::string_view font) const {
    TTF_Font* ttf = fonts_.Get(font, kReferenceSize);
    if (ttf == nullptr) return fallback_.MeasureText(utf8, fontSize, font);
    const float scale = fontSize / static_cast<float>(kReferenceSize);
    float widest = 0.0f;
    int lines = 0;
    size_t start = 0;
    while (true) {
        const size_t end = utf8.find('\n', start);
        widest = std::max(widest, LineWidth(utf8.substr(start, end == std::string_view::npos
                                                                   ? std::string_view::npos
                                                                   : end - start),
                                            font));
        ++lines;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // At size 32 the scale is 0.5, so a reference width of 100 becomes 50. An empty text still
    // counts as one line high.
    return {widest * scale,
            static_cast<float>(lines) * static_cast<float>(TTF_FontLineSkip(ttf)) * scale};
}

}  // namespace desktop
