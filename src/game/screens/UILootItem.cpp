/*
 * Builds one reward display as a column of picture and amount text, then pops it in or hides it on
 * request. The column starts inactive; Show sets the text, activates the column and grows it from
 * scale 0, while Hide returns it to inactive at scale 0, so the two can alternate as often as
 * needed. The elements are held through Refs, and Show, Hide and Shown check the root before they
 * use it.
 */
#include "game/screens/UILootItem.h"

#include "engine/Sounds.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Tween.h"
#include "ui/ItemIcon.h"

namespace Lexmill {

UILootItem::UILootItem(engine::ui::Element& parent, const std::string& name, std::string_view item,
                       float iconSize, std::string audio)
    : _audio(std::move(audio)) {
    auto* column = parent.Create<engine::ui::ColumnLayout>(name);
    column->Stretch();
    column->SetChildAlignment({0.5f, 0.5f});
    column->SetSpacing(12.0f);
    column->SetRaycastTarget(false);
    root_ = column;
    icon_ = Zalvo::ItemIcon::Create(*column, "Icon", item, iconSize);
    auto* text = column->Create<engine::ui::Text>("Amount");
    engine::ui::LayoutHints hints;
    hints.preferredWidth = 760.0f;
    hints.preferredHeight = 110.0f;
    text->SetHints(hints);
    text->SetFontRole("lootAmount");
    text->SetColorRole("ink");
    text->SetAutoSize(true, 40.0f, text->FontSize());
    text->SetRaycastTarget(false);
    _text = text;
    column->SetActive(false);
}

void UILootItem::Show(int amount, engine::ui::TweenManager& tweens, engine::SoundPlayer& sounds,
                      const std::string& caption) {
    engine::ui::Element* root = root_.Get();
    if (root == nullptr) return;
    if (auto* text = _text.Get())
        text->SetText(caption.empty() ? "+" + std::to_string(amount) : caption);
    root->SetActive(true);
    // A pop still running from an earlier Show would go on writing the scale, so it is stopped
    // before the scale restarts at 0.
    tweens.KillTarget(root);
    root->SetScale(0.0f);
    tweens.Scale(root, 1.0f, kPopSeconds).SetEase(engine::ui::Ease::OutBounce);
    if (!_audio.empty()) sounds.PlaySoundAction(_audio);
}

void UILootItem::Hide() {
    if (engine::ui::Element* root = root_.Get()) {
        root->SetActive(false);
        root->SetScale(0.0f);
    }
}

bool UILootItem::Shown() const {
    const engine::ui::Element* root = root_.Get();
    return root != nullptr && root->ActiveSelf();
}

}  // namespace Lexmill
