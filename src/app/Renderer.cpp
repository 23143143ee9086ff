/*
 * Draws a tree of UI elements through SDL. Draw sets up the scale and the clip, DrawElement walks
 * the tree parents first and hands down transform, alpha and clip, and the drawing methods turn
 * labels, images and carets into textured quads or meshes. Textures come from the text, shape and
 * picture caches. What is remembered about each element decides whether its texture is made at the
 * exact size and colour, or is scaled and tinted while something moves. EndFrame drops memory that
 * has gone unused, measured by the frame number Draw advances.
 */
#include "app/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "app/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"

namespace desktop {

using engine::ui::Affine;
using engine::ui::Color;
using engine::ui::Element;
using engine::ui::FillMethod;
using engine::ui::FillOrigin;
using engine::ui::Rect;
using engine::ui::Vec2;

namespace {

// Matrix terms below this count as zero, so the tiny remainder that rounding leaves in a quarter
// turn does not make it look like a slanted one.
constexpr float kEpsilon = 1e-4f;
// Below this an element or colour is treated as invisible.
constexpr float kMinAlpha = 1.0f / 512.0f;
// Opaque rectangles at least this wide are filled rather than copied from a baked texture.
constexpr int kMinFillWidth = 128;
// Width of the anti-aliasing rim of meshes, in pixels.
constexpr float kFringe = 1.0f;

// Clamps first, because a Uint8 would wrap: 1.2 would become 306 and end up as 50. Inside the
// range it rounds to the nearest step, so 0.5 gives 128.
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// No rotation or flip: x stays x and y stays y, both growing.
bool Upright(const Affine& m) {
    return std::fabs(m.b) < kEpsilon && std::fabs(m.c) < kEpsilon && m.a > 0.0f && m.d > 0.0f;
}

// Rotated by a multiple of 90 degrees or mirrored: rectangles stay axis-aligned rectangles.
bool AxisAligned(const Affine& m) {
    return (std::fabs(m.b) < kEpsilon && std::fabs(m.c) < kEpsilon) ||
           (std::fabs(m.a) < kEpsilon && std::fabs(m.d) < kEpsilon);
}

// Pixels per local unit as the geometric mean of the two axes: scales of 2 and 8 give 4. Rotation
// and mirroring do not change it. A collapsed matrix gives 0, which callers that divide by the
// result have to test for.
float PixelScale(const Affine& m) {
    return std::sqrt(std::fabs(m.Determinant()));
}

// Output pixels beyond this distance from the origin are no place on any screen: a graphic that
// reaches them comes from a broken layout (a division by zero, a runaway scale) and is skipped.
// It also keeps every whole-pixel width well inside an int.
constexpr float kMaxCoordinate = static_cast<float>(1 << 24);

// The right and bottom edges are tested as well as the left and top, since a finite position and a
// finite size can still add up to something out of range.
bool Usable(const Rect& r) {
    for (const float v : {r.Left(), r.Top(), r.Right(), r.Bottom()}) {
        if (!std::isfinite(v) || std::fabs(v) > kMaxCoordinate) return false;
    }
    return true;
}

// NaN is caught first because clamp passes it through and lround has no defined result for it.
// Infinities are clamped to the largest coordinate.
int WholePixel(float v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::lround(std::clamp(v, -kMaxCoordinate, kMaxCoordinate)));
}

// Whole pixels, rounding each edge on its own so neighbours share their border exactly.
SDL_Rect Snap(const Rect& r) {
    // Edges at 10.4 and 20.6 give x 10 and width 11, and a neighbour that begins at 20.6 begins at
    // pixel 21. Rounding the width itself would give 10 and leave a gap of one pixel.
    const int x0 = WholePixel(r.Left());
    const int y0 = WholePixel(r.Top());
    const int x1 = WholePixel(r.Right());
    const int y1 = WholePixel(r.Bottom());
    return {x0, y0, x1 - x0, y1 - y0};
}

// The part of `r` a horizontal or vertical fill shows (as Image::FilledLocalRect does for the
// element's own rectangle).
Rect FillPart(const Rect& r, FillMethod method, FillOrigin origin, float amount) {
    // A quarter of a rectangle 200 wide at x 0, filled from the right, is 50 wide at x 150. A
    // vertical fill grows from the bottom for every origin but Top. Any other method returns the
    // rectangle whole.
    Rect part = r;
    if (method == FillMethod::Horizontal) {
        part.width = r.width * amount;
        if (origin == FillOrigin::Right) part.x = r.Right() - part.width;
    } else if (method == FillMethod::Vertical) {
        part.height = r.height * amount;
        if (origin != FillOrigin::Top) part.y = r.Bottom() - part.height;
    }
    return part;
}

// Angles in degrees with y pointing down: 0 is right and 90 is bottom, so a growing angle runs
// clockwise on the screen. The callers rely on this when they make the sweep positive for a
// clockwise fill.
float RadialStart(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Top:
            return -90.0f;
        case FillOrigin::Right:
            return 0.0f;
        case FillOrigin::Bottom:
            return 90.0f;
        case FillOrigin::Left:
            return 180.0f;
    }
    return -90.0f;
}

// A fill amount of 1 or more shows the whole image, so it is treated as unfilled and may take the
// faster ways of drawing.
bool PartialFill(const engine::ui::Image& image) {
    return image.GetFillMethod() != FillMethod::None && image.FillAmount() < 1.0f;
}

// Rectangles that do not meet give a width and height of 0, which DrawElement tests to leave out
// the children of an element clipped away entirely.
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (SDL_IntersectRect(&a, &b, &out) == SDL_FALSE) return {a.x, a.y, 0, 0};
    return out;
}

// Relative to the second scale: at 2.0 a difference of up to 0.0002 counts as the same. The floor
// of 1e-3 keeps the tolerance above zero when that scale is zero.
bool SameScale(float a, float b) {
    return std::fabs(a - b) <= 1e-4f * std::max(b, 1e-3f);
}

Rect PixelRect(const SDL_Rect& r) {
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
            static_cast<float>(r.h)};
}

// The part of `pixels` that the texture rectangle `uv` covers.
Rect Part(const Rect& pixels, const Rect& uv) {
    return {pixels.x + uv.x * pixels.width, pixels.y + uv.y * pixels.height,
            uv.width * pixels.width, uv.height * pixels.height};
}

// Where a label's block of lines starts, and where a line of `width` units starts, in its local
// space.
float BlockTop(const engine::ui::Text& text, const Rect& local, float blockHeight) {
    // A block taller than the label gives a start outside it: 60 units of lines in a label 40
    // high, centred, begin 10 above its top. Footprint uses the same function, so it accounts for
    // the lines where they are drawn.
    if (text.VerticalAlignment() == engine::ui::VAlign::Middle)
        return local.Top() + (local.height - blockHeight) * 0.5f;
    if (text.VerticalAlignment() == engine::ui::VAlign::Bottom) return local.Bottom() - blockHeight;
    return local.Top();
}

