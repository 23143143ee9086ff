/*
 * Shows a running time in a pill, with a toggle button beside it that carries a caller's word.
 * SetTime changes the digits, while Show switches between the time and the clock face, resizes the
 * pill and then moves the toggle to fit. The class keeps no clock and does not handle the toggle's
 * press; both are left to its user. The elements hang under the given area, and the destructor
 * removes them by destroying their root.
 */
#include "game/screens/PlayTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ui/Canvas.h"
#include "engine/ui/Theme.h"

namespace Lexmill {

using engine::ui::Element;
using engine::ui::Image;
using engine::ui::Text;

namespace {
// Left free on each side of the digits, so it counts twice in the pill's width.
constexpr float kPillPadding = 36.0f;
// The widest time the pill is measured for, so it keeps its width as the digits change.
constexpr const char* kWidestTime = "00:00";

// The font a label's role has now, though the label may take it only on its next update.
engine::ui::FontStyle RoleFont(const Text& label) {
    // The theme answers only when the label is on a canvas and has a role; otherwise its own font
    // and size are used.
    if (const engine::ui::Canvas* canvas = label.GetCanvas(); canvas && !label.FontRole().empty())
        return canvas->GetTheme().Font(label.FontRole());
    return {label.Font(), label.FontSize()};
}
}  // namespace

PlayTimer::PlayTimer(Element& area) {
    auto* root = area.Create<Element>("PlayTimer");
    root->Stretch();
    root_ = root;

    auto* pill = root->Create<Image>("Timer");
    pill->SetAnchor({0.0f, 0.5f});
    // Anchored and pivoted at the left edge, so the pill grows to the right and its left side
    // stays put.
    pill->SetPivot({0.0f, 0.5f});
    pill->SetCapsule(true);
    pill->SetColorRole("timerPill");
    pill_ = pill;

    auto* on = pill->Create<Element>("TimerOn");
    on->Stretch();
    on_ = on;
    auto* label = on->Create<Text>("Time");
    label->Stretch();
    label->SetFontRole("timer");
    label->SetColorRole("ink");
    label->SetRaycastTarget(false);
    label_ = label;

    // A small clock face where the time was.
    auto* off = pill->Create<Element>("TimerOff");
    off->Stretch();
    off_ = off;
    auto* ring = off->Create<Image>("Clock");
    ring->SetSizeDelta({56.0f, 56.0f});
    ring->SetCapsule(true);
    ring->SetColorRole("inkSoft");
    ring->SetRaycastTarget(false);
    auto* face = ring->Create<Image>("Face");
    face->SetSizeDelta({42.0f, 42.0f});
    face->SetCapsule(true);
    face->SetColorRole("timerPill");
    face->SetRaycastTarget(false);
    for (const auto& [length, turn] : {std::pair{16.0f, 90.0f}, std::pair{12.0f, 0.0f}}) {
        auto* hand = face->Create<Image>("Hand");
        // Each hand turns about its left end, so it points outwards from there: 16 units long at
        // 90 degrees and 12 at 0.
        hand->SetPivot({0.0f, 0.5f});
        hand->SetSizeDelta({length, 6.0f});
        hand->SetCapsule(true);
        hand->SetColorRole("inkSoft");
        hand->SetRotation(turn);
        hand->SetRaycastTarget(false);
    }

    auto* toggle = root->Create<engine::ui::Button>("HideTimer");
    toggle->SetAnchor({0.0f, 0.5f});
    toggle->SetPivot({0.0f, 0.5f});
    toggle->SetCapsule(true);
    toggle->SetColorRole("timerToggle");
    toggle_ = toggle;
    auto* toggleLabel = toggle->Create<Text>("Label");
    toggleLabel->Stretch(16.0f, 0.0f, 16.0f, 0.0f);
    toggleLabel->SetFontRole("timerToggle");
    toggleLabel->SetAutoSize(true, 18.0f, toggleLabel->FontSize());
    toggleLabel->SetColorRole("buttonText");
    toggleLabel->SetRaycastTarget(false);
    toggleLabel_ = toggleLabel;

    SetTime(0.0);
    // Must follow the making of all the parts, since it sizes the pill and places the toggle.
    Show(true, "");
}

PlayTimer::~PlayTimer() {
    if (Element* root = root_.Get()) root->Destroy();
}

// Rounds down to whole seconds, and zero or less gives "00:00". Minutes do not roll over into
// hours: 3725.9 becomes 3725, 3725 / 60 = 62 with 5 left over, so "62:05".
std::string PlayTimer::FormatTime(double seconds) {
    const long whole = seconds > 0.0 ? static_cast<long>(std::floor(seconds)) : 0;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02ld:%02ld", whole / 60, whole % 60);
    return buffer;
}

void PlayTimer::SetTime(double seconds) {
    const long whole = seconds > 0.0 ? static_cast<long>(std::floor(seconds)) : 0;
    // Can be called every frame: 9.2 and 9.9 are both second 9, so the text is set only once for
    // them.
    if (whole == shownSeconds_) return;
    shownSeconds_ = whole;
    label_.Get()->SetText(FormatTime(seconds));
}

float PlayTimer::PreferredWidth() const {
    const Text* label = label_.Get();
    const engine::ui::FontStyle font = RoleFont(*label);
    const float text = label->Measurer().MeasureText(kWidestTime, font.size, font.font).x;
    // With 110 units of text this asks for 110 + 2 * 36 = 182, and it never goes below
    // MinimumWidth().
    return std::max(MinimumWidth(), text + 2 * kPillPadding);
}

void PlayTimer::Show(bool bShow, const std::string& toggleLabel) {
    on_.Get()->SetActive(bShow);
    off_.Get()->SetActive(!bShow);
    pill_.Get()->SetSizeDelta({bShow ? PreferredWidth() : MinimumWidth(), kPillHeight});
    toggleLabel_.Get()->SetText(toggleLabel);
    // Comes last because the toggle's width is measured from the new word and its place from the
    // pill's new width.
    PlaceToggle();
}

void PlayTimer::ShowToggle(bool bShow) {
    toggle_.Get()->SetActive(bShow);
    toggleLabel_.Get()->SetActive(bShow);
}

void PlayTimer::PlaceToggle() {
    // Right of the pill, wide enough for either word.
    Text* label = toggleLabel_.Get();
    const engine::ui::FontStyle font = RoleFont(*label);
    const float text = label->Measurer().MeasureText(label->GetText(), font.size, font.font).x;
    // Adds 24 units on each side, then holds the width to the range: a text of 60 gives 108 and is
    // raised to 132, 100 gives 148, and 230 gives 278 and is cut to 260.
    const float width = std::clamp(text + 48.0f, 132.0f, 260.0f);
    toggle_.Get()->SetSizeDelta({width, kToggleHeight});
    toggle_.Get()->SetAnchoredPosition({pill_.Get()->SizeDelta().x + kGap, 0.0f});
}

}  // namespace Lexmill
