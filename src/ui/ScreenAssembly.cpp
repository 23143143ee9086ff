/*
 * Turns catalogue rows into live components and later drives them for the tour. Build makes the
 * shared context first, since each row's builder receives it, then sorts the results by kind and
 * finally hands the catalogue to the UI controller if there is one. BringUp, IsUp and PutAway
 * prefer a row's own tour steps and pass them that same context, so they need Build to have run.
 */
#include "ui/ScreenAssembly.h"

#include "engine/Engine.h"
#include "engine/flow/EventBus.h"
#include "engine/flow/UiFlow.h"
#include "ui/UIController.h"
#include "ui/UIScreen.h"
#include "ui/UIScreenController.h"

namespace Zalvo {

ScreenAssembly::ScreenAssembly(ScreenCatalogue catalogue, WordSearch::UIScreenController& screens,
                               WordSearch::WordSearchController* puzzle)
    : catalogue_(catalogue), screens_(screens), puzzle_(puzzle) {}

void ScreenAssembly::Build(engine::ui::Element& screenArea, engine::ui::Element& overlayRoot) {
    auto& log = GetEngine().Log();
    context_ = std::make_shared<ScreenContext>(GetEngine(), catalogue_, screens_, puzzle_);
    for (const ScreenRow& row : catalogue_) {
        // Parts are left to ScreenContext::BuildParts, which a host calls with its own slot;
        // building them here as well would create them twice.
        if (row.kind == ScreenKind::Part || !row.build) continue;
        engine::ui::Element& parent = row.kind == ScreenKind::Screen ? screenArea : overlayRoot;
        engine::Component* built = row.build(*context_, parent);
        if (built == nullptr) {
            log.Error(std::string("[ScreenAssembly] The row ") + row.id + " built nothing");
            continue;
        }
        if (row.kind == ScreenKind::Screen) {
            if (auto* screen = dynamic_cast<UIScreen*>(built)) {
                // Screens join the switcher in catalogue order.
                screens_.uiScreens.push_back(screen);
            } else {
                log.Error(std::string("[ScreenAssembly] The screen ") + row.id +
                          " is not a UIScreen");
            }
        } else if (row.kind == ScreenKind::Popup) {
            RegisterPopup(row, built);
        }
    }
    if (auto* controller = UIController::Instance()) controller->SetCatalogue(catalogue_);
}

bool ScreenAssembly::IsUp(const ScreenRow& row) {
    // A row's own readiness test replaces the checks by kind. Otherwise a screen counts as up only
    // once its slide has ended, so the tour does not catch it halfway.
    if (row.tour.ready) return row.tour.ready(*context_);
    switch (row.kind) {
        case ScreenKind::Screen:
            return !screens_.isAnimating && screens_.CurrentScreenId() == row.id;
        case ScreenKind::Popup:
            return GetEngine().Flow().TopPopup() == row.id;
        case ScreenKind::Layer:
        case ScreenKind::Part:
            return true;  // up with their hosts
    }
    return false;
}

void ScreenAssembly::BringUp(const ScreenRow& row) {
    // A tour step runs even if the row is already up; the opening event is raised only when it is
    // not, and a row with neither is left alone.
    if (row.tour.show) {
        row.tour.show(*context_);
    } else if (!row.opens.empty() && !IsUp(row)) {
        GetEngine().Events().Raise(row.opens.front().event);
    }
}

// Without a leave step only popups are closed; screens and layers stay as they are.
void ScreenAssembly::PutAway(const ScreenRow& row) {
    if (row.tour.leave) {
        row.tour.leave(*context_);
    } else if (row.kind == ScreenKind::Popup) {
        GetEngine().Flow().ClosePopup(row.id);
    }
}

void ScreenAssembly::RegisterPopup(const ScreenRow& row, engine::Component* built) {
    auto* popup = dynamic_cast<UIScreen*>(built);
    // A popup failing this test is logged and left unregistered, so the flow cannot open it by id.
    if (popup == nullptr || popup->RectT() == nullptr) {
        GetEngine().Log().Error(std::string("[ScreenAssembly] The popup ") + row.id +
                                " is not a UIScreen with a root");
        return;
    }
    popup->IsPopup = true;
    popup->bClosePopupOnEsc = row.back.rule == BackRule::ClosePopup;
    popup->Initialize();
    // Hidden from the start, so that it appears only once the flow shows it.
    popup->RectT()->SetActive(false);
    auto& flow = GetEngine().Flow();
    flow.RegisterPopup(row.id, popup->RectT(), row.back.rule == BackRule::ClosePopup);
    // The popup's own token: the flow outlives it.
    const std::string id = row.id;
    // The flow reports popups by name to its subscribers, hence the filter on id. The id is
    // captured by value because the callback runs long after this function has returned.
    popup->Keep(flow.onShown.Subscribe([popup, id](const std::string& name) {
        if (name == id) popup->OnShowing({});
    }));
}

}  // namespace Zalvo