// As with BlockTop, a line wider than the label starts left of it when centred or right-aligned.
float LineLeft(const engine::ui::Text& text, const Rect& local, float width) {
    if (text.HorizontalAlignment() == engine::ui::HAlign::Center)
        return local.Left() + (local.width - width) * 0.5f;
    if (text.HorizontalAlignment() == engine::ui::HAlign::Right) return local.Right() - width;
    return local.Left();
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, FontLibrary& fonts, std::filesystem::path contentRoot,
                   engine::Logger& log)
    : renderer_(renderer),
      log_(log),
      texts_(renderer, fonts),
      shapes_(renderer),
      pictures_(renderer, std::move(contentRoot), log) {}

// `area` narrows the clip to one part of the output, and null draws the whole. With `again` the
// frame number stays as it is, so RasterScale and ColourMoving repeat the answers they gave in the
// last drawing instead of taking the second pass for a new frame in which things have come to
// rest.
void Renderer::Draw(const Element& root, const engine::ui::CanvasViewport& viewport,
                    const SDL_Rect* area, bool again) {
    stats_ = {};
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    output_ = {0, 0, w, h};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The record and SDL's own clip are cleared together. If they disagreed, ApplyClip could skip
    // setting a clip that SDL does not have.
    appliedClip_ = {};
    SDL_RenderSetClipRect(renderer_, nullptr);

    const float scale = viewport.Scale();
    viewportScale_ = scale;
    if (!again) {
        ++frame_;
        unsettled_.clear();
    }
    const Vec2 offset = viewport.Offset();
    const Affine toPixels{scale, 0.0f, 0.0f, scale, offset.x, offset.y};
    // The canvas itself never leaves the letterbox.
    Clip clip;
    clip.active = true;
    clip.rect = Snap(toPixels.TransformBounds(root.LocalRect()));
    clip.rect = Intersect(clip.rect, output_);
    if (area != nullptr) clip.rect = Intersect(clip.rect, *area);
    // The root's ancestors (if it has any) only place it; their alpha and clipping do not apply.
    DrawElement(root, toPixels * root.LocalToWorldMatrix(), 1.0f, clip);
    // The walk leaves behind the clip of whichever element came last, so the canvas clip is put
    // back for the ring, which is drawn over the whole tree.
    currentClip_ = clip;
    ApplyClip(clip);
    DrawFocusRing(root, toPixels * root.LocalToWorldMatrix());
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// The one place where the ring's geometry is worked out, so that FocusRingFootprint reports the
// same rectangle DrawFocusRing draws. Empty when the root is not a canvas, the ring is hidden,
// nothing has the focus or the bounds are unusable.
std::optional<Renderer::RingPlace> Renderer::PlaceFocusRing(const Element& root,
                                                            const Affine& rootToPixels) const {
    const auto* canvas = dynamic_cast<const engine::ui::Canvas*>(&root);
    if (canvas == nullptr || !canvas->FocusRingVisible()) return std::nullopt;
    const Element* focus = canvas->KeyboardFocus();
    if (focus == nullptr) return std::nullopt;
    const float scale = PixelScale(rootToPixels);
    const float thickness = std::max(2.0f, canvas->GetTheme().Size("focusRingWidth", 6.0f) * scale);
    const float gap = thickness;  // the ring stands off the element so it never hides its edge
    const Rect bounds = rootToPixels.TransformBounds(focus->WorldBounds());
    if (!Usable(bounds)) return std::nullopt;
    // Gap and thickness are added on each side: with both at 6, an element 100 wide at x 50 gets a
    // ring 124 wide at x 38.
    const Rect ring{bounds.x - gap - thickness, bounds.y - gap - thickness,
                    bounds.width + 2 * (gap + thickness), bounds.height + 2 * (gap + thickness)};
    return RingPlace{Snap(ring), thickness, gap};
}

SDL_Rect Renderer::FocusRingFootprint(const Element& root, const Affine& rootToPixels) const {
    const std::optional<RingPlace> place = PlaceFocusRing(root, rootToPixels);
    return place ? place->rect : SDL_Rect{0, 0, 0, 0};
}

// The output pixels the element itself may touch, without its children; an empty rectangle when it
// draws nothing. It measures at the scale of the matrix and does not ask RasterScale or
// ColourMoving, so calling it does not disturb what they remember.
SDL_Rect Renderer::Footprint(const Element& element, const Affine& m) {
    Rect local = element.LocalRect();
    if (const auto* text = dynamic_cast<const engine::ui::Text*>(&element)) {
        if (text->GetText().empty()) return {0, 0, 0, 0};
        // Lines wider or taller than the label stick out of its rectangle.
        const float scale = PixelScale(m);
        // The font size is rounded to whole pixels as in DrawText, then the measured widths are
        // divided back into local units. Size 20 at scale 1.33 is measured as 27 pixels, not 26.6.
        const int pixelSize = static_cast<int>(std::lround(text->ResolvedFontSize() * scale));
        if (scale > 0.0f && pixelSize >= 1) {
            const std::vector<engine::ui::TextLine> lines = text->Lines();
            const float lineHeight =
                static_cast<float>(texts_.LineSkip(text->Font(), pixelSize)) / scale;
            const float blockHeight = lineHeight * static_cast<float>(lines.size());
            // Starts from the label's own edges, so the result covers both the rectangle and any
            // lines that stick out of it.
            float left = local.Left();
            float right = local.Right();
            for (const engine::ui::TextLine& line : lines) {
                float width = 0.0f;
                for (const engine::ui::TextRun& run : text->Runs(line.start, line.end))
                    width += static_cast<float>(texts_.Width(text->Font(), pixelSize, run.text));
                width /= scale;
                const float x = LineLeft(*text, local, width);
                left = std::min(left, x);
                right = std::max(right, x + width);
            }
            const float top = std::min(local.Top(), BlockTop(*text, local, blockHeight));
            const float bottom =
                std::max(local.Bottom(), BlockTop(*text, local, blockHeight) + blockHeight);
            local = {left, top, right - left, bottom - top};
        }
    } else if (dynamic_cast<const engine::ui::Image*>(&element) == nullptr) {
        return {0, 0, 0, 0};  // draws nothing of its own
    }
    const Rect bounds = m.TransformBounds(local);
    if (!Usable(bounds)) return {0, 0, 0, 0};
    // Rounding and the meshes' anti-aliased rim reach a pixel or two past the rectangle.
    const SDL_Rect px = Snap(bounds);
    constexpr int kMargin = 3;
    return {px.x - kMargin, px.y - kMargin, px.w + 2 * kMargin, px.h + 2 * kMargin};
}

void Renderer::DrawFocusRing(const Element& root, const Affine& rootToPixels) {
    const std::optional<RingPlace> place = PlaceFocusRing(root, rootToPixels);
    if (!place) return;
    // This cast cannot fail here: PlaceFocusRing returns a place only for a canvas that has a
    // focused element.
    const auto* canvas = dynamic_cast<const engine::ui::Canvas*>(&root);
    const Element* focus = canvas->KeyboardFocus();
    const float thickness = place->thickness;
    const float gap = place->gap;
    const engine::ui::Theme& theme = canvas->GetTheme();
    const SDL_Rect px = place->rect;
    // The ring's outer edge lies gap plus thickness outside the element, so its radius grows by
    // the same amount to stay parallel to a rounded corner: a corner of 10 with gap and thickness
    // of 6 gives 22.
    float radius = gap + thickness;
    if (const auto* image = dynamic_cast<const engine::ui::Image*>(focus))
        radius +=
            image->EffectiveCornerRadius() * PixelScale(rootToPixels * focus->LocalToWorldMatrix());
    radius = std::min(radius, std::min(px.w, px.h) * 0.5f);
    const Color color = theme.GetColor("focusRing");
    // The ring is requested opaque and its alpha goes into the vertices, so a ring that fades asks
    // for the same texture throughout.
    if (const CachedTexture* texture =
            shapes_.Get(px.w, px.h, radius, thickness, color.WithAlpha(1.0f))) {
        DrawTexture(texture->texture, Affine{}, PixelRect(px), {0, 0, 1, 1},
                    Color::White().WithAlpha(color.a), true);
    }
}

// Passes the end of the frame on to the three caches and, on each 60th frame number, sweeps the
// per-element memory. An entry goes when its element is dead or was last seen more than 90 frames
// ago: one last seen in frame 30 survives the sweep at 120 and goes at 180.
void Renderer::EndFrame() {
    texts_.EndFrame();
    shapes_.EndFrame();
    pictures_.EndFrame();
    if (frame_ % 60 == 0) {
        for (auto it = turned_.begin(); it != turned_.end();) {
            if (it->second.life.expired() || frame_ - it->second.seenFrame > 90) {
                // The map holds plain pointers, so the texture has to be destroyed before its
                // entry is erased.
                if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
                it = turned_.erase(it);
            } else {
                ++it;
            }
        }
        std::erase_if(rasters_, [this](const auto& entry) {
            // The two frame numbers are set by different methods, and an element may have gone
            // through only one of them, so the later one counts.
            const uint64_t seen = std::max(entry.second.seenFrame, entry.second.colourFrame);
            return entry.second.life.expired() || frame_ - seen > 90;
        });
    }
}

// Finds or starts the memory for an element. The map is keyed by address, which a new element can
// take over from a freed one, so the life token has to match too; otherwise the new element would
// inherit a stranger's scale and colour.
Renderer::RasterMemory& Renderer::Remember(const Element& element) {
    RasterMemory& memory = rasters_[&element];
    const std::weak_ptr<const void> life = element.LifeToken();
    const bool same = !memory.life.expired() && Element::SameLife(memory.life, life);
    if (!same) {
        memory = RasterMemory();  // a new element (perhaps at a freed one's address)
        memory.life = life;
    }
    return memory;
}

// Picks the scale an element's texture is made at, which may differ from the scale it is drawn at.
// A popup first drawn at 0.2 under a viewport scale of 1.5 gets 1.5 and keeps it while it grows.
// Once two drawn frames in a row give the same scale, say 1.0, the texture is made at exactly that
// size.
float Renderer::RasterScale(const Element& element, float drawnScale) {
    RasterMemory& memory = Remember(element);
    // DrawShape and DrawBorder both ask for the same image. Without this the second call would
    // find the scale equal to the one just stored and take a moving element to be at rest.
    if (memory.seenFrame == frame_) return memory.raster;  // asked again in this frame
    // Frame 0 marks memory that has not been through this method yet.
    if (memory.seenFrame == 0) {
        // First sight: at least the natural size, so an element that starts small and grows
        // (a popup scaling in) is drawn from a texture that stays sharp as it grows.
        memory.raster = std::max(drawnScale, viewportScale_);
    } else if (std::fabs(drawnScale - memory.lastDrawn) <= 1e-4f * std::max(drawnScale, 1e-3f)) {
        memory.raster = drawnScale;  // at rest: the exact size
    }
    // Otherwise the scale is moving: keep the texture it has.
    memory.lastDrawn = drawnScale;
    memory.seenFrame = frame_;
    // Notes elements shown from a texture of another size. Their pixels would change if they were
    // drawn once more at the same scale, even with nothing changed in the tree.
    if (!SameScale(memory.raster, drawnScale)) unsettled_.emplace_back(&element, memory.life);
    return memory.raster;
}

// Tells whether the colour differs from the one in the element's previous drawn frame. The first
// sight counts as resting, and a repeated question in one frame gets the same answer. A single
// frame with an unchanged colour ends the movement, after which the colour is baked into the
// texture again.
bool Renderer::ColourMoving(const Element& element, const Color& color) {
    RasterMemory& memory = Remember(element);
    if (memory.colourFrame == frame_) return memory.colourMoving;
    memory.colourMoving = memory.colourFrame != 0 && !(memory.lastColor == color);
    memory.lastColor = color;
    memory.colourFrame = frame_;
    // The next drawing in the same colour switches from a tinted white texture to a baked one, so
    // this element is not settled yet.
    if (memory.colourMoving) unsettled_.emplace_back(&element, memory.life);
    return memory.colourMoving;
}

// Skips the SDL call when the clip is already set. Code that changes SDL's clip or the render
// target in between has to reset appliedClip_, as Draw and BakeTurnedLabel do.
void Renderer::ApplyClip(const Clip& clip) {
    if (clip.active == appliedClip_.active &&
        (!clip.active || SDL_RectEquals(&clip.rect, &appliedClip_.rect))) {
        return;
    }
    SDL_RenderSetClipRect(renderer_, clip.active ? &clip.rect : nullptr);
    appliedClip_ = clip;
}

// Tests the element's bounds against the current clip, so currentClip_ must be set before this is
// called. Unusable bounds count as culled.
bool Renderer::Visible(const Affine& m, const Rect& local) {
    const Rect bounds = m.TransformBounds(local);
    if (!Usable(bounds)) {
        ++stats_.culled;
        return false;
    }
    const SDL_Rect r = Snap(bounds);
    const SDL_Rect area = currentClip_.active ? currentClip_.rect : output_;
    // One pixel more on each side, so that something whose rounded box just misses the clip is
    // still drawn for its soft rim.
    const SDL_Rect grown{r.x - 1, r.y - 1, r.w + 2, r.h + 2};
    if (SDL_HasIntersection(&grown, &area) == SDL_TRUE) return true;
    ++stats_.culled;
    return false;
}

// Draws an element, then its children over it. The clip comes by value: narrowing it here reaches
// the children but not the siblings. Alphas multiply on the way down, so 0.5 inside 0.5 gives
// 0.25, and a branch that falls below kMinAlpha is left out whole.
void Renderer::DrawElement(const Element& element, const Affine& m, float parentAlpha, Clip clip) {
    if (!element.ActiveSelf()) return;
    const float alpha = parentAlpha * element.Alpha();
    if (alpha < kMinAlpha) return;  // nothing below shows either

    currentClip_ = clip;
    ApplyClip(clip);
    if (const auto* text = dynamic_cast<const engine::ui::Text*>(&element)) {
        DrawText(*text, m);
    } else if (const auto* image = dynamic_cast<const engine::ui::Image*>(&element)) {
        DrawImage(*image, m, alpha);
    }

    if (element.ClipsChildren()) {
        // The clip is the upright box around the element, so a rotated element clips its children
        // to that box and not to its slanted edges.
        const SDL_Rect own = Snap(m.TransformBounds(element.LocalRect()));
        clip.rect = clip.active ? Intersect(clip.rect, own) : own;
        clip.active = true;
        if (clip.rect.w <= 0 || clip.rect.h <= 0) return;
    }
    for (const auto& child : element.Children()) {
        DrawElement(*child, m * child->LocalToParentMatrix(), alpha, clip);
    }

    // Comes after the children, which include the field's label, so the caret lies on top of the
    // text. The children have changed the current clip by now, so it is set once more.
    if (const auto* field = dynamic_cast<const engine::ui::InputField*>(&element)) {
        if (field->IsFocused() && field->CaretVisible()) {
            currentClip_ = clip;
            ApplyClip(clip);
            DrawCaret(*field, m);
        }
    }
}

void Renderer::DrawImage(const engine::ui::Image& image, const Affine& m, float groupAlpha) {
    const Color own = image.GetColor() * image.StateTint();
    // Returning from one of these tests leaves out the border as well as the fill. The test for an
    // empty rectangle also lets the later code divide by the width and height.
    if (own.a * groupAlpha < kMinAlpha) return;
    const Rect local = image.LocalRect();
    if (local.Empty()) return;
    if (image.GetFillMethod() != FillMethod::None && image.FillAmount() <= 0.0f) return;
    if (!Visible(m, local)) return;
    if (image.Picture().empty()) {
        DrawShape(image, m, own, groupAlpha);
    } else {
        DrawPicture(image, m, own, groupAlpha);
    }
    if (image.BorderWidth() > 0.0f) DrawBorder(image, m, groupAlpha);
}

// Draws the border over the fill as a hollow shape from the cache. RasterScale gives the same
// answer as it gave the fill in this frame, so the two change size together.
void Renderer::DrawBorder(const engine::ui::Image& image, const Affine& m, float groupAlpha) {
    const Color color = image.BorderColor() * image.StateTint();
    if (color.a * groupAlpha < kMinAlpha) return;
    const Rect local = image.LocalRect();
    const float drawn = PixelScale(m);
    const float raster = RasterScale(image, drawn);
    // An upright border at rest is laid on the same snapped rectangle as the fill, so their edges
    // meet. In the other cases the texture is made at the raster size and the matrix places it.
    const bool exact = SameScale(raster, drawn) && Upright(m);
    const SDL_Rect px = Snap(m.TransformBounds(local));
    const int w = exact ? px.w : std::max(1, static_cast<int>(std::lround(local.width * raster)));
    const int h = exact ? px.h : std::max(1, static_cast<int>(std::lround(local.height * raster)));
    if (w <= 0 || h <= 0) return;
    const float radius = std::min(image.EffectiveCornerRadius() * raster, std::min(w, h) * 0.5f);
    // The thickness is at least one pixel, so a thin border does not vanish at a small scale. The
    // radius is kept to half the shorter side, the most a rounded rectangle can hold.
    const CachedTexture* ring =
        shapes_.Get(w, h, radius, std::max(1.0f, image.BorderWidth() * raster), color);
    if (ring == nullptr) return;
    const Color tint = Color::White().WithAlpha(groupAlpha);
    if (exact) {
        DrawTexture(ring->texture, Affine{}, PixelRect(px), {0, 0, 1, 1}, tint, true);
    } else {
        DrawTexture(ring->texture, m, local, {0, 0, 1, 1}, tint, false);
    }
}

// Draws a picture as three by three pieces: the corners keep their size while the edges and the
// middle stretch. The texture is fetched at its natural size, which DrawPicture has checked to be
// above zero, so no raster scale is involved.
void Renderer::DrawNineSlice(const engine::ui::Image& image, const Affine& m, const Color& own,
                             float groupAlpha, Vec2 natural) {
    const int w = static_cast<int>(std::lround(natural.x));
    const int h = static_cast<int>(std::lround(natural.y));
    const bool moving = ColourMoving(image, own);
    const Color tint =
        moving ? own.WithAlpha(own.a * groupAlpha) : Color::White().WithAlpha(own.a * groupAlpha);
    const CachedTexture* picture =
        pictures_.Get(image.Picture(), w, h, 0.0f, moving ? Color::White() : own);
    if (picture == nullptr) return;
    const Rect r = image.LocalRect();
    const engine::ui::Padding slices = image.Slices();
    const float k = image.SliceScale();
    // Borders in local units; shrunk alike when the element is smaller than its two borders.
    float left = slices.left * k, right = slices.right * k;
    float top = slices.top * k, bottom = slices.bottom * k;
    // Borders of 20 and 20 in a width of 30 are multiplied by 0.75 to 15 each, which leaves no
    // middle. Without this the right column would begin left of where the left one ends.
    if (left + right > r.width && left + right > 0.0f) {
        const float f = r.width / (left + right);
        left *= f;
        right *= f;
    }
    if (top + bottom > r.height && top + bottom > 0.0f) {
        const float f = r.height / (top + bottom);
        top *= f;
        bottom *= f;
    }
    const float xs[4] = {r.Left(), r.Left() + left, r.Right() - right, r.Right()};
    const float ys[4] = {r.Top(), r.Top() + top, r.Bottom() - bottom, r.Bottom()};
    // The texture coordinates come from the unshrunk slices: a left slice of 16 in a picture 64
    // wide ends at 0.25 however large it is drawn.
    const float us[4] = {0.0f, slices.left / natural.x, 1.0f - slices.right / natural.x, 1.0f};
    const float vs[4] = {0.0f, slices.top / natural.y, 1.0f - slices.bottom / natural.y, 1.0f};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Rect dest{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            const Rect uv{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
            DrawTexture(picture->texture, m, dest, uv, tint, false);
        }
    }
}

// Draws a plain or rounded rectangle in the cheapest way that fits: a fill for wide opaque
// square-cornered ones, a cached texture for axis-aligned ones, and a mesh for the rest, such as
// slanted shapes and radial fills. The mesh also serves when the cache returns no texture.
void Renderer::DrawShape(const engine::ui::Image& image, const Affine& m, const Color& own,
                         float groupAlpha) {
    const Rect local = image.LocalRect();
    const float scale = PixelScale(m);
    const float radius = image.EffectiveCornerRadius();
    const FillMethod method = image.GetFillMethod();
    const bool partial = PartialFill(image);
    const Color tint = own.WithAlpha(own.a * groupAlpha);
    // At rest the colour is baked in; while it changes a white shape is tinted.
    const bool moving = ColourMoving(image, own);
    // Baked colour times vertex colour comes to the same tint either way: an own alpha of 0.5 in a
    // group at 0.5 gives 0.25. While the colour moves, the cache is asked for one white shape
    // instead of a new one for each shade.
    const Color bake = moving ? Color::White() : own;
    const Color vertex = moving ? tint : Color::White().WithAlpha(groupAlpha);

    // Wide opaque rectangles (backgrounds): a plain fill, which every renderer does fastest.
    if (!partial && radius * scale < 0.5f && own.a >= 1.0f && groupAlpha >= 1.0f && Upright(m)) {
        const SDL_Rect px = Snap(m.TransformBounds(local));
        // Narrower rectangles go on to the baked texture below, as do those with any transparency
        // or a visible corner radius.
        if (px.w >= kMinFillWidth) {
            SDL_SetRenderDrawColor(renderer_, Channel(own.r), Channel(own.g), Channel(own.b), 255);
            // Untextured geometry blends with the draw blend mode: back to blending after.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(renderer_, &px);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            ++stats_.quads;
            return;
        }
    }
    // Upright (or quarter-turned) shapes: one baked texture.
    const bool cropFits = !partial || (method != FillMethod::Radial360 && Upright(m));
    if (AxisAligned(m) && cropFits) {
        const SDL_Rect px = Snap(m.TransformBounds(local));
        if (px.w <= 0 || px.h <= 0) return;
        // Asked only after the early returns above, so a shape that ends as a plain fill leaves no
        // raster scale behind.
        const float raster = RasterScale(image, scale);
        const bool exact = SameScale(raster, scale);
        // Exact: the snapped rectangle itself. Scaling: the size it rests at, drawn scaled.
        const int w =
            exact ? px.w : std::max(1, static_cast<int>(std::lround(local.width * raster)));
        const int h =
            exact ? px.h : std::max(1, static_cast<int>(std::lround(local.height * raster)));
        // A capsule takes half the shorter side of the rounded size, so its ends stay full half
        // circles: 200 by 40 gives a radius of 20. Other shapes use their own radius up to that
        // limit.
        const float pxRadius = image.Capsule() ? std::min(w, h) * 0.5f
                                               : std::min(radius * raster, std::min(w, h) * 0.5f);
        if (const CachedTexture* baked = shapes_.Get(w, h, pxRadius, 0.0f, bake)) {
            Rect dest = local;
            Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
            if (partial) {
                dest = FillPart(local, method, image.GetFillOrigin(), image.FillAmount());
                // The crop as a share of the whole texture: the right quarter of a shape 200 wide
                // starts at 0.75 and is 0.25 wide, so a rounded end stays in place and is not
                // squeezed into the filled part.
                uv = {(dest.x - local.x) / local.width, (dest.y - local.y) / local.height,
                      dest.width / local.width, dest.height / local.height};
            }
            // While the scale moves, the corners are placed by the matrix without rounding, so the
            // shape grows smoothly instead of jumping from pixel to pixel.
            if (!exact) {
                DrawTexture(baked->texture, m, dest, uv, vertex, false);
                return;
            }
            // A wide opaque panel at rest: only its corners need blending, the rest is a fill.
            if (!partial && !moving && own.a >= 1.0f && groupAlpha >= 1.0f && Upright(m) &&
                px.w >= kMinFillWidth) {
                DrawOpaqueRounded(baked->texture, px, pxRadius, own);
                return;
            }
            // The baked texture is the snapped rectangle; draw it there (or its filled part).
            const Rect pixels = PixelRect(px);
            // A quarter-turned shape is baked at its size on the screen and drawn unturned. That
            // works because a rounded rectangle in one colour looks the same after the turn; a
            // partial fill does not, and cropFits has already sent it to the mesh.
            DrawTexture(baked->texture, Affine{}, Upright(m) ? Part(pixels, uv) : pixels,
                        Upright(m) ? uv : Rect{0, 0, 1, 1}, vertex, true);
            return;
        }
    }

    ShapeMesh mesh;
    if (partial && method == FillMethod::Radial360) {
        // The sign gives the direction: a quarter filled counter-clockwise sweeps -90 degrees from
        // the starting side.
        const float sweep = 360.0f * image.FillAmount() * (image.FillClockwise() ? 1.0f : -1.0f);
        mesh = ShapeGeometry::RadialSector(local, radius, scale, RadialStart(image.GetFillOrigin()),
                                           sweep);
    } else if (partial) {
        mesh = ShapeGeometry::ClippedRoundedRect(
            local, radius, scale,
            FillPart(local, method, image.GetFillOrigin(), image.FillAmount()));
    } else {
        mesh = ShapeGeometry::RoundedRect(local, radius, scale);
    }
    // The mesh becomes pixels before the rim is added. In the other order the rim's width would be
    // scaled along with the shape and no longer be kFringe pixels.
    ShapeGeometry::Transform(mesh, m);
    ShapeGeometry::AddFringe(mesh, kFringe);
    DrawMesh(mesh, tint);
}

// Draws a rounded panel as four blended corners and three plain fills, so the large middle needs
// no blending. The colour must be opaque and the same one that is baked into the texture, or the
// corners would stand out.
void Renderer::DrawOpaqueRounded(SDL_Texture* baked, const SDL_Rect& px, float radius,
                                 const Color& color) {
    // Corner squares wide enough for the rounding and its anti-aliased rim, from the texture.
    const int r = std::min(static_cast<int>(std::ceil(radius)) + 1, std::min(px.w, px.h) / 2);
    // For a panel of 300 by 100 with a radius of 12, r is 13: the corners are 13 by 13, the middle
    // band is 300 by 74, and the strips between the corners are 274 by 13. Half the shorter side
    // is the limit, so corners do not overlap.
    const float fw = static_cast<float>(px.w);
    const float fh = static_cast<float>(px.h);
    const float fr = static_cast<float>(r);
    const Rect whole = PixelRect(px);
    for (const auto& [cx, cy] : {std::pair{0.0f, 0.0f}, std::pair{fw - fr, 0.0f},
                                 std::pair{0.0f, fh - fr}, std::pair{fw - fr, fh - fr}}) {
        // The same rectangle cuts the corner from the texture and places it on the panel. The
        // texture has exactly the panel's size, so its pixels map one to one.
        const Rect uv{cx / fw, cy / fh, fr / fw, fr / fh};
        DrawTexture(baked, Affine{}, Part(whole, uv), uv, Color::White(), true);
    }
    SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), 255);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const SDL_Rect fills[3] = {
        {px.x + r, px.y, px.w - 2 * r, r},              // between the top corners
        {px.x, px.y + r, px.w, px.h - 2 * r},           // the middle band
        {px.x + r, px.y + px.h - r, px.w - 2 * r, r}};  // between the bottom corners
    for (const SDL_Rect& fill : fills)
        if (fill.w > 0 && fill.h > 0) SDL_RenderFillRect(renderer_, &fill);
    // The rest of the renderer expects blending, so the mode is put back.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ++stats_.quads;
}

