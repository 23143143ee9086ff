#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"

namespace engine::ui {
namespace {

using testing::Place;

// A name popup: typing, then tapping its button. Ending the edit commits the name and closes the
// popup, so the elements the tap found are gone before the press reaches them.
TEST(UiReview, APressThatEndsAnEditWhichDestroysItsTargetGoesNowhere) {
    struct Case {
        const char* name;
        bool tapList;  // tap a list row (press and drag handlers) rather than a plain button
    };
    for (const Case c : {Case{"button", false}, Case{"list row", true}}) {
        Canvas canvas;
        Element* popup = Place<Element>(&canvas, "Popup", {0, 0, 800, 1000});
        auto* field = Place<InputField>(popup, "Name", {0, 0, 800, 100});
        auto* ok = Place<Button>(popup, "Ok", {0, 200, 200, 100});
        auto* list = Place<ListView>(popup, "List", {0, 400, 800, 500});
        FunctionListSource rows;
        rows.rowCount = [] { return 20; };
        rows.createRowView = [](int) { return std::make_unique<Button>("Row"); };
        list->SetDataSource(&rows);

        int clicks = 0;
        ok->onClick.Add([&] { ++clicks; });
        std::string committed;
        field->onEndEdit.Add([&, popup](const std::string& text) {
            committed = text;
            popup->Destroy();
        });
        field->Focus();
        canvas.TextInput("Ann");

        const Vec2 tap = c.tapList ? Vec2{100, 450} : Vec2{50, 250};
        canvas.PointerDown(1, tap);
        EXPECT_EQ(committed, "Ann") << c.name;
        EXPECT_EQ(canvas.ChildCount(), 0) << c.name;
        EXPECT_EQ(canvas.PressTarget(1), nullptr) << c.name;
        EXPECT_EQ(canvas.DragTarget(1), nullptr) << c.name;
        canvas.PointerMove(1, tap + Vec2{0, -60});
        canvas.PointerUp(1, tap + Vec2{0, -60});
        EXPECT_EQ(clicks, 0) << c.name;
        EXPECT_FALSE(canvas.IsPointerDown(1)) << c.name;
    }
}

// A list that closes its screen once the player has scrolled far enough: the close may come from
// the fling's coasting, inside the list's own per-frame update.
TEST(UiReview, AListClosedByItsScrollListenerWhileCoastingIsLeftAlone) {
    Canvas canvas;
    Element* screen = Place<Element>(&canvas, "Screen", {0, 0, 1080, 1920});
    auto* list = Place<ListView>(screen, "List", {0, 200, 800, 1000});
    FunctionListSource rows;
    rows.rowCount = [] { return 200; };
    list->SetDataSource(&rows);

    const float frame = 1.0f / 60.0f;
    canvas.PointerDown(1, {400, 900});
    float y = 900;
    for (int i = 0; i < 10; ++i) {
        y -= 30;
        canvas.PointerMove(1, {400, y});
        canvas.Tick(frame);
    }
    canvas.PointerUp(1, {400, y});
    ASSERT_GT(list->Velocity(), 0.0f);

    int closes = 0;
    list->onScrolled.Add([&, screen](float) {
        ++closes;
        screen->Destroy();
    });
    canvas.Tick(frame);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(canvas.ChildCount(), 0);
    canvas.Tick(frame);
    EXPECT_EQ(closes, 1);
}

// A row that reacts when it appears and when it goes (starts or stops its animation, commits an
// edit). The reaction may close the whole screen, from inside the list's own layout.
class ReactingRow : public Element {
  public:
    using Element::Element;
    std::function<void()> onAppear;
    std::function<void()> onGo;

