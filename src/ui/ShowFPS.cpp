/*
 * Measures, smooths and prints the frame time on a small panel. CreateOverlay builds the panel,
 * its label and a separate key component, and ties them to one ShowFPS component; Update then
 * feeds the label, while Toggle only switches the panel. The average keeps moving while the panel
 * is hidden, so it is current when shown again.
 */
#include "ui/ShowFPS.h"

#include <cstdio>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "ui/InputEvents.h"

namespace Zalvo {

std::string ShowFPS::TextFor(double frameSeconds) {
    char buffer[64];
    // A frame time of zero or less reads as 0 fps instead of dividing by zero.
    const double fps = frameSeconds > 0.0 ? 1.0 / frameSeconds : 0.0;
    std::snprintf(buffer, sizeof buffer, "%.1f ms (%.0f fps)", frameSeconds * 1000.0, fps);
    return buffer;
}

void ShowFPS::Update() {
    // With 0.020 smoothed and a new frame of 0.030, the average moves a tenth of the way to 0.021,
    // shown as "21.0 ms (48 fps)".
    const double frame = GetEngine().UnscaledDeltaTime();
    // The first frame is taken as it is, so the overlay does not start from an endless rate.
    smoothed_ = smoothed_ <= 0.0 ? frame : smoothed_ + (frame - smoothed_) * kSmoothing;
    // Hidden, the label is not touched: a still screen stays undrawn.
    if (engine::ui::Text* label = label_.Get(); label != nullptr && label->ActiveInHierarchy())
        label->SetText(TextFor(smoothed_));
}

bool ShowFPS::Shown() const {
    const engine::ui::Element* panel = panel_.Get();
    return panel != nullptr && panel->ActiveSelf();
}

void ShowFPS::Toggle() {
    if (engine::ui::Element* panel = panel_.Get()) panel->SetActive(!panel->ActiveSelf());
}

ShowFPS* ShowFPS::CreateOverlay(engine::Engine& engine, bool shown) {
    engine::ui::Element& layer = engine.Canvas().OverlayLayer();
    auto* panel = layer.Create<engine::ui::Image>("ShowFPS");
    panel->SetAnchor({1.0f, 0.0f});
    panel->SetPivot({1.0f, 0.0f});
    // Measured from the top right corner, so a negative x and a positive y move the panel inwards.
    panel->SetAnchoredPosition({-16.0f, 16.0f});
    panel->SetSizeDelta({330.0f, 64.0f});
    panel->SetCapsule(true);
    panel->SetColorRole("notice");
    panel->SetRaycastTarget(false);
    panel->SetBlocksRaycasts(false);
    auto* label = panel->Create<engine::ui::Text>("Text");
    label->Stretch(16.0f, 0.0f, 16.0f, 0.0f);
    label->SetFontRole("notice");
    label->SetColorRole("buttonText");
    label->SetRaycastTarget(false);
    panel->SetActive(shown);
    auto* fps = engine.AddComponent<ShowFPS>("ShowFPS", label);
    fps->panel_ = panel;
    auto* key = engine.AddComponent<InputEvents>("ShowFPS.F3");
    key->key = engine::ui::KeyCode::F3;
    key->onInput.Add([fps] { fps->Toggle(); });
    // The id lets OnDestroy find this key among the other InputEvents components; its callback
    // holds fps and must not outlive it.
    fps->keyId_ = key->Id();
    return fps;
}

void ShowFPS::OnDestroy() {
    for (auto* key : GetEngine().FindComponents<InputEvents>())
        if (key->Id() == keyId_) key->Destroy();
    if (engine::ui::Element* panel = panel_.Get()) panel->Destroy();
}

}  // namespace Zalvo