// Draws an image that has a picture: nine-sliced, as a radial sector, or as a single quad that may
// be cropped. A picture without a known size draws nothing.
void Renderer::DrawPicture(const engine::ui::Image& image, const Affine& m, const Color& own,
                           float groupAlpha) {
    const auto natural = pictures_.NaturalSize(image.Picture());
    if (!natural || natural->x <= 0.0f || natural->y <= 0.0f) return;
    Rect r = image.LocalRect();
    if (image.PreserveAspect()) {
        // The smaller ratio makes the picture fit both ways: 64 by 64 in a rectangle of 200 by 100
        // is scaled by 1.5625 to 100 by 100 and moved in by 50. Nine-sliced pictures do not use
        // this and cover the whole rectangle.
        const float fit = std::min(r.width / natural->x, r.height / natural->y);
        const Vec2 size = *natural * fit;
        r = {r.x + (r.width - size.x) * 0.5f, r.y + (r.height - size.y) * 0.5f, size.x, size.y};
    }
    const float scale = PixelScale(m);
    if (image.NineSliced()) {
        DrawNineSlice(image, m, own, groupAlpha, *natural);
        return;
    }
    // At rest the tint is baked in; while the colour changes a white picture is tinted.
    const bool moving = ColourMoving(image, own);
    const Color tint =
        moving ? own.WithAlpha(own.a * groupAlpha) : Color::White().WithAlpha(own.a * groupAlpha);
    const FillMethod method = image.GetFillMethod();
    const bool partial = PartialFill(image);
    const float raster = RasterScale(image, scale);
    const bool exact = SameScale(raster, scale);

    const SDL_Rect px = Snap(m.TransformBounds(r));
    const bool upright = Upright(m) && exact;
    // An upright picture at rest takes the snapped size, so its texture matches the screen pixel
    // for pixel. Otherwise the size follows the raster scale, and the matrix stretches or turns
    // it.
    const int w = upright ? px.w : static_cast<int>(std::lround(r.width * raster));
    const int h = upright ? px.h : static_cast<int>(std::lround(r.height * raster));
    const CachedTexture* picture =
        pictures_.Get(image.Picture(), w, h, image.EffectiveCornerRadius() * raster,
                      moving ? Color::White() : own);
    if (picture == nullptr) return;

    // The sector is cut with a radius of 0, since the corner radius was already handed to the
    // picture cache.
    if (partial && method == FillMethod::Radial360) {
        const float sweep = 360.0f * image.FillAmount() * (image.FillClockwise() ? 1.0f : -1.0f);
        ShapeMesh mesh =
            ShapeGeometry::RadialSector(r, 0.0f, scale, RadialStart(image.GetFillOrigin()), sweep);
        std::vector<Vec2> uvs;
        // Each point's place in the rectangle is its texture coordinate. This has to happen before
        // Transform, which turns the positions into pixels.
        for (const Vec2& p : mesh.positions)
            uvs.push_back({(p.x - r.x) / r.width, (p.y - r.y) / r.height});
        ShapeGeometry::Transform(mesh, m);
        DrawMesh(mesh, tint, picture->texture, &uvs);
        return;
    }
    Rect dest = r;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    if (partial) {
        dest = FillPart(r, method, image.GetFillOrigin(), image.FillAmount());
        uv = {(dest.x - r.x) / r.width, (dest.y - r.y) / r.height, dest.width / r.width,
              dest.height / r.height};
    }
    if (upright) {
        DrawTexture(picture->texture, Affine{}, Part(PixelRect(px), uv), uv, tint, true);
    } else {
        DrawTexture(picture->texture, m, dest, uv, tint, false);
    }
}

