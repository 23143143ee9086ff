#pragma once

#include <string_view>

#include "engine/ui/Types.h"

namespace engine::ui {

// Measures text for layout (preferred sizes, wrapping, best fit). The desktop front end installs
// one backed by its fonts; headless code and tests use FixedAdvanceMeasurer so layouts come out
// the same everywhere.
class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    // Size of the text laid out without wrapping: '\n' starts a new line. `font` is the label's
    // font id (empty = the default font).
    virtual Vec2 MeasureText(std::string_view utf8, float fontSize,
                             std::string_view font) const = 0;
};

// Every code point is 0.6 x fontSize wide; a line is 1.2 x fontSize tall. An empty text is one
// empty line (width 0). Malformed UTF-8 bytes count as one code point each.
class FixedAdvanceMeasurer final : public TextMeasurer {
  public:
    static constexpr float kAdvance = 0.6f;
    static constexpr float kLineHeight = 1.2f;

    Vec2 MeasureText(std::string_view utf8, float fontSize, std::string_view font) const override;
};

// Number of code points in a UTF-8 string (a malformed byte counts as one).
int CodePointCount(std::string_view utf8);
// Byte offset of the code point at `index` (clamped to the string's size).
size_t CodePointToByte(std::string_view utf8, int index);

}  // namespace engine::ui
