/*
 * Builds the shared pieces of an overlay and ties the back key to its lifetime. A caller makes a
 * scrim, puts a card, labels and buttons on it, and holds a BackGuard while it shows; Dismiss ends
 * both together. The elements belong to the canvas tree, so the returned pointers are for setup
 * and go stale once the tree is destroyed.
 */
#include "engine/platform/desktop/OverlayKit.h"

namespace engine::platform::desktop::overlay {

ui::Image* MakeScrim(ui::Canvas& canvas, const std::string& name, Color color) {
    auto* scrim = canvas.OverlayLayer().Create<ui::Image>(name);
    scrim->Stretch();
    scrim->SetColor(color);
    // A press on the scrim lands here and nowhere below.
    scrim->onPointerClick.Add([](const ui::PointerEvent&) {});
    return scrim;
}

ui::Image* MakeCard(ui::Element& parent, float height, float y) {
    auto* card = parent.Create<ui::Image>("Card");
    card->SetAnchor({0.5f, 0.5f});
    card->SetPivot({0.5f, 0.5f});
    card->SetAnchoredPosition({0, y});
    card->SetSizeDelta({900, height});
    card->SetColor(kCard);
    card->SetCornerRadius(kCardRadius);
    return card;
}

ui::Text* MakeLabel(ui::Element& parent, const std::string& name, const std::string& text,
                    float size, float top, float height, Color color, bool wrap) {
    auto* label = parent.Create<ui::Text>(name, text);
    // Stretched across the parent with 40 free on each side: 820 wide in a 900 card. `top` is
    // measured down from the parent's upper edge.
    label->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    label->SetPivot({0.5f, 0.0f});
    label->SetSizeDelta({-80.0f, height});
    label->SetAnchoredPosition({0, top});
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetWrap(wrap);
    label->SetAlignment(ui::HAlign::Center, ui::VAlign::Middle);
    // Taps pass through to whatever the label sits on.
    label->SetRaycastTarget(false);
    return label;
}

ui::Button* MakeButton(ui::Element& parent, const std::string& name, const std::string& text,
                       ui::Vec2 center, ui::Vec2 size, std::function<void()> onClick, Color face,
                       Color labelColor) {
    auto* button = parent.Create<ui::Button>(name);
    button->SetAnchor({0.5f, 0.0f});
    button->SetPivot({0.5f, 0.5f});
    button->SetAnchoredPosition(center);
    button->SetSizeDelta(size);
    button->SetColor(face);
    button->SetCapsule(true);
    // An empty handler is not added, so a button without an action is allowed.
    if (onClick) button->onClick.Add(std::move(onClick));
    auto* label = button->Create<ui::Text>("Label", text);
    label->Stretch(16, 0, 16, 0);
    // The text scales with the button: a height of 96 gives a size of about 40.
    label->SetFontSize(size.y * 0.42f);
    label->SetColor(labelColor);
    label->SetAlignment(ui::HAlign::Center, ui::VAlign::Middle);
    label->SetRaycastTarget(false);
    return button;
}

ui::Text* LabelOf(ui::Button& button) {
    return button.FindChild<ui::Text>("Label");
}

// An empty provider and one that returns null both make a guard that does nothing.
BackGuard::BackGuard(const BackProvider& back, std::function<void()> action, std::string label)
    : back_(back ? back() : nullptr) {
    if (back_) id_ = back_->Push(std::move(action), std::move(label));
}

BackGuard& BackGuard::operator=(BackGuard&& other) noexcept {
    if (this != &other) {
        // Gives back this guard's own entry first, or it would stay registered with nobody left to
        // remove it. The other guard is then emptied so that its destructor does not remove the
        // entry taken over here.
        Release();
        back_ = other.back_;
        id_ = other.id_;
        other.back_ = nullptr;
        other.id_ = 0;
    }
    return *this;
}

// Can be repeated: after the first call back_ is null and nothing is removed twice.
void BackGuard::Release() {
    if (back_) back_->Remove(id_);
    back_ = nullptr;
    id_ = 0;
}

// The guard is released even when the element has already gone, so the back key does not stay with
// a vanished overlay.
bool Dismiss(ui::Ref<ui::Element>& overlay, BackGuard& guard) {
    ui::Element* shown = overlay.Get();
    if (shown != nullptr) shown->Destroy();
    overlay.Reset();
    guard.Release();
    return shown != nullptr;
}

}  // namespace engine::platform::desktop::overlay
