#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"

namespace engine {
namespace {

TEST(CoreText, CaseMappingFollowsTheLanguageLetters) {
    struct Case {
        std::string in, upper, lower;
    };
    const Case cases[] = {{"Ñandú", "ÑANDÚ", "ñandú"},
                          {"ЁЖИК", "ЁЖИК", "ёжик"},
                          {"straße", "STRASSE", "straße"},
                          {"çà", "ÇÀ", "çà"}};
    for (const auto& c : cases) {
        EXPECT_EQ(text::ToUpper(c.in), c.upper) << c.in;
        EXPECT_EQ(text::ToLower(c.in), c.lower) << c.in;
    }
    EXPECT_EQ(text::ToUpperLetter(u'ß'), u'ẞ');
    EXPECT_EQ(text::ToUpperLetter(u'ж'), u'Ж');
    EXPECT_EQ(text::ToUpperLetter(u'7'), u'7');
}

TEST(CoreText, StrictUtf8RejectsMalformedInput) {
    EXPECT_TRUE(text::TryUtf8ToUtf16("héllo"));
    EXPECT_EQ(*text::TryUtf8ToUtf16("ёж"), u"ёж");
    EXPECT_FALSE(text::TryUtf8ToUtf16("\xff\xfe"));
    EXPECT_FALSE(text::TryUtf8ToUtf16("\xc3"));          // truncated sequence
    EXPECT_FALSE(text::TryUtf8ToUtf16("\xed\xa0\x80"));  // encoded surrogate
    EXPECT_FALSE(text::TryUtf16ToUtf8(std::u16string(1, 0xD800)));
    EXPECT_EQ(text::Utf16ToUtf8(text::Utf8ToUtf16("𝄞 clef")), "𝄞 clef");
}

TEST(CoreText, FormatReplacesIndexedArguments) {
    EXPECT_EQ(text::Format("Category: {0}, Word: {1}", "Animals", "cat"),
              "Category: Animals, Word: cat");
    EXPECT_EQ(text::Format("{1}{0}{1}", 1, true), "True1True");
    EXPECT_EQ(text::Format("{2} {x} {{0}}", 5), "{2} {x} {0}");
}

TEST(CoreLog, CapturesLinesAndPrintsBooleansAsWords) {
    Logger log;
    log.SetCapture(true);
    log.SetSink(nullptr);
    log.Warning(std::string("[Grid] ready: ") + Logger::Bool(true));
    log.Log("[Grid] plain");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ready: True"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "ready"));
    EXPECT_EQ(log.Count("[Grid]"), 2);
}

TEST(CoreRandom, RangesStayInBoundsAndReplayWithTheSeed) {
    Random a(42), b(42);
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = a.Range(3, 7);
        EXPECT_EQ(v, b.Range(3, 7));
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        sawMin |= v == 3;
        sawMaxMinusOne |= v == 6;
        const float f = a.Value();
        b.Value();
        ASSERT_GE(f, 0.f);
        ASSERT_LE(f, 1.f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(5, 2), 5);
}

}  // namespace
}  // namespace engine
