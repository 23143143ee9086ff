#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "QuickPlay.h"
#include "TestEngine.h"
#include "app/GameScenes.h"
#include "content/LocalizationController.h"
#include "engine/flow/UiFlow.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/screens/ScreenCatalogue.h"
#include "profile/GameEvents.h"
#include "ui/ScreenAssembly.h"
#include "ui/UIScreenController.h"

namespace {

namespace Events = Lexmill::GameEvents;
using Zalvo::ScreenKind;
using Zalvo::ScreenRow;

bool Contains(std::span<const char* const> names, std::string_view name) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

// The catalogue agrees with the list of game events: a row opens only on known events, and every
// known event either moves some row, is handled in game code, or waits for a screen still to come.
TEST(ScreenCatalogue, MatchesTheGameEvents) {
    const auto catalogue = Lexmill::GameScreens();
    std::set<std::string> opened;
    for (const ScreenRow& row : catalogue)
        for (const Zalvo::Opening& opening : row.opens) {
            EXPECT_TRUE(Contains(Events::kAll, opening.event)) << row.id << ": " << opening.event;
            opened.insert(opening.event);
        }
    for (const char* event : Events::kAll) {
        const int homes = (opened.count(event) ? 1 : 0) +
                          (Contains(Events::kHandledInGame, event) ? 1 : 0) +
                          (Contains(Events::kScreensToCome, event) ? 1 : 0);
        EXPECT_EQ(homes, 1) << event << " must be opened by a row, handled in game code or "
                            << "waiting for its screen, and only one of these";
    }
}

// Rows are whole: unique ids, a builder for every screen and popup, parts hosted by a screen, a
// back step that leads to a screen, popups opened by an event.
TEST(ScreenCatalogue, RowsAreComplete) {
    const auto catalogue = Lexmill::GameScreens();
    std::set<std::string> ids;
    for (const ScreenRow& row : catalogue) {
        EXPECT_TRUE(ids.insert(row.id).second) << "duplicate id " << row.id;
        if (row.kind == ScreenKind::Screen || row.kind == ScreenKind::Popup ||
            row.kind == ScreenKind::Layer) {
            EXPECT_TRUE(static_cast<bool>(row.build)) << row.id;
        }
        if (row.kind == ScreenKind::Part) {
            const ScreenRow* host = Zalvo::FindRow(catalogue, row.host ? row.host : "");
            ASSERT_NE(host, nullptr) << row.id;
            EXPECT_EQ(host->kind, ScreenKind::Screen) << row.id;
        }
        if (row.back.rule == Zalvo::BackRule::Screen) {
            const ScreenRow* target =
                Zalvo::FindRow(catalogue, row.back.target ? row.back.target : "");
            ASSERT_NE(target, nullptr) << row.id;
            EXPECT_EQ(target->kind, ScreenKind::Screen) << row.id;
        }
        if (row.kind == ScreenKind::Popup) {
            EXPECT_FALSE(row.opens.empty()) << row.id;
            EXPECT_NE(row.back.rule, Zalvo::BackRule::Screen) << row.id;
        }
    }
}

// Walks the running main scene through every row as the tour does, on the fake clock.
class CatalogueWalk : public ::testing::Test {
  protected:
    void SetUp() override {
        desktop::ShellSettings settings;
        settings.language = "en";
        desktop::GameScenes::Start(*t, settings);
        ASSERT_TRUE(t.StepUntil([this] { return Assembly() != nullptr; }));
    }
    Zalvo::ScreenAssembly* Assembly() { return t->FindComponent<Zalvo::ScreenAssembly>(); }

    // Brings each row up as the tour does, calls `check` while it is in front, then puts it away.
    void ForEachRow(const std::function<void(const ScreenRow&)>& check) {
        Zalvo::ScreenAssembly* assembly = Assembly();
        for (const ScreenRow& row : assembly->Catalogue()) {
            assembly->BringUp(row);
            // Boards come from a worker thread: give it real time as well as frames.
            ASSERT_TRUE(t.StepUntilReal([&] { return assembly->IsUp(row); }, 30)) << row.id;
            t.Advance(0.5);  // fades end
            check(row);
            assembly->PutAway(row);
        }
    }

