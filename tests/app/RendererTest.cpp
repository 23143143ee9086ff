#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "app/FontLibrary.h"
#include "app/Renderer.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace {

using engine::ui::Canvas;
using engine::ui::Color;
using engine::ui::Element;
using engine::ui::FillMethod;
using engine::ui::FillOrigin;
using engine::ui::Image;
using engine::ui::Vec2;

struct Rgb {
    int r, g, b;
};

// The renderer drawing into a 200 x 200 surface through SDL's software renderer: no display
// needed. The canvas is 400 x 400 units, so one pixel is two units.
class AppRenderer : public ::testing::Test {
  protected:
    static constexpr int kSize = 200;

    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(sdl_, nullptr) << SDL_GetError();
        log_.SetCapture(true);
        log_.SetSink([](engine::LogLevel, std::string_view) {});
        fonts_ = std::make_unique<desktop::FontLibrary>(log_);
        ASSERT_TRUE(fonts_->Locate(engine::testing::ContentDir()))
            << "DejaVu Sans (fonts-dejavu-core) is needed to draw text";
        renderer_ =
            std::make_unique<desktop::Renderer>(sdl_, *fonts_, engine::testing::ContentDir(), log_);
        canvas_ = std::make_unique<Canvas>(Vec2{400.0f, 400.0f});
        auto* background = canvas_->Create<Image>("Background");
        background->Stretch();
        background->SetColor(Color::White());
    }

    void TearDown() override {
        canvas_.reset();
        renderer_.reset();
        fonts_.reset();
        if (sdl_ != nullptr) SDL_DestroyRenderer(sdl_);
        if (surface_ != nullptr) SDL_FreeSurface(surface_);
        TTF_Quit();
    }

    void Draw(Vec2 output = {kSize, kSize}) {
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderClear(sdl_);
        renderer_->Draw(*canvas_, engine::ui::CanvasViewport{canvas_->LogicalSize(), output});
        SDL_RenderFlush(sdl_);
        renderer_->EndFrame();
    }

    Rgb Pixel(int x, int y) const {
        const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
        const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                static_cast<int>(p & 0xFF)};
    }

    // How many pixels of a box (in pixels) match the test.
    template <typename Test>
    int Count(int x0, int y0, int x1, int y1, Test test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(Pixel(x, y)) ? 1 : 0;
        return n;
    }

    static bool Near(Rgb p, Rgb q, int tolerance = 3) {
        return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance &&
               std::abs(p.b - q.b) <= tolerance;
    }

    // A coloured box placed by its centre in canvas units.
    Image* Box(Element& parent, Vec2 center, Vec2 size, Color color) {
        auto* image = parent.Create<Image>("Box");
        image->SetAnchor({0.0f, 0.0f});
        image->SetAnchoredPosition(center);
        image->SetSizeDelta(size);
        image->SetColor(color);
        return image;
    }

    engine::Logger log_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<desktop::FontLibrary> fonts_;
    std::unique_ptr<desktop::Renderer> renderer_;
    std::unique_ptr<Canvas> canvas_;
};

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kRed{255, 0, 0};
const Color kRedColor{1.0f, 0.0f, 0.0f};

TEST_F(AppRenderer, RectangleFillsExactlyItsPixels) {
    Box(*canvas_, {200, 200}, {100, 60}, kRedColor);  // pixels 75..125 x 85..115
    Draw();
    EXPECT_TRUE(Near(Pixel(100, 100), kRed));
    EXPECT_TRUE(Near(Pixel(75, 85), kRed));
    EXPECT_TRUE(Near(Pixel(124, 114), kRed));
    EXPECT_TRUE(Near(Pixel(74, 100), kWhite));
    EXPECT_TRUE(Near(Pixel(125, 100), kWhite));
    EXPECT_TRUE(Near(Pixel(100, 84), kWhite));
    EXPECT_TRUE(Near(Pixel(100, 115), kWhite));
}

