#include "ui/FlowGraph.h"

#include "profile/GameEvents.h"

namespace Zalvo {

namespace Events = Lexmill::GameEvents;

namespace {
// Screens of later work (completion, event victory, shop, consent...) add their edges here.
// "Victory" has no edge yet: the game screen shows its own completion card on it.
constexpr FlowEdge kEdges[] = {
    {Events::Show_GameScreen, FlowAction::ShowScreen, Screens::Game},
    {Events::OnUnlockCategory, FlowAction::OpenPopup, Screens::UnlockCategory},
    {Events::OpenGemWorkshop, FlowAction::OpenPopup, Screens::GemWorkshop},
    {Events::LowFunds, FlowAction::OpenPopup, Screens::NoHints},
    // Leaving a finished board: back to the main screen.
    {Events::VictoryPlay, FlowAction::BackTo, Screens::Main},
};
}  // namespace

std::span<const FlowEdge> FlowGraph() {
    return kEdges;
}

}  // namespace Zalvo
