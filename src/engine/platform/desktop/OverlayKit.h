#pragma once

#include <functional>
#include <string>

#include "engine/flow/BackButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"

// Builders for the desktop layers' overlays, in the game's look: white rounded cards over a
// dimmed screen, dark ink, blue buttons with white labels.
namespace engine::platform::desktop::overlay {

using ui::Color;

inline constexpr Color kInk = ::desktop::Theme::kInk;
inline constexpr Color kInkSoft = ::desktop::Theme::kInkSoft;
inline constexpr Color kCard = ::desktop::Theme::kCell;
inline constexpr Color kDim{0.07f, 0.09f, 0.13f, 0.72f};
inline constexpr Color kAccent{0.11f, 0.40f, 0.78f};  // blue button face (white text 4.5:1)
inline constexpr Color kQuiet{0.88f, 0.90f, 0.93f};   // secondary button face (ink text)
inline constexpr Color kWarm{0.80f, 0.33f, 0.05f};    // "demo" and "advertisement" tags
inline constexpr Color kGold{1.00f, 0.71f, 0.28f};
inline constexpr float kCardRadius = 44.0f;

// A full-canvas layer under the overlay layer: dims the screen and swallows every press, so the
// game underneath cannot be touched while the overlay shows.
ui::Image* MakeScrim(ui::Canvas& canvas, const std::string& name, Color color = kDim);
// A white card centred on its parent, `height` tall, 900 wide, at `y` offset from the centre.
ui::Image* MakeCard(ui::Element& parent, float height, float y = 0);
// A label placed by its top-left corner inside `parent` (which is centred-pivot).
ui::Text* MakeLabel(ui::Element& parent, const std::string& name, const std::string& text,
                    float size, float top, float height, Color color = kInk, bool wrap = true);
// A rounded button with a centred white label; `onClick` runs on a tap.
ui::Button* MakeButton(ui::Element& parent, const std::string& name, const std::string& label,
                       ui::Vec2 center, ui::Vec2 size, std::function<void()> onClick,
                       Color face = kAccent, Color labelColor = Color::White());
// The button's label (child "Label").
ui::Text* LabelOf(ui::Button& button);

// Where the back key (Escape) of the game is; null or empty: no back key (tests).
using BackProvider = std::function<flow::BackButton*()>;

// While an overlay shows, the back key is its own (close it, or nothing when it cannot be closed
// yet) and never reaches the screen underneath. Dropping the guard gives the key back.
class BackGuard {
  public:
    BackGuard() = default;
    BackGuard(const BackProvider& back, std::function<void()> action, std::string label);
    ~BackGuard() { Release(); }
    BackGuard(BackGuard&& other) noexcept { *this = std::move(other); }
    BackGuard& operator=(BackGuard&& other) noexcept;
    BackGuard(const BackGuard&) = delete;
    BackGuard& operator=(const BackGuard&) = delete;
    void Release();

  private:
    flow::BackButton* back_ = nullptr;
    flow::BackButton::Id id_ = 0;
};

// Takes an overlay down: destroys its tree, forgets it and gives the back key back. False when
// none was shown.
bool Dismiss(ui::Ref<ui::Element>& overlay, BackGuard& guard);

}  // namespace engine::platform::desktop::overlay
