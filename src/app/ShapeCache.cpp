/*
 * Turns a request for a rounded shape into a texture: size, rounded radii and colour form a text
 * key, a hit returns at once, and a miss draws the pixels on the CPU, uploads them and stores the
 * texture under that key.
 */
#include "app/ShapeCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/ShapeRaster.h"

namespace desktop {

const CachedTexture* ShapeCache::Get(int width, int height, float radius, float ring,
                                     const engine::ui::Color& color) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    // Radii in quarter pixels: finer steps would not show.
    const long quarterRadius = std::lround(radius * 4.0f);
    // A ring under an eighth of a pixel rounds to 0 and gives the filled shape.
    const long quarterRing = std::lround(std::max(0.0f, ring) * 4.0f);
    const uint32_t argb = ShapeRaster::PackArgb(color, 1.0f);
    char key[96];
    std::snprintf(key, sizeof key, "%dx%d r%ld t%ld #%08X", width, height, quarterRadius,
                  quarterRing, argb);
    key_ = key;
    if (const CachedTexture* hit = textures_.Find(key_)) return hit;

    // Drawn from the rounded radius, so the pixels match the key: 5.1 becomes 20 quarters, thus
    // 5.0.
    const float r = static_cast<float>(quarterRadius) / 4.0f;
    const std::vector<uint32_t> pixels =
        quarterRing > 0 ? ShapeRaster::RoundedRing(width, height, r,
                                                   static_cast<float>(quarterRing) / 4.0f, color)
                        : ShapeRaster::RoundedRect(width, height, r, color);
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture == nullptr) return nullptr;
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return textures_.Insert(key_, texture, width, height);
}

}  // namespace desktop
