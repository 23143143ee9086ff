#pragma once

#include <SDL.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include "app/TextureCache.h"
#include "engine/ui/Types.h"

namespace desktop {

class FontLibrary;

// Rendered pieces of text, keyed by text, pixel size, font and colour (alpha is applied when
// drawing). The renderer asks for white glyphs, tinted while drawing, for a label whose colour is
// changing, so a colour pulse draws from one texture; at rest the colour is rendered in, which
// the software renderer copies several times faster than a tinted texture.
class TextCache {
  public:
    static constexpr size_t kDefaultBudget = 24u << 20;

    TextCache(SDL_Renderer* renderer, FontLibrary& fonts, size_t byteBudget = kDefaultBudget);

    // nullptr for empty text or when the font is missing.
    const CachedTexture* Get(std::string_view font, int pixelSize, std::string_view text,
                             const engine::ui::Color& color = engine::ui::Color::White());
    // Advance width of the text at that size (0 without a font).
    int Width(std::string_view font, int pixelSize, std::string_view text);
    // Distance between the tops of two lines.
    int LineSkip(std::string_view font, int pixelSize);

    void EndFrame() { textures_.EndFrame(); }
    void Clear() { textures_.Clear(); }
    const TextureCache& Textures() const { return textures_; }

  private:
    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    TextureCache textures_;
    std::string key_;  // reused between lookups
    // Advance widths measured so far (a redrawn frame measures every label it damages).
    static constexpr size_t kMaxWidths = 4096;
    std::unordered_map<std::string, int> widths_;
};

}  // namespace desktop
