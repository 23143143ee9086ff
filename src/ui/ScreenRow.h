#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "ui/ScreenIds.h"

namespace engine {
class Component;
}
namespace engine::ui {
class Element;
}

namespace Zalvo {

class ScreenContext;

// What a row of the screen catalogue builds.
enum class ScreenKind {
    Screen,  // one at a time, switched by the screen switcher
    Popup,   // above the screens, opened and closed by name
    Layer,   // always there, over the screens and under the popups (the top bar)
    Part,    // a piece of another row's screen, built into the slot its host gives it
};

// How a screen or popup comes in.
enum class Transition { Slide, Fade, None };

// What the back key does while a row is in front.
enum class BackRule {
    None,        // nothing of its own (layers and parts; the main screen: the key's default step)
    Screen,      // the screen's OnBackKey decides; when it lets the step go on, back to `target`
    ClosePopup,  // the popup closes
    Modal,       // the popup stays; the key does nothing while it is open
};

// A game event that moves to a row: shows the screen (forward or back), or opens or closes the
// popup.
struct Opening {
    const char* event;
    FlowAction action;
};

struct BackStep {
    BackRule rule = BackRule::None;
    const char* target = nullptr;  // the screen a Screen step leads back to
};

// What the tour does to show a row and take its picture. Every step is optional: by default the
// tour raises the row's first opening event and waits until the row is in front; popups and
// parts are put away after their picture.
struct TourStep {
    std::function<void(ScreenContext&)> show;
    std::function<bool(ScreenContext&)> ready;
    std::function<void(ScreenContext&)> leave;
};

using ScreenBuilder =
    std::function<engine::Component*(ScreenContext&, engine::ui::Element& parent)>;

// One screen or popup of the game: everything the flow, the back key, the scene assembly and the
// tour need to know of it.
struct ScreenRow {
    const char* id = "";
    ScreenKind kind = ScreenKind::Screen;
    // Builds the row's component (a UIScreen for screens and popups) under `parent`.
    ScreenBuilder build;
    // The game events that move to it, in the order they apply.
    std::vector<Opening> opens;
    Transition transition = Transition::Slide;
    BackStep back;
    // The top bar's title over the screen (a localisation key; null: the game's name). The bar also
    // shows its back button over every screen whose back step leads to another screen.
    const char* title = nullptr;
    // A part's host row, and the slot of the host it goes in (null: the host's main slot).
    const char* host = nullptr;
    const char* slot = nullptr;
    TourStep tour;
};

using ScreenCatalogue = std::span<const ScreenRow>;

// The row of `id`, or null.
const ScreenRow* FindRow(ScreenCatalogue catalogue, std::string_view id);

}  // namespace Zalvo
