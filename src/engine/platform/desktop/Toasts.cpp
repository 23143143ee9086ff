/*
 * Keeps a short list of message cards on the canvas overlay, oldest first, and restacks them
 * whenever one is added or removed. Show builds a card and appends its record; a tap, a timeout or
 * overcrowding all end in Remove, which destroys the card and erases the record. Records are found
 * by id because positions in the list shift. Time passes only through Tick.
 */
#include "engine/platform/desktop/Toasts.h"

#include <algorithm>

#include "engine/platform/desktop/OverlayKit.h"

namespace engine::platform::desktop {

using namespace overlay;

namespace {
constexpr float kHeight = 190.0f;
constexpr float kGap = 20.0f;
constexpr size_t kMaxShown = 4;
}  // namespace

Toasts::~Toasts() {
    // The card may already be gone with its canvas, so each reference is checked before it is
    // destroyed.
    for (auto& toast : toasts_)
        if (auto* element = toast.element.Get()) element->Destroy();
}

int Toasts::Show(const std::string& title, const std::string& body, std::function<void()> onTap,
                 double seconds) {
    // The oldest goes when too many pile up.
    while (toasts_.size() >= kMaxShown) Remove(toasts_.front().id);
    // Ids are not reused, so a late Remove or Tap with an old id finds nothing and does nothing.
    const int id = nextId_++;
    auto* card = canvas_().OverlayLayer().Create<ui::Image>("Toast");
    card->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    card->SetPivot({0.5f, 0.0f});
    card->SetSizeDelta({-80, kHeight});
    card->SetColor(kInk.WithAlpha(0.96f));
    card->SetCornerRadius(36);
    card->onPointerClick.Add([this, id](const ui::PointerEvent&) { Tap(id); });
    auto* titleLabel = card->Create<ui::Text>("Title", title);
    titleLabel->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    titleLabel->SetPivot({0.5f, 0.0f});
    // Without a body the title fills the card: 190 - 40 = 150 high instead of 70.
    titleLabel->SetSizeDelta({-60, body.empty() ? kHeight - 40 : 70});
    titleLabel->SetAnchoredPosition({0, 20});
    titleLabel->SetFontSize(46);
    titleLabel->SetColor(ui::Color::White());
    titleLabel->SetAlignment(ui::HAlign::Left, ui::VAlign::Middle);
    // The labels take no pointer hits, so a press on the text reaches the card's click handler.
    titleLabel->SetRaycastTarget(false);
    if (!body.empty()) {
        auto* bodyLabel = card->Create<ui::Text>("Body", body);
        bodyLabel->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        bodyLabel->SetPivot({0.5f, 0.0f});
        bodyLabel->SetSizeDelta({-60, 80});
        bodyLabel->SetAnchoredPosition({0, 95});
        bodyLabel->SetFontSize(36);
        bodyLabel->SetColor(ui::Color(0.90f, 0.92f, 0.95f));
        bodyLabel->SetAlignment(ui::HAlign::Left, ui::VAlign::Top);
        bodyLabel->SetWrap(true);
        bodyLabel->SetRaycastTarget(false);
    }
    toasts_.push_back(
        {id, body.empty() ? title : title + ": " + body, card, seconds, std::move(onTap)});
    Layout();
    return id;
}

// Stacks cards from the top: with four showing, y is 40, 250, 460 and 670. A record whose card is
// gone takes up no slot.
void Toasts::Layout() {
    float y = 40;
    for (auto& toast : toasts_)
        if (auto* element = toast.element.Get()) {
            element->SetAnchoredPosition({0, y});
            y += kHeight + kGap;
        }
}

void Toasts::Remove(int id) {
    auto it =
        std::find_if(toasts_.begin(), toasts_.end(), [&](const Toast& t) { return t.id == id; });
    if (it == toasts_.end()) return;
    if (auto* element = it->element.Get()) element->Destroy();
    toasts_.erase(it);
    Layout();
}

void Toasts::Tap(int id) {
    auto it =
        std::find_if(toasts_.begin(), toasts_.end(), [&](const Toast& t) { return t.id == id; });
    if (it == toasts_.end()) return;
    // The action is moved out first because Remove destroys the record that holds it. It runs
    // last, so it can show or remove toasts without disturbing this method.
    auto onTap = std::move(it->onTap);
    Remove(id);
    if (onTap) onTap();
}

bool Toasts::TapNewest() {
    if (toasts_.empty()) return false;
    Tap(toasts_.back().id);
    return true;
}

std::vector<std::string> Toasts::Texts() const {
    std::vector<std::string> texts;
    for (const auto& toast : toasts_) texts.push_back(toast.text);
    return texts;
}

void Toasts::Tick(double realSeconds) {
    // Ids are collected first, since Remove erases from the list being walked. A toast whose card
    // was destroyed elsewhere is dropped here too, whatever time it has left.
    std::vector<int> expired;
    for (auto& toast : toasts_) {
        toast.remaining -= realSeconds;
        if (toast.remaining <= 0 || !toast.element) expired.push_back(toast.id);
    }
    for (int id : expired) Remove(id);
}

}  // namespace engine::platform::desktop