// Draws a label line by line, with one texture per run of a colour. Positions are kept in local
// units and textures in pixels at the raster scale, so widths and heights are divided by that
// scale before they are added up.
void Renderer::DrawText(const engine::ui::Text& text, const Affine& m) {
    const std::string& content = text.GetText();
    if (content.empty()) return;
    const Rect local = text.LocalRect();
    if (!Visible(m, local)) return;
    const float drawn = PixelScale(m);
    if (drawn <= 0.0f) return;
    // Glyphs are made at the raster scale; while the label's scale moves they are drawn scaled.
    const float scale = RasterScale(text, drawn);
    const bool exact = SameScale(scale, drawn);
    const int pixelSize = static_cast<int>(std::lround(text.ResolvedFontSize() * scale));
    if (pixelSize < 1) return;
    const std::string& font = text.Font();
    const std::vector<engine::ui::TextLine> lines = text.Lines();
    const float lineHeight = static_cast<float>(texts_.LineSkip(font, pixelSize)) / scale;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());

    float y = BlockTop(text, local, blockHeight);
    const bool upright = Upright(m) && exact;
    // At rest the colours are rendered in; while the label's colour changes, white glyphs tinted.
    const bool moving = ColourMoving(text, text.GetColor() * text.StateTint());
    ++stats_.texts;
    // A turned label at rest is drawn from one cached picture if it can be. The bakingTurned_ test
    // matters because BakeTurnedLabel calls this method with the same turn, which would otherwise
    // end up here again without end. When the label does not qualify, its glyphs are drawn one run
    // at a time below.
    if (!upright && exact && !moving && !bakingTurned_ && DrawTurnedLabel(text, m, pixelSize))
        return;
    struct Piece {
        const CachedTexture* texture;  // nullptr: an invisible run that still takes its room
        Color color;
        int width;
    };
    // Each line goes through two passes, measuring its runs and then placing them, because a
    // centred or right-aligned line cannot start before its full width is known.
    std::vector<Piece> pieces;
    for (const engine::ui::TextLine& line : lines) {
        pieces.clear();
        int lineWidth = 0;
        for (const engine::ui::TextRun& run : text.Runs(line.start, line.end)) {
            // An invisible run is measured but gets no texture. Its room is kept, so the text
            // around it does not shift when it fades in or out.
            if (run.color.a < kMinAlpha) {
                const int hidden = texts_.Width(font, pixelSize, run.text);
                lineWidth += hidden;
                pieces.push_back({nullptr, run.color, hidden});
                continue;
            }
            const CachedTexture* texture =
                texts_.Get(font, pixelSize, run.text, moving ? Color::White() : run.color);
            if (texture == nullptr) continue;
            lineWidth += texture->width;
            pieces.push_back({texture, moving ? run.color : Color::White().WithAlpha(run.color.a),
                              texture->width});
        }
        float x = LineLeft(text, local, static_cast<float>(lineWidth) / scale);
        for (const Piece& piece : pieces) {
            if (piece.texture == nullptr) {
                x += static_cast<float>(piece.width) / scale;
                continue;
            }
            const float w = static_cast<float>(piece.texture->width) / scale;
            const float h = static_cast<float>(piece.texture->height) / scale;
            if (upright) {
                // Whole pixels keep glyphs exactly as rasterised.
                const Vec2 origin = m.TransformPoint({x, y});
                // The quad has the texture's own size, so glyphs are not resampled. Only the drawn
                // position is rounded; x itself stays unrounded, so the errors do not add up along
                // the line.
                const Rect dest{std::round(origin.x), std::round(origin.y),
                                static_cast<float>(piece.texture->width),
                                static_cast<float>(piece.texture->height)};
                DrawTexture(piece.texture->texture, Affine{}, dest, {0, 0, 1, 1}, piece.color,
                            true);
            } else {
                DrawTexture(piece.texture->texture, m, {x, y, w, h}, {0, 0, 1, 1}, piece.color,
                            false);
            }
            x += w;
        }
        y += lineHeight;
    }
}

