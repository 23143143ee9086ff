/*
 * Builds a column under the given parent, caption and button above the code text, and keeps
 * handles to the parts needed later. Show stores the code, writes it into the label and switches
 * the row on or off; a press of the button runs Share, which passes the stored code to the
 * callback given at construction.
 */
#include "game/screens/BoardCodeLine.h"

#include "engine/ui/Layout.h"

namespace Lexmill {
namespace {

constexpr float kCaptionHeight = 52.0f;
constexpr float kCodeHeight = 58.0f;
constexpr float kButtonWidth = 300.0f;
constexpr float kButtonHeight = 82.0f;

engine::ui::LayoutHints Size(float width, float height) {
    engine::ui::LayoutHints hints;
    hints.preferredWidth = width;
    hints.preferredHeight = height;
    return hints;
}

}  // namespace

BoardCodeLine::BoardCodeLine(engine::ui::Element& parent, float width, ShareCode share)
    : share_(std::move(share)) {
    // "Board code  [Share]" over the code itself, large enough to read out or type.
    auto* block = parent.Create<engine::ui::ColumnLayout>("BoardCode");
    block->SetChildAlignment({0.5f, 0.5f});
    block->SetSpacing(4.0f);
    block->SetFit(true, true);

    auto* top = block->Create<engine::ui::RowLayout>("Top");
    top->SetChildAlignment({0.5f, 0.5f});
    top->SetSpacing(28.0f);
    top->SetFit(true, true);
    auto* caption = top->Create<engine::ui::LocalizedText>("Caption", "Complete.BoardCode");
    // The 28 is the row's spacing again, so caption, gap and button add up to `width`: 900 leaves
    // the caption 572.
    caption->SetHints(Size(width - kButtonWidth - 28.0f, kCaptionHeight));
    caption->SetFontRole("completeCaption");
    caption->SetColorRole("inkSoft");
    // FontSize is read after the role is set, making the role's size the upper limit.
    caption->SetAutoSize(true, 28.0f, caption->FontSize());
    caption->SetRaycastTarget(false);

    auto* button = top->Create<engine::ui::Button>("Copy");
    button->SetHints(Size(kButtonWidth, kButtonHeight));
    button->SetCapsule(true);
    button->SetColorRole("accent");
    auto* buttonLabel = button->Create<engine::ui::LocalizedText>("Label", "Complete.CopyCode");
    buttonLabel->Stretch(24.0f, 0.0f, 24.0f, 0.0f);
    buttonLabel->SetFontRole("popupButton");
    buttonLabel->SetColorRole("buttonText");
    buttonLabel->SetAutoSize(true, 30.0f, buttonLabel->FontSize());
    buttonLabel->SetRaycastTarget(false);
    // The handler keeps `this`, so the object must stay at its address while the button can be
    // pressed.
    button->onClick.Add([this] { Share(); });

    auto* codeText = block->Create<engine::ui::Text>("Code");
    codeText->SetHints(Size(width, kCodeHeight));
    codeText->SetFontRole("completeCode");
    codeText->SetColorRole("ink");
    codeText->SetAutoSize(true, 28.0f, codeText->FontSize());
    codeText->SetRaycastTarget(false);

    row = block;
    label = codeText;
    copyButton = button;
    block->SetActive(false);
}

void BoardCodeLine::Show(const std::string& code) {
    code_ = code;
    // The code is kept even when the elements are gone.
    if (auto* text = label.Get()) text->SetText(code);
    if (auto* line = row.Get()) line->SetActive(!code.empty());
}

void BoardCodeLine::Share() {
    // Calling an empty std::function would throw.
    if (code_.empty() || !share_) return;
    share_(code_);
}

}  // namespace Lexmill
