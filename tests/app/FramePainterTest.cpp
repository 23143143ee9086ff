/*
 * Changes a small canvas step by step and checks that redrawing only the damaged areas gives the
 * same picture as drawing everything. SetUp builds two software outputs with shared fonts and one
 * scene; a test then alters an element, calls Paint, and reads Stale for correctness and LastPaint
 * for the cost. Changes add up within a test, so each step starts from the picture the previous
 * one left. The last test turns to RedrawCheck itself and hands it a texture with a deliberately
 * wrong patch.
 */
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "TempDir.h"
#include "app/FontLibrary.h"
#include "app/FramePainter.h"
#include "app/RedrawCheck.h"
#include "app/Renderer.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using engine::ui::Canvas;
using engine::ui::Color;
using engine::ui::Element;
using engine::ui::Image;
using engine::ui::Text;
using engine::ui::Vec2;

// Half a pixel per unit: the 120 x 40 button covers 60 x 20 pixels, 3% of the 40,000 in the
// output.
constexpr int kSize = 200;  // output pixels; the canvas is 400 x 400 units
// 0.2 of 255 is 51, the grey that the reference and the check's texture are cleared with by
// number. Change them together, or the two pictures differ wherever the clear colour shows.
const Color kLetterbox{0.2f, 0.2f, 0.2f};

// One software renderer drawing into a surface, with the game's renderer over it.
struct Output {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<desktop::Renderer> renderer;

    // A constructor can't use ASSERT, so a failed creation just leaves sdl and renderer null, and
    // SetUp tests sdl before anything draws.
    Output(desktop::FontLibrary& fonts, engine::Logger& log) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        if (sdl != nullptr)
            renderer =
                std::make_unique<desktop::Renderer>(sdl, fonts, engine::testing::ContentDir(), log);
    }
    // Users go before what they use: the game's renderer draws through sdl, and sdl draws into the
    // surface.
    ~Output() {
        renderer.reset();
        if (sdl != nullptr) SDL_DestroyRenderer(sdl);
        if (surface != nullptr) SDL_FreeSurface(surface);
    }
    // The pitch is in bytes and may be more than four times the width, so the row is found with a
    // byte pointer before it is read as 32-bit pixels.
    uint32_t Pixel(int x, int y) const {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        return reinterpret_cast<const uint32_t*>(row)[x];
    }
};