TEST_F(AppRenderer, RoundedCornersAndCapsulesLeaveTheirCornersOut) {
    Image* rounded = Box(*canvas_, {100, 100}, {120, 120}, kRedColor);  // pixels 20..80
    rounded->SetCornerRadius(40);
    Image* capsule = Box(*canvas_, {300, 300}, {160, 60}, kRedColor);  // pixels 110..190 x 135..165
    capsule->SetCapsule(true);
    Draw();
    EXPECT_TRUE(Near(Pixel(50, 50), kRed));
    EXPECT_TRUE(Near(Pixel(21, 21), kWhite));
    EXPECT_TRUE(Near(Pixel(50, 21), kRed));  // the middle of the top edge is straight
    EXPECT_TRUE(Near(Pixel(150, 150), kRed));
    EXPECT_TRUE(Near(Pixel(111, 136), kWhite));
    EXPECT_TRUE(Near(Pixel(111, 150), kRed));
}

// A wide opaque panel is drawn as corners from its texture and fills between them: pixel for
// pixel what its whole texture gives (drawn here a hair short of opaque, which takes that path).
TEST_F(AppRenderer, WideOpaquePanelsMatchTheirWholeTexture) {
    struct Case {
        const char* what;
        Vec2 size;  // units; two per pixel
        float radius;
        bool capsule;
    };
    const Case cases[] = {
        {"rounded panel", {330, 170}, 37, false},
        {"small corners", {300, 250}, 5, false},
        {"capsule", {340, 90}, 0, true},
        {"odd sizes", {287, 133}, 61, false},
    };
    for (const Case& c : cases) {
        Image* panel = Box(*canvas_, {200, 200}, c.size, {0.2f, 0.4f, 0.9f});
        panel->SetCornerRadius(c.radius);
        panel->SetCapsule(c.capsule);
        Draw();
        Draw();  // at rest
        std::vector<Rgb> fast;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) fast.push_back(Pixel(x, y));
        panel->SetColor({0.2f, 0.4f, 0.9f, 0.999f});
        Draw();
        Draw();
        int differing = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                differing += Near(Pixel(x, y), fast[static_cast<size_t>(y * kSize + x)], 2) ? 0 : 1;
        EXPECT_EQ(differing, 0) << c.what;
        EXPECT_TRUE(Near(fast[100 * kSize + 100], {51, 102, 230})) << c.what;
        panel->Destroy();
    }
}

// A turned label at rest is drawn turned once into a picture and copied from there: the same
// pixels as its glyphs drawn turned (as they are in the frame its colour changes).
TEST_F(AppRenderer, TurnedLabelsAtRestMatchTheirGlyphsDrawnTurned) {
    auto* label = canvas_->Create<engine::ui::Text>("Turned", "WORD");
    label->SetAnchor({0.0f, 0.0f});
    label->SetAnchoredPosition({200, 200});  // whole pixels, as the picture is placed
    label->SetSizeDelta({300, 120});
    label->SetFontSize(64);
    label->SetColor({0.1f, 0.2f, 0.6f, 0.6f});
    label->SetRotation(-15);
    Draw();
    Draw();
    label->SetColor({0.1f, 0.2f, 0.601f, 0.6f});
    Draw();  // the colour moves: glyph by glyph, turned as they are drawn
    std::vector<Rgb> turned;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) turned.push_back(Pixel(x, y));
    EXPECT_GT(Count(40, 60, 160, 140, [](Rgb p) { return p.r < 200; }), 300) << "letters drawn";
    Draw();  // at rest: from its picture
    int differing = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            differing += Near(Pixel(x, y), turned[static_cast<size_t>(y * kSize + x)], 3) ? 0 : 1;
    EXPECT_EQ(differing, 0);
}

