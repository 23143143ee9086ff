#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/PictureCache.h"
#include "app/ShapeCache.h"
#include "app/ShapeGeometry.h"
#include "app/TextCache.h"
#include "engine/core/Log.h"
#include "engine/ui/Element.h"
#include "engine/ui/Types.h"

namespace engine::ui {
class Image;
class InputField;
class Text;
}  // namespace engine::ui

namespace desktop {

class FontLibrary;

// Draws an element tree with an SDL renderer: parents before children, children in order.
//
// - Images without a picture are rectangles, rounded rectangles or capsules. Upright ones are
//   baked white once per pixel size (ShapeCache) and drawn as one tinted quad; rotated ones
//   (diagonal word highlights) are one indexed triangle mesh per shape with an anti-aliased rim.
// - Images with a picture draw it (PictureCache) tinted by their colour, fitted when they keep
//   their aspect.
// - Animations make no textures per frame. An element whose scale changes from frame to frame (a
//   popup scaling in, a pulse) keeps drawing the texture made at its first (natural) size, scaled
//   by the renderer; an element whose colour changes draws a white texture tinted while drawing
//   (vertex colours). Once scale or colour rest, a texture of the exact size with the colour
//   rendered in is made: still pictures stay sharp, and the software renderer copies an untinted
//   texture several times faster than it tints one. Alpha is always applied while drawing.
// - Fill amounts cut horizontal and vertical fills to their part and sweep radial fills.
// - Labels draw their lines and colour runs through the text cache at the pixel size the window
//   needs, so text stays sharp at every window size.
// - Borders are an outline baked with the shape; nine-sliced pictures draw their corners at
//   their size and stretch the middle, from one texture at the picture's own size.
// - The keyboard focus shows as a ring around the focused element, in the theme's "focusRing"
//   colour, while the canvas says the ring is visible.
// - Alpha multiplies down the tree; an element with ClipsChildren() clips its subtree.
// - A focused input field shows its blinking caret.
//
// Everything goes through SDL_RenderGeometry, so the same code serves the GPU renderers and the
// software one used by the tests and the benchmark.
class Renderer {
  public:
    struct Stats {
        int quads = 0;      // textured quads (shapes, pictures, text runs)
        int meshes = 0;     // indexed meshes (rotated shapes, radial fills)
        int triangles = 0;  // in meshes
        int texts = 0;      // labels drawn
        int culled = 0;     // graphics skipped outside the viewport or their clip
    };

    Renderer(SDL_Renderer* renderer, FontLibrary& fonts, std::filesystem::path contentRoot,
             engine::Logger& log);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the tree; `viewport` maps the root's canvas units to output pixels. With `area`,
    // only the output pixels inside it are drawn (what lies outside is culled).
    // `again` draws the frame just drawn a second time (elsewhere), choosing every texture as
    // the first drawing did.
    void Draw(const engine::ui::Element& root, const engine::ui::CanvasViewport& viewport,
              const SDL_Rect* area = nullptr, bool again = false);
    // The output pixels an element's own drawing can reach (`m` maps its local space to output
    // pixels): its rectangle with a small margin, for a label also the lines that stick out of
    // it; empty for an element that draws nothing itself. Children are not included.
    SDL_Rect Footprint(const engine::ui::Element& element, const engine::ui::Affine& m);
    // Where the keyboard focus ring is drawn; empty while none is shown.
    SDL_Rect FocusRingFootprint(const engine::ui::Element& root,
                                const engine::ui::Affine& rootToPixels) const;
    // Lets the caches drop what has not been drawn for a while; once per frame.
    void EndFrame();

    const Stats& LastFrame() const { return stats_; }
    // The elements the last frame drew from a texture that is not their resting one, because
    // their scale or colour changed since the frame before. Drawn once more after they stop,
    // they get their exact texture, though nothing in the tree changes.
    using ElementLife = std::pair<const engine::ui::Element*, std::weak_ptr<const void>>;
    const std::vector<ElementLife>& Unsettled() const { return unsettled_; }
    TextCache& Texts() { return texts_; }
    ShapeCache& Shapes() { return shapes_; }
    PictureCache& Pictures() { return pictures_; }

  private:
    struct Clip {
        bool active = false;
        SDL_Rect rect{};
    };

