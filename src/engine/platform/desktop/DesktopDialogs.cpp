/*
 * Builds the consent dialog and the alerts as cards on a scrim over the canvas. Both lay their
 * parts out from top to bottom: a running y starts at the padding, grows by each part's height
 * plus a gap, and sets the card's final height. Show builds controls from content, and their
 * handlers go back to it by index, so content must keep its order while the dialog shows.
 * Finishing either kind takes the overlay down first and only then tells the listener, which may
 * therefore open another one. The Press, Set and Click methods drive those same controls from
 * code.
 */
#include "engine/platform/desktop/DesktopDialogs.h"

#include <algorithm>

#include "engine/platform/desktop/OverlayKit.h"

namespace engine::platform::desktop {

using namespace overlay;

namespace {
constexpr float kCardWidth = 900.0f;
constexpr float kPad = 50.0f;

// A wrapped label whose height follows its text.
ui::Text* Paragraph(ui::Element& card, const std::string& name, const std::string& text, float size,
                    float& y, Color color = kInkSoft, float rightInset = 0) {
    // The width has to be set before measuring, because the wrapped height depends on it; the
    // height of 10 only holds the place until the text has been measured.
    auto* label = card.Create<ui::Text>(name, text);
    label->SetAnchor({0.0f, 0.0f});
    label->SetPivot({0.0f, 0.0f});
    label->SetSizeDelta({kCardWidth - 2 * kPad - rightInset, 10});
    label->SetAnchoredPosition({kPad, y});
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetWrap(true);
    label->SetAlignment(ui::HAlign::Left, ui::VAlign::Top);
    label->SetRaycastTarget(false);
    // One line at 1.3 times the font size is the least height, so an empty text still takes room:
    // at size 38 that is 49.4, and y moves on by 73.4.
    const float height = std::max(size * 1.3f, label->PreferredSize().y);
    label->SetSizeDelta({kCardWidth - 2 * kPad - rightInset, height});
    y += height + 24;
    return label;
}
}  // namespace

DesktopConsentDialog::DesktopConsentDialog(std::function<ui::Canvas&()> canvas, LinkOpener* links,
                                           overlay::BackProvider back)
    : canvas_(std::move(canvas)), links_(links), back_(std::move(back)) {}

// The overlay's elements are created under the canvas and their handlers capture this, so they
// must not outlive the dialog.
DesktopConsentDialog::~DesktopConsentDialog() {
    Close();
}

void DesktopConsentDialog::Show(bool dismissible) {
    // Showing twice replaces the first overlay, and the control maps are emptied before Build
    // fills them again. Neither Completed nor Dismissed is raised for the replaced one.
    Close();
    Build(dismissible);
}

void DesktopConsentDialog::Build(bool dismissible) {
    ui::Image* scrim = MakeScrim(canvas_(), "ConsentDialog");
    overlay_ = scrim;
    // Back dismisses a dismissible dialog; one that needs an answer keeps it.
    backGuard_ = BackGuard(
        back_, [this] { Dismiss(); }, "consent dialog");
    auto* card = scrim->Create<ui::Image>("Card");
    card->SetAnchor({0.5f, 0.5f});
    card->SetPivot({0.5f, 0.5f});
    card->SetColor(kCard);
    card->SetCornerRadius(kCardRadius);
    card->SetSizeDelta({kCardWidth, 400});  // wide enough to measure the texts

    float y = kPad;
    // A dismissible title gives up 210 of its 800 width: 170 for the Close button and 40 as a gap.
    Paragraph(*card, "Title", title, 58, y, kInk, dismissible ? 210 : 0);
    if (dismissible) {
        ui::Button* close = MakeButton(
            *card, "Close", "Close", {0, 0}, {170, 80}, [this] { Dismiss(); }, kQuiet, kInk);
        close->SetAnchor({1.0f, 0.0f});
        close->SetAnchoredPosition({-kPad - 85, kPad + 40});
        // Set only for a dismissible dialog, so Dismiss can also read it as the permission to
        // close.
        close_ = close;
    }
    for (size_t i = 0; i < content.size(); ++i) {
        const ConsentPart& part = content[i];
        switch (part.kind) {
            case ConsentPart::Kind::Text: {
                // Leading line breaks are spacing, not text.
                const size_t start = part.text.find_first_not_of('\n');
                // A text of nothing but line breaks makes a gap and no label: "\n\n" moves y by
                // 40, and an empty text moves it by 0.
                if (start == std::string::npos) {
                    y += 20.0f * static_cast<float>(part.text.size());
                    break;
                }
                Paragraph(*card, "Text", part.text.substr(start), 38, y);
                break;
            }
            case ConsentPart::Kind::Link: {
                auto* link = card->Create<ui::Button>("Link");
                link->SetAnchor({0.0f, 0.0f});
                link->SetPivot({0.0f, 0.0f});
                link->SetAnchoredPosition({kPad, y});
                link->SetSizeDelta({kCardWidth - 2 * kPad, 60});
                // The button is only a clear click area across the card. Its label ignores
                // raycasts, so a press on the words reaches the button.
                link->SetColor(Color::Clear());
                // The address is copied into the handler, so the link does not depend on content
                // after it is built. Without a link opener the click does nothing.
                const std::string url = part.link.url;
                link->onClick.Add([this, url] {
                    if (links_) links_->OpenUrl(url);
                });
                auto* label = link->Create<ui::Text>("Label", part.link.text);
                label->Stretch();
                label->SetFontSize(40);
                label->SetColor(kAccent);
                label->SetAlignment(ui::HAlign::Left, ui::VAlign::Middle);
                label->SetRaycastTarget(false);
                links_shown_.emplace_back(link);
                y += 84;
                break;
            }
            case ConsentPart::Kind::Toggle: {
                const ConsentToggle& t = part.toggle;
                auto* row = card->Create<ui::Image>("ToggleRow");
                row->SetAnchor({0.0f, 0.0f});
                row->SetPivot({0.0f, 0.0f});
                // The row reaches 20 beyond the padding on both sides, from x 30 to 870, which
                // makes it 840 wide.
                row->SetAnchoredPosition({kPad - 20, y});
                row->SetColor(kQuiet.WithAlpha(0.6f));
                row->SetCornerRadius(28);
                row->SetRaycastTarget(false);
                float rowY = 20;
                // The inset of 200 keeps the text off the switch: inside the 840 wide row the text
                // ends at 650, and the switch, 150 wide and 30 from the right edge, starts at 660.
                Paragraph(*row, "Title", t.title, 44, rowY, kInk, 200);
                // A description that does not follow the toggle shows onDescription in both
                // states.
                const bool showOn = !t.descriptionFollowsToggle || t.isOn;
                auto* description =
                    Paragraph(*row, "Description", showOn ? t.onDescription : t.offDescription, 34,
                              rowY, kInkSoft, 200);
                descriptions_[t.id] = description;
                row->SetSizeDelta({kCardWidth - 2 * kPad + 40, std::max(rowY, 140.0f)});
                auto* toggle = row->Create<ui::Toggle>("Switch");
                toggle->SetAnchor({1.0f, 0.5f});
                toggle->SetPivot({1.0f, 0.5f});
                toggle->SetAnchoredPosition({-30, 0});
                toggle->SetSizeDelta({150, 84});
                toggle->SetCapsule(true);
                toggle->SetColor(Color(0.70f, 0.73f, 0.78f));
                auto* knob = toggle->Create<ui::Image>("On");
                knob->Stretch();
                knob->SetCapsule(true);
                knob->SetColor(kAccent);
                knob->SetRaycastTarget(false);
                // The dot is a child of the accent fill, so whatever the toggle does with its
                // checkmark applies to both. The grey behind them is the toggle's own colour.
                auto* dot = knob->Create<ui::Image>("Knob");
                dot->SetAnchor({1.0f, 0.5f});
                dot->SetPivot({1.0f, 0.5f});
                dot->SetAnchoredPosition({-10, 0});
                dot->SetSizeDelta({64, 64});
                dot->SetCapsule(true);
                dot->SetColor(Color::White());
                dot->SetRaycastTarget(false);
                toggle->SetCheckmark(knob);
                // The starting state is set before the listener is added, so building the dialog
                // does not report a change.
                toggle->SetIsOn(t.isOn, false);
                toggle->onValueChanged.Add([this, i](bool on) { OnToggle(i, on); });
                toggles_[t.id] = toggle;
                y += row->Size().y + 24;
                break;
            }
            case ConsentPart::Kind::Button: {
                const ConsentButton& b = part.button;
                ui::Button* button = MakeButton(
                    *card, "Button", b.title, {0, y + 60}, {kCardWidth - 2 * kPad, 120},
                    [this, i] { OnButton(i); }, b.backgroundColor, b.titleColor);
                button->SetInteractable(b.interactable);
                // Kept by id for PressButton and SetButtonInteractable. If two buttons share an
                // id, both are drawn but the map holds the later one.
                buttons_[b.id] = button;
                y += 144;
                break;
            }
        }
    }
    // The last part has already added its gap of 24, which is taken back before the bottom padding
    // goes on. A title 75.4 high and one button bring y to 293.4, so the card is 319.4 high and
    // ends 50 below the button.
    card->SetSizeDelta({kCardWidth, y + kPad - 24});
}

void DesktopConsentDialog::Close() {
    // The namespace is needed: inside the class a plain Dismiss would find the member function,
    // which takes no arguments.
    overlay::Dismiss(overlay_, backGuard_);
    buttons_.clear();
    toggles_.clear();
    descriptions_.clear();
    links_shown_.clear();
    close_.Reset();
}

void DesktopConsentDialog::SetButtonInteractable(const std::string& buttonId, bool interactable) {
    // The part is changed as well as the live button, so the call also works before Show: Build
    // reads the flag from the part.
    if (ConsentButton* button = FindButton(buttonId)) button->interactable = interactable;
    auto it = buttons_.find(buttonId);
    if (it != buttons_.end())
        if (auto* button = it->second.Get()) button->SetInteractable(interactable);
}

void DesktopConsentDialog::OnToggle(size_t index, bool isOn) {
    if (index >= content.size()) return;
    ConsentToggle& t = content[index].toggle;
    // The part is updated before the event goes out, so a listener that reads content finds the
    // new state, and OnButton collects it later.
    t.isOn = isOn;
    if (t.descriptionFollowsToggle)
        if (auto* description = descriptions_[t.id].Get())
            description->SetText(isOn ? t.onDescription : t.offDescription);
    // A copy, because a listener may change content and t refers into it.
    const std::string id = t.id;
    ToggleStateUpdated.Invoke(id, isOn);
}

void DesktopConsentDialog::OnButton(size_t index) {
    // Without an overlay the dialog has already been answered or closed, so a late press is not
    // reported again.
    if (index >= content.size() || !overlay_) return;
    const std::string id = content[index].button.id;
    std::map<std::string, bool> states;
    // The answer carries every toggle, touched or not, with its current state. Toggles that share
    // an id collapse into one entry, and the later part wins.
    for (const auto& part : content)
        if (part.kind == ConsentPart::Kind::Toggle) states[part.toggle.id] = part.toggle.isOn;
    Close();
    Completed.Invoke(id, states);
}

bool DesktopConsentDialog::PressButton(const std::string& buttonId) {
    auto it = buttons_.find(buttonId);
    if (it == buttons_.end()) return false;
    ui::Button* button = it->second.Get();
    if (!button || !button->InteractableInHierarchy()) return false;
    // The click runs OnButton, which closes the dialog and clears buttons_, so the iterator must
    // not be used after this.
    button->Click();
    return true;
}

bool DesktopConsentDialog::SetToggle(const std::string& toggleId, bool isOn) {
    auto it = toggles_.find(toggleId);
    if (it == toggles_.end() || !it->second) return false;
    it->second.Get()->SetIsOn(isOn);
    return true;
}

// The Close button and back both end here. Returns false and raises nothing when the dialog is not
// showing or needs an answer.
bool DesktopConsentDialog::Dismiss() {
    if (!close_) return false;
    Close();
    Dismissed.Invoke();
    return true;
}

bool DesktopConsentDialog::ClickLink(size_t index) {
    // The index counts the links alone, not the parts: with text, link, text, link, index 1 is the
    // second link.
    if (index >= links_shown_.size()) return false;
    ui::Button* link = links_shown_[index].Get();
    if (!link) return false;
    link->Click();
    return true;
}

DesktopDialogs::DesktopDialogs(Logger& log, std::function<ui::Canvas&()> canvas, LinkOpener* links,
                               overlay::BackProvider back)
    : log_(log), canvas_(std::move(canvas)), links_(links), back_(std::move(back)) {}

DesktopDialogs::~DesktopDialogs() {
    if (auto* alert = alert_.Get()) alert->Destroy();
}

std::shared_ptr<ConsentDialog> DesktopDialogs::CreateConsentDialog() {
    // No reference is kept here. The caller owns the dialog, and dropping the last pointer closes
    // its overlay.
    return std::make_shared<DesktopConsentDialog>(canvas_, links_, back_);
}

void DesktopDialogs::ShowAlert(const std::string& title, const std::string& message,
                               std::vector<std::string> buttons,
                               std::function<void(int)> onButton) {
    // An alert must have a button, since back cannot close it. The added one reports index 0.
    if (buttons.empty()) buttons.push_back("OK");
    // The callback of a replaced alert is not called.
    if (auto* old = alert_.Get()) old->Destroy();  // one alert at a time, the newest
    alertButtons_.clear();
    log_.Log("[Dialogs] alert: " + title);
    ui::Image* scrim = MakeScrim(canvas_(), "Alert");
    alert_ = scrim;
    // An alert is answered with one of its buttons: back does nothing while it shows.
    backGuard_ = BackGuard(
        back_, [] {}, "alert");
    auto* card = scrim->Create<ui::Image>("Card");
    card->SetAnchor({0.5f, 0.5f});
    card->SetPivot({0.5f, 0.5f});
    card->SetColor(kCard);
    card->SetCornerRadius(kCardRadius);
    card->SetSizeDelta({kCardWidth, 400});
    float y = kPad;
    Paragraph(*card, "Title", title, 54, y, kInk);
    Paragraph(*card, "Message", message, 38, y);
    y += 20;
    const float count = static_cast<float>(buttons.size());
    // The buttons share the 800 inside the padding, with 30 between them. Two get 385 each,
    // centred at -207.5 and 207.5 from the middle of the card; a single one gets all 800.
    const float width = (kCardWidth - 2 * kPad - (count - 1) * 30) / count;
    // One callable shared by the handlers of all the buttons, instead of a copy for each.
    auto callback = std::make_shared<std::function<void(int)>>(std::move(onButton));
    for (size_t i = 0; i < buttons.size(); ++i) {
        const float x = -kCardWidth / 2 + kPad + width / 2 + static_cast<float>(i) * (width + 30);
        const int index = static_cast<int>(i);
        ui::Button* button = MakeButton(*card, "Button", buttons[i], {x, y + 60}, {width, 120},
                                        [this, index, callback] {
                                            // The alert's state is cleared before the callback
                                            // runs. In the other order, an alert opened by the
                                            // callback would be destroyed here at once.
                                            if (auto* alert = alert_.Get()) alert->Destroy();
                                            alert_.Reset();
                                            backGuard_.Release();
                                            alertButtons_.clear();
                                            if (*callback) (*callback)(index);
                                        });
        alertButtons_.emplace_back(button);
    }
    y += 144;
    card->SetSizeDelta({kCardWidth, y + kPad - 24});
}

bool DesktopDialogs::PressAlertButton(int index) {
    // Indices follow the order of the buttons passed to ShowAlert, from 0.
    if (!alert_ || index < 0 || index >= static_cast<int>(alertButtons_.size())) return false;
    ui::Button* button = alertButtons_[static_cast<size_t>(index)].Get();
    if (!button) return false;
    button->Click();
    return true;
}

}  // namespace engine::platform::desktop
