/*
 * Turns text into textures and measures it, keeping both results for later frames. Get looks for a
 * finished texture first and renders through SDL_ttf only on a miss, while Width keeps its numbers
 * in a separate map that dropping textures does not touch. Failures are not stored, so the next
 * call tries again.
 */
#include "app/TextCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "app/FontLibrary.h"

namespace desktop {

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts, size_t byteBudget)
    : renderer_(renderer), fonts_(fonts), textures_(byteBudget) {}

const CachedTexture* TextCache::Get(std::string_view font, int pixelSize, std::string_view text,
                                    const engine::ui::Color& color) {
    if (text.empty()) return nullptr;
    auto channel = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    const SDL_Color rgb{channel(color.r), channel(color.g), channel(color.b), 255};
    key_.clear();
    // The separator keeps neighbouring fields from running together. Colour enters as one 24-bit
    // number, so pure red is 16711680, and colours that round to the same 8-bit channels share a
    // texture.
    key_.append(font).append(1, '\x1f');
    key_.append(std::to_string(pixelSize)).append(1, '\x1f');
    key_.append(std::to_string((rgb.r << 16) | (rgb.g << 8) | rgb.b)).append(1, '\x1f');
    key_.append(text);
    if (const CachedTexture* hit = textures_.Find(key_)) return hit;

    TTF_Font* ttf = fonts_.Get(font, pixelSize);
    if (ttf == nullptr) return nullptr;
    // SDL_ttf needs a terminated string, which a string_view does not promise, hence the copy.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(ttf, std::string(text).c_str(), rgb);
    if (surface == nullptr) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const int w = surface->w;
    const int h = surface->h;
    SDL_FreeSurface(surface);
    if (texture == nullptr) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return textures_.Insert(key_, texture, w, h);
}

int TextCache::Width(std::string_view font, int pixelSize, std::string_view text) {
    if (text.empty()) return 0;
    std::string key;
    // The 12 covers two separators and a size of up to ten digits. Colour is left out because it
    // does not change the width.
    key.reserve(font.size() + text.size() + 12);
    key.append(font).append(1, '\x1f').append(std::to_string(pixelSize)).append(1, '\x1f');
    key.append(text);
    if (const auto found = widths_.find(key); found != widths_.end()) return found->second;
    TTF_Font* ttf = fonts_.Get(font, pixelSize);
    int w = 0;
    int h = 0;
    if (ttf == nullptr || TTF_SizeUTF8(ttf, std::string(text).c_str(), &w, &h) != 0) return 0;
    // Texts come and go (a clock's digits): past a bound the measures start again.
    if (widths_.size() >= kMaxWidths) widths_.clear();
    widths_.emplace(std::move(key), w);
    return w;
}

int TextCache::LineSkip(std::string_view font, int pixelSize) {
    TTF_Font* ttf = fonts_.Get(font, pixelSize);
    // Without a font, lines are spaced by the pixel size itself.
    return ttf != nullptr ? TTF_FontLineSkip(ttf) : pixelSize;
}

}  // namespace desktop