TEST_F(AppRenderer, AlphaMultipliesDownTheTree) {
    auto* group = canvas_->Create<Element>("Group");
    group->Stretch();
    group->SetAlpha(0.5f);
    auto* inner = group->Create<Element>("Inner");
    inner->Stretch();
    inner->SetAlpha(0.5f);
    Box(*group, {100, 100}, {80, 80}, kRedColor);
    Box(*inner, {300, 100}, {80, 80}, kRedColor);
    Box(*inner, {300, 300}, {80, 80}, kRedColor.WithAlpha(0.5f));
    Draw();
    EXPECT_TRUE(Near(Pixel(50, 50), {255, 128, 128}, 4));    // half
    EXPECT_TRUE(Near(Pixel(150, 50), {255, 191, 191}, 4));   // a quarter
    EXPECT_TRUE(Near(Pixel(150, 150), {255, 223, 223}, 4));  // an eighth: its own alpha too
}

TEST_F(AppRenderer, InactiveElementsAndTheirSubtreesAreNotDrawn) {
    Image* hidden = Box(*canvas_, {100, 100}, {80, 80}, kRedColor);
    Box(*hidden, {40, 40}, {40, 40}, {0, 0, 1});
    hidden->SetActive(false);
    Box(*canvas_, {300, 100}, {80, 80}, kRedColor)->SetAlpha(0.0f);
    Draw();
    EXPECT_EQ(Count(0, 0, kSize, kSize, [](Rgb p) { return !Near(p, kWhite); }), 0);
}

TEST_F(AppRenderer, ClippingParentsCutTheirChildren) {
    Image* clip = Box(*canvas_, {200, 200}, {200, 200}, {0.9f, 0.9f, 0.9f});  // pixels 50..150
    clip->SetClipsChildren(true);
    Box(*clip, {100, 100}, {400, 40}, kRedColor);  // a bar much wider than the clip
    Draw();
    EXPECT_TRUE(Near(Pixel(51, 100), kRed));
    EXPECT_TRUE(Near(Pixel(148, 100), kRed));
    EXPECT_TRUE(Near(Pixel(40, 100), kWhite));
    EXPECT_TRUE(Near(Pixel(160, 100), kWhite));
}

TEST_F(AppRenderer, NothingLeavesTheLetterboxedCanvas) {
    // A 200 x 200 window shows the 400 x 400 canvas at half size; a 400 x 200 window letterboxes
    // it into the middle 200 pixels.
    SDL_FreeSurface(surface_);
    SDL_DestroyRenderer(sdl_);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 400, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    renderer_ =
        std::make_unique<desktop::Renderer>(sdl_, *fonts_, engine::testing::ContentDir(), log_);
    Box(*canvas_, {200, 200}, {1000, 80}, kRedColor);  // wider than the canvas
    Draw({400, 200});
    EXPECT_TRUE(Near(Pixel(200, 100), kRed));
    EXPECT_TRUE(Near(Pixel(101, 100), kRed));
    EXPECT_TRUE(Near(Pixel(99, 100), {0, 0, 0}));  // the letterbox keeps the clear colour
    EXPECT_TRUE(Near(Pixel(301, 100), {0, 0, 0}));
    EXPECT_TRUE(Near(Pixel(150, 20), kWhite));
}

TEST_F(AppRenderer, RotatedCapsuleIsOneMeshWithItsShape) {
    Image* capsule = Box(*canvas_, {200, 200}, {300, 60}, kRedColor);
    capsule->SetCapsule(true);
    capsule->SetRotation(45.0f);
    Draw();
    EXPECT_EQ(renderer_->LastFrame().meshes, 1);
    EXPECT_TRUE(Near(Pixel(100, 100), kRed));
    // Up and to the right along the capsule (counter-clockwise on screen), not down and right.
    EXPECT_TRUE(Near(Pixel(140, 60), kRed));
    EXPECT_TRUE(Near(Pixel(60, 140), kRed));
    EXPECT_TRUE(Near(Pixel(140, 140), kWhite));
    // The corners of the unrotated rectangle are outside.
    EXPECT_TRUE(Near(Pixel(27, 86), kWhite));
    // The rim is anti-aliased: partly covered pixels exist along the edge.
    EXPECT_GT(Count(0, 0, kSize, kSize, [](Rgb p) { return p.r >= 250 && p.g > 10 && p.g < 245; }),
              20);
}