// The painter keeps its picture and redraws only the damage; a second renderer draws every frame
// whole into a surface of its own. After each change both must show the same pixels.
class FramePainterTest : public ::testing::Test {
  protected:
    // A failed ASSERT here skips the test body, but TearDown still runs, so it must cope with
    // members that are still null.
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        log_.SetCapture(true);
        log_.SetSink([](engine::LogLevel, std::string_view) {});
        fonts_ = std::make_unique<desktop::FontLibrary>(log_);
        ASSERT_TRUE(fonts_->Locate(engine::testing::ContentDir()))
            << "DejaVu Sans (fonts-dejavu-core) is needed to draw text";
        painted_ = std::make_unique<Output>(*fonts_, log_);
        reference_ = std::make_unique<Output>(*fonts_, log_);
        ASSERT_NE(painted_->sdl, nullptr) << SDL_GetError();
        ASSERT_NE(reference_->sdl, nullptr) << SDL_GetError();
        painter_ = std::make_unique<desktop::FramePainter>(painted_->sdl, *painted_->renderer);
        BuildScene();
    }

    // The order matters: the painter refers to painted_'s renderers, the renderers refer to the
    // fonts, and fonts have to be closed before TTF_Quit.
    void TearDown() override {
        canvas_.reset();
        painter_.reset();
        painted_.reset();
        reference_.reset();
        fonts_.reset();
        TTF_Quit();
    }

    void BuildScene() {
        canvas_ = std::make_unique<Canvas>(Vec2{400.0f, 400.0f});
        auto* background = canvas_->Create<Image>("Background");
        background->Stretch();
        background->SetColor({0.95f, 0.93f, 0.88f});
        score_ = Label(*canvas_, "Score", {100, 30}, "120");
        panel_ = Box(*canvas_, "Panel", {260, 120}, {200, 120}, {0.3f, 0.5f, 0.8f});
        panel_->SetCornerRadius(16);
        panel_->SetBorder(6, {0.1f, 0.1f, 0.3f});
        inner_ = Label(*panel_, "Inner", {100, 60}, "Play");
        inner_->SetColor(Color::White());
        list_ = Box(*canvas_, "List", {110, 270}, {180, 140}, {0.9f, 0.9f, 0.9f});
        list_->SetClipsChildren(true);
        content_ = list_->Create<Element>("Content");
        // With anchor and pivot in the same corner, the anchored position is simply the scroll
        // offset, 0 at the start.
        content_->SetAnchor({0, 0});
        content_->SetPivot({0, 0});
        content_->SetSizeDelta({180, 400});
        // The rows lie 60 units apart and reach past the list's height of 140, so the clip cuts
        // some off and scrolling brings others in.
        for (int i = 0; i < 6; ++i)
            Box(*content_, "Row", {90, 30.0f + 60.0f * i}, {160, 50},
                {0.2f + 0.1f * i, 0.6f, 0.3f});
        // See-through, so what lies beneath must be redrawn before it, or its colour would build
        // up with each repaint. Turned by 45 degrees, its 160 x 40 rect needs bounds of about 141
        // x 141 units, which damage taken from the unturned rect would miss.
        highlight_ = Box(*canvas_, "Highlight", {300, 300}, {160, 40}, {1.0f, 0.6f, 0.1f, 0.7f});
        highlight_->SetCapsule(true);
        highlight_->SetRotation(45);
        button_ = canvas_->Create<engine::ui::Button>("Ok");
        button_->SetAnchor({0, 0});
        button_->SetAnchoredPosition({300, 370});
        button_->SetSizeDelta({120, 40});
        button_->SetColor({0.2f, 0.2f, 0.2f});
    }

    Image* Box(Element& parent, const char* name, Vec2 center, Vec2 size, Color color) {
        auto* image = parent.Create<Image>(name);
        image->SetAnchor({0.0f, 0.0f});
        image->SetAnchoredPosition(center);
        image->SetSizeDelta(size);
        image->SetColor(color);
        return image;
    }

    Text* Label(Element& parent, const char* name, Vec2 center, const std::string& text) {
        auto* label = parent.Create<Text>(name, text);
        label->SetAnchor({0.0f, 0.0f});
        label->SetAnchoredPosition(center);
        // The size is fixed whatever the text, which is how a longer text comes to stick out.
        label->SetSizeDelta({160, 40});
        label->SetFontSize(28);
        label->SetColor(Color::Black());
        return label;
    }

    void Paint() {
        const engine::ui::CanvasViewport viewport{canvas_->LogicalSize(), {kSize, kSize}};
        painter_->Paint(*canvas_, viewport, kLetterbox);
        // SDL may batch draw calls, and Pixel reads the surface's memory directly, so both outputs
        // are flushed before they are compared.
        SDL_RenderFlush(painted_->sdl);
        painted_->renderer->EndFrame();
        // The reference: everything, every frame.
        SDL_SetRenderDrawColor(reference_->sdl, 51, 51, 51, 255);
        SDL_RenderClear(reference_->sdl);
        reference_->renderer->Draw(*canvas_, viewport);
        SDL_RenderFlush(reference_->sdl);
        reference_->renderer->EndFrame();
    }

    // Pixels where the kept picture and the full drawing differ by more than rounding.
    int Stale() const {
        int stale = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const uint32_t a = painted_->Pixel(x, y);
                const uint32_t b = reference_->Pixel(x, y);
                // Shifts 0, 8 and 16 pick blue, green and red; the alpha byte at 24 is left out.
                for (int shift = 0; shift < 24; shift += 8) {
                    const int d = static_cast<int>((a >> shift) & 0xFF) -
                                  static_cast<int>((b >> shift) & 0xFF);
                    // The tolerance is RedrawCheck's own, so these tests and the check agree on
                    // what counts as stale.
                    if (std::abs(d) > desktop::RedrawCheck::kTolerance) {
                        ++stale;
                        // Leaves the channel loop, so a pixel counts once even if all three
                        // channels differ.
                        break;
                    }
                }
            }
        }
        return stale;
    }

    // The division rounds down: 399 pixels give 0, 400 give 1.
    int RedrawnShare() const {  // percent of the output redrawn by the last paint
        return static_cast<int>(painter_->LastPaint().Pixels() * 100 / (kSize * kSize));
    }

    // Declared first and so destroyed last, as the fonts and renderers are built with a reference
    // to it.
    engine::Logger log_;
    std::unique_ptr<desktop::FontLibrary> fonts_;
    std::unique_ptr<Output> painted_;
    std::unique_ptr<Output> reference_;
    std::unique_ptr<desktop::FramePainter> painter_;
    std::unique_ptr<Canvas> canvas_;
    // These point into canvas_'s tree and are not deleted here; they are of no use once canvas_ is
    // reset.
    Text* score_ = nullptr;
    Image* panel_ = nullptr;
    Text* inner_ = nullptr;
    Image* list_ = nullptr;
    Element* content_ = nullptr;
    Image* highlight_ = nullptr;
    engine::ui::Button* button_ = nullptr;
};

