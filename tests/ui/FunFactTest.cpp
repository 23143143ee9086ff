/*
 * Runs FunFact against a full test engine, where it writes numbered quotes by localisation key and
 * exclamations as plain text. The first quote depends on a stored preference, so one test restarts
 * the engine to see whether that memory survives. Exclamations are limited by engine time, which
 * the last test moves forward by hand. The language test leaves the component aside and reads the
 * content's table directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "TestEngine.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "ui/FunFact.h"

namespace Zalvo {
namespace {

using engine::testing::TestEngine;

TEST(FunFact, TheVeryFirstVictoryShowsTheFirstQuoteThenAnyOfTheTen) {
    TestEngine t;
    auto* label = t->Canvas().Create<engine::ui::LocalizedText>("Quote");
    auto* fact = t->AddComponent<FunFact>("FunFact", label);
    EXPECT_EQ(fact->ShowQuote(), 0);
    EXPECT_EQ(label->Key(), "FunFact.Quote1");
    EXPECT_TRUE(t->GetPrefs().HasKey(FunFact::kFirstTipPref));
    // With ten equally likely quotes, the chance that 200 draws miss one is about 10 x 0.9^200,
    // below one in a hundred million.
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int index = fact->ShowQuote();
        ASSERT_GE(index, 0);
        ASSERT_LT(index, FunFact::kQuoteCount);
        EXPECT_EQ(label->Key(), FunFact::QuoteKey(index));
        seen.insert(index);
    }
    EXPECT_EQ(seen.size(), 10u);
    // The next run remembers that the first showing is past.
    t.Restart();
    // Component and label are made anew, so what is remembered has to come from the stored
    // preferences.
    auto* again =
        t->AddComponent<FunFact>("FunFact", t->Canvas().Create<engine::ui::LocalizedText>("Quote"));
    std::set<int> later;
    for (int i = 0; i < 30; ++i) later.insert(again->ShowQuote());
    EXPECT_GT(later.size(), 1u);
}

TEST(FunFact, EveryQuoteIsWrittenInEveryLanguage) {
    TestEngine t;
    auto& table = t->Localization();
    std::ifstream file(t->ContentPath() / "Localization.tsv");
    const std::string tsv((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(table.Load(tsv));
    for (const char* language : {"en", "bg", "de", "es", "fr", "it", "pt", "ru"}) {
        table.SetLanguage(language);
        std::set<std::string> texts;
        for (int i = 0; i < FunFact::kQuoteCount; ++i) {
            const std::string text = table.Get(FunFact::QuoteKey(i));
            EXPECT_FALSE(text.empty()) << language << " " << i;
            // Catches a lookup that hands back the key in place of a translation.
            EXPECT_NE(text, FunFact::QuoteKey(i)) << language;
            texts.insert(text);
        }
        EXPECT_EQ(texts.size(), 10u) << language;
    }
}

TEST(FunFact, ExclamationsAtMostOnceEveryThirtySeconds) {
    TestEngine t;
    auto* label = t->Canvas().Create<engine::ui::LocalizedText>("Cheer");
    auto* fact = t->AddComponent<FunFact>("FunFact", label);
    const auto& all = FunFact::kExclamations;
    EXPECT_TRUE(fact->ShowExclamation());
    const std::string first = label->GetText();
    EXPECT_NE(std::find(all.begin(), all.end(), first), all.end()) << first;
    // 29.0 s is still inside the thirty; the further 1.1 s makes 30.1 s, just past it.
    t.Advance(29.0);
    EXPECT_FALSE(fact->ShowExclamation());
    EXPECT_EQ(label->GetText(), first);
    t.Advance(1.1);
    EXPECT_TRUE(fact->ShowExclamation());
}

}  // namespace
}  // namespace Zalvo