TEST_F(AppRenderer, HorizontalAndVerticalFillsShowTheirPart) {
    struct Fill {
        FillMethod method;
        FillOrigin origin;
        float rotation;
        Vec2 filled;  // a pixel inside the filled half
        Vec2 empty;   // a pixel inside the half left out
    } fills[] = {
        {FillMethod::Horizontal, FillOrigin::Left, 0, {60, 100}, {140, 100}},
        {FillMethod::Horizontal, FillOrigin::Right, 0, {140, 100}, {60, 100}},
        {FillMethod::Vertical, FillOrigin::Bottom, 0, {100, 140}, {100, 60}},
        {FillMethod::Vertical, FillOrigin::Top, 0, {100, 60}, {100, 140}},
        // A quarter turn counter-clockwise puts the bar's left end at the bottom.
        {FillMethod::Horizontal, FillOrigin::Left, 90, {100, 140}, {100, 60}},
    };
    for (const Fill& f : fills) {
        canvas_->DestroyChildren();
        Image* bar = Box(*canvas_, {200, 200}, {200, 200}, kRedColor);  // pixels 50..150
        bar->SetRotation(f.rotation);
        bar->SetFillMethod(f.method);
        bar->SetFillOrigin(f.origin);
        bar->SetFillAmount(0.5f);
        Draw();
        const std::string name = std::to_string(static_cast<int>(f.method)) + "/" +
                                 std::to_string(static_cast<int>(f.origin)) + "/" +
                                 std::to_string(static_cast<int>(f.rotation));
        EXPECT_TRUE(Near(Pixel(static_cast<int>(f.filled.x), static_cast<int>(f.filled.y)), kRed))
            << name;
        EXPECT_FALSE(Near(Pixel(static_cast<int>(f.empty.x), static_cast<int>(f.empty.y)), kRed))
            << name;
    }
}

TEST_F(AppRenderer, RadialFillSweepsFromItsOrigin) {
    Image* dial = Box(*canvas_, {200, 200}, {200, 200}, kRedColor);  // pixels 50..150
    dial->SetFillMethod(FillMethod::Radial360);
    dial->SetFillOrigin(FillOrigin::Top);
    dial->SetFillAmount(0.25f);
    Draw();
    // Clockwise from 12 o'clock: the top-right quarter only.
    EXPECT_TRUE(Near(Pixel(130, 70), kRed));
    EXPECT_TRUE(Near(Pixel(70, 70), kWhite));
    EXPECT_TRUE(Near(Pixel(130, 130), kWhite));
    EXPECT_TRUE(Near(Pixel(70, 130), kWhite));
    dial->SetFillClockwise(false);
    Draw();
    EXPECT_TRUE(Near(Pixel(70, 70), kRed));
    EXPECT_TRUE(Near(Pixel(130, 70), kWhite));
}

TEST_F(AppRenderer, LabelsDrawTheirTextInsideTheirRectangle) {
    auto* label = canvas_->Create<engine::ui::Text>("Label", "WORD");
    label->SetAnchor({0.0f, 0.0f});
    label->SetAnchoredPosition({200, 100});
    label->SetSizeDelta({300, 100});
    label->SetFontSize(60);
    label->SetColor(Color::Black());
    Draw();
    auto dark = [](Rgb p) { return p.r < 60 && p.g < 60 && p.b < 60; };
    EXPECT_GT(Count(25, 25, 175, 75, dark), 100);
    EXPECT_EQ(Count(0, 80, kSize, kSize, dark), 0);
    EXPECT_EQ(renderer_->LastFrame().texts, 1);
}

