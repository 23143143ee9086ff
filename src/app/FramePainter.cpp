/*
 * Paints a frame in one of two ways. With a target texture, Paint collects the canvas's changes,
 * has the tracker turn them into areas, fills and draws those areas on the texture, and copies the
 * texture to the output. Without one, it fills and draws the whole output directly. The texture
 * and the tracker's memory must agree, so wherever the texture is replaced or dropped the tracker
 * is told to forget.
 */
#include "app/FramePainter.h"

#include <algorithm>
#include <cmath>

#include "app/RedrawCheck.h"
#include "app/Renderer.h"

namespace desktop {

namespace {

// Clamping first keeps the cast within a byte; 0.5 gives 127.5, which rounds to 128.
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

FramePainter::FramePainter(SDL_Renderer* renderer, Renderer& drawer)
    : renderer_(renderer), drawer_(drawer) {
    SDL_RendererInfo info{};
    targetsSupported_ = SDL_GetRendererInfo(renderer_, &info) == 0 &&
                        (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
}

FramePainter::~FramePainter() {
    if (target_ != nullptr) SDL_DestroyTexture(target_);
}

long FramePainter::Stats::Pixels() const {
    long pixels = 0;
    for (const SDL_Rect& r : areas) pixels += static_cast<long>(r.w) * static_cast<long>(r.h);
    return pixels;
}

bool FramePainter::Unsettled() const {
    return !drawer_.Unsettled().empty();
}

void FramePainter::Invalidate() {
    // After a device reset the texture itself is gone too: make a new one.
    if (target_ != nullptr) SDL_DestroyTexture(target_);
    target_ = nullptr;
    tracker_.Forget();
}

bool FramePainter::EnsureTarget(int width, int height) {
    if (!targetsSupported_) return false;
    if (target_ != nullptr && width == width_ && height == height_) return true;
    if (target_ != nullptr) SDL_DestroyTexture(target_);
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                width, height);
    if (target_ == nullptr) {
        targetsSupported_ = false;  // drawing straight to the output still works
        return false;
    }
    // The copy to the output then replaces its pixels instead of blending with them.
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    width_ = width;
    height_ = height;
    // A new texture holds no earlier picture, so the next Collect must report everything.
    tracker_.Forget();
    return true;
}

void FramePainter::Fill(SDL_Renderer* renderer, const SDL_Rect* area,
                        const engine::ui::Color& color) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, Channel(color.r), Channel(color.g), Channel(color.b), 255);
    if (area == nullptr) {
        SDL_RenderClear(renderer);
    } else {
        SDL_RenderFillRect(renderer, area);
    }
}

void FramePainter::Paint(engine::ui::Canvas& canvas, const engine::ui::CanvasViewport& viewport,
                         const engine::ui::Color& letterbox) {
    // With a target still set, SDL would report that texture's size instead of the output's.
    SDL_SetRenderTarget(renderer_, nullptr);
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    engine::ui::Canvas::Changes changes = canvas.TakeChanges();
    const auto& unsettled = drawer_.Unsettled();
    // Unsettled elements join the changes, so they are drawn again even if the tree did not report
    // them.
    changes.elements.insert(changes.elements.end(), unsettled.begin(), unsettled.end());
    if (!EnsureTarget(w, h)) {
        Fill(renderer_, nullptr, letterbox);
        drawer_.Draw(canvas, viewport);
        stats_ = {true, {{0, 0, w, h}}};
        return;
    }
    const float scale = viewport.Scale();
    const engine::ui::Vec2 offset = viewport.Offset();
    // The right-hand matrix applies first: canvas to world, then the viewport. With scale 0.5 and
    // offset (0, 40), world point (100, 200) lands on pixel (50, 140).
    const engine::ui::Affine toPixels =
        engine::ui::Affine{scale, 0.0f, 0.0f, scale, offset.x, offset.y} *
        canvas.LocalToWorldMatrix();
    const DamageTracker::Damage damage =
        tracker_.Collect(canvas, toPixels, SDL_Rect{0, 0, w, h}, changes, drawer_);
    stats_.everything = damage.everything;
    stats_.areas = damage.everything ? std::vector<SDL_Rect>{{0, 0, w, h}} : damage.areas;
    if (!damage.Empty()) {
        SDL_SetRenderTarget(renderer_, target_);
        if (damage.everything) {
            Fill(renderer_, nullptr, letterbox);
            drawer_.Draw(canvas, viewport);
        } else {
            bool again = false;  // the areas after the first are the same frame
            for (const SDL_Rect& area : damage.areas) {
                Fill(renderer_, &area, letterbox);
                drawer_.Draw(canvas, viewport, &area, again);
                again = true;
            }
        }
        // The texture has to stop being the target before it can be the source of the copy below.
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    if (check_ != nullptr && !damage.everything)
        check_->Compare(target_, canvas, viewport, letterbox);
    // Done even when nothing changed, because the output's content is not kept after a present.
    SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
}

}  // namespace desktop
