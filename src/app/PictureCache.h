#pragma once

#include <SDL.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/TextureCache.h"
#include "engine/core/Log.h"
#include "engine/ui/Types.h"

namespace desktop {

// The pictures of Image elements, by picture id: a path under the content folder, with or without
// its extension ("icons/Animals.svg", "icons/Animals"). Vector pictures (SVG) are rasterised at
// the size they are drawn at; other formats (PNG, JPEG ... through SDL2_image) are loaded once and
// scaled. Rounded corners are cut and a resting tint is multiplied in when the texture is made
// (a plain copy is the software renderer's fastest draw); while an image's colour changes the
// renderer asks for the untinted (white) texture and tints it while drawing.
class PictureCache {
  public:
    static constexpr size_t kDefaultBudget = 32u << 20;
    static constexpr int kMaxSide = 4096;

    PictureCache(SDL_Renderer* renderer, std::filesystem::path contentRoot, engine::Logger& log,
                 size_t byteBudget = kDefaultBudget);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The picture's own size in pixels; nullopt when it cannot be loaded (logged once per id).
    std::optional<engine::ui::Vec2> NaturalSize(std::string_view id);
    // The picture at width x height pixels, tinted by the colour's RGB, corners rounded by
    // `radius` pixels. nullptr when it cannot be loaded.
    const CachedTexture* Get(std::string_view id, int width, int height, float radius,
                             const engine::ui::Color& tint = engine::ui::Color::White());

    void EndFrame() { textures_.EndFrame(); }
    void Clear() { textures_.Clear(); }
    const TextureCache& Textures() const { return textures_; }

  private:
    struct Source {
        bool loaded = false;
        bool vector = false;
        std::string bytes;              // an SVG document
        SDL_Surface* raster = nullptr;  // any other picture, as ARGB8888
        int width = 0;
        int height = 0;
    };
    Source* Load(std::string_view id);
    std::optional<std::filesystem::path> Resolve(std::string_view id) const;
    SDL_Surface* Rasterise(Source& source, int width, int height);

    SDL_Renderer* renderer_;
    std::filesystem::path root_;
    engine::Logger& log_;
    TextureCache textures_;
    std::map<std::string, Source, std::less<>> sources_;
};

}  // namespace desktop
