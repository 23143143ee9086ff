/*
 * Owns an SDL window with its renderer and converts between three spaces: window points, renderer
 * pixels and canvas units. Sizes are queried from SDL on each call, so the conversions follow
 * resizes and moves between displays without any cached state. The one piece of layout remembered
 * is the windowed place, held while the window is fullscreen so that it can be restored or
 * reported.
 */
#include "app/Window.h"

#include <SDL_image.h>

namespace desktop {

using engine::ui::Vec2;

std::unique_ptr<Window> Window::Open(const Options& options, std::string& error) {
    // Has to be set before the window is created; "0" leaves high-DPI output enabled, so pixels
    // may outnumber points.
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // A position counts only when both coordinates are given; otherwise the window is centred.
    const bool placed = options.x.has_value() && options.y.has_value();
    SDL_Window* window = SDL_CreateWindow(
        options.title.c_str(), placed ? *options.x : static_cast<int>(SDL_WINDOWPOS_CENTERED),
        placed ? *options.y : static_cast<int>(SDL_WINDOWPOS_CENTERED), options.width,
        options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    // A window opened at 900 by 600 can shrink to 300 by 200.
    SDL_SetWindowMinimumSize(window, options.width / 3, options.height / 3);
    // The best renderer SDL has (it honours SDL_RENDER_DRIVER), with vsync where the driver
    // offers it; the software renderer when nothing else works.
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, vsync);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        error = SDL_GetError();
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    // Asks what the renderer really got, since the fallbacks drop the vsync request. The zeroed
    // info makes a failed query read as no vsync.
    const bool vsyncActive = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return std::unique_ptr<Window>(new Window(window, renderer, vsyncActive, options.canvasSize));
}

Window::~Window() {
    // The renderer draws into the window, so it goes first.
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

std::string Window::RendererName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || info.name == nullptr) return "unknown";
    return info.name;
}

Vec2 Window::SizeInPoints() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 Window::SizeInPixels() const {
    int w = 0;
    int h = 0;
    // Falling back to points makes the pixel ratio 1 in the conversions below.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return SizeInPoints();
    return {static_cast<float>(w), static_cast<float>(h)};
}

engine::ui::CanvasViewport Window::PixelViewport() const {
    engine::ui::CanvasViewport viewport;
    viewport.canvasSize = canvasSize_;
    viewport.windowSize = SizeInPixels();
    return viewport;
}

// Scales points up to pixels, then lets the viewport map pixels to the canvas. With 800 points
// across 1600 pixels the ratio is 2, so a click at x = 100 is looked up at pixel 200. An empty
// side uses a ratio of 1 to avoid dividing by zero.
Vec2 Window::PointToCanvas(Vec2 windowPoint) const {
    const Vec2 points = SizeInPoints();
    const Vec2 pixels = SizeInPixels();
    const Vec2 ratio{points.x > 0 ? pixels.x / points.x : 1.0f,
                     points.y > 0 ? pixels.y / points.y : 1.0f};
    return PixelViewport().WindowToCanvas(windowPoint.Scaled(ratio));
}

Vec2 Window::CanvasToPoint(Vec2 canvasPoint) const {
    const Vec2 points = SizeInPoints();
    const Vec2 pixels = SizeInPixels();
    const Vec2 pixel = PixelViewport().CanvasToWindow(canvasPoint);
    // The inverse scaling: pixel 200 in that same window is 200 * 800 / 1600 = point 100.
    return {pixels.x > 0 ? pixel.x * points.x / pixels.x : pixel.x,
            pixels.y > 0 ? pixel.y * points.y / pixels.y : pixel.y};
}

bool Window::Minimized() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

bool Window::CanWaitForEvents() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    const std::string name = driver;
    // These SDL drivers have no desktop behind them to send input, so a loop blocking on events
    // could sleep on.
    return name != "dummy" && name != "offscreen";
}

bool Window::Fullscreen() const {
    // The desktop flag includes the plain fullscreen bit, so either kind of fullscreen counts.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::ToggleFullscreen() {
    if (Fullscreen()) {
        // On failure the saved place is kept, so a later toggle can still restore it.
        if (SDL_SetWindowFullscreen(window_, 0) != 0) return;
        if (beforeFullscreen_) {
            SDL_SetWindowSize(window_, beforeFullscreen_->width, beforeFullscreen_->height);
            if (beforeFullscreen_->x && beforeFullscreen_->y)
                SDL_SetWindowPosition(window_, *beforeFullscreen_->x, *beforeFullscreen_->y);
        }
        beforeFullscreen_.reset();
        return;
    }
    // Read before the switch, because afterwards SDL would report the fullscreen size; it is
    // stored only if the switch succeeds.
    const WindowPlacement::Place windowed = WindowedPlace();
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0)
        beforeFullscreen_ = windowed;
}

WindowPlacement::Place Window::WindowedPlace() const {
    // While fullscreen, callers get the place the window will return to, not the size of the
    // display.
    if (beforeFullscreen_) return *beforeFullscreen_;
    WindowPlacement::Place place;
    SDL_GetWindowSize(window_, &place.width, &place.height);
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    place.x = x;
    place.y = y;
    return place;
}

bool Window::SetIcon(const std::string& pictureFile) {
    SDL_Surface* icon = IMG_Load(pictureFile.c_str());
    if (icon == nullptr) return false;
    SDL_SetWindowIcon(window_, icon);
    // SDL copies the icon's pixels, so the surface can be freed at once.
    SDL_FreeSurface(icon);
    return true;
}

std::vector<WindowPlacement::Rect> Window::Displays() {
    std::vector<WindowPlacement::Rect> displays;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect bounds{};
        // A display whose bounds cannot be read is skipped, so positions in the list may differ
        // from SDL's display indices.
        if (SDL_GetDisplayBounds(i, &bounds) == 0)
            displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
    return displays;
}

// Reads back the current render target at full pixel size, so call it after drawing and before
// presenting, when SDL still guarantees the contents.
bool Window::SaveScreenshot(const std::string& path, std::string& error) const {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        error = SDL_GetError();
        return false;
    }
    // The surface's own pitch is passed because its rows may be longer than the visible pixels.
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                   surface->pitch) == 0;
    if (!ok) error = SDL_GetError();
    // The file is written only after a successful read, and both outcomes reach the free below.
    if (ok && IMG_SavePNG(surface, path.c_str()) != 0) {
        error = IMG_GetError();
        ok = false;
    }
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace desktop
