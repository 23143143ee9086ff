#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Types.h"

namespace desktop {

class Renderer;

// A developer's check of partial redraws (`--check-redraw`): after one, the whole tree is drawn
// again, with the same textures, into a picture of its own and compared with the kept one.
// Pixels that differ by more than rounding are a change the damage missed.
class RedrawCheck {
  public:
    struct Result {
        int differing = 0;            // pixels off by more than kTolerance in a channel
        SDL_Rect bounds{0, 0, 0, 0};  // around them
    };
    // Pixels kept from an earlier frame may have been drawn through another texture (a tint
    // applied while drawing rather than baked in), which rounds a channel differently.
    static constexpr int kTolerance = 3;

    RedrawCheck(SDL_Renderer* renderer, Renderer& drawer, engine::Logger& log);
    ~RedrawCheck();
    RedrawCheck(const RedrawCheck&) = delete;
    RedrawCheck& operator=(const RedrawCheck&) = delete;

    // `kept` is the painter's picture, the output's size. Logs what differs.
    Result Compare(SDL_Texture* kept, const engine::ui::Canvas& canvas,
                   const engine::ui::CanvasViewport& viewport, const engine::ui::Color& letterbox);
    long Checked() const { return checked_; }
    long Failed() const { return failed_; }

  private:
    bool Read(SDL_Texture* texture, int width, int height, std::vector<uint32_t>& into);

    SDL_Renderer* renderer_;
    engine::Logger& log_;
    Renderer& drawer_;
    SDL_Texture* picture_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> kept_;
    std::vector<uint32_t> full_;
    long checked_ = 0;
    long failed_ = 0;
};

}  // namespace desktop
