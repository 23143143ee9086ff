#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestUtil.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

using testing::Near;

TEST(UiText, FixedAdvanceMeasurerCountsCodePointsAndLines) {
    struct Case {
        std::string text;
        Vec2 expected;  // at font size 10: 6 per code point, 12 per line
    };
    const std::vector<Case> cases = {
        {"", {0, 12}},
        {"WORD", {24, 12}},
        {"ÄÖÜß", {24, 12}},          // two bytes each, one advance each
        {"日本", {12, 12}},          // three bytes each
        {"ab\nlonger\n", {36, 36}},  // widest line; a trailing newline opens an empty line
        {"\xFF\xFEz", {18, 12}},     // malformed bytes count one each
    };
    FixedAdvanceMeasurer measurer;
    for (const Case& c : cases)
        EXPECT_TRUE(Near(measurer.MeasureText(c.text, 10.0f, ""), c.expected)) << c.text;
}

TEST(UiText, WrapsAtSpacesWithinTheRectangle) {
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    // Font size 10: each code point 6 wide.
    const std::vector<Case> cases = {
        {"find the hidden words", 60, {"find the", "hidden", "words"}},
        {"find the hidden words", 600, {"find the hidden words"}},
        {"ab cd ef", 30, {"ab cd", "ef"}},  // exactly as wide as the rectangle: still fits
        {"unbreakable word", 30, {"unbreakable", "word"}},  // too long: overflows on its own line
        {"two\nparas here", 36, {"two", "paras", "here"}},
        {"héllo wörld", 30, {"héllo", "wörld"}},
    };
    for (const Case& c : cases) {
        Text label("Label", c.text);
        label.SetFontSize(10);
        label.SetWrap(true);
        label.SetSize(c.width, 500);
        std::vector<std::string> lines;
        for (const TextLine& line : label.Lines()) {
            const size_t b = CodePointToByte(c.text, line.start);
            const size_t e = CodePointToByte(c.text, line.end);
            lines.push_back(c.text.substr(b, e - b));
            EXPECT_FLOAT_EQ(line.width, 6.0f * static_cast<float>(line.end - line.start)) << c.text;
        }
        EXPECT_EQ(lines, c.lines) << c.text << " in " << c.width;
    }
}

TEST(UiText, PreferredSizeAndBestFit) {
    Text label("Title", "CATEGORIES");  // 10 code points
    label.SetFontSize(50);
    EXPECT_TRUE(Near(label.PreferredSize(), {300, 60}));

    struct Case {
        Vec2 rect;
        float minSize, maxSize;
        float expected;
    };
    const std::vector<Case> cases = {
        {{600, 200}, 10, 80, 80},  // roomy: the maximum
        {{300, 200}, 10, 80, 50},  // width-bound: 10 x 0.6 x 50 = 300
        {{299, 200}, 10, 80, 49},
        {{600, 36}, 10, 80, 30},  // height-bound: 1.2 x 30 = 36
        // Nothing fits: the minimum, which is never below the smallest readable size.
        {{20, 20}, 30, 80, 30},
        {{20, 20}, 10, 80, Text::kSmallestFitSize},
    };
    for (const Case& c : cases) {
        label.SetSize(c.rect);
        label.SetAutoSize(true, c.minSize, c.maxSize);
        EXPECT_FLOAT_EQ(label.ResolvedFontSize(), c.expected) << c.rect.x << "x" << c.rect.y;
    }

    // With wrapping, best fit may break lines to grow: two lines of 5 at size 40 need 120 x 96.
    Text wrapped("Hint", "ABCDE FGHIJ");
    wrapped.SetWrap(true);
    wrapped.SetSize(120, 96);
    wrapped.SetAutoSize(true, 10, 100);
    EXPECT_FLOAT_EQ(wrapped.ResolvedFontSize(), 40);
    EXPECT_EQ(wrapped.Lines().size(), 2u);
    EXPECT_TRUE(Near(wrapped.TextBlockSize(), {120, 96}));
}

