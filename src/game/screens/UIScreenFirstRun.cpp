/*
 * Builds a popup with a title, a body text, a looping demo of a word being marked, and a start
 * button. The constructor lays out the elements once, and the letter cells are made separately so
 * they can be remade when the demo word's text changes. While the popup is active over the main
 * screen, the per-frame update advances a clock, turns it into eased drag progress and poses the
 * highlight and marker from it. Showing the popup sets the clock and the pose back to the start.
 */
#include "game/screens/UIScreenFirstRun.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Text.h"
#include "engine/flow/UiFlow.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Theme.h"
#include "game/screens/PopupCloseButton.h"
#include "profile/Analytics.h"
#include "ui/ScreenIds.h"
#include "ui/ScreenKit.h"
#include "ui/UIScreenController.h"

namespace Lexmill {

using engine::ui::LayoutHints;
using engine::ui::LocalizedText;

namespace {

using Zalvo::ScreenKit::Height;
using Zalvo::ScreenKit::Label;

constexpr const char* kDemoWordKey = "FirstRun.DemoWord";

engine::ui::Element* MakeRoot(engine::ui::Element& parent) {
    return Zalvo::ScreenKit::PopupRoot(parent, Zalvo::Screens::FirstRun);
}

// Eases the drag in and out, as a finger starts and stops.
float Smooth(float t) {
    // Update passes values outside 0 to 1 on purpose: the rest before the drag gives negatives,
    // held at 0, and the hold after it gives values above 1, held at 1. Within the range, 0.25
    // becomes about 0.16 and 0.5 stays 0.5.
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

UIScreenFirstRun::UIScreenFirstRun(Zalvo::ScreenContext& context, engine::ui::Element& parent)
    : UIScreen(Zalvo::Screens::FirstRun, MakeRoot(parent)), context_(context.Share()) {
    IsPopup = true;
    Initialize();
    const engine::ui::Theme& theme = context.Theme();
    engine::ui::Element* root = RectT();

    auto* card = Zalvo::ScreenKit::Card(*root, {940.0f, 1010.0f});
    AddPopupCloseButton(context, *card, Zalvo::Screens::FirstRun);
    // A popup of the menu: leaving the menu (a round started from the command line, say) puts
    // it away.
    auto* flow = &context.Flow();
    Keep(context.Screens().OnSwitchingScreens.Subscribe(
        [flow](const std::optional<std::string>&, const std::string& to, bool) {
            // Any destination but the main screen closes the popup.
            if (to != Zalvo::Screens::Main) flow->ClosePopup(Zalvo::Screens::FirstRun);
        }));

    auto* column = Zalvo::ScreenKit::Column(context, *card, true);

    auto* title = Label(*column, "Title", "FirstRun.Title", "popupTitle", "ink");
    title->SetHints(Height(120.0f));
    title->SetAutoSize(true, 36.0f, title->FontSize());
    auto* body = Label(*column, "Body", "FirstRun.Body", "welcomeBody", "inkSoft");
    body->SetHints(Height(200.0f));
    body->SetWrap(true);
    body->SetAutoSize(true, 28.0f, body->FontSize());

    // The demo: a panel, the highlight behind the letters, the letters, the marker on top.
    auto* demo = column->Create<engine::ui::Image>("Demo");
    // With 120-unit cells the panel is 280 high, leaving 80 above and below the centred letters.
    demo->SetHints(Height(kCellSize + 160.0f));
    demo->SetRadiusRole("tile");
    demo->SetColorRole("welcomeDemo");
    demo->SetRaycastTarget(false);
    demo_ = demo;
    auto* highlight = demo->Create<engine::ui::Image>("Highlight");
    highlight->SetAnchor({0.5f, 0.5f});
    // The pivot is on the left edge, so a wider highlight grows to the right only and its start
    // stays put.
    highlight->SetPivot({0.0f, 0.5f});
    highlight->SetCapsule(true);
    highlight->SetColorRole("highlight0");
    highlight->SetRaycastTarget(false);
    highlight_ = highlight;
    auto* letters = demo->Create<engine::ui::RowLayout>("Letters");
    letters->Stretch();
    // Pose measures from the panel's centre with the same cell size and spacing, so the row must
    // stay centred for the highlight and marker to line up with the letters.
    letters->SetChildAlignment({0.5f, 0.5f});
    letters->SetSpacing(kCellSpacing);
    letters->SetRaycastTarget(false);
    letters_ = letters;
    auto* marker = demo->Create<engine::ui::Image>("Marker");
    marker->SetPicture("ui/DragMarker");
    marker->SetAnchor({0.5f, 0.5f});
    // The point of the picture placed on a letter's centre is 30% along its width and 10% along
    // its height.
    marker->SetPivot({0.3f, 0.1f});
    marker->SetSizeDelta({150.0f, 150.0f});
    marker->SetRaycastTarget(false);
    marker_ = marker;
    // Runs after the highlight and marker are stored, because it ends in Pose, which skips either
    // one while its reference is empty.
    BuildLetters();

    auto* start = column->Create<engine::ui::Button>("Start");
    start->SetHints(Height(theme.Size("popupButtonHeight", 150.0f)));
    start->SetCapsule(true);
    start->SetColorRole("accent");
    auto* startLabel = Label(*start, "Label", "FirstRun.Start", "popupButton", "buttonText");
    startLabel->Stretch();
    start->onClick.Add([flow] { flow->ClosePopup(Zalvo::Screens::FirstRun); });
    start_ = start;
}

void UIScreenFirstRun::BuildLetters() {
    auto* letters = letters_.Get();
    if (letters == nullptr) return;
    // Kept so that Update can tell when the text for the key has changed.
    word_ = context_->Text(kDemoWordKey);
    letters->DestroyChildren();
    const std::u16string units = engine::text::Utf8ToUtf16(word_);
    letterCount_ = 0;
    for (const char16_t unit : units) {
        // Letters stand on the panel as on the grid, so the highlight shows behind them.
        auto* cell = letters->Create<engine::ui::Element>("Cell");
        LayoutHints hints;
        hints.preferredWidth = kCellSize;
        hints.preferredHeight = kCellSize;
        cell->SetHints(hints);
        cell->SetRaycastTarget(false);
        auto* letter = cell->Create<engine::ui::Text>(
            "Letter", engine::text::Utf16ToUtf8(std::u16string_view(&unit, 1)));
        letter->Stretch();
        letter->SetFontRole("welcomeLetter");
        letter->SetColorRole("ink");
        letter->SetRaycastTarget(false);
        ++letterCount_;
    }
    // The new word may have another length, so the current progress is applied again to the new
    // span.
    Pose(progress_);
}

void UIScreenFirstRun::Pose(float progress) {
    progress_ = progress;
    // An empty word counts as one letter, which keeps the span from going negative.
    const float count = static_cast<float>(std::max(letterCount_, 1));
    const float span = count * kCellSize + (count - 1.0f) * kCellSpacing;
    // Centre of the first cell, relative to the panel's centre. Five letters span 5 * 120 + 4 * 12
    // = 648, so it lies at -264; at full progress the reach is 528, which puts the marker at 264,
    // the last letter's centre.
    const float first = -span / 2.0f + kCellSize / 2.0f;
    const float reach = (count - 1.0f) * (kCellSize + kCellSpacing) * progress;
    if (auto* highlight = highlight_.Get()) {
        // From the first letter's left edge to the marker, a cell high.
        highlight->SetAnchoredPosition({first - kCellSize / 2.0f, 0.0f});
        highlight->SetSizeDelta({kCellSize + reach, kCellSize});
        // Hidden at zero progress, as the highlight would otherwise already cover the first letter
        // during the rest.
        highlight->SetActive(progress > 0.0f);
    }
    if (auto* marker = marker_.Get()) marker->SetAnchoredPosition({first + reach, 0.0f});
}

void UIScreenFirstRun::OnShowing(const std::any& /*data*/) {
    context_->Reports().SetCurrentScreen(kScreenView);
    clock_ = 0.0f;
    Pose(0.0f);
}

void UIScreenFirstRun::Update() {
    if (!IsActive()) return;
    // The welcome opens over the menu; a board started at once covers both, and a demo nobody
    // sees would redraw the board every frame.
    if (context_->Screens().CurrentScreenId() != WordSearch::UIScreenController::MainScreenId)
        return;
    if (context_->Text(kDemoWordKey) != word_) BuildLetters();
    const float pass = kRestSeconds + kDragSeconds + kHoldSeconds;
    clock_ += static_cast<float>(GetEngine().UnscaledDeltaTime());
    // Drops whole passes at once, so a long frame keeps its place in the loop: with a pass of 2.8
    // seconds, a clock of 6.0 becomes 0.4.
    if (clock_ >= pass) clock_ -= pass * static_cast<float>(static_cast<int>(clock_ / pass));
    Pose(Smooth((clock_ - kRestSeconds) / kDragSeconds));
}

}  // namespace Lexmill
