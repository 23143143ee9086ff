/*
 * Holds a string with coloured spans and works out how it breaks into lines, at what size, and in
 * which colours. Spans and the results of Lines() count code points, while LayoutLines() works in
 * byte offsets, so the two must be converted when they meet. Resolve() picks the font size and
 * wrapping, and Lines() and TextBlockSize() both start from it, so they describe the same layout.
 * That layout isn't stored: each call measures the text again.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"

namespace engine::ui {

namespace {

// Used while the text has neither its own measurer nor a canvas, so measuring works before it is
// attached.
const FixedAdvanceMeasurer kFixedMeasurer;

}  // namespace

Text::Text(std::string name, std::string text) : Graphic(std::move(name)), text_(std::move(text)) {}

void Text::SetText(std::string utf8) {
    // Equal text with spans still goes on, since setting plain text also has to remove the
    // colours. Spans must therefore be added after SetText().
    if (text_ == utf8 && spans_.empty()) return;
    text_ = std::move(utf8);
    spans_.clear();
    MarkChanged();
}

// Strips the colour tags in one pass, keeping a stack of open tags with the code point each began
// at. With a valid colour X, "a<color=X>b</color>c" becomes "abc" with a span 1..2. A tag whose
// colour can't be read, or a closing tag with nothing open, is kept as visible text.
void Text::SetMarkup(std::string_view markup) {
    static constexpr std::string_view kOpen = "<color=";
    static constexpr std::string_view kClose = "</color>";
    std::string plain;
    std::vector<ColorSpan> spans;
    std::vector<std::pair<int, Color>> open;  // start code point, colour
    int codePoints = 0;
    size_t i = 0;
    while (i < markup.size()) {
        if (markup.compare(i, kOpen.size(), kOpen) == 0) {
            const size_t close = markup.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view value = markup.substr(i + kOpen.size(), close - i - kOpen.size());
                if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                    value = value.substr(1, value.size() - 2);
                if (auto color = Color::TryFromHex(value)) {
                    open.emplace_back(codePoints, *color);
                    i = close + 1;
                    continue;
                }
            }
        } else if (!open.empty() && markup.compare(i, kClose.size(), kClose) == 0) {
            const auto [start, color] = open.back();
            open.pop_back();
            // A tag pair around nothing would give an empty span, so it is dropped.
            if (codePoints > start) spans.push_back({start, codePoints, color});
            i += kClose.size();
            continue;
        }
        // Copy one code point.
        const size_t next = i + CodePointToByte(markup.substr(i), 1);
        plain.append(markup.substr(i, next - i));
        ++codePoints;
        i = next;
    }
    // An unclosed tag colours the rest of the text.
    while (!open.empty()) {
        const auto [start, color] = open.back();
        open.pop_back();
        if (codePoints > start) spans.push_back({start, codePoints, color});
    }
    // Inner spans close first; put outer ones first so the inner (later) ones win.
    std::stable_sort(spans.begin(), spans.end(), [](const ColorSpan& a, const ColorSpan& b) {
        return a.start != b.start ? a.start < b.start : a.end > b.end;
    });
    if (text_ == plain && spans_ == spans) return;
    text_ = std::move(plain);
    spans_ = std::move(spans);
    MarkChanged();
}

// The new span goes to the end of the list, so it wins over earlier ones where they overlap. Its
// bounds aren't checked against the text; Runs() only asks about code points that exist.
void Text::AddSpan(int start, int end, Color color) {
    if (end <= start) return;
    spans_.push_back({start, end, color});
    MarkChanged();
}

// Splits a range into stretches coloured by the same span. For "abcd" with one span 1..3, the runs
// are 0..1, 1..3 and 3..4.
std::vector<TextRun> Text::Runs(int start, int end) const {
    const int length = CodePointCount(text_);
    start = std::clamp(start, 0, length);
    // Using start as the lower bound turns a reversed range into an empty one, which gives no
    // runs.
    end = std::clamp(end, start, length);
    const float alpha = FinalAlpha();
    const Color base = FinalColor();

    // Which span colours each code point (-1: the base colour).
    auto sourceAt = [this](int cp) {
        // Searched from the back, so the last span covering a code point decides its colour.
        for (int s = static_cast<int>(spans_.size()) - 1; s >= 0; --s) {
            const ColorSpan& span = spans_[static_cast<size_t>(s)];
            if (cp >= span.start && cp < span.end) return s;
        }
        return -1;
    };

    std::vector<TextRun> runs;
    int runStart = start;
    while (runStart < end) {
        const int source = sourceAt(runStart);
        int runEnd = runStart + 1;
        while (runEnd < end && sourceAt(runEnd) == source) ++runEnd;
        TextRun run;
        const size_t b = CodePointToByte(text_, runStart);
        const size_t e = CodePointToByte(text_, runEnd);
        run.text = text_.substr(b, e - b);
        if (source < 0) {
            run.color = base;
        } else {
            run.color = spans_[static_cast<size_t>(source)].color;
            // A span replaces the base colour but still takes on the element's alpha: 0.5 in the
            // span and 0.5 from FinalAlpha() give 0.25.
            run.color.a *= alpha;
        }
        run.start = runStart;
        run.end = runEnd;
        runs.push_back(std::move(run));
        runStart = runEnd;
    }
    return runs;
}

void Text::SetFontRole(std::string role) {
    fontRole_ = std::move(role);
    RefreshTheme();
}

void Text::ApplyTheme(const Theme& theme) {
    Graphic::ApplyTheme(theme);
    // Without a role, the font and size set by hand survive a theme change.
    if (fontRole_.empty()) return;
    const FontStyle style = theme.Font(fontRole_);
    SetFont(style.font);
    SetFontSize(style.size);
}

void Text::SetAutoSize(bool enabled, float minSize, float maxSize) {
    Assign(autoSize_, enabled);
    Assign(minFontSize_, std::min(minSize, maxSize));
    Assign(maxFontSize_, std::max(minSize, maxSize));
}

const TextMeasurer& Text::Measurer() const {
    if (measurer_ != nullptr) return *measurer_;
    if (const Canvas* canvas = GetCanvas()) return canvas->Measurer();
    return kFixedMeasurer;
}

// Breaks the text at newlines and, when wrapping, fills each line with as many words as fit. The
// ranges leave out the newline or the space at a break. With room for five equal-width characters,
// "aa bb cc" gives bytes 0..5 and 6..8. Empty text gives one empty line, as does the part after a
// final newline.
std::vector<Text::ByteLine> Text::LayoutLines(float fontSize, bool wrap) const {
    const TextMeasurer& measurer = Measurer();
    const float maxWidth = Size().x;
    const bool wrapping = wrap && maxWidth > 0.0f;
    const std::string_view text = text_;
    std::vector<ByteLine> lines;

    size_t paragraphStart = 0;
    while (true) {
        const size_t newline = text.find('\n', paragraphStart);
        const size_t paragraphEnd = newline == std::string_view::npos ? text.size() : newline;
        if (!wrapping) {
            lines.push_back({paragraphStart, paragraphEnd});
        } else {
            size_t lineStart = paragraphStart;
            size_t lineEnd = paragraphStart;
            bool lineHasWord = false;
            size_t wordStart = paragraphStart;
            while (true) {
                size_t wordEnd = text.find(' ', wordStart);
                if (wordEnd == std::string_view::npos || wordEnd > paragraphEnd)
                    wordEnd = paragraphEnd;
                // Measures the whole line so far, including its spaces, instead of adding up word
                // widths.
                const float width =
                    measurer
                        .MeasureText(text.substr(lineStart, wordEnd - lineStart), fontSize, font_)
                        .x;
                // The first word is accepted whatever its width, so a word wider than the element
                // stays whole and sticks out. The small tolerance keeps rounding from breaking a
                // line that just fits.
                if (!lineHasWord || width <= maxWidth + 1e-3f) {
                    lineEnd = wordEnd;
                    lineHasWord = true;
                } else {
                    lines.push_back({lineStart, lineEnd});
                    lineStart = wordStart;
                    lineEnd = wordEnd;
                }
                if (wordEnd >= paragraphEnd) break;
                wordStart = wordEnd + 1;
            }
            lines.push_back({lineStart, lineEnd});
        }
        if (newline == std::string_view::npos) break;
        paragraphStart = newline + 1;
    }
    return lines;
}

// Joins the lines with newlines, so the measurer sees the breaks chosen by LayoutLines() and not
// the original spaces.
Vec2 Text::BlockSize(const std::vector<ByteLine>& lines, float fontSize) const {
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) joined += '\n';
        joined.append(text_, lines[i].begin, lines[i].end - lines[i].begin);
    }
    return Measurer().MeasureText(joined, fontSize, font_);
}

bool Text::Fits(float fontSize, bool wrap) const {
    const Vec2 block = BlockSize(LayoutLines(fontSize, wrap), fontSize);
    const Vec2 size = Size();
    return block.x <= size.x + 1e-3f && block.y <= size.y + 1e-3f;
}

// Binary search for the largest whole size that fits, assuming every size below a fitting one fits
// too. If 14 is the largest fit in 10..20, it tries 15, 12, 13 and 14. Returns nothing when even
// the lowest size is too big.
std::optional<int> Text::LargestFit(int low, int high, bool wrap) const {
    if (high < low || !Fits(static_cast<float>(low), wrap)) return std::nullopt;
    while (low < high) {
        // Rounds up so that low = mid always makes progress; with 12..13, rounding down would try
        // 12 forever.
        const int mid = low + (high - low + 1) / 2;
        if (Fits(static_cast<float>(mid), wrap)) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return low;
}

Text::Fit Text::Resolve() const {
    if (!autoSize_) return {fontSize_, wrap_};
    // Whole sizes, as fonts are rasterised at whole pixel sizes.
    const float smallest = std::max(minFontSize_, kSmallestFitSize);
    // Rounds the lower limit up and the upper one down to stay within the limits. If no whole size
    // lies between them, high is raised to low and that single size is tried.
    const int low = static_cast<int>(std::ceil(smallest));
    const int high = std::max(low, static_cast<int>(std::floor(maxFontSize_)));
    if (const auto size = LargestFit(low, high, wrap_)) return {static_cast<float>(*size), wrap_};
    // Too long for one line at the smallest readable size: it takes more lines instead.
    if (!wrap_)
        if (const auto size = LargestFit(low, high, true)) return {static_cast<float>(*size), true};
    // Fitting neither way: the smallest size, on as many lines as it takes to stay legible.
    return {static_cast<float>(low), true};
}

float Text::ResolvedFontSize() const {
    return Resolve().size;
}

// Uses the set font size even with auto size on, and wraps at the element's current width when
// wrapping is enabled.
Vec2 Text::PreferredSize() const {
    return BlockSize(LayoutLines(fontSize_, wrap_), fontSize_);
}

std::vector<TextLine> Text::Lines() const {
    const Fit fit = Resolve();
    const float fontSize = fit.size;
    std::vector<TextLine> result;
    int codePoint = 0;
    size_t byte = 0;
    for (const ByteLine& line : LayoutLines(fontSize, fit.wrap)) {
        // Counts the newline or space skipped between lines, so positions match those in the full
        // text: "ab\ncd" gives 0..2 and 3..5.
        codePoint += CodePointCount(std::string_view(text_).substr(byte, line.begin - byte));
        const int start = codePoint;
        const std::string_view content =
            std::string_view(text_).substr(line.begin, line.end - line.begin);
        codePoint += CodePointCount(content);
        byte = line.end;
        result.push_back({start, codePoint, Measurer().MeasureText(content, fontSize, font_).x});
    }
    return result;
}

Vec2 Text::TextBlockSize() const {
    const Fit fit = Resolve();
    return BlockSize(LayoutLines(fit.size, fit.wrap), fit.size);
}

}  // namespace engine::ui