// A fitted label is never shrunk below the smallest readable size: a caption too long for one
// line takes two instead, and only a text that fits neither way is drawn at the smallest size.
TEST(UiText, FittingStopsAtTheSmallestSizeAndWrapsBelowIt) {
    struct Case {
        const char* text;
        Vec2 rect;
        float minSize;
        float size;
        std::vector<std::string> lines;
    };
    // Each code point is 0.6 x size wide, each line 1.2 x size tall.
    const std::vector<Case> cases = {
        // One line would need size 16; wrapped, 24 fits two lines in 58.
        {"WERBUNG ANSEHEN", {146, 58}, 16, 24, {"WERBUNG", "ANSEHEN"}},
        // Fits on one line above the smallest size: no wrap.
        {"WATCH AD", {146, 58}, 16, 30, {"WATCH AD"}},
        // One word too long for any size: the smallest size, one line.
        {"UNVERSTANDLICHKEIT", {146, 58}, 10, Text::kSmallestFitSize, {"UNVERSTANDLICHKEIT"}},
        // Too long for two lines in the height as well: the smallest size, still wrapped.
        {"A B C D E F G H",
         {20, 20},
         10,
         Text::kSmallestFitSize,
         {"A", "B", "C", "D", "E", "F", "G", "H"}},
    };
    for (const Case& c : cases) {
        Text label("Tag", c.text);
        label.SetSize(c.rect);
        label.SetAutoSize(true, c.minSize, 30);
        EXPECT_FLOAT_EQ(label.ResolvedFontSize(), c.size) << c.text;
        std::vector<std::string> lines;
        for (const TextLine& line : label.Lines()) {
            const size_t b = CodePointToByte(c.text, line.start);
            const size_t e = CodePointToByte(c.text, line.end);
            lines.push_back(std::string(c.text).substr(b, e - b));
        }
        EXPECT_EQ(lines, c.lines) << c.text;
    }
    Text watch("Tag", "WATCH AD");
    watch.SetSize(146, 58);
    watch.SetAutoSize(true, 16, 30);
    EXPECT_FALSE(watch.WrapsAsDrawn());
    watch.SetText("WERBUNG ANSEHEN");
    EXPECT_TRUE(watch.WrapsAsDrawn());
    // A label not fitted keeps the size it was given, however small.
    Text fixed("Small", "tiny");
    fixed.SetFontSize(12);
    EXPECT_FLOAT_EQ(fixed.ResolvedFontSize(), 12);
}

TEST(UiText, CanvasMeasurerIsUsedByItsLabels) {
    // Every code point 1 unit wide and lines 2 tall, whatever the size.
    class UnitMeasurer : public TextMeasurer {
      public:
        Vec2 MeasureText(std::string_view utf8, float, std::string_view) const override {
            return {static_cast<float>(CodePointCount(utf8)), 2.0f};
        }
    };
    UnitMeasurer unit;
    Canvas canvas;
    Text* label = canvas.Create<Text>("Label", "abc");
    canvas.SetMeasurer(&unit);
    EXPECT_TRUE(Near(label->PreferredSize(), {3, 2}));
    canvas.SetMeasurer(nullptr);
    label->SetFontSize(10);
    EXPECT_TRUE(Near(label->PreferredSize(), {18, 12}));
}

TEST(UiText, RunsSplitTextByColourSpans) {
    Text label("Word", "SEARCH");
    const Color base(1, 1, 1, 1);
    const Color red(1, 0, 0, 1);
    const Color green(0, 1, 0, 1);
    label.SetColor(base);
    label.AddSpan(1, 4, red);
    label.AddSpan(3, 5, green);  // later span wins where they overlap

    const std::vector<TextRun> runs = label.Runs();
    ASSERT_EQ(runs.size(), 4u);
    const std::vector<std::string> texts = {runs[0].text, runs[1].text, runs[2].text, runs[3].text};
    EXPECT_EQ(texts, (std::vector<std::string>{"S", "EA", "RC", "H"}));
    EXPECT_EQ(runs[0].color, base);
    EXPECT_EQ(runs[1].color, red);
    EXPECT_EQ(runs[2].color, green);
    EXPECT_EQ(runs[3].color, base);
    EXPECT_EQ(runs[2].start, 3);
    EXPECT_EQ(runs[2].end, 5);

    // A sub-range, and group opacity reaching span colours.
    Element parent;
    Text* child = parent.Create<Text>("Word", "ÉTÉ");
    child->AddSpan(1, 3, red);
    parent.SetAlpha(0.5f);
    const std::vector<TextRun> part = child->Runs(1, 2);
    ASSERT_EQ(part.size(), 1u);
    EXPECT_EQ(part[0].text, "T");
    EXPECT_FLOAT_EQ(part[0].color.a, 0.5f);

    label.SetText("NEW");
    EXPECT_TRUE(label.Spans().empty());  // spans indexed the old text
}

TEST(UiText, MarkupBecomesSpans) {
    struct Case {
        std::string markup;
        std::string text;
        std::vector<ColorSpan> spans;
    };
    const Color red = Color::FromHex("#FF0000");
    const Color blue = Color::FromHex("#0000FF80");
    const std::vector<Case> cases = {
        {"Find <color=#FF0000>CAT</color>!", "Find CAT!", {{5, 8, red}}},
        {"<color=#FF0000>a<color=#0000FF80>é</color>b</color>", "aéb", {{0, 3, red}, {1, 2, blue}}},
        {"<color=\"#FF0000\">x</color>", "x", {{0, 1, red}}},
        {"<color=nope>x</color>", "<color=nope>x</color>", {}},  // not a colour: literal
        {"a</color>b", "a</color>b", {}},                        // stray close: literal
        {"<color=#FF0000>open", "open", {{0, 4, red}}},          // unclosed: to the end
    };
    for (const Case& c : cases) {
        Text label;
        label.SetMarkup(c.markup);
        EXPECT_EQ(label.GetText(), c.text) << c.markup;
        EXPECT_EQ(label.Spans(), c.spans) << c.markup;
    }
    // Nested tags: the inner colour shows.
    Text label;
    label.SetMarkup(cases[1].markup);
    const std::vector<TextRun> runs = label.Runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].color, red);
    EXPECT_EQ(runs[1].color, blue);
    EXPECT_EQ(runs[2].color, red);
}

}  // namespace
}  // namespace engine::ui
