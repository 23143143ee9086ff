/*
 * Draws the canvas in full into a texture of its own and compares it pixel by pixel with the
 * picture that partial redraws have built up. Compare draws, reads both textures back into ARGB
 * buffers through Read, and logs the count and the surrounding box of the pixels that Near
 * rejects. The texture and the buffers are kept between checks, and the renderer is left on its
 * default target.
 */
#include "app/RedrawCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/FramePainter.h"
#include "app/Renderer.h"
#include "engine/core/Text.h"

namespace desktop {

namespace {

// Compares the four 8-bit channels apart: with a tolerance of 3, 0x10 against 0x13 passes and 0x10
// against 0x14 fails.
bool Near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFFu);
        const int cb = static_cast<int>((b >> shift) & 0xFFu);
        if (std::abs(ca - cb) > tolerance) return false;
    }
    return true;
}

}  // namespace

RedrawCheck::RedrawCheck(SDL_Renderer* renderer, Renderer& drawer, engine::Logger& log)
    : renderer_(renderer), log_(log), drawer_(drawer) {}

RedrawCheck::~RedrawCheck() {
    if (picture_ != nullptr) SDL_DestroyTexture(picture_);
}

bool RedrawCheck::Read(SDL_Texture* texture, int width, int height, std::vector<uint32_t>& into) {
    into.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
    SDL_SetRenderTarget(renderer_, texture);
    const bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, into.data(),
                                         width * 4) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    return ok;
}

RedrawCheck::Result RedrawCheck::Compare(SDL_Texture* kept, const engine::ui::Canvas& canvas,
                                         const engine::ui::CanvasViewport& viewport,
                                         const engine::ui::Color& letterbox) {
    int w = 0;
    int h = 0;
    if (SDL_QueryTexture(kept, nullptr, nullptr, &w, &h) != 0) return {};
    if (picture_ == nullptr || w != width_ || h != height_) {
        if (picture_ != nullptr) SDL_DestroyTexture(picture_);
        picture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (picture_ == nullptr) return {};
        width_ = w;
        height_ = h;
    }
    SDL_SetRenderTarget(renderer_, picture_);
    FramePainter::Fill(renderer_, nullptr, letterbox);
    // The final true repeats the last frame: the renderer keeps its frame number, so the sizes and
    // colour choices made for the kept picture are used again.
    drawer_.Draw(canvas, viewport, nullptr, true);
    SDL_SetRenderTarget(renderer_, nullptr);
    // A failed read returns an empty result and does not count as a check.
    if (!Read(kept, w, h, kept_) || !Read(picture_, w, h, full_)) return {};

    Result result;
    int x0 = w;
    int y0 = h;
    int x1 = -1;
    int y1 = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + x;
            if (Near(kept_[i], full_[i], kTolerance)) continue;
            ++result.differing;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    ++checked_;
    if (result.differing > 0) {
        ++failed_;
        // Both corners are inclusive, hence the + 1: differing columns 10 to 12 give a width of 3.
        result.bounds = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
        log_.Warning(
            engine::text::Format("[App] A partial redraw left {0} pixels stale in {1},{2} {3}x{4}",
                                 result.differing, x0, y0, result.bounds.w, result.bounds.h));
    }
    return result;
}

}  // namespace desktop