    // `m` maps the element's local space to output pixels.
    void DrawElement(const engine::ui::Element& element, const engine::ui::Affine& m,
                     float parentAlpha, Clip clip);
    void DrawImage(const engine::ui::Image& image, const engine::ui::Affine& m, float groupAlpha);
    void DrawShape(const engine::ui::Image& image, const engine::ui::Affine& m,
                   const engine::ui::Color& own, float groupAlpha);
    // An opaque rounded shape at rest, at its snapped pixels: corners from its baked texture, the
    // rest filled.
    void DrawOpaqueRounded(SDL_Texture* baked, const SDL_Rect& px, float radius,
                           const engine::ui::Color& color);
    void DrawPicture(const engine::ui::Image& image, const engine::ui::Affine& m,
                     const engine::ui::Color& own, float groupAlpha);
    void DrawBorder(const engine::ui::Image& image, const engine::ui::Affine& m, float groupAlpha);
    void DrawNineSlice(const engine::ui::Image& image, const engine::ui::Affine& m,
                       const engine::ui::Color& own, float groupAlpha, engine::ui::Vec2 natural);
    struct RingPlace {
        SDL_Rect rect;
        float thickness;
        float gap;
    };
    std::optional<RingPlace> PlaceFocusRing(const engine::ui::Element& root,
                                            const engine::ui::Affine& rootToPixels) const;
    void DrawFocusRing(const engine::ui::Element& root, const engine::ui::Affine& toPixels);
    void DrawText(const engine::ui::Text& text, const engine::ui::Affine& m);
    void DrawCaret(const engine::ui::InputField& field, const engine::ui::Affine& fieldToPixels);

    // A texture over the local rectangle `dest` (sub-rectangle `uv` of the texture), multiplied
    // by `tint` (colour and alpha).
    void DrawTexture(SDL_Texture* texture, const engine::ui::Affine& m,
                     const engine::ui::Rect& dest, const engine::ui::Rect& uv,
                     const engine::ui::Color& tint, bool snap);
    // The pixel scale to make this element's textures at, given the scale it is drawn at now.
    float RasterScale(const engine::ui::Element& element, float drawnScale);
    // True while the element's colour differs from the frame before: draw it tinted.
    bool ColourMoving(const engine::ui::Element& element, const engine::ui::Color& color);
    // A mesh in output pixels; with a texture, `uvs` holds one coordinate per vertex.
    void DrawMesh(const ShapeMesh& mesh, const engine::ui::Color& color,
                  SDL_Texture* texture = nullptr,
                  const std::vector<engine::ui::Vec2>* uvs = nullptr);
    bool Visible(const engine::ui::Affine& m, const engine::ui::Rect& local);
    void ApplyClip(const Clip& clip);

    SDL_Renderer* renderer_;
    engine::Logger& log_;
    TextCache texts_;
    ShapeCache shapes_;
    PictureCache pictures_;
    Stats stats_;
    Clip appliedClip_;
    Clip currentClip_;
    SDL_Rect output_{};
    std::vector<SDL_Vertex> vertices_;  // reused between draws

    struct RasterMemory {
        std::weak_ptr<const void> life;  // the element this is about, while it lives
        float lastDrawn = 0.0f;          // the scale it was drawn at in the frame before
        float raster = 0.0f;             // the scale its textures are made at
        uint64_t seenFrame = 0;
        engine::ui::Color lastColor;  // the colour it was drawn in the frame before
        bool colourMoving = false;
        uint64_t colourFrame = 0;
    };
    RasterMemory& Remember(const engine::ui::Element& element);
    std::unordered_map<const engine::ui::Element*, RasterMemory> rasters_;
    std::vector<ElementLife> unsettled_;
    // A turned label at rest (the menu's pattern letters) is drawn turned once into a picture of
    // its own and then copied upright: a software renderer turns pixels many times slower than it
    // copies them.
    struct TurnedLabel {
        std::weak_ptr<const void> life;
        SDL_Texture* texture = nullptr;
        engine::ui::Affine turn;  // the label's turn and scale, without its place
        std::string text;
        std::string font;
        int pixelSize = 0;
        engine::ui::Color color;
        SDL_Rect box{0, 0, 0, 0};  // the picture, around the origin of the label's space
        uint64_t seenFrame = 0;
    };
    // False: draw it turned, glyph by glyph.
    bool DrawTurnedLabel(const engine::ui::Text& text, const engine::ui::Affine& m, int pixelSize);
    bool BakeTurnedLabel(const engine::ui::Text& text, TurnedLabel& label,
                         const engine::ui::Affine& turn, const SDL_Rect& box,
                         const engine::ui::Color& colour);
    std::unordered_map<const engine::ui::Element*, TurnedLabel> turned_;
    bool bakingTurned_ = false;
    float viewportScale_ = 1.0f;
    uint64_t frame_ = 0;
};

}  // namespace desktop