// The turned labels' textures belong to this object and are plain pointers in the map. The SDL
// renderer has to outlive it, since destroying that renderer frees its textures too.
Renderer::~Renderer() {
    for (auto& [element, label] : turned_)
        if (label.texture != nullptr) SDL_DestroyTexture(label.texture);
}

// Draws a turned label from a cached picture of its lines, baking it first if something changed.
// False means nothing was drawn and DrawText has to draw the glyphs itself: for mixed colours, an
// invisible or empty label, a box over 1024 pixels on a side, or a texture that could not be made.
bool Renderer::DrawTurnedLabel(const engine::ui::Text& text, const Affine& m, int pixelSize) {
    // One colour only: the picture starts from that colour, fully transparent, so blending its
    // glyphs in keeps the colour and leaves their coverage in alpha, and the picture blends over
    // the frame exactly as the glyphs themselves would.
    std::optional<Color> colour;
    for (const engine::ui::TextLine& line : text.Lines()) {
        for (const engine::ui::TextRun& run : text.Runs(line.start, line.end)) {
            if (colour && !(run.color == *colour)) return false;
            colour = run.color;
        }
    }
    if (!colour || colour->a < kMinAlpha) return false;
    // The position is left out, so a label that only moves keeps its picture. It is added when
    // drawing: a tx of 100.4 with a box starting at -30 puts the picture at x 70.
    const Affine turn{m.a, m.b, m.c, m.d, 0.0f, 0.0f};
    const SDL_Rect box = Footprint(text, turn);  // around the turned lines, at the origin
    constexpr int kMaxSide = 1024;
    if (box.w <= 0 || box.h <= 0 || box.w > kMaxSide || box.h > kMaxSide) return false;

    TurnedLabel& label = turned_[&text];
    const std::weak_ptr<const void> life = text.LifeToken();
    // The map is keyed by address, so a label that took a freed one's place must not show the old
    // picture.
    if (label.life.expired() || !Element::SameLife(label.life, life)) {
        if (label.texture != nullptr) SDL_DestroyTexture(label.texture);
        label = TurnedLabel();
        label.life = life;
    }
    // The comparison is exact, so a label that keeps rotating is baked anew in each frame. The box
    // is compared too, because the label's size or alignment can move the lines while text and
    // turn stay the same.
    const bool same = label.texture != nullptr && label.turn.a == turn.a &&
                      label.turn.b == turn.b && label.turn.c == turn.c && label.turn.d == turn.d &&
                      label.text == text.GetText() && label.font == text.Font() &&
                      label.pixelSize == pixelSize && label.color == *colour &&
                      SDL_RectEquals(&label.box, &box) == SDL_TRUE;
    if (!same && !BakeTurnedLabel(text, label, turn, box, *colour)) return false;
    label.turn = turn;
    label.text = text.GetText();
    label.font = text.Font();
    label.pixelSize = pixelSize;
    label.color = *colour;
    label.box = box;
    // Keeps the sweep in EndFrame from dropping a picture that is still in use.
    label.seenFrame = frame_;
    // Whole pixels, as upright labels are placed.
    DrawTexture(
        label.texture, Affine{},
        {std::round(m.tx) + static_cast<float>(box.x), std::round(m.ty) + static_cast<float>(box.y),
         static_cast<float>(box.w), static_cast<float>(box.h)},
        {0, 0, 1, 1}, Color::White(), true);
    return true;
}

