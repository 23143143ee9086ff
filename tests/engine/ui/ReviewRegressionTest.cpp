#include <gtest/gtest.h>

#include <string>

#include "UiTestUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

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

}  // namespace
}  // namespace engine::ui
