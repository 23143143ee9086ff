#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Types.h"

namespace desktop {

class Renderer;

// Where a frame must be redrawn: the output pixels where the elements changed since the last
// frame drew before and draw now, with their subtrees. A label whose text changes damages its own
// lines; a panel that moves damages where it and everything in it were and are. A change of the
// canvas itself (theme, language, focus), a new transform or output size, and the first frame
// damage everything.
//
// It walks the tree once a frame, as the renderer does (inactive subtrees, invisible ones and
// clipping parents alike), and keeps where each element drew; an element nothing above it
// changed keeps its place from the frame before without being measured again.
class DamageTracker {
  public:
    // Up to this many separate areas; more are merged, the pair that grows least first.
    static constexpr size_t kMaxAreas = 4;

    struct Damage {
        bool everything = false;
        std::vector<SDL_Rect> areas;  // when not everything, apart; none when nothing changed
        bool Empty() const { return !everything && areas.empty(); }
    };

    Damage Collect(const engine::ui::Element& root, const engine::ui::Affine& rootToPixels,
                   const SDL_Rect& output, const engine::ui::Canvas::Changes& changes,
                   Renderer& renderer);
    // Forget what was drawn: the next frame damages everything (the kept picture was lost).
    void Forget() { known_ = false; }

  private:
    struct Place {
        std::weak_ptr<const void> life;
        SDL_Rect own{0, 0, 0, 0};
        SDL_Rect subtree{0, 0, 0, 0};
        uint64_t walk = 0;
    };

    SDL_Rect Walk(const engine::ui::Element& element, const engine::ui::Affine& m,
                  float parentAlpha, const SDL_Rect& clip, bool changedAbove, Renderer& renderer);
    Place* Known(const engine::ui::Element* element, const std::weak_ptr<const void>& life);
    void Add(const SDL_Rect& r);

    std::unordered_map<const engine::ui::Element*, Place> places_;
    std::unordered_set<const engine::ui::Element*> changed_;
    std::vector<SDL_Rect> damage_;
    SDL_Rect ring_{0, 0, 0, 0};
    SDL_Rect output_{0, 0, 0, 0};
    engine::ui::Affine toPixels_;
    uint64_t walk_ = 0;
    bool known_ = false;
};

}  // namespace desktop