// Renders the label into its own texture by running DrawText on another target. A texture of the
// right size is reused. The render target, output size and clip are changed on the way and have to
// be restored before returning, as the frame is only partly drawn.
bool Renderer::BakeTurnedLabel(const engine::ui::Text& text, TurnedLabel& label, const Affine& turn,
                               const SDL_Rect& box, const Color& colour) {
    if (label.texture != nullptr && (label.box.w != box.w || label.box.h != box.h)) {
        SDL_DestroyTexture(label.texture);
        label.texture = nullptr;
    }
    if (label.texture == nullptr) {
        label.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, box.w, box.h);
        if (label.texture == nullptr) return false;
        SDL_SetTextureBlendMode(label.texture, SDL_BLENDMODE_BLEND);
    }
    // The frame itself may be going into a texture, as in RedrawCheck, so the previous target is
    // remembered rather than assuming the window.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, label.texture) != 0) return false;
    // Visible culls against these two, so while baking they have to describe the label's texture
    // and not the frame.
    const SDL_Rect output = output_;
    const Clip clip = currentClip_;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // Blending a half-covered pixel over its own colour leaves the colour alone and gives alpha
    // 0.5. Over black, a white glyph's edge would turn grey here and darken the text when the
    // picture is drawn.
    SDL_SetRenderDrawColor(renderer_, Channel(colour.r), Channel(colour.g), Channel(colour.b), 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    output_ = {0, 0, box.w, box.h};
    currentClip_ = {};
    appliedClip_ = {};
    SDL_RenderSetClipRect(renderer_, nullptr);
    bakingTurned_ = true;
    // Shifts the box's top left corner to 0,0: what lies at x -30 around the origin lands on the
    // texture's first column.
    DrawText(text, Affine{turn.a, turn.b, turn.c, turn.d, -static_cast<float>(box.x),
                          -static_cast<float>(box.y)});
    bakingTurned_ = false;
    SDL_SetRenderTarget(renderer_, previous);
    // Another target starts without a clip: the frame's comes back.
    output_ = output;
    currentClip_ = clip;
    // Cleared so that ApplyClip sets the clip on the restored target instead of finding it
    // unchanged.
    appliedClip_ = {};
    SDL_RenderSetClipRect(renderer_, nullptr);
    ApplyClip(clip);
    return true;
}

