#pragma once

#include <string>

#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Lexmill {

// Shown while a board is generated: a ring with a turning arc (a radial fill) and a line of text.
class LoadingIndicator : public engine::ui::Element {
  public:
    static constexpr float kRing = 150.0f;
    // Turns per second of the arc.
    static constexpr float kSpeed = 1.1f;

    LoadingIndicator();

    // `hole` is the colour behind the ring (its centre is painted with it). Unset, the ring takes
    // the theme's "loadingRing" and "loadingTrack" colours and the hole its "cell" colour.
    void SetColors(const engine::ui::Color& ring, const engine::ui::Color& hole);
    void SetText(const std::string& text);

    engine::ui::Image* Arc() const { return arc_.Get(); }
    void Update(float unscaledDelta) override;

  private:
    engine::ui::Ref<engine::ui::Image> track_;
    engine::ui::Ref<engine::ui::Image> arc_;
    engine::ui::Ref<engine::ui::Image> hole_;
    engine::ui::Ref<engine::ui::Text> label_;
    float time_ = 0.0f;
};

}  // namespace Lexmill
