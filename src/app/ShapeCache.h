#pragma once

#include <SDL.h>

#include <string>

#include "app/TextureCache.h"
#include "engine/ui/Types.h"

namespace desktop {

// Rounded rectangles baked into textures at the pixel size they are drawn at, keyed by size,
// radius and colour (white for shapes the renderer tints while their colour changes). An upright
// shape is then one textured quad, which every renderer (the software one included) copies fast and
// with anti-aliased corners.
class ShapeCache {
  public:
    static constexpr size_t kDefaultBudget = 48u << 20;
    // Larger shapes are not baked (the caller draws them as geometry).
    static constexpr int kMaxSide = 4096;

    explicit ShapeCache(SDL_Renderer* renderer, size_t byteBudget = kDefaultBudget)
        : renderer_(renderer), textures_(byteBudget) {}

    // nullptr when the size is empty or too large. With a ring thickness, only the outline that
    // wide inside the edge (borders, the focus ring).
    const CachedTexture* Get(int width, int height, float radius, float ring = 0.0f,
                             const engine::ui::Color& color = engine::ui::Color::White());

    void EndFrame() { textures_.EndFrame(); }
    void Clear() { textures_.Clear(); }
    const TextureCache& Textures() const { return textures_; }

  private:
    SDL_Renderer* renderer_;
    TextureCache textures_;
    std::string key_;
};

}  // namespace desktop
