#pragma once

#include <string>

#include "engine/ui/Element.h"

namespace engine::ui {

// Fills its parent less the canvas's safe insets and, unless told otherwise, the banner strip at
// the bottom (Canvas::SafeInsets, Canvas::BannerHeight), following both as they change. Put a
// screen's content under one so nothing sits under a notch or the ad banner.
class SafeArea : public Element {
  public:
    explicit SafeArea(std::string name = "SafeArea", bool keepClearOfBanner = true);

    bool KeepsClearOfBanner() const { return keepClearOfBanner_; }
    void SetKeepClearOfBanner(bool keep);

    // Takes the insets now (Update does it every frame).
    void Refresh();
    void Update(float unscaledDelta) override;

  private:
    bool keepClearOfBanner_;
};

}  // namespace engine::ui