  protected:
    void OnEnabled() override {
        if (onAppear) onAppear();
    }
    void OnDisabled() override {
        if (onGo) onGo();
    }
};

TEST(UiReview, AListClosedWhileItHidesOrShowsARowIsLeftAlone) {
    struct Case {
        const char* name;
        bool closeOnAppear;  // the screen closes when a row comes in rather than when one goes
    };
    for (const Case c : {Case{"row scrolled out", false}, Case{"row scrolled in", true}}) {
        Canvas canvas;
        Element* screen = Place<Element>(&canvas, "Screen", {0, 0, 1080, 1920});
        auto* list = Place<ListView>(screen, "List", {0, 200, 800, 1000});
        FunctionListSource rows;
        rows.rowCount = [] { return 100; };
        std::vector<ReactingRow*> made;
        rows.createRowView = [&](int) {
            auto row = std::make_unique<ReactingRow>("Row");
            made.push_back(row.get());
            return row;
        };
        int binds = 0;
        rows.bindRow = [&](int, Element&) { ++binds; };
        list->SetDataSource(&rows);
        ASSERT_EQ(made.size(), 10u) << c.name;
        int reactions = 0;
        auto close = [&, screen] {
            ++reactions;
            screen->Destroy();
        };
        if (c.closeOnAppear) {
            // Views come back from the pool for rows 10 and 11: the first one to appear closes.
            for (ReactingRow* row : made) row->onAppear = close;
        } else {
            made[0]->onGo = close;
        }
        const int bindsBefore = binds;

        list->ScrollBy(250);  // rows 0 and 1 go, 10 to 12 come in
        EXPECT_EQ(canvas.ChildCount(), 0) << c.name;
        EXPECT_EQ(reactions, 1) << c.name;
        EXPECT_EQ(binds, bindsBefore) << c.name;  // nothing is bound into a closed screen
    }
}

// A slider whose listener closes its panel when the value is forced into a new, narrower range.
TEST(UiReview, ASliderClosedByItsListenerWhileItsRangeChangesIsLeftAlone) {
    Canvas canvas;
    Element* panel = Place<Element>(&canvas, "Panel", {0, 0, 800, 200});
    auto* slider = Place<Slider>(panel, "Volume", {0, 0, 800, 100});
    slider->SetRange(0, 10);
    slider->SetValue(8);
    float seen = -1;
    slider->onValueChanged.Add([&, panel](float value) {
        seen = value;
        panel->Destroy();
    });
    slider->SetRange(0, 5);
    EXPECT_FLOAT_EQ(seen, 5.0f);
    EXPECT_EQ(canvas.ChildCount(), 0);
}

// OnKill promises to run when a tween ends for any reason. A tween inside a sequence ends when the
// sequence is over, or when its own target goes.
TEST(UiReview, TweensInsideASequenceAreToldWhenTheyEnd) {
    struct Case {
        const char* name;
        bool destroyTarget;  // else the sequence simply plays to its end
    };
    for (const Case c : {Case{"sequence completes", false}, Case{"target destroyed", true}}) {
        TweenManager tweens;
        Canvas canvas;
        Element* badge = canvas.Create<Element>("Badge");
        std::vector<std::string> ended;
        float plain = 0;
        auto sequence = tweens.CreateSequence();
        sequence.Append(tweens.Fade(badge, 0, 1).OnKill([&] { ended.push_back("fade"); }))
            .Append(tweens.To([&] { return plain; }, [&](float v) { plain = v; }, 1.0f, 1.0f)
                        .OnKill([&] { ended.push_back("plain"); }));
        sequence.OnKill([&] { ended.push_back("sequence"); });

        tweens.Update(0.5f, 0.5f);
        if (c.destroyTarget) badge->Destroy();
        tweens.Update(0.25f, 0.25f);
        if (c.destroyTarget) {
            EXPECT_EQ(ended, std::vector<std::string>{"fade"}) << c.name;
        }
        tweens.Update(2.0f, 2.0f);
        EXPECT_FLOAT_EQ(plain, 1.0f) << c.name;
        EXPECT_EQ(ended, (std::vector<std::string>{"fade", "plain", "sequence"})) << c.name;
        EXPECT_EQ(tweens.ActiveCount(), 0) << c.name;
    }
}

}  // namespace
}  // namespace engine::ui