// Draws the caret of a focused field as a thin bar at the caret's place in the label. It treats
// the content as a single line and works out the label's transform itself, since the walk through
// the children has already ended.
void Renderer::DrawCaret(const engine::ui::InputField& field, const Affine& fieldToPixels) {
    const engine::ui::Text* label = field.TextComponent();
    if (label == nullptr || !label->ActiveInHierarchy()) return;
    // The label's transform: from the field down to it.
    std::vector<const Element*> chain;
    // Collected from the label upwards but multiplied from the field downwards: for a label inside
    // a holder, the result is field times holder times label.
    for (const Element* e = label; e != nullptr && e != &field; e = e->Parent()) chain.push_back(e);
    Affine m = fieldToPixels;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) m = m * (*it)->LocalToParentMatrix();
    const float scale = PixelScale(m);
    if (scale <= 0.0f) return;
    const int pixelSize = static_cast<int>(std::lround(label->ResolvedFontSize() * scale));
    if (pixelSize < 1) return;
    const std::string& content = label->GetText();
    const std::string& font = label->Font();
    const Rect local = label->LocalRect();
    const float width = static_cast<float>(texts_.Width(font, pixelSize, content)) / scale;
    // The caret counts code points while substr needs bytes. A letter such as é takes two bytes in
    // UTF-8, so a caret after it is at position 1 but byte 2.
    const size_t caretByte = engine::ui::CodePointToByte(content, field.CaretPosition());
    const float before = static_cast<float>(texts_.Width(
                             font, pixelSize, std::string_view(content).substr(0, caretByte))) /
                         scale;
    const float lineHeight = static_cast<float>(texts_.LineSkip(font, pixelSize)) / scale;
    float x = local.Left();
    if (label->HorizontalAlignment() == engine::ui::HAlign::Center) {
        x += (local.width - width) * 0.5f;
    } else if (label->HorizontalAlignment() == engine::ui::HAlign::Right) {
        x = local.Right() - width;
    }
    float y = local.Top() + (local.height - lineHeight) * 0.5f;
    if (label->VerticalAlignment() == engine::ui::VAlign::Top) y = local.Top();
    if (label->VerticalAlignment() == engine::ui::VAlign::Bottom) y = local.Bottom() - lineHeight;
    // Six hundredths of the font size, so 3 units at size 50, but at least two pixels on the
    // screen; dividing by the scale turns those pixels into local units.
    const float thickness = std::max(2.0f / scale, label->ResolvedFontSize() * 0.06f);
    // The bar is centred on the boundary between two letters and covers the middle 80 percent of
    // the line's height.
    const Rect caret{x + before - thickness * 0.5f, y + lineHeight * 0.1f, thickness,
                     lineHeight * 0.8f};
    const SDL_Rect px = Snap(m.TransformBounds(caret));
    // Rounding can shrink the bar to nothing, so at least one pixel is kept each way.
    const int w = std::max(1, px.w);
    const int h = std::max(1, px.h);
    const Color color = label->FinalColor();
    if (const CachedTexture* bar = shapes_.Get(w, h, 0.0f, 0.0f, color.WithAlpha(1.0f))) {
        DrawTexture(bar->texture, Affine{},
                    {static_cast<float>(px.x), static_cast<float>(px.y), static_cast<float>(w),
                     static_cast<float>(h)},
                    {0, 0, 1, 1}, Color::White().WithAlpha(color.a), true);
    }
}