TEST_F(FramePainterTest, EachChangeRedrawsWhereItIsAndWasAndLeavesTheFullPicture) {
    ASSERT_TRUE(painter_->KeepsPicture()) << "the software renderer has render targets";
    Paint();
    EXPECT_TRUE(painter_->LastPaint().everything);  // the first frame
    EXPECT_EQ(Stale(), 0);

    struct Case {
        const char* what;
        std::function<void()> change;
        int maxShare;  // percent of the output the redraw may cover
    };
    // The order is part of the test: hide comes before show, press before release. The last case
    // changes nothing but still has an allowance, because an element that has just stopped
    // changing may be redrawn once more in its resting form.
    const Case cases[] = {
        {"a label's text", [&] { score_->SetText("12345"); }, 10},
        {"a longer text sticking out of its label", [&] { score_->SetText("1234567890123"); }, 15},
        {"a child's colour",
         [&] {
             inner_->SetColor({1.0f, 1.0f, 0.0f});
         },
         10},
        {"a panel moved with its child",
         [&] {
             // The panel is 100 x 60 pixels and moves by 5 and 15, so its old and new places
             // together span 105 x 75, about 19% of the output.
             panel_->SetAnchoredPosition({250, 150});
         },
         30},
        {"a panel hidden", [&] { panel_->SetActive(false); }, 25},
        {"a panel shown", [&] { panel_->SetActive(true); }, 25},
        {"a list scrolled inside its clip",
         [&] {
             // The list now shows content from 90 to 230. The row destroyed later (125 to 175) and
             // the one added (175 to 225) both lie inside that, so those changes are visible.
             content_->SetAnchoredPosition({0, -90});
         },
         20},
        {"a turned highlight turned more", [&] { highlight_->SetRotation(20); }, 20},
        {"a highlight faded", [&] { highlight_->SetAlpha(0.2f); }, 15},
        {"a row destroyed", [&] { content_->ChildAt(2)->Destroy(); }, 20},
        {"a row added",
         [&] {
             Box(*content_, "New", {90, 200}, {160, 50}, Color::Black());
         },
         20},
        {"a button pressed",
         [&] {
             canvas_->PointerDown(0, {300, 370});
         },
         10},
        {"a button released",
         [&] {
             canvas_->PointerUp(0, {300, 370});
         },
         10},
        {"a panel scaled up", [&] { panel_->SetScale(1.3f); }, 40},
        {"a panel resting at its new scale", [] {}, 40},
    };
    for (const Case& c : cases) {
        c.change();
        Paint();
        // Stale catches too little damage and the share catches too much; a painter that redrew
        // everything would pass the first alone.
        EXPECT_EQ(Stale(), 0) << c.what;
        EXPECT_FALSE(painter_->LastPaint().everything) << c.what;
        EXPECT_LE(RedrawnShare(), c.maxShare) << c.what;
    }

    // Nothing changed: nothing is redrawn, and the picture stays.
    Paint();
    // The first paint may still settle the scaled panel; this second one is measured.
    Paint();
    EXPECT_EQ(RedrawnShare(), 0);
    EXPECT_EQ(Stale(), 0);
}

