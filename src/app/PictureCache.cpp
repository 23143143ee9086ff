/*
 * Turns picture ids into textures of an exact pixel size, keeping two layers: decoded sources by
 * id, and finished textures by id, size, tint and radius. Get looks in the texture cache first; on
 * a miss it loads the source through Load and Resolve, scales it with Rasterise, works tint and
 * corners into the pixels on the CPU and uploads the result. Sources stay in memory until the
 * object is destroyed, while Clear and EndFrame act on the textures alone. A failed load is
 * remembered, so a missing picture costs one search on disk and one warning.
 */
#include "app/PictureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/ShapeRaster.h"
#include "engine/core/Text.h"
#include "engine/storage/Resources.h"

namespace desktop {

PictureCache::PictureCache(SDL_Renderer* renderer, std::filesystem::path contentRoot,
                           engine::Logger& log, size_t byteBudget)
    : renderer_(renderer), root_(std::move(contentRoot)), log_(log), textures_(byteBudget) {}

PictureCache::~PictureCache() {
    textures_.Clear();
    for (auto& [id, source] : sources_) {
        if (source.raster != nullptr) SDL_FreeSurface(source.raster);
    }
}

// Looks for the id as given first, if it has an extension, then with .svg, .png and .jpg added;
// with both icons/Animals.svg and icons/Animals.png on disk, icons/Animals gives the vector one.
// The extension is appended, not replaced: a.b is tried as a.b.svg. The error_code overload makes
// a file system error count as not found instead of throwing.
std::optional<std::filesystem::path> PictureCache::Resolve(std::string_view id) const {
    if (id.empty() || root_.empty() || !engine::Resources::IsValidPath(id)) return std::nullopt;
    std::error_code error;
    const std::filesystem::path base = root_ / std::filesystem::path(std::string(id));
    if (base.has_extension() && std::filesystem::is_regular_file(base, error)) return base;
    for (const char* extension : {".svg", ".png", ".jpg"}) {
        std::filesystem::path candidate = base;
        candidate += extension;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

// The entry is made before the file is looked for, and its loaded flag is set last. A failing
// return in between leaves it false, and later calls for that id give nullptr straight away.
// std::map keeps its nodes in place, so the returned pointer survives later insertions.
PictureCache::Source* PictureCache::Load(std::string_view id) {
    auto it = sources_.find(id);
    if (it != sources_.end()) return it->second.loaded ? &it->second : nullptr;
    Source& source = sources_[std::string(id)];
    const auto path = Resolve(id);
    if (!path) {
        log_.Warning(engine::text::Format("[PictureCache] No picture '{0}' under {1}",
                                          std::string(id), root_.string()));
        return nullptr;
    }
    std::string extension = path->extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The SVG text is kept because Rasterise parses it anew for each size; the surface made here
    // just proves it readable and gives its natural size.
    if (extension == ".svg") {
        std::ifstream file(*path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        source.bytes = text.str();
        // The stream reads source.bytes in place without a copy, so the string must not change
        // until the stream is closed.
        SDL_RWops* rw =
            SDL_RWFromConstMem(source.bytes.data(), static_cast<int>(source.bytes.size()));
        SDL_Surface* natural = rw != nullptr ? IMG_LoadSVG_RW(rw) : nullptr;
        if (rw != nullptr) SDL_RWclose(rw);
        if (natural == nullptr) {
            log_.Warning(engine::text::Format("[PictureCache] Cannot read {0}: {1}", path->string(),
                                              IMG_GetError()));
            return nullptr;
        }
        source.vector = true;
        source.width = natural->w;
        source.height = natural->h;
        SDL_FreeSurface(natural);
    } else {
        SDL_Surface* loaded = IMG_Load(path->c_str());
        // One 32-bit format for all rasters: SDL_SoftStretchLinear needs source and target to have
        // the same one.
        SDL_Surface* argb = loaded != nullptr
                                ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0)
                                : nullptr;
        if (loaded != nullptr) SDL_FreeSurface(loaded);
        if (argb == nullptr) {
            log_.Warning(engine::text::Format("[PictureCache] Cannot read {0}: {1}", path->string(),
                                              IMG_GetError()));
            return nullptr;
        }
        source.raster = argb;
        source.width = argb->w;
        source.height = argb->h;
    }
    source.loaded = true;
    return &source;
}

std::optional<engine::ui::Vec2> PictureCache::NaturalSize(std::string_view id) {
    Source* source = Load(id);
    if (source == nullptr) return std::nullopt;
    return engine::ui::Vec2{static_cast<float>(source->width), static_cast<float>(source->height)};
}

// Returns a new surface that the caller has to free, or nullptr.
SDL_Surface* PictureCache::Rasterise(Source& source, int width, int height) {
    SDL_Surface* result = nullptr;
    if (source.vector) {
        SDL_RWops* rw =
            SDL_RWFromConstMem(source.bytes.data(), static_cast<int>(source.bytes.size()));
        SDL_Surface* svg = rw != nullptr ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
        if (rw != nullptr) SDL_RWclose(rw);
        if (svg == nullptr) return nullptr;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(svg, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(svg);
        if (argb == nullptr) return nullptr;
        // A 200x100 document asked for at 64x64 comes back about 64x32 and goes on to the stretch
        // below.
        if (argb->w == width && argb->h == height) return argb;
        // The rasteriser keeps the document's aspect ratio; stretch to the rectangle asked for.
        result = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (result != nullptr) {
            // Without blending, the alpha is copied as it is instead of being mixed into the blank
            // target.
            SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
            SDL_BlitScaled(argb, nullptr, result, nullptr);
        }
        SDL_FreeSurface(argb);
        return result;
    }
    result = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (result == nullptr) return nullptr;
    if (SDL_SoftStretchLinear(source.raster, nullptr, result, nullptr) != 0) {
        SDL_SetSurfaceBlendMode(source.raster, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(source.raster, nullptr, result, nullptr);
    }
    return result;
}

const CachedTexture* PictureCache::Get(std::string_view id, int width, int height, float radius,
                                       const engine::ui::Color& tint) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    // The colour's alpha enters neither the key nor the pixels; a caller that wants transparency
    // applies it while drawing.
    const uint32_t rgb = ShapeRaster::PackArgb(tint.WithAlpha(1.0f), 1.0f) & 0xFFFFFFu;
    // Radii are rounded to quarter pixels, for the key and the cut alike, so tiny differences
    // share a texture: 5.3 becomes 21 and is cut as 5.25.
    const long quarterRadius = std::lround(std::max(0.0f, radius) * 4.0f);
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, "|%dx%d|%06X|r%ld", width, height, rgb, quarterRadius);
    std::string key(id);
    key += suffix;
    if (const CachedTexture* hit = textures_.Find(key)) return hit;

    Source* source = Load(id);
    if (source == nullptr) return nullptr;
    SDL_Surface* surface = Rasterise(*source, width, height);
    if (surface == nullptr) return nullptr;

    // Tint and corners, straight into the pixels.
    const float r = static_cast<float>(quarterRadius) / 4.0f;
    const bool tinted = rgb != 0xFFFFFFu;
    if (tinted || r > 0.0f) {
        SDL_LockSurface(surface);
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                    static_cast<ptrdiff_t>(y) * surface->pitch);
            for (int x = 0; x < width; ++x) {
                uint32_t p = row[x];
                uint32_t a = p >> 24;
                uint32_t cr = (p >> 16) & 0xFF, cg = (p >> 8) & 0xFF, cb = p & 0xFF;
                if (tinted) {
                    // Whole-number multiply: 200 under a tint of 128 gives 200 * 128 / 255 = 100.
                    cr = cr * ((rgb >> 16) & 0xFF) / 255;
                    cg = cg * ((rgb >> 8) & 0xFF) / 255;
                    cb = cb * (rgb & 0xFF) / 255;
                }
                if (r > 0.0f) {
                    // Sampled at the pixel's centre. A cover of 0.5 turns an alpha of 255 into
                    // 128, which softens the edge of the corner.
                    const float cover = ShapeRaster::Coverage(
                        static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f,
                        static_cast<float>(width), static_cast<float>(height), r);
                    a = static_cast<uint32_t>(std::lround(static_cast<float>(a) * cover));
                }
                row[x] = a << 24 | cr << 16 | cg << 8 | cb;
            }
        }
        SDL_UnlockSurface(surface);
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture == nullptr) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return textures_.Insert(std::move(key), texture, width, height);
}

}  // namespace desktop
