#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "ui/ScreenContext.h"

namespace Lexmill {

// The ring and the "Making your board..." line in the board's frame of the game screen: a ring
// with a turning arc (a radial fill) in the category's colour. It shows exactly while the puzzle
// makes a board: when the board is there it fades out, and when no board could be made it goes
// at once, so the message saying so stands alone.
class LoadingIndicator : public engine::Component {
  public:
    static constexpr float kRing = 150.0f;
    // Turns per second of the arc.
    static constexpr float kSpeed = 1.1f;
    static constexpr float kFadeSeconds = 0.25f;

    // Builds the (hidden) indicator in the middle of `parent`, the board's frame.
    LoadingIndicator(Zalvo::ScreenContext& context, engine::ui::Element& parent);

    // Whether it is on screen (also while fading out).
    bool Shown() const;
    engine::ui::Element* View() const { return view_.Get(); }
    engine::ui::Image* Arc() const { return arc_.Get(); }
    engine::ui::LocalizedText* Label() const { return label_.Get(); }

    // Shown at once and fully opaque, in the colours of the category in play; Hide takes it
    // away at once, FadeOut over kFadeSeconds.
    void Show();
    void Hide();
    void FadeOut();

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void OnBoardStateChanged();
    void ShowColors();

    std::shared_ptr<Zalvo::ScreenContext> context_;
    engine::ui::Ref<engine::ui::Element> view_;
    engine::ui::Ref<engine::ui::Image> track_;
    engine::ui::Ref<engine::ui::Image> arc_;
    engine::ui::Ref<engine::ui::Image> hole_;
    engine::ui::Ref<engine::ui::LocalizedText> label_;
    engine::Subscription boardChanged_;
    uint64_t puzzleId_ = 0;
    uint64_t themeShown_ = 0;
    float time_ = 0.0f;
};

}  // namespace Lexmill