TEST_F(FramePainterTest, TheKeyboardRingAndCanvasWideChangesRedrawEverythingNeeded) {
    ASSERT_TRUE(painter_->KeepsPicture());
    Paint();
    ASSERT_TRUE(canvas_->MoveFocus());  // the ring appears around the button
    Paint();
    EXPECT_EQ(Stale(), 0);
    // A move of 180 units, more than the button's width of 120, so the old and new places don't
    // overlap and a piece of ring left behind would show up as stale.
    button_->SetAnchoredPosition({120, 370});  // the ring follows, outside the button's rect
    Paint();
    EXPECT_EQ(Stale(), 0);
    EXPECT_FALSE(painter_->LastPaint().everything);

    engine::ui::Theme theme = canvas_->GetTheme();
    theme.SetColor("focusRing", {0.0f, 0.8f, 0.0f});
    // No element changed, but theme colours can be used anywhere on the canvas, so the whole
    // picture is expected to be redrawn.
    canvas_->SetTheme(theme);
    Paint();
    EXPECT_TRUE(painter_->LastPaint().everything);
    EXPECT_EQ(Stale(), 0);

    // A new picture after the device lost its targets.
    painter_->Invalidate();
    Paint();
    EXPECT_TRUE(painter_->LastPaint().everything);
    EXPECT_EQ(Stale(), 0);
}

TEST_F(FramePainterTest, AnElementComingToRestIsRedrawnOnceWithItsRestingTexture) {
    ASSERT_TRUE(painter_->KeepsPicture());
    Paint();
    EXPECT_FALSE(painter_->Unsettled());
    inner_->SetColor({0.0f, 1.0f, 0.0f});  // drawn tinted while its colour moves
    Paint();
    // Tells the caller that one more paint is owed although the tree won't change again; stopping
    // here would leave the tinted drawing on screen.
    EXPECT_TRUE(painter_->Unsettled());
    Paint();  // nothing changed in the tree, but the label gets its baked texture
    EXPECT_FALSE(painter_->LastPaint().everything);
    EXPECT_GT(RedrawnShare(), 0);
    EXPECT_FALSE(painter_->Unsettled());
    Paint();
    EXPECT_EQ(RedrawnShare(), 0);
    EXPECT_EQ(Stale(), 0);
}

TEST_F(FramePainterTest, TheRedrawCheckFindsPixelsTheDamageMissed) {
    ASSERT_TRUE(painter_->KeepsPicture());
    // A kept picture of the right size but with a wrong patch: the check must see the patch.
    SDL_Texture* kept = SDL_CreateTexture(painted_->sdl, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, kSize, kSize);
    ASSERT_NE(kept, nullptr);
    desktop::RedrawCheck check(painted_->sdl, *painted_->renderer, log_);
    const engine::ui::CanvasViewport viewport{canvas_->LogicalSize(), {kSize, kSize}};
    // Drawing goes into the kept texture until the target is set back to null.
    SDL_SetRenderTarget(painted_->sdl, kept);
    SDL_SetRenderDrawColor(painted_->sdl, 51, 51, 51, 255);
    SDL_RenderClear(painted_->sdl);
    painted_->renderer->Draw(*canvas_, viewport);
    SDL_SetRenderDrawColor(painted_->sdl, 255, 0, 255, 255);
    // 10 x 5 pixels, hence the 50 expected below. Magenta has no green, unlike the scene's colours
    // around it, so each pixel of the patch is beyond the tolerance.
    const SDL_Rect patch{20, 30, 10, 5};
    SDL_RenderFillRect(painted_->sdl, &patch);
    SDL_SetRenderTarget(painted_->sdl, nullptr);

    const desktop::RedrawCheck::Result result = check.Compare(kept, *canvas_, viewport, kLetterbox);
    EXPECT_EQ(result.differing, 50);
    EXPECT_TRUE(SDL_RectEquals(&result.bounds, &patch))
        << result.bounds.x << "," << result.bounds.y << " " << result.bounds.w << "x"
        << result.bounds.h;
    EXPECT_EQ(check.Failed(), 1);
    EXPECT_TRUE(log_.Contains("[App] A partial redraw left 50 pixels stale in 20,30 10x5"));

    // The same picture without the patch passes.
    SDL_SetRenderTarget(painted_->sdl, kept);
    SDL_SetRenderDrawColor(painted_->sdl, 51, 51, 51, 255);
    SDL_RenderClear(painted_->sdl);
    painted_->renderer->Draw(*canvas_, viewport, nullptr, true);
    SDL_SetRenderTarget(painted_->sdl, nullptr);
    EXPECT_EQ(check.Compare(kept, *canvas_, viewport, kLetterbox).differing, 0);
    // Checked counts both comparisons, the failed one and the clean one.
    EXPECT_EQ(check.Checked(), 2);
    SDL_DestroyTexture(kept);
}

}  // namespace
