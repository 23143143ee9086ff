#pragma once

#include <SDL.h>

#include <vector>

#include "app/DamageTracker.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Types.h"

namespace desktop {

class RedrawCheck;
class Renderer;

// Keeps the last frame's picture in a texture of the output's size and brings it up to date by
// redrawing only where the tree changed (DamageTracker), then copies it to the output: a clock
// ticking on a still board redraws its digits, not the board. Renderers without render targets
// (and a texture that cannot be made) redraw everything every frame instead.
class FramePainter {
  public:
    struct Stats {
        bool everything = false;
        std::vector<SDL_Rect> areas;  // what was redrawn (the whole output for everything)
        long Pixels() const;
    };

    FramePainter(SDL_Renderer* renderer, Renderer& drawer);
    ~FramePainter();
    FramePainter(const FramePainter&) = delete;
    FramePainter& operator=(const FramePainter&) = delete;

    // Redraws what changed since the last call on the kept picture and puts it on the output,
    // ready to be read or presented. `letterbox` fills the output outside the canvas.
    void Paint(engine::ui::Canvas& canvas, const engine::ui::CanvasViewport& viewport,
               const engine::ui::Color& letterbox);
    // The kept picture is lost (the GPU reset its render targets): redraw everything next.
    void Invalidate();

    // Sets `area` (the whole target for nullptr) to an opaque colour, as a frame starts.
    static void Fill(SDL_Renderer* renderer, const SDL_Rect* area, const engine::ui::Color& color);

    // Compares every frame that was not redrawn whole with a full drawing (nullptr: none).
    void SetCheck(RedrawCheck* check) { check_ = check; }

    // Something drawn last frame waits for its resting texture: draw the next frame though the
    // tree may not change.
    bool Unsettled() const;

    // False when the renderer has no render targets (or none could be made): every frame is whole.
    bool KeepsPicture() const { return targetsSupported_; }
    const Stats& LastPaint() const { return stats_; }

  private:
    bool EnsureTarget(int width, int height);

    SDL_Renderer* renderer_;
    Renderer& drawer_;
    DamageTracker tracker_;
    RedrawCheck* check_ = nullptr;
    SDL_Texture* target_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool targetsSupported_ = false;
    Stats stats_;
};

}  // namespace desktop
