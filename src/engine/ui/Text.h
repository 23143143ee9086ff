#pragma once

#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/TextMeasurer.h"

namespace engine::ui {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// Colours part of a label. Offsets count code points (not bytes) of the label's text, end
// exclusive: [start, end). Where spans overlap, the one added later wins.
struct ColorSpan {
    int start = 0;
    int end = 0;
    Color color;
    bool operator==(const ColorSpan&) const = default;
};

// A piece of one colour, ready to draw. start/end are code point offsets into the label's text.
struct TextRun {
    std::string text;
    Color color;
    int start = 0;
    int end = 0;
};

// One laid-out line: code points [start, end) of the text (a breaking space or '\n' is not part
// of either line) and its measured width.
struct TextLine {
    int start = 0;
    int end = 0;
    float width = 0.0f;
};

// A UTF-8 label.
class Text : public Graphic {
  public:
    explicit Text(std::string name = "Text", std::string text = {});

    const std::string& GetText() const { return text_; }
    // Replaces the text; colour spans are cleared (they index the old text).
    void SetText(std::string utf8);
    // Text with <color=#RRGGBB[AA]>...</color> tags (they nest): the tags become colour spans
    // and the rest becomes the text. A tag that does not parse is kept as literal text.
    void SetMarkup(std::string_view markup);

    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { Assign(fontSize_, size); }
    // Font id for the renderer and the measurer; empty = the default font.
    const std::string& Font() const { return font_; }
    void SetFont(std::string font) { Assign(font_, std::move(font)); }

    HAlign HorizontalAlignment() const { return hAlign_; }
    VAlign VerticalAlignment() const { return vAlign_; }
    void SetAlignment(HAlign h, VAlign v) {
        Assign(hAlign_, h);
        Assign(vAlign_, v);
    }

    const std::vector<ColorSpan>& Spans() const { return spans_; }
    void AddSpan(int start, int end, Color color);
    void ClearSpans() {
        if (!spans_.empty()) MarkChanged();
        spans_.clear();
    }

    // Colour runs of code points [start, end) (clamped), in order, with final colours: a span's
    // colour or the label's FinalColor(), alpha multiplied by FinalAlpha().
    std::vector<TextRun> Runs(int start = 0, int end = INT_MAX) const;

    // Wrap lines at spaces to the rectangle's width.
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap) { Assign(wrap_, wrap); }

    // The smallest size a fitted label is drawn at, in canvas units (12 pixels in the default
    // window, half the canvas): below it a label is no longer read at a glance.
    static constexpr float kSmallestFitSize = 24.0f;
    // Best fit: the label picks the largest whole font size in [min, max] at which the text fits
    // its rectangle (wrapped, when wrapping). `min` is never below kSmallestFitSize. When the
    // text does not fit on one line even at the smallest size, the label wraps at spaces
    // instead, at the largest size that fits wrapped; with no size fitting either way it is
    // drawn wrapped at the smallest size (a translation that long needs a shorter wording).
    bool AutoSize() const { return autoSize_; }
    float MinFontSize() const { return minFontSize_; }
    float MaxFontSize() const { return maxFontSize_; }
    void SetAutoSize(bool enabled, float minSize = 10.0f, float maxSize = 80.0f);

    // The font size the label is drawn with (FontSize(), or the best fit).
    float ResolvedFontSize() const;
    // Whether the lines are wrapped as drawn: Wrap(), or a fitted label that needed it.
    bool WrapsAsDrawn() const { return Resolve().wrap; }
    // Size of the text at FontSize(); with wrapping on, wrapped to the rectangle's width.
    Vec2 PreferredSize() const override;
    // The lines the renderer draws, at ResolvedFontSize().
    std::vector<TextLine> Lines() const;
    // Size of Lines() as a block.
    Vec2 TextBlockSize() const;

    // Takes the font id and size from this role of the canvas's theme (empty: as set).
    const std::string& FontRole() const { return fontRole_; }
    void SetFontRole(std::string role);

    // Measurer override; by default the canvas's, or a fixed-advance one outside a canvas.
    void SetMeasurer(const TextMeasurer* measurer) { Assign(measurer_, measurer); }
    const TextMeasurer& Measurer() const;

  protected:
    void ApplyTheme(const Theme& theme) override;

  private:
    struct ByteLine {
        size_t begin = 0;
        size_t end = 0;
    };
    struct Fit {
        float size = 0.0f;
        bool wrap = false;
    };
    std::vector<ByteLine> LayoutLines(float fontSize, bool wrap) const;
    Vec2 BlockSize(const std::vector<ByteLine>& lines, float fontSize) const;
    bool Fits(float fontSize, bool wrap) const;
    // The largest whole size in [low, high] that fits, or nothing.
    std::optional<int> LargestFit(int low, int high, bool wrap) const;
    Fit Resolve() const;

    std::string text_;
    std::vector<ColorSpan> spans_;
    float fontSize_ = 40.0f;
    std::string font_;
    HAlign hAlign_ = HAlign::Center;
    VAlign vAlign_ = VAlign::Middle;
    bool wrap_ = false;
    bool autoSize_ = false;
    float minFontSize_ = 10.0f;
    float maxFontSize_ = 80.0f;
    const TextMeasurer* measurer_ = nullptr;
    std::string fontRole_;
};

}  // namespace engine::ui