TEST_F(AppRenderer, ColourSpansColourTheirLetters) {
    auto* label = canvas_->Create<engine::ui::Text>("Label");
    label->SetAnchor({0.0f, 0.0f});
    label->SetAnchoredPosition({200, 200});
    label->SetSizeDelta({380, 120});
    label->SetFontSize(70);
    label->SetColor(Color::Black());
    label->SetMarkup("MM<color=#FF0000>MM</color>");
    Draw();
    auto red = [](Rgb p) { return p.r > 200 && p.g < 60 && p.b < 60; };
    auto dark = [](Rgb p) { return p.r < 60 && p.g < 60 && p.b < 60; };
    EXPECT_EQ(Count(0, 0, 100, kSize, red), 0);
    EXPECT_GT(Count(100, 0, kSize, kSize, red), 100);
    EXPECT_GT(Count(0, 0, 100, kSize, dark), 100);
    EXPECT_EQ(Count(100, 0, kSize, kSize, dark), 0);
}

TEST_F(AppRenderer, TextTexturesFollowTextSizeAndAColourAtRestButNotAlpha) {
    auto* label = canvas_->Create<engine::ui::Text>("Label", "Cache");
    label->SetSizeDelta({300, 100});
    label->SetColor(Color::Black());
    Draw();
    const auto& textures = renderer_->Texts().Textures();
    const uint64_t first = textures.Created();
    Draw();
    EXPECT_EQ(textures.Created(), first);  // drawn again from the cache
    label->SetAlpha(0.4f);
    Draw();
    EXPECT_EQ(textures.Created(), first);  // fading needs no new texture
    auto reddish = [](Rgb p) { return p.r > 200 && p.r - p.g > 60; };
    label->SetColor(kRedColor);
    Draw();  // the colour moved: white glyphs, tinted
    EXPECT_EQ(textures.Created(), first + 1);
    EXPECT_GT(Count(0, 0, kSize, kSize, reddish), 20);
    Draw();  // at rest: the colour rendered in, once
    Draw();
    EXPECT_EQ(textures.Created(), first + 2);
    EXPECT_GT(Count(0, 0, kSize, kSize, reddish), 20);
    label->SetFontSize(30);
    Draw();
    EXPECT_EQ(textures.Created(), first + 3);
    label->SetText("Other");
    Draw();
    EXPECT_EQ(textures.Created(), first + 4);
}

// A popup as screens build them: a rounded panel, a title, an icon and a button with its label.
struct Popup {
    Element* root = nullptr;
    std::vector<engine::ui::Graphic*> graphics;
};

Popup MakePopup(Element& parent) {
    Popup popup;
    popup.root = parent.Create<Element>("Popup");
    popup.root->SetSizeDelta({300, 300});
    auto* panel = popup.root->Create<Image>("Panel");
    panel->Stretch();
    panel->SetCornerRadius(30);
    panel->SetColor({0.2f, 0.4f, 0.8f});
    auto* title = popup.root->Create<engine::ui::Text>("Title", "Well done");
    title->SetSizeDelta({260, 60});
    title->SetAnchoredPosition({0, -100});
    title->SetFontSize(36);
    auto* icon = popup.root->Create<Image>("Icon");
    icon->SetPicture("icons/Animals.svg");
    icon->SetSizeDelta({100, 100});
    auto* button = popup.root->Create<Image>("Button");
    button->SetSizeDelta({200, 60});
    button->SetAnchoredPosition({0, 100});
    button->SetCapsule(true);
    auto* label = button->Create<engine::ui::Text>("Label", "Next");
    label->Stretch();
    label->SetFontSize(30);
    popup.graphics = {panel, title, icon, button, label};
    return popup;
}

uint64_t TexturesMade(desktop::Renderer& renderer) {
    return renderer.Texts().Textures().Created() + renderer.Shapes().Textures().Created() +
           renderer.Pictures().Textures().Created();
}

