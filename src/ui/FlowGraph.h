#pragma once

#include <span>
#include <string>

namespace Zalvo {

// How a game event moves the screens: the one table of the game's screen flow. Screens slide
// through the screen switcher; popups open and close by name above whatever screen is shown.
enum class FlowAction {
    ShowScreen,  // slide the screen in, forward
    BackTo,      // slide the screen in, back
    OpenPopup,
    ClosePopup,
};

struct FlowEdge {
    const char* event;
    FlowAction action;
    const char* target;  // a screen id or a popup name
};

// Screen ids and popup names of the flow.
namespace Screens {
inline constexpr const char* Main = "main";
inline constexpr const char* Game = "game";
inline constexpr const char* UnlockCategory = "UnlockCategory";
inline constexpr const char* GemWorkshop = "GemWorkshop";
inline constexpr const char* NoHints = "NoHints";
}  // namespace Screens

// The edges in force, in the order they apply to one event.
std::span<const FlowEdge> FlowGraph();

}  // namespace Zalvo
