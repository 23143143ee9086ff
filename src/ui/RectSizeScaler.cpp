/*
 * Resizes background elements every frame to follow a parent's size or a label's text, doing
 * nothing while a needed element is gone.
 */
#include "ui/RectSizeScaler.h"

namespace Zalvo {

void RectSizeScaler::Update() {
    engine::ui::Element* background = background_.Get();
    if (background == nullptr || background->Parent() == nullptr) return;
    const engine::ui::Vec2 size = background->Parent()->Size();
    background->SetSize({size.x + plusX, size.y + plusY});
}

void RectSizeScalerText::Update() {
    engine::ui::Element* background = background_.Get();
    const engine::ui::Text* text = text_.Get();
    if (background == nullptr || text == nullptr) return;
    // first_ forces one full pass: a label that starts out empty already equals shown_, and its
    // background would otherwise not be hidden.
    if (!first_ && text->GetText() == shown_) return;
    first_ = false;
    shown_ = text->GetText();
    if (shown_.empty()) {
        background->SetActive(false);
        return;
    }
    background->SetActive(true);
    const engine::ui::Vec2 preferred = text->PreferredSize();
    background->SetSize({preferred.x + plusX, preferred.y + plusY});
}

}  // namespace Zalvo