TEST_F(AppRenderer, ScaleAndColourAnimationsDrawFromTexturesMadeOnceAtTheNaturalSize) {
    Popup popup = MakePopup(*canvas_);
    popup.root->SetAnchoredPosition({0, 0});  // the canvas centre

    // A 12-frame scale-in, as the flow's popups open.
    const float start = 0.3f;
    popup.root->SetScale(start);
    Draw();
    const uint64_t afterFirst = TexturesMade(*renderer_);
    EXPECT_GT(afterFirst, 0u);
    for (int frame = 1; frame <= 12; ++frame) {
        popup.root->SetScale(start + (1.0f - start) * static_cast<float>(frame) / 12.0f);
        Draw();
    }
    EXPECT_EQ(TexturesMade(*renderer_), afterFirst) << "new textures during the scale-in";
    // At rest the popup is as sharp as one drawn at full size from the start: the panel's
    // middle has its colour and its corner pixel the white behind it.
    EXPECT_TRUE(Near(Pixel(100, 100 - 70), {51, 102, 204}, 4));
    EXPECT_TRUE(Near(Pixel(100 - 75, 100 - 75), kWhite, 4));

    // A 30-frame colour pulse of every graphic, fading too: its first frame may make the white
    // textures that are tinted while the colours move, the frames after it make none.
    uint64_t afterPulseStart = 0;
    for (int frame = 0; frame < 30; ++frame) {
        const float t = static_cast<float>(frame) / 29.0f;
        for (engine::ui::Graphic* g : popup.graphics)
            g->SetColor(Color::Lerp({1, 0.8f, 0.2f}, {0.2f, 0.4f, 1}, t).WithAlpha(0.5f + t / 2));
        Draw();
        if (frame == 0) afterPulseStart = TexturesMade(*renderer_);
    }
    EXPECT_EQ(TexturesMade(*renderer_), afterPulseStart) << "new textures during the colour pulse";
    // The tint is applied while drawing: the panel's middle shows its last colour, and still does
    // once the colour rests and is baked in.
    EXPECT_TRUE(Near(Pixel(100, 100 - 70), {51, 102, 255}, 4));
    Draw();
    Draw();
    EXPECT_TRUE(Near(Pixel(100, 100 - 70), {51, 102, 255}, 4));
}

TEST_F(AppRenderer, PanelsDrawTheirBorderAndTheFocusRingFollowsTheKeyboardFocus) {
    // 0.5 pixels per unit: a 200 x 100 unit panel is 100 x 50 pixels at (50, 75).
    Image* panel = Box(*canvas_, {200, 200}, {200, 100}, {0.9f, 0.9f, 0.9f});
    panel->SetBorder(8, kRedColor);  // 4 pixels
    panel->SetCornerRadius(20);
    Draw();
    auto red = [](Rgb p) { return p.r > 200 && p.g < 60 && p.b < 60; };
    EXPECT_EQ(Count(98, 76, 102, 78, red), 8);   // the top edge
    EXPECT_EQ(Count(60, 90, 140, 110, red), 0);  // the middle is the panel's own colour
    EXPECT_TRUE(Near(Pixel(100, 100), {230, 230, 230}));
    EXPECT_TRUE(Near(Pixel(50, 75), kWhite));  // the rounded corner is cut

    // A button with the keyboard focus gets a ring around it, off its edge, in the theme colour.
    engine::ui::Theme theme = canvas_->GetTheme();
    theme.SetColor("focusRing", {0.0f, 0.0f, 1.0f});
    theme.SetSize("focusRingWidth", 4);  // 2 pixels
    canvas_->SetTheme(theme);
    auto* button = canvas_->Create<engine::ui::Button>("Ok");
    button->SetAnchor({0, 0});
    button->SetAnchoredPosition({200, 330});
    button->SetSizeDelta({100, 40});  // pixels 75..125 x 155..175
    button->SetColor(Color::Black());
    auto blue = [](Rgb p) { return p.b > 200 && p.r < 60 && p.g < 60; };
    Draw();
    EXPECT_EQ(Count(0, 140, kSize, kSize, blue), 0);
    ASSERT_TRUE(canvas_->MoveFocus());
    Draw();
    EXPECT_GT(Count(90, 150, 110, 153, blue), 20);  // above the button, clear of it
    EXPECT_EQ(Count(76, 156, 124, 174, blue), 0);   // the button itself is not covered
    canvas_->PointerDown(0, {10, 10});              // pointing again hides it
    Draw();
    EXPECT_EQ(Count(0, 140, kSize, kSize, blue), 0);
}

