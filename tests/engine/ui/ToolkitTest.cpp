/*
 * Checks the parts of the UI toolkit that elements reach through their Canvas: theme roles,
 * safe-area layout, localised labels, keyboard focus and change tracking. Most tests build
 * elements on a fresh canvas, change canvas-wide state such as theme, insets or language, run
 * Tick, then read the elements back. Some effects must show without a Tick, such as a role set
 * inside a canvas or a count set on a label, and the checks pin down which. Lookup lambdas capture
 * locals by reference, so a test switches language by assigning a string and notifying the canvas.
 * The change tests drain TakeChanges first, so that only the step under test is counted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "UiTestUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {
namespace {

using testing::Near;
using testing::Place;

// --- Theme record ----------------------------------------------------------------------------

TEST(Theme, ReadsEverySectionAndRefusesValuesOfTheWrongKind) {
    std::string error;
    const auto theme = Theme::FromJson(R"({"name": "Dusk",
        "colors": {"ink": "#102030", "panel": "#FFFFFF80"},
        "fonts": {"title": {"font": "bold", "size": 64}, "body": {"size": 36}},
        "radii": {"panel": 32}, "sizes": {"spacing": 24}})",
                                       error);
    ASSERT_TRUE(theme) << error;
    EXPECT_EQ(theme->Name(), "Dusk");
    EXPECT_EQ(theme->GetColor("panel"), Color::FromHex("#FFFFFF80"));
    EXPECT_EQ(theme->Font("title"), (FontStyle{"bold", 64}));
    // "body" gives only a size, so its font name comes out empty instead of the entry being
    // refused.
    EXPECT_EQ(theme->Font("body"), (FontStyle{"", 36}));
    EXPECT_FLOAT_EQ(theme->Radius("panel"), 32);
    EXPECT_FLOAT_EQ(theme->Size("spacing"), 24);
    // Missing roles show as such rather than as a plausible colour.
    EXPECT_EQ(theme->GetColor("nowhere"), Theme::kMissingColor);
    // The second argument is what a role missing from the theme returns; a size has no marker
    // value like kMissingColor to show the gap.
    EXPECT_FLOAT_EQ(theme->Size("nowhere", 7), 7);

    // Each entry breaks one rule: the root must be an object, names and fonts strings, colours hex
    // strings, sizes non-negative. 1e300 is a valid JSON number but lies far beyond the largest
    // float, about 3.4e38. The last entry is cut off before its closing braces.
    const char* bad[] = {
        "[1, 2]",
        "{\"name\": 3}",
        "{\"colors\": {\"ink\": \"blue\"}}",
        "{\"colors\": {\"ink\": 5}}",
        "{\"colors\": [\"#000000\"]}",
        "{\"fonts\": {\"title\": {\"size\": -3}}}",
        "{\"fonts\": {\"title\": {\"font\": 1, \"size\": 30}}}",
        "{\"radii\": {\"panel\": \"big\"}}",
        "{\"sizes\": {\"spacing\": 1e300}}",
        "{\"sizes\": {\"spacing\": -1}}",
        "{\"colors\": {\"ink\": \"#000000\"",
    };
    for (const char* json : bad) {
        // Declared afresh for each case, so a message left by an earlier one cannot satisfy the
        // check that a refusal explains itself.
        std::string why;
        EXPECT_FALSE(Theme::FromJson(json, why)) << json;
        EXPECT_FALSE(why.empty()) << json;
    }
}

// Elements are bound to role names, not just to the values those names gave at the time. That is
// what lets a second SetTheme restyle the panel and title without either being touched again.
TEST(Theme, BoundElementsRestyleWhenTheThemeChanges) {
    Canvas canvas;
    // Until a theme is set, the game's palette is the record.
    EXPECT_EQ(canvas.GetTheme().GetColor("ink"), desktop::Theme::kInk);
    EXPECT_EQ(canvas.GetTheme().GetColor("highlight9"), Theme::kMissingColor);
    // Numbered highlight roles resolve through the same name lookup: highlight1 is in the palette,
    // highlight9 is not and gives the missing colour.
    EXPECT_EQ(canvas.GetTheme().GetColor("highlight1"), desktop::Theme::Highlight(1));
    Theme day;
    day.SetColor("panel", Color::White());
    day.SetRadius("panel", 20);
    day.SetFont("title", {"serif", 50});
    canvas.SetTheme(day);

    // Created after SetTheme, so each role has a value to resolve to as soon as it is set.
    auto* panel = canvas.Create<Image>("Panel");
    panel->SetColorRole("panel");
    panel->SetRadiusRole("panel");
    auto* title = panel->Create<Text>("Title", "Shop");
    title->SetFontRole("title");
    EXPECT_EQ(panel->GetColor(), Color::White());  // applied at once inside a canvas
    EXPECT_FLOAT_EQ(panel->CornerRadius(), 20);
    EXPECT_EQ(title->Font(), "serif");

    // Merged lays the record built by the lambda over day. Panel colour and title font are named
    // there and replaced; the panel radius is not, so day's 20 carries through.
    Theme night = day.Merged([] {
        Theme over;
        over.SetColor("panel", Color::Black());
        over.SetFont("title", {"", 44});
        return over;
    }());
    EXPECT_FLOAT_EQ(night.Radius("panel"), 20);  // what the bought theme does not name stays
    canvas.SetTheme(night);
    canvas.Tick(0.016f);
    EXPECT_EQ(panel->GetColor(), Color::Black());
    // A font entry is replaced whole: the overlay's empty font name takes the place of "serif" and
    // does not mean "keep the old one".
    EXPECT_EQ(title->Font(), "");
    EXPECT_FLOAT_EQ(title->FontSize(), 44);
}

// --- Safe area -------------------------------------------------------------------------------

TEST(SafeArea, KeepsClearOfTheInsetsAndTheBannerAsTheyChange) {
    Canvas canvas({1080, 1920});
    auto* area = canvas.Create<SafeArea>();
    // The false argument makes this area ignore the banner: both areas get the same insets, but
    // only the first gives up the banner's height.
    auto* overlay = canvas.Create<SafeArea>("Overlay", false);
    // The order is left, top, right, bottom: the expected width is 1080 - 10 - 20 = 1050, and the
    // top edge sits at 80.
    canvas.SetSafeInsets({10, 80, 20, 40});
    canvas.SetBannerHeight(150);
    canvas.Tick(0.016f);
    // The banner strip is taken off the bottom on top of the bottom inset: 1920 - 80 - 40 - 150 =
    // 1650 high, with the top edge unmoved.
    EXPECT_TRUE(Near(area->WorldBounds(), {10, 80, 1050, 1920 - 80 - 40 - 150}));
    EXPECT_TRUE(Near(overlay->WorldBounds(), {10, 80, 1050, 1920 - 80 - 40}));

    canvas.SetBannerHeight(0);  // ads removed: the strip goes
    canvas.Tick(0.016f);
    EXPECT_TRUE(Near(area->WorldBounds(), {10, 80, 1050, 1800}));
}

// --- Localised labels ------------------------------------------------------------------------

TEST(LocalizedText, FollowsALanguageChangeAlsoWhileHidden) {
    Canvas canvas;
    std::map<std::string, std::map<std::string, std::string>> table = {
        {"en", {{"play", "Play"}, {"found", "Found {0} of {1}"}}},
        {"de", {{"play", "Spielen"}, {"found", "{0} von {1} gefunden"}}},
    };
    std::string language = "en";
    // Reads language at each call, so assigning the variable changes later lookups. Labels already
    // showing text learn of it only through NotifyLanguageChanged.
    canvas.SetTextLookup([&](std::string_view key) { return table[language][std::string(key)]; });

    auto* play = canvas.Create<LocalizedText>("Play", "play");
    auto* hidden = canvas.Create<Element>("Hidden");
    auto* found = hidden->Create<LocalizedText>("Found");
    // Arguments are filled in by index in a single pass: {0} becomes 3 and {1} becomes the literal
    // text {1}. A second pass would find that text and substitute again.
    found->SetKey("found", {"3", "{1}"});  // an argument's braces are not read again
    hidden->SetActive(false);
    EXPECT_EQ(play->GetText(), "");  // read on its first update
    canvas.Tick(0.016f);
    EXPECT_EQ(play->GetText(), "Play");
    EXPECT_EQ(found->GetText(), "Found 3 of {1}");  // set at once by SetKey

    language = "de";
    // The new wording is read during a label's own update, which an inactive parent holds back.
    // The hidden label must therefore remember that it is stale until it is shown.
    canvas.NotifyLanguageChanged();
    canvas.Tick(0.016f);
    EXPECT_EQ(play->GetText(), "Spielen");
    EXPECT_EQ(found->GetText(), "Found 3 of {1}");  // hidden: not updated yet
    hidden->SetActive(true);
    canvas.Tick(0.016f);
    // The label kept its key and arguments, so the German row can place them in its own word order
    // without another SetKey.
    EXPECT_EQ(found->GetText(), "3 von {1} gefunden");
}

// A count takes the row of its plural form in the language shown, and again after a change of
// language; a language without a row for the form falls back to its "other" row.
TEST(LocalizedText, CountsTakeThePluralRowOfTheLanguageShown) {
    Canvas canvas;
    // Rows are keyed by the stem plus a plural form. German has only "left.other", so a count of
    // 1, whose form is "one", exercises the fallback.
    std::map<std::string, std::map<std::string, std::string>> table = {
        {"en", {{"left.one", "{0} ad left"}, {"left.other", "{0} ads left"}}},
        {"ru",
         {{"left.one", "Остался {0} ролик"},
          {"left.few", "Осталось {0} ролика"},
          {"left.many", "Осталось {0} роликов"}}},
        {"de", {{"left.other", "Noch {0}"}}},
    };
    std::string language = "en";
    // The second callback names the language whose plural rules apply; the text lookup alone
    // cannot tell the label that.
    canvas.SetTextLookup([&](std::string_view key) { return table[language][std::string(key)]; },
                         [&] { return language; });
    auto* left = canvas.Create<LocalizedText>("Left");
    const struct {
        const char* language;
        long long count;
        const char* text;
    } cases[] = {
        {"en", 1, "1 ad left"},
        {"en", 10, "10 ads left"},
        {"ru", 1, "Остался 1 ролик"},
        {"ru", 3, "Осталось 3 ролика"},
        {"ru", 10, "Осталось 10 роликов"},
        {"ru", 21, "Остался 21 ролик"},
        {"de", 1, "Noch 1"},
    };
    // The text is read straight after SetCount, with no Tick between. In Russian the form follows
    // the last digits, not the size: 1 and 21 take "one", 3 takes "few", 10 takes "many".
    for (const auto& c : cases) {
        language = c.language;
        canvas.NotifyLanguageChanged();
        left->SetCount("left", c.count);
        EXPECT_EQ(left->GetText(), c.text) << c.language << " " << c.count;
    }
    // Shown in English, then the language changes: the count is worded anew.
    language = "en";
    // No SetCount follows the switch, so the label must work out the form again from the stored 5:
    // "other" in English, "many" in Russian.
    left->SetCount("left", 5);
    language = "ru";
    canvas.NotifyLanguageChanged();
    canvas.Tick(0.016f);
    EXPECT_EQ(left->GetText(), "Осталось 5 роликов");
}

// --- Keyboard focus --------------------------------------------------------------------------

struct FocusFixture : ::testing::Test {
    Canvas canvas;
    std::vector<std::string> presses;
    // Raw pointers into the canvas's tree, filled in by SetUp. They are usable only while their
    // elements live, so a test that destroys one must not use its pointer afterwards.
    Element* screen = nullptr;
    Button* play = nullptr;
    Button* shop = nullptr;
    Toggle* sound = nullptr;
    Element* tile = nullptr;

    void SetUp() override {
        screen = canvas.Create<Element>("Screen");
        screen->Stretch();
        // Marks the screen as a focus scope. Tab and Enter work within the topmost scope, which is
        // how a popup can later shut this screen out.
        screen->SetFocusScope(true);
        play = Place<Button>(screen, "Play", {0, 0, 100, 100});
        shop = Place<Button>(screen, "Shop", {0, 100, 100, 100});
        sound = Place<Toggle>(screen, "Sound", {0, 200, 100, 100});
        tile = Place<Image>(screen, "Tile", {0, 300, 100, 100});
        // The click handler is what makes this plain image a Tab stop; "Picture" below is the same
        // type without one and is skipped.
        tile->onPointerClick.Add([this](const PointerEvent&) { presses.push_back("tile"); });
        play->onClick.Add([this] { presses.push_back("play"); });
        shop->onClick.Add([this] { presses.push_back("shop"); });
        Place<Image>(screen, "Picture", {0, 400, 100, 100});  // not interactive: no Tab stop
    }
    std::string Focus() const {
        return canvas.KeyboardFocus() != nullptr ? canvas.KeyboardFocus()->Name() : "none";
    }
};

TEST_F(FocusFixture, TabCyclesThroughInteractiveElementsInDrawOrderBothWays) {
    EXPECT_FALSE(canvas.FocusRingVisible());
    std::vector<std::string> forward;
    // Five steps over four stops, so the last one shows the wrap from Tile back to Play.
    for (int i = 0; i < 5; ++i) {
        canvas.MoveFocus();
        forward.push_back(Focus());
    }
    EXPECT_EQ(forward, (std::vector<std::string>{"Play", "Shop", "Sound", "Tile", "Play"}));
    EXPECT_TRUE(canvas.FocusRingVisible());
    // True moves backwards; from Play, the first stop, it wraps round to Tile.
    canvas.MoveFocus(true);
    EXPECT_EQ(Focus(), "Tile");

    // Disabled, hidden and click-through elements are skipped.
    shop->SetInteractable(false);
    sound->SetActive(false);
    tile->SetBlocksRaycasts(false);
    EXPECT_EQ(Focus(), "none");  // the focused tile can no longer be pressed
    std::vector<std::string> order;
    for (Element* e : canvas.FocusOrder()) order.push_back(e->Name());
    EXPECT_EQ(order, (std::vector<std::string>{"Play"}));

    // Pointing hides the ring; the focus stays for the next Tab.
    canvas.MoveFocus();
    // The point lies outside every placed element, the lowest of which ends at y 500, so the press
    // shows the effect of pointing alone and clicks nothing.
    canvas.PointerDown(0, {500, 1500});
    canvas.PointerUp(0, {500, 1500});
    EXPECT_FALSE(canvas.FocusRingVisible());
    EXPECT_EQ(Focus(), "Play");
}

TEST_F(FocusFixture, EnterPressesTheFocusedElementOfTheTopScopeOnly) {
    canvas.MoveFocus();
    EXPECT_TRUE(canvas.PressFocused());
    // Pressing the toggle flips it instead of logging, which is why the list checked below has no
    // entry for it.
    canvas.SetKeyboardFocus(sound);
    EXPECT_TRUE(canvas.PressFocused());
    EXPECT_TRUE(sound->IsOn());
    canvas.SetKeyboardFocus(tile);
    canvas.PressFocused();
    EXPECT_EQ(presses, (std::vector<std::string>{"play", "tile"}));

    // A popup opens on top: Tab stays inside it, and the screen behind takes no presses.
    auto* popup = canvas.Create<Element>("Popup");
    popup->Stretch();
    popup->SetFocusScope(true);
    auto* ok = Place<Button>(popup, "Ok", {400, 400, 200, 100});
    ok->onClick.Add([this] { presses.push_back("ok"); });
    auto* name = Place<InputField>(popup, "Name", {400, 600, 200, 100});
    EXPECT_FALSE(canvas.PressFocused());  // the tile is behind the popup
    // The focus was on the tile, outside the popup's scope, so the move starts at the popup's
    // first stop.
    canvas.MoveFocus();
    EXPECT_EQ(Focus(), "Ok");
    canvas.MoveFocus();
    EXPECT_EQ(Focus(), "Name");
    canvas.MoveFocus();
    EXPECT_EQ(Focus(), "Ok");
    canvas.PressFocused();
    canvas.SetKeyboardFocus(name);
    canvas.PressFocused();  // a field starts its edit
    // Focused is the field being edited, while KeyboardFocus is where Tab stands. Setting the
    // latter on a field does not start an edit; pressing it does.
    EXPECT_EQ(canvas.Focused(), name);
    EXPECT_EQ(presses, (std::vector<std::string>{"play", "tile", "ok"}));

    popup->Destroy();  // closed: the screen's elements are in reach again
    canvas.MoveFocus();
    EXPECT_EQ(Focus(), "Play");
}

// Tab reads the screen as a player does, however the tree was built: a footer button made
// before the content above it, a row of two made right to left with different heights, a list's
// rows recycled in reverse.
TEST(KeyboardFocus, FollowsReadingOrderNotTheOrderElementsWereMade) {
    Canvas canvas;
    auto* screen = canvas.Create<Element>("Screen");
    screen->Stretch();
    screen->SetFocusScope(true);
    // Made first yet expected last, because its top at 1700 lies below the last row, which ends at
    // 1580.
    Place<Button>(screen, "Footer", {290, 1700, 500, 150});
    auto* list = screen->Create<Element>("List");
    list->Stretch();
    // Row 0 sits at y 400 and row 3 at 1300, the reverse of the order they are made in. They also
    // sit one level deeper than the other buttons, so the order has to compare positions across
    // parents.
    for (int row = 3; row >= 0; --row)
        Place<Button>(list, "Row" + std::to_string(row),
                      {40, 400.0f + 300.0f * static_cast<float>(row), 1000, 280});
    // Right spans y 100 to 300 and Left 140 to 260. Sorting by top edge alone would put Right
    // first; because they overlap in height they count as one row, read from the left.
    Place<Button>(screen, "Right", {700, 100, 300, 200});
    Place<Button>(screen, "Left", {40, 140, 300, 120});
    std::vector<std::string> order;
    for (Element* e : canvas.FocusOrder()) order.push_back(e->Name());
    EXPECT_EQ(order, (std::vector<std::string>{"Left", "Right", "Row0", "Row1", "Row2", "Row3",
                                               "Footer"}));
    // Shift+Tab from the first goes round to the last.
    canvas.MoveFocus();
    EXPECT_EQ(canvas.KeyboardFocus()->Name(), "Left");
    canvas.MoveFocus(true);
    EXPECT_EQ(canvas.KeyboardFocus()->Name(), "Footer");
}

// --- Change tracking -------------------------------------------------------------------------

TEST(CanvasRevision, GrowsOnEveryDrawnChangeAndOnlyThen) {
    Canvas canvas;
    auto* image = canvas.Create<Image>("Image");
    auto* label = canvas.Create<Text>("Label", "A");
    auto* button = Place<Button>(&canvas, "Button", {0, 0, 100, 100});
    auto* field = Place<InputField>(&canvas, "Field", {0, 200, 100, 100});
    auto* spare = canvas.Create<Element>("Spare");

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The cases run in this order on shared elements and lean on one another: "release" needs the
    // press before it, "removed child" the child made two cases earlier, and "caret blink" the
    // focus just given to the field. Reordering can leave a case with nothing to change.
    const Case changes[] = {
        {"position",
         [&] {
             image->SetAnchoredPosition({5, 5});
         }},
        {"size",
         [&] {
             image->SetSizeDelta({50, 60});
         }},
        {"scale", [&] { image->SetScale(0.5f); }},
        {"rotation", [&] { image->SetRotation(10); }},
        {"alpha", [&] { image->SetAlpha(0.5f); }},
        {"colour", [&] { image->SetColor(Color::Black()); }},
        {"picture", [&] { image->SetPicture("icons/Animals"); }},
        {"fill", [&] { image->SetFillAmount(0.5f); }},
        {"radius", [&] { image->SetCornerRadius(8); }},
        {"border", [&] { image->SetBorder(2, Color::White()); }},
        {"slices",
         [&] {
             image->SetSlices({4, 4, 4, 4});
         }},
        {"active", [&] { image->SetActive(false); }},
        {"text", [&] { label->SetText("B"); }},
        {"font size", [&] { label->SetFontSize(12); }},
        {"span", [&] { label->AddSpan(0, 1, Color::Black()); }},
        {"press",
         [&] {
             canvas.PointerDown(0, {50, 50});
         }},
        {"release",
         [&] {
             canvas.PointerUp(0, {50, 50});
         }},
        {"interactable", [&] { button->SetInteractable(false); }},
        {"new child", [&] { spare->Create<Element>("Child"); }},
        {"order", [&] { spare->SetAsFirstSibling(); }},
        {"removed child", [&] { spare->DestroyChildren(); }},
        {"text focus", [&] { field->Focus(); }},
        {"caret blink", [&] { canvas.Tick(0.6f); }},
    };
    for (const Case& c : changes) {
        canvas.TakeChanges();
        const uint64_t before = canvas.Revision();
        c.change();
        // Only growth is required, not a step of exactly one, since a single call may touch
        // several drawn things.
        EXPECT_GT(canvas.Revision(), before) << c.what;
        // Whatever bumps the revision also says where: a front end redraws only there.
        const Canvas::Changes listed = canvas.TakeChanges();
        EXPECT_TRUE(listed.everything || !listed.elements.empty()) << c.what;
    }
    // Ends the edit so that no blinking caret can change the picture during the idle frame below.
    field->Unfocus();

    // These repeat the values the table above set last: position {5, 5}, black and font size 12.
    // Changing one there means changing it here too.
    const Case sameValues[] = {
        {"same position",
         [&] {
             image->SetAnchoredPosition({5, 5});
         }},
        {"same colour", [&] { image->SetColor(Color::Black()); }},
        {"same font size", [&] { label->SetFontSize(12); }},
        {"an idle frame", [&] { canvas.Tick(0.016f); }},
    };
    // Lets anything still pending from the changes above settle first, so the idle frame really
    // has nothing to do.
    canvas.Tick(0.016f);
    for (const Case& c : sameValues) {
        const uint64_t before = canvas.Revision();
        c.change();
        EXPECT_EQ(canvas.Revision(), before) << c.what;
    }
}

TEST(CanvasChanges, ListsEachChangedElementOncePerRoundAndTheCanvasItselfAsEverything) {
    Canvas canvas({100, 100});
    auto* group = canvas.Create<Element>("Group");
    auto* a = group->Create<Image>("A");
    auto* b = group->Create<Image>("B");
    // Throws away the entries made by building the tree; the same drain precedes the later rounds.
    canvas.TakeChanges();

    a->SetColor(Color::Black());
    a->SetAlpha(0.5f);
    b->SetRotation(5);
    // A third change to a, made after b's. It adds no entry and does not move a behind b: the list
    // keeps the order of first change.
    a->SetScale(2.0f);
    Canvas::Changes listed = canvas.TakeChanges();
    EXPECT_FALSE(listed.everything);
    ASSERT_EQ(listed.elements.size(), 2u);
    EXPECT_EQ(listed.elements[0].first, a);
    EXPECT_EQ(listed.elements[1].first, b);
    EXPECT_TRUE(canvas.TakeChanges().elements.empty());  // taken: a new round starts empty

    a->SetColor(Color::White());  // listed again in the next round
    ASSERT_EQ(canvas.TakeChanges().elements.size(), 1u);

    // A destroyed element leaves its parent listed; its own entry outlives it only as a token.
    b->SetColor(Color::Black());
    b->Destroy();
    listed = canvas.TakeChanges();
    ASSERT_EQ(listed.elements.size(), 2u);
    // The second member is a weak token for the element. Whoever reads the list must test it
    // before following the raw pointer beside it, which here points at a destroyed element.
    EXPECT_TRUE(listed.elements[0].second.expired());
    EXPECT_EQ(listed.elements[1].first, group);

    Theme theme = canvas.GetTheme();
    theme.SetColor("ink", {0.1f, 0.2f, 0.3f});
    canvas.SetTheme(theme);
    // Changed after the theme in the same round, yet not listed: once everything is to be redrawn,
    // single entries are dropped.
    a->SetColor(Color::Black());
    listed = canvas.TakeChanges();
    EXPECT_TRUE(listed.everything);
    EXPECT_TRUE(listed.elements.empty());

    // A storm of changes between two frames stops listing and asks for everything.
    auto* holder = canvas.Create<Element>("Holder");
    canvas.TakeChanges();
    std::vector<Image*> many;
    // The <= makes one more image than the limit allows entries. Creating them still lists only
    // their parent, so the limit is not reached until each image changes by itself below.
    for (size_t i = 0; i <= Canvas::kMaxListedChanges; ++i)
        many.push_back(holder->Create<Image>("E"));
    listed = canvas.TakeChanges();
    EXPECT_FALSE(listed.everything);
    EXPECT_EQ(listed.elements.size(), 1u);  // only the holder, whose children came
    for (Image* image : many) image->SetColor(Color::Black());
    listed = canvas.TakeChanges();
    EXPECT_TRUE(listed.everything);
    EXPECT_TRUE(listed.elements.empty());
}

}  // namespace
}  // namespace engine::ui