// Draws part of a texture as a quad whose corners go through the matrix; the texture is multiplied
// by the tint. `snap` rounds each corner on its own, which would bend a slanted quad, so callers
// pass it with an identity matrix and a destination already in pixels.
void Renderer::DrawTexture(SDL_Texture* texture, const Affine& m, const Rect& dest, const Rect& uv,
                           const Color& tint, bool snap) {
    if (tint.a < kMinAlpha || dest.Empty()) return;
    const SDL_Color color{Channel(tint.r), Channel(tint.g), Channel(tint.b), Channel(tint.a)};
    std::array<Vec2, 4> p = {m.TransformPoint({dest.Left(), dest.Top()}),
                             m.TransformPoint({dest.Right(), dest.Top()}),
                             m.TransformPoint({dest.Right(), dest.Bottom()}),
                             m.TransformPoint({dest.Left(), dest.Bottom()})};
    if (snap) {
        for (Vec2& v : p) v = {std::round(v.x), std::round(v.y)};
    }
    const float u0 = uv.Left(), v0 = uv.Top(), u1 = uv.Right(), v1 = uv.Bottom();
    const SDL_Vertex vertices[4] = {
        {{p[0].x, p[0].y}, color, {u0, v0}},
        {{p[1].x, p[1].y}, color, {u1, v0}},
        {{p[2].x, p[2].y}, color, {u1, v1}},
        {{p[3].x, p[3].y}, color, {u0, v1}},
    };
    // Two triangles that share the diagonal from the top left to the bottom right corner.
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, vertices, 4, kQuad, 6);
    ++stats_.quads;
}

// Draws a mesh whose positions are already output pixels, in one colour or with a texture tinted
// by it. The vertex buffer is a member, so its memory is reused from one mesh to the next.
void Renderer::DrawMesh(const ShapeMesh& mesh, const Color& color, SDL_Texture* texture,
                        const std::vector<Vec2>* uvs) {
    if (mesh.indices.empty() || color.a < kMinAlpha) return;
    vertices_.resize(mesh.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vec2 p = mesh.positions[i];
        // A vertex without a matching entry in uvs gets 0,0, as do those of untextured meshes,
        // where the value has no effect.
        const Vec2 uv = uvs != nullptr && i < uvs->size() ? (*uvs)[i] : Vec2{};
        // Coverage scales the alpha at each vertex, so a rim that goes from 1 to 0 fades out
        // smoothly across its width.
        vertices_[i] = {{p.x, p.y},
                        {Channel(color.r), Channel(color.g), Channel(color.b),
                         Channel(color.a * mesh.coverage[i])},
                        {uv.x, uv.y}};
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       mesh.indices.data(), static_cast<int>(mesh.indices.size()));
    ++stats_.meshes;
    stats_.triangles += mesh.TriangleCount();
}

}  // namespace desktop