TEST_F(AppRenderer, NineSlicedPicturesKeepTheirBordersAtEverySize) {
    // A 9 x 9 picture: a red frame 3 pixels wide around green.
    engine::testing::TempDir content;
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 9, 9, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(frame, nullptr);
    SDL_FillRect(frame, nullptr, SDL_MapRGBA(frame->format, 255, 0, 0, 255));
    const SDL_Rect middle{3, 3, 3, 3};
    SDL_FillRect(frame, &middle, SDL_MapRGBA(frame->format, 0, 255, 0, 255));
    ASSERT_EQ(IMG_SavePNG(frame, (content.Path() / "frame.png").c_str()), 0);
    SDL_FreeSurface(frame);
    renderer_ = std::make_unique<desktop::Renderer>(sdl_, *fonts_, content.Path(), log_);

    auto red = [](Rgb p) { return p.r > 200 && p.g < 60; };
    auto green = [](Rgb p) { return p.g > 200 && p.r < 60; };
    std::vector<int> rightBorders;
    for (const Vec2 size : {Vec2{100, 60}, Vec2{300, 200}}) {
        canvas_->DestroyChildren();
        auto* panel = canvas_->Create<Image>("Panel");
        panel->SetAnchor({0, 0});
        panel->SetPivot({0, 0});
        panel->SetAnchoredPosition({20, 20});  // pixel 10, 10
        panel->SetSizeDelta(size);
        panel->SetPicture("frame.png");
        panel->SetSlices({3, 3, 3, 3}, 4.0f);  // each border 12 units: 6 pixels
        Draw();
        const int right = 10 + static_cast<int>(size.x / 2);
        const int bottom = 10 + static_cast<int>(size.y / 2);
        const int midY = (10 + bottom) / 2;
        EXPECT_EQ(Count(10, midY, 16, midY + 1, red), 6) << size.x;  // left border: 6 pixels
        EXPECT_TRUE(green(Pixel(17, midY))) << size.x;
        // SDL's software renderer samples the right edge of a texture a texel short, so the
        // right border reads a little narrower; it must read the same at every size.
        rightBorders.push_back(Count(right - 8, midY, right, midY + 1, red));
        EXPECT_TRUE(green(Pixel(right - 8, midY))) << size.x;
        EXPECT_TRUE(red(Pixel((10 + right) / 2, bottom - 3))) << size.x;
        EXPECT_TRUE(green(Pixel((10 + right) / 2, midY))) << size.x;
    }
    EXPECT_GE(rightBorders[0], 4);
    EXPECT_EQ(rightBorders[0], rightBorders[1]);
}

TEST_F(AppRenderer, PicturesAreDrawnWithTheirTint) {
    Image* icon = Box(*canvas_, {200, 200}, {300, 300}, kRedColor);
    icon->SetPicture("icons/Animals.svg");
    Draw();
    auto red = [](Rgb p) { return p.r > 200 && p.g < 60 && p.b < 60; };
    EXPECT_GT(Count(0, 0, kSize, kSize, red), 1000);
    // The paw's white shapes become red; the transparent rest of the picture shows the white.
    EXPECT_GT(Count(0, 0, kSize, kSize, [](Rgb p) { return Near(p, kWhite); }), 1000);
    icon->SetPicture("icons/NoSuchIcon");
    Draw();
    EXPECT_EQ(Count(0, 0, kSize, kSize, red), 0);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "icons/NoSuchIcon"));
}