    // Every shown text element of the canvas.
    std::vector<const engine::ui::Text*> ShownTexts() {
        std::vector<const engine::ui::Text*> texts;
        std::function<void(const engine::ui::Element&)> walk = [&](const engine::ui::Element& e) {
            if (!e.ActiveSelf() || e.Alpha() <= 0.0f) return;
            if (const auto* text = dynamic_cast<const engine::ui::Text*>(&e))
                if (!text->GetText().empty()) texts.push_back(text);
            for (const auto& child : e.Children()) walk(*child);
        };
        walk(t->Canvas());
        return texts;
    }

    engine::testing::TestEngine t;
};

// Changing the language while a row is in front leaves no label of that row in the old language.
TEST_F(CatalogueWalk, ALanguageChangeRelabelsEveryScreenAsShown) {
    auto& table = t->Localization();
    // English texts (or, for texts with arguments, their fixed start) that Russian says otherwise.
    std::vector<std::string> english;
    for (const std::string& key : table.Keys()) {
        table.SetLanguage("en");
        std::string en = table.Get(key);
        table.SetLanguage("ru");
        const std::string ru = table.Get(key);
        if (en == ru) continue;
        if (const auto brace = en.find('{'); brace != std::string::npos) en = en.substr(0, brace);
        if (en.size() >= 3) english.push_back(en);
    }
    table.SetLanguage("en");
    ASSERT_GT(english.size(), 20u);

    ForEachRow([&](const ScreenRow& row) {
        Zalvo::LocalizationController::Language("ru");
        t.Step(2);
        for (const engine::ui::Text* text : ShownTexts())
            for (const std::string& old : english)
                EXPECT_NE(text->GetText().rfind(old, 0), 0u)
                    << row.id << ": '" << text->Name() << "' still reads '" << text->GetText()
                    << "'";
        Zalvo::LocalizationController::Language("en");
        t.Step(2);
    });
}

// Every popup of the catalogue has a close button a mouse can press.
TEST_F(CatalogueWalk, EveryPopupClosesWithTheMouse) {
    int popups = 0;
    ForEachRow([&](const ScreenRow& row) {
        if (row.kind != ScreenKind::Popup) return;
        ++popups;
        const engine::ui::Element* root = t->Flow().Find(row.id);
        ASSERT_NE(root, nullptr) << row.id;
        const engine::ui::Element* close = root->FindDescendant("Close");
        ASSERT_NE(close, nullptr) << row.id << " has no close button";
        const engine::ui::Vec2 point = close->WorldBounds().Center();
        t->Canvas().PointerDown(0, point);
        t->Canvas().PointerUp(0, point);
        t.Step();
        EXPECT_FALSE(t->Flow().IsShown(row.id)) << row.id;
    });
    EXPECT_GT(popups, 0);
}

// Replacing the theme restyles what every row shows: each element bound to a colour role takes
// the new colour at once, and every built row binds some.
TEST_F(CatalogueWalk, ReplacingTheThemeRestylesEveryScreen) {
    ForEachRow([&](const ScreenRow& row) {
        engine::ui::Theme night = t->Canvas().GetTheme();
        night.SetName("Night");
        for (const char* role : {"ink", "inkSoft", "cell", "panel", "bar", "buttonText"})
            night.SetColor(role, {0.1f, 0.9f, 0.4f, 1.0f});
        const engine::ui::Theme before = t->Canvas().GetTheme();
        t->Canvas().SetTheme(night);
        t.Step();
        int bound = 0;
        std::function<void(const engine::ui::Element&)> walk = [&](const engine::ui::Element& e) {
            if (!e.ActiveSelf()) return;
            if (const auto* graphic = dynamic_cast<const engine::ui::Graphic*>(&e);
                graphic != nullptr && !graphic->ColorRole().empty()) {
                ++bound;
                const auto want = night.GetColor(graphic->ColorRole());
                const auto got = graphic->GetColor();
                EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b)
                    << row.id << ": " << e.Name() << " keeps its colour of role "
                    << graphic->ColorRole();
            }
            for (const auto& child : e.Children()) walk(*child);
        };
        // Over the whole canvas, then the row's own subtree (a part's is its host's) must bind
        // some roles itself.
        walk(t->Canvas());
        bound = 0;
        const char* own = row.kind == ScreenKind::Part ? row.host : row.id;
        const engine::ui::Element* root = t->Canvas().FindDescendant(own);
        ASSERT_NE(root, nullptr) << row.id;
        walk(*root);
        EXPECT_GT(bound, 0) << row.id;
        t->Canvas().SetTheme(before);
        t.Step();
    });
}

}  // namespace
