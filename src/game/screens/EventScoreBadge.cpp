/*
 * Builds the event score pill inside the given area and keeps references to the pill and its
 * label, through which the setters work. Each setter checks its reference first, so calls made
 * after the elements are gone change nothing on screen.
 */
#include "game/screens/EventScoreBadge.h"

#include <string>

#include "engine/ui/Layout.h"
#include "ui/ItemIcon.h"

namespace Lexmill {

EventScoreBadge::EventScoreBadge(engine::ui::Element& area) {
    auto* pill = area.Create<engine::ui::Image>("EventScore");
    pill->SetAnchor({0.5f, 0.5f});
    pill->SetPivot({0.5f, 0.5f});
    pill->SetSizeDelta({300.0f, kHeight});
    pill->SetCapsule(true);
    pill->SetColorRole("timerPill");
    pill->SetRaycastTarget(false);
    pill_ = pill;
    auto* row = pill->Create<engine::ui::RowLayout>("Row");
    row->Stretch(24.0f, 0.0f, 24.0f, 0.0f);
    row->SetChildAlignment({0.5f, 0.5f});
    row->SetSpacing(14.0f);
    Zalvo::ItemIcon::Create(*row, "Star", "topscore", kIcon);
    auto* label = row->Create<engine::ui::Text>("Score");
    label->SetFontRole("timer");
    label->SetColorRole("ink");
    label->SetRaycastTarget(false);
    label_ = label;
    // shown_ starts at -1, so this first zero differs from it and the label gets its text.
    // Starting at 0 would leave the label empty until the first point.
    SetScore(0);
    pill->SetActive(false);
}

EventScoreBadge::~EventScoreBadge() {
    // The pill belongs to the area's tree, so it has to be removed explicitly; the row, star and
    // label are inside it.
    if (engine::ui::Element* pill = pill_.Get()) pill->Destroy();
}

void EventScoreBadge::SetShown(bool shown) {
    if (engine::ui::Element* pill = pill_.Get()) pill->SetActive(shown);
}

bool EventScoreBadge::Shown() const {
    const engine::ui::Element* pill = pill_.Get();
    return pill != nullptr && pill->ActiveSelf();
}

void EventScoreBadge::SetScore(int score) {
    if (score == shown_) return;
    shown_ = score;
    if (engine::ui::Text* label = label_.Get()) label->SetText(std::to_string(score));
}

}  // namespace Lexmill