TEST_F(AppRenderer, FocusedInputFieldShowsItsCaret) {
    auto* field = canvas_->Create<engine::ui::InputField>("Field");
    field->SetSizeDelta({300, 100});
    field->SetColor({0.9f, 0.9f, 0.9f});
    auto* label = field->Create<engine::ui::Text>("Text");
    label->Stretch();
    label->SetColor(Color::Black());
    label->SetFontSize(50);
    field->SetTextComponent(label);
    auto dark = [](Rgb p) { return p.r < 60 && p.g < 60 && p.b < 60; };
    Draw();
    EXPECT_EQ(Count(0, 0, kSize, kSize, dark), 0);  // empty and not focused: nothing dark
    canvas_->SetFocus(field);
    ASSERT_TRUE(field->CaretVisible());
    Draw();
    const int caret = Count(95, 70, 106, 130, dark);
    EXPECT_GT(caret, 20);  // a thin bar in the middle of the empty centred label
    EXPECT_EQ(Count(0, 0, 90, kSize, dark), 0);
}

TEST_F(AppRenderer, ElementsWithoutAUsablePlaceAreSkippedAndTheRestIsDrawn) {
    // Layout gone wrong (a division by zero, a runaway tween) must not stop the frame: such an
    // element is left out and the rest still shows. One far larger than the screen but within
    // reach of it is drawn, in a frame of bounded cost.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    enum Kind { kShape, kPicture, kLabel };
    struct Case {
        const char* name;
        Kind kind;
        Vec2 center;
        Vec2 size;
        float rotation;
        float radius;
        bool drawn;  // it covers pixel (190, 45)
    } cases[] = {
        {"nan position", kShape, {nan, 100}, {80, 80}, 0, 0, false},
        {"inf position", kShape, {inf, -inf}, {80, 80}, 0, 0, false},
        {"nan size", kShape, {100, 100}, {nan, 80}, 0, 10, false},
        {"inf size", kShape, {100, 100}, {inf, inf}, 0, 0, false},
        {"inf size rotated", kShape, {100, 100}, {inf, 80}, 30, 0, false},
        {"nan rotation", kShape, {100, 100}, {80, 80}, nan, 0, false},
        {"huge rotated", kShape, {100, 100}, {3e10f, 3e10f}, 30, 5, false},
        {"huge rounded", kShape, {100, 100}, {3e10f, 60}, 0, 30, false},
        {"huge picture", kPicture, {100, 100}, {3e10f, 3e10f}, 0, 0, false},
        {"nan picture", kPicture, {nan, 100}, {80, 80}, 0, 0, false},
        {"huge label", kLabel, {100, 100}, {3e10f, 3e10f}, 0, 0, false},
        {"nan label", kLabel, {nan, nan}, {80, 80}, 0, 0, false},
        {"vast rotated", kShape, {100, 100}, {2e7f, 2e7f}, 30, 5, true},
        {"vast rounded", kShape, {100, 100}, {2e7f, 60}, 0, 30, true},
    };
    const Rgb blue{0, 0, 255};
    for (const Case& c : cases) {
        canvas_->DestroyChildren();
        auto* background = canvas_->Create<Image>("Background");
        background->Stretch();
        background->SetColor(Color::White());
        Element* odd = nullptr;
        if (c.kind == kLabel) {
            auto* label = canvas_->Create<engine::ui::Text>("Label", "WORD");
            label->SetAnchor({0.0f, 0.0f});
            label->SetAnchoredPosition(c.center);
            label->SetSizeDelta(c.size);
            label->SetColor(Color::Black());
            odd = label;
        } else {
            Image* image = Box(*canvas_, c.center, c.size, {0, 0, 1});
            image->SetCornerRadius(c.radius);
            if (c.kind == kPicture) image->SetPicture("icons/Animals.svg");
            odd = image;
        }
        odd->SetRotation(c.rotation);
        Box(*canvas_, {300, 300}, {80, 80}, kRedColor);  // pixels 130..170, on top
        Draw();
        EXPECT_TRUE(Near(Pixel(150, 150), kRed)) << c.name;
        EXPECT_EQ(Near(Pixel(190, 45), blue), c.drawn) << c.name;
    }
}

}  // namespace
