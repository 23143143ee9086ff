/*
 * Turns a list of changed elements into a few output rectangles to redraw. Collect first adds the
 * places where the listed elements drew last time, then Walk goes down from the root to find where
 * they draw now, and last the focus ring is compared with its former place. Add clips and merges
 * what these steps report. The map of places is the memory between calls: it has to be read for
 * the old places before Walk overwrites them.
 */
#include "app/DamageTracker.h"

#include <cmath>

#include "app/Renderer.h"

namespace desktop {

using engine::ui::Affine;
using engine::ui::Element;

namespace {

// Below this alpha nothing of a subtree is drawn (as the renderer has it).
constexpr float kMinAlpha = 1.0f / 512.0f;

bool EmptyRect(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

// An empty side is left out, so a {0, 0, 0, 0} from something clipped away does not stretch the
// union to the corner.
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    if (EmptyRect(a)) return b;
    if (EmptyRect(b)) return a;
    SDL_Rect out{};
    SDL_UnionRect(&a, &b, &out);
    return out;
}

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (SDL_IntersectRect(&a, &b, &out) == SDL_FALSE) return {0, 0, 0, 0};
    return out;
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return (EmptyRect(a) && EmptyRect(b)) || SDL_RectEquals(&a, &b) == SDL_TRUE;
}

bool SameTransform(const Affine& a, const Affine& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

// The rectangle's pixels, whole ones, as the renderer snaps them.
SDL_Rect Pixels(const engine::ui::Rect& r) {
    // Rounding outwards keeps partly covered pixels: 10.2 to 20.5 becomes 10 to 21, a width of 11.
    const int x0 = static_cast<int>(std::floor(r.Left()));
    const int y0 = static_cast<int>(std::floor(r.Top()));
    const int x1 = static_cast<int>(std::ceil(r.Right()));
    const int y1 = static_cast<int>(std::ceil(r.Bottom()));
    return {x0, y0, x1 - x0, y1 - y0};
}

long Area(const SDL_Rect& r) {
    return EmptyRect(r) ? 0 : static_cast<long>(r.w) * static_cast<long>(r.h);
}

}  // namespace

// The pointer is only a key here and is not dereferenced, because the element may be destroyed
// already. The life token tells it from a newer element at the same address.
DamageTracker::Place* DamageTracker::Known(const Element* element,
                                           const std::weak_ptr<const void>& life) {
    auto it = places_.find(element);
    if (it == places_.end() || !Element::SameLife(it->second.life, life)) return nullptr;
    return &it->second;
}

void DamageTracker::Add(const SDL_Rect& r) {
    SDL_Rect piece = Intersect(r, output_);
    if (EmptyRect(piece)) return;
    // Pieces that touch become one, as do pieces whose union costs little more than both.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = damage_.begin(); it != damage_.end(); ++it) {
            const SDL_Rect joined = Union(*it, piece);
            // Two 10 x 10 areas with a gap of 2 join to 22 x 10: 220 is within 200 * 5 / 4 = 250,
            // so they merge. With a gap of 10 the union is 300 and they stay apart.
            if (SDL_HasIntersection(&*it, &piece) == SDL_TRUE ||
                Area(joined) <= (Area(*it) + Area(piece)) * 5 / 4) {
                // The grown piece may now reach areas already passed over, so the search starts
                // again from the first.
                piece = joined;
                damage_.erase(it);
                merged = true;
                break;
            }
        }
    }
    damage_.push_back(piece);
    while (damage_.size() > kMaxAreas) {
        size_t bestA = 0;
        size_t bestB = 1;
        long bestGrowth = -1;
        for (size_t i = 0; i < damage_.size(); ++i) {
            for (size_t j = i + 1; j < damage_.size(); ++j) {
                const long growth =
                    Area(Union(damage_[i], damage_[j])) - Area(damage_[i]) - Area(damage_[j]);
                if (bestGrowth < 0 || growth < bestGrowth) {
                    bestGrowth = growth;
                    bestA = i;
                    bestB = j;
                }
            }
        }
        const SDL_Rect joined = Union(damage_[bestA], damage_[bestB]);
        // bestB is the larger index, so erasing it first leaves bestA valid.
        damage_.erase(damage_.begin() + static_cast<long>(bestB));
        damage_[bestA] = joined;
    }
}

DamageTracker::Damage DamageTracker::Collect(const Element& root, const Affine& rootToPixels,
                                             const SDL_Rect& output,
                                             const engine::ui::Canvas::Changes& changes,
                                             Renderer& renderer) {
    const bool everything = !known_ || changes.everything || !SameRect(output, output_) ||
                            !SameTransform(rootToPixels, toPixels_);
    // Set before the first Add, which clips to it.
    output_ = output;
    toPixels_ = rootToPixels;
    known_ = true;
    damage_.clear();
    changed_.clear();
    ++walk_;
    // Where the changed elements drew before, even those gone since (destroyed, moved out of
    // the tree): the walk below adds where they draw now.
    for (const auto& [element, life] : changes.elements) {
        changed_.insert(element);
        if (const Place* place = Known(element, life)) Add(place->subtree);
    }
    SDL_Rect clip = Intersect(Pixels(rootToPixels.TransformBounds(root.LocalRect())), output);
    Walk(root, rootToPixels, 1.0f, clip, false, renderer);
    // Places this walk did not reach, such as those under an inactive parent, are dropped; such an
    // element counts as fresh when it is next reached.
    std::erase_if(places_, [this](const auto& entry) { return entry.second.walk != walk_; });

    const SDL_Rect ring = renderer.FocusRingFootprint(root, rootToPixels);
    // The ring is kept apart from the elements' places, so both its old and new pixels are added
    // here.
    if (!SameRect(ring, ring_)) {
        Add(ring_);
        Add(ring);
    }
    ring_ = ring;

    Damage damage;
    damage.everything = everything;
    if (!everything) damage.areas = damage_;
    return damage;
}

SDL_Rect DamageTracker::Walk(const Element& element, const Affine& m, float parentAlpha,
                             const SDL_Rect& clip, bool changedAbove, Renderer& renderer) {
    Place& place = places_[&element];
    const std::weak_ptr<const void> life = element.LifeToken();
    // walk_ is at least 1 during a walk, so 0 marks an entry the lookup above has just created.
    const bool fresh = place.walk == 0 || !Element::SameLife(place.life, life);
    if (fresh) place = Place{life};
    const bool listed = changed_.count(&element) != 0;
    const bool changed = changedAbove || listed || fresh;

    SDL_Rect own{0, 0, 0, 0};
    SDL_Rect subtree{0, 0, 0, 0};
    const float alpha = parentAlpha * element.Alpha();
    if (element.ActiveSelf() && alpha >= kMinAlpha) {
        // Only a changed element is measured again; the flag passes down, since a parent's move or
        // fade alters its children too.
        own = changed ? Intersect(renderer.Footprint(element, m), clip) : place.own;
        subtree = own;
        SDL_Rect inner = clip;
        if (element.ClipsChildren())
            inner = Intersect(inner, Pixels(m.TransformBounds(element.LocalRect())));
        if (!EmptyRect(inner)) {
            for (const auto& child : element.Children())
                subtree = Union(subtree, Walk(*child, m * child->LocalToParentMatrix(), alpha,
                                              inner, changed, renderer));
        }
    }
    // One rectangle covers the element with its descendants, so those changed only through it add
    // nothing themselves.
    if (listed) Add(subtree);
    // The children's walks added places, but a map's elements stay where they are.
    place.own = own;
    place.subtree = subtree;
    place.walk = walk_;
    return subtree;
}

}  // namespace desktop
