#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/ui/TextMeasurer.h"

namespace desktop {

class FontLibrary;

// Text metrics from the game's fonts, for the layouts of the element tree. Text is measured once
// at a reference size and scaled, so a label's preferred size does not depend on the window's
// scale (the renderer draws at whatever pixel size the window needs). Without fonts it measures
// like the fixed-advance measurer.
class TtfTextMeasurer final : public engine::ui::TextMeasurer {
  public:
    static constexpr int kReferenceSize = 64;

    explicit TtfTextMeasurer(FontLibrary& fonts) : fonts_(fonts) {}

    engine::ui::Vec2 MeasureText(std::string_view utf8, float fontSize,
                                 std::string_view font) const override;

  private:
    // Width of one line at the reference size.
    float LineWidth(std::string_view line, std::string_view font) const;

    FontLibrary& fonts_;
    engine::ui::FixedAdvanceMeasurer fallback_;
    mutable std::unordered_map<std::string, float> widths_;
};

}  // namespace desktop
