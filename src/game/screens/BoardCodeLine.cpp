#include "game/screens/BoardCodeLine.h"

#include "engine/ui/Layout.h"

namespace Lexmill {
namespace {

constexpr float kHeight = 90.0f;
constexpr float kButtonWidth = 230.0f;

}  // namespace

BoardCodeLine::BoardCodeLine(engine::ui::Element& parent, float width, ShareCode share)
    : share_(std::move(share)) {
    auto* line = parent.Create<engine::ui::RowLayout>("BoardCode");
    line->SetChildAlignment({0.5f, 0.5f});
    line->SetSpacing(24.0f);
    line->SetFit(true, true);

    auto* text = line->Create<engine::ui::LocalizedText>("Code", "Complete.BoardCode");
    engine::ui::LayoutHints hints;
    hints.preferredWidth = width - kButtonWidth - 24.0f;
    hints.preferredHeight = kHeight;
    text->SetHints(hints);
    text->SetFontRole("completeCaption");
    text->SetColorRole("inkSoft");
    text->SetAutoSize(true, 28.0f, text->FontSize());
    text->SetRaycastTarget(false);

    auto* button = line->Create<engine::ui::Button>("Copy");
    engine::ui::LayoutHints buttonHints;
    buttonHints.preferredWidth = kButtonWidth;
    buttonHints.preferredHeight = kHeight;
    button->SetHints(buttonHints);
    button->SetCapsule(true);
    button->SetColorRole("accent");
    auto* buttonLabel = button->Create<engine::ui::LocalizedText>("Label", "Complete.CopyCode");
    buttonLabel->Stretch();
    buttonLabel->SetFontRole("popupButton");
    buttonLabel->SetColorRole("buttonText");
    buttonLabel->SetAutoSize(true, 24.0f, buttonLabel->FontSize());
    buttonLabel->SetRaycastTarget(false);
    button->onClick.Add([this] { Share(); });

    row = line;
    label = text;
    copyButton = button;
    line->SetActive(false);
}

void BoardCodeLine::Show(const std::string& code) {
    code_ = code;
    if (auto* text = label.Get()) text->SetArgs({code});
    if (auto* line = row.Get()) line->SetActive(!code.empty());
}

void BoardCodeLine::Share() {
    if (code_.empty() || !share_) return;
    share_(code_);
}

}  // namespace Lexmill
