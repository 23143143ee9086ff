/*
 * Exercises how a canvas routes pointer, wheel and text input to its elements. Each test builds a
 * small tree with Place, feeds in canvas positions, mostly tagged with a pointer id, and checks
 * callbacks, targets and state. A press fixes the press and drag targets for its id, and later
 * moves and the release follow those targets rather than whatever lies underneath. Focus changes,
 * elements destroyed by their own handlers and list scrolling run through the same canvas calls.
 * No test ticks the canvas, so everything checked here happens inside the input calls themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ListView.h"

namespace engine::ui {
namespace {

using testing::Place;

// Maps a null raycast result to "(none)", so hits and misses compare as strings and a failure
// prints an element name instead of an address.
std::string NameOf(const Element* e) {
    return e != nullptr ? e->Name() : "(none)";
}

TEST(UiPointer, EveryPressAndReleaseIsCountedWhereverItLands) {
    Canvas canvas;
    Button* button = Place<Button>(&canvas, "Button", {100, 100, 200, 100});
    EXPECT_EQ(canvas.PressesAndReleases(), 0u);
    canvas.PointerDown(0, {150, 150});  // on the button
    canvas.PointerMove(0, {600, 600});  // drags are not counted
    canvas.PointerUp(0, {600, 600});
    canvas.PointerDown(1, {900, 1800});  // over nothing
    canvas.PointerUp(1, {900, 1800});
    // Two pointers with one press and one release each make 4, although the second pair touched no
    // button.
    EXPECT_EQ(canvas.PressesAndReleases(), 4u);
    button->SetInteractable(false);
    canvas.PointerDown(0, {150, 150});
    EXPECT_EQ(canvas.PressesAndReleases(), 5u) << "a press that nothing takes still counts";
}

TEST(UiPointer, RaycastFindsTopmostTargetHonouringFlags) {
    Canvas canvas;
    Place(&canvas, "Back", {0, 0, 1080, 1920});
    Element* group = Place<Element>(&canvas, "Group", {100, 100, 400, 400});
    Image* card = Place(group, "Card", {0, 0, 400, 400});
    // Rectangles are relative to the parent: Group at 100, Card at 0 and Badge at 50 put Badge at
    // 150 to 250 on both axes. So (175, 175) hits Badge, while (120, 120) reaches only Card.
    Image* badge = Place(card, "Badge", {50, 50, 100, 100});
    Image* later = Place(&canvas, "Later", {300, 300, 300, 300});
    Element* clip = Place<Element>(&canvas, "Clip", {700, 100, 100, 100});
    clip->SetClipsChildren(true);
    // Spill covers x 700 to 1000 but its parent ends at 800, so x 750 must hit it and x 900 must
    // not.
    Place(clip, "Spill", {0, 0, 300, 100});  // mostly outside its clip

    auto raycast = [&](Vec2 p) { return NameOf(canvas.Raycast(p)); };

    EXPECT_EQ(raycast({175, 175}), "Badge");  // child on top of its parent
    EXPECT_EQ(raycast({120, 120}), "Card");
    EXPECT_EQ(raycast({350, 350}), "Later");  // later sibling on top
    EXPECT_EQ(raycast({750, 150}), "Spill");
    EXPECT_EQ(raycast({900, 150}), "Back");  // the part of Spill cut off by the clip
    EXPECT_EQ(raycast({2000, 150}), "(none)");

    badge->SetRaycastTarget(false);
    EXPECT_EQ(raycast({175, 175}), "Card");  // passes through a non-target
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(raycast({175, 175}), "Back");  // the whole group is invisible to the pointer
    // Blocking is switched back on first, so the next result comes from the inactive card and not
    // from the group flag. Badge is still a non-target from above.
    group->SetBlocksRaycasts(true);
    card->SetActive(false);
    EXPECT_EQ(raycast({175, 175}), "Back");
    later->SetAlpha(0.0f);
    EXPECT_EQ(raycast({350, 350}), "Later");  // transparent still catches the pointer
}

TEST(UiPointer, ClickOnlyWhenReleasedOverThePressedButton) {
    struct Case {
        std::string name;
        Vec2 release;
        int clicks;
    };
    const std::vector<Case> cases = {
        {"released inside", {150, 150}, 1},
        {"released after wandering back inside", {199, 199}, 1},
        {"released outside", {250, 150}, 0},
        {"released over another button", {350, 150}, 0},
        {"released over a cover on top of the button", {120, 120}, 0},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        auto* ok = Place<Button>(&canvas, "Ok", {100, 100, 100, 100});
        auto* other = Place<Button>(&canvas, "Other", {300, 100, 100, 100});
        // Placed last, so it lies over the corner of Ok from 100 to 130. The press at (150, 150)
        // misses it, while a release at (120, 120) is inside Ok's rectangle but lands on Cover.
        Place(&canvas, "Cover", {100, 100, 30, 30});
        int okClicks = 0;
        int otherClicks = 0;
        ok->onClick.Add([&] { ++okClicks; });
        other->onClick.Add([&] { ++otherClicks; });

        canvas.PointerDown(1, {150, 150});
        EXPECT_TRUE(ok->IsPressed()) << c.name;
        // Every case first leaves the button, which shows that wandering off does not cost the
        // click: the release point decides.
        canvas.PointerMove(1, {600, 900});
        canvas.PointerMove(1, c.release);
        canvas.PointerUp(1, c.release);
        EXPECT_EQ(okClicks, c.clicks) << c.name;
        EXPECT_EQ(otherClicks, 0) << c.name;
        // The pressed state has to clear on release even in the cases that give no click.
        EXPECT_FALSE(ok->IsPressed()) << c.name;
    }
}

TEST(UiPointer, PressedElementCapturesDragsAndReleaseAnywhere) {
    Canvas canvas;
    Image* grid = Place(&canvas, "Grid", {0, 0, 500, 500});
    // Without the threshold the first move begins the drag, although (103, 104) is only 5 units
    // from the press.
    grid->SetUseDragThreshold(false);
    Image* elsewhere = Place(&canvas, "Elsewhere", {600, 0, 400, 400});
    std::vector<std::string> log;
    // Builds a listener that outlives this call, so it copies the pointer to the literal and keeps
    // only the log by reference. Each entry holds the position and the delta cut to whole numbers.
    auto record = [&](const char* what) {
        return [&log, what](const PointerEvent& e) {
            log.push_back(std::string(what) + " " + std::to_string(int(e.position.x)) + "," +
                          std::to_string(int(e.position.y)) + " d" +
                          std::to_string(int(e.delta.x)) + "," + std::to_string(int(e.delta.y)));
        };
    };
    grid->onPointerDown.Add(record("down"));
    grid->onBeginDrag.Add(record("begin"));
    grid->onDrag.Add(record("drag"));
    grid->onPointerUp.Add(record("up"));
    grid->onEndDrag.Add(record("end"));
    grid->onPointerClick.Add(record("click"));
    int elsewhereEvents = 0;
    elsewhere->onPointerDown.Add([&](const PointerEvent&) { ++elsewhereEvents; });
    elsewhere->onPointerUp.Add([&](const PointerEvent&) { ++elsewhereEvents; });

    canvas.PointerDown(3, {100, 100});
    canvas.PointerMove(3, {103, 104});
    canvas.PointerMove(3, {700, 200});  // over another element: still ours
    canvas.PointerUp(3, {710, 210});
    // Deltas count from the previous event, not from the press: 700 - 103 = 597 and 200 - 104 =
    // 96. The first move sends both begin and drag. The release sends up before end, and no click
    // because it lands over Elsewhere.
    EXPECT_EQ(log, (std::vector<std::string>{"down 100,100 d0,0", "begin 103,104 d3,4",
                                             "drag 103,104 d3,4", "drag 700,200 d597,96",
                                             "up 710,210 d10,10", "end 710,210 d10,10"}));
    EXPECT_EQ(elsewhereEvents, 0);
    EXPECT_FALSE(canvas.IsPointerDown(3));

    // Moves of a pointer that is not down reach nobody.
    log.clear();
    canvas.PointerMove(3, {50, 50});
    EXPECT_TRUE(log.empty());
}

TEST(UiPointer, DragThresholdDecidesBetweenTapAndDrag) {
    Canvas canvas;  // threshold 10
    Image* pad = Place(&canvas, "Pad", {0, 0, 500, 500});
    int begins = 0;
    int clicks = 0;
    pad->onBeginDrag.Add([&](const PointerEvent&) { ++begins; });
    pad->onPointerClick.Add([&](const PointerEvent&) { ++clicks; });

    canvas.PointerDown(1, {100, 100});
    canvas.PointerMove(1, {106, 107});  // 9.2 units: still a tap
    EXPECT_FALSE(canvas.IsDragging(1));
    canvas.PointerUp(1, {106, 107});
    EXPECT_EQ(begins, 0);
    EXPECT_EQ(clicks, 1);

    canvas.PointerDown(1, {100, 100});
    // The square root of 36 + 64 is exactly 10, so reaching the threshold is enough to start a
    // drag.
    canvas.PointerMove(1, {106, 108});  // 10 units: a drag
    EXPECT_TRUE(canvas.IsDragging(1));
    canvas.PointerUp(1, {106, 108});
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(clicks, 2);  // the same element took press and drag: still a click over it
}

TEST(UiPointer, DragOfAnEnclosingListCancelsTheRowButtonsPress) {
    Canvas canvas;
    auto* list = Place<ListView>(&canvas, "List", {0, 0, 1080, 1000});
    FunctionListSource source;
    source.rowCount = [] { return 100; };
    source.fixedRowHeight = 100;
    int clicks = 0;
    // Each view made here shares one counter, so a click on whichever row is hit shows up in
    // clicks.
    source.createRowView = [&](int) {
        auto row = std::make_unique<Button>("Row");
        row->onClick.Add([&] { ++clicks; });
        return row;
    };
    list->SetDataSource(&source);
    auto* row1 = static_cast<Button*>(list->ViewForRow(1));

    canvas.PointerDown(1, {500, 150});
    // One press yields two targets. Rows are 100 tall, so y 150 falls in row 1, which takes the
    // press, while the list around it is held ready for a drag.
    EXPECT_EQ(canvas.PressTarget(1), row1);
    EXPECT_EQ(canvas.DragTarget(1), list);
    EXPECT_TRUE(row1->IsPressed());
    canvas.PointerMove(1, {500, 130});  // finger moves up by 20: the list takes over
    EXPECT_FALSE(row1->IsPressed());
    EXPECT_EQ(canvas.PressTarget(1), nullptr);
    canvas.PointerMove(1, {500, 100});
    canvas.PointerUp(1, {500, 100});
    EXPECT_EQ(clicks, 0);
    // 150 - 100 = 50: the offset covers the whole way from the press. Counting only from the
    // takeover at 130 would give 30.
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 50.0f);

    // A plain tap on a row still clicks it.
    canvas.PointerDown(1, {500, 500});
    // With the list scrolled by 50, y 500 is 550 in the content, which is row 5 and not the row
    // pressed before.
    canvas.PointerUp(1, {500, 500});
    EXPECT_EQ(clicks, 1);
}

TEST(UiPointer, NonInteractableGroupSwallowsThePress) {
    Canvas canvas;
    auto* behind = Place<Button>(&canvas, "Behind", {0, 0, 400, 400});
    Element* group = Place<Element>(&canvas, "Popup", {0, 0, 400, 400});
    auto* ok = Place<Button>(group, "Ok", {0, 0, 200, 200});
    int behindClicks = 0;
    int okClicks = 0;
    behind->onClick.Add([&] { ++behindClicks; });
    ok->onClick.Add([&] { ++okClicks; });

    // Only the group's flag is cleared, yet Ok shows its disabled tint and refuses the press: the
    // state reaches down from the ancestors.
    group->SetInteractable(false);
    EXPECT_EQ(ok->StateTint(), ok->DisabledTint());
    canvas.PointerDown(1, {100, 100});
    EXPECT_FALSE(ok->IsPressed());
    canvas.PointerUp(1, {100, 100});
    EXPECT_EQ(okClicks, 0);
    EXPECT_EQ(behindClicks, 0);  // the press does not fall through to what is behind

    group->SetInteractable(true);
    canvas.PointerDown(1, {100, 100});
    canvas.PointerUp(1, {100, 100});
    EXPECT_EQ(okClicks, 1);
}

TEST(UiPointer, PointersAreCapturedIndependently) {
    Canvas canvas;
    auto* left = Place<Button>(&canvas, "Left", {0, 0, 200, 200});
    auto* right = Place<Button>(&canvas, "Right", {300, 0, 200, 200});
    int leftClicks = 0;
    int rightClicks = 0;
    left->onClick.Add([&] { ++leftClicks; });
    right->onClick.Add([&] { ++rightClicks; });

    canvas.PointerDown(1, {100, 100});
    canvas.PointerDown(2, {400, 100});
    EXPECT_EQ(canvas.PressTarget(1), left);
    EXPECT_EQ(canvas.PressTarget(2), right);
    // Finishing pointer 2 clicks Right but must leave the press held by pointer 1 as it was.
    canvas.PointerUp(2, {400, 100});
    EXPECT_TRUE(left->IsPressed());
    canvas.PointerCancel(1);  // lost without a click
    EXPECT_FALSE(left->IsPressed());
    EXPECT_EQ(leftClicks, 0);
    EXPECT_EQ(rightClicks, 1);
}

TEST(UiPointer, ElementsDestroyedByTheirOwnHandlersAreLeftAlone) {
    Canvas canvas;
    // A button whose click destroys the popup it sits in.
    Element* popup = Place<Element>(&canvas, "Popup", {0, 0, 500, 500});
    auto* close = Place<Button>(popup, "Close", {0, 0, 100, 100});
    bool secondListenerRan = false;
    // Destroys the parent of the button whose click is still being sent, so the listener list has
    // to stay usable until the remaining listeners have run.
    close->onClick.Add([popup] { popup->Destroy(); });
    close->onClick.Add([&] { secondListenerRan = true; });
    canvas.PointerDown(1, {50, 50});
    canvas.PointerUp(1, {50, 50});
    EXPECT_EQ(canvas.ChildCount(), 0);
    EXPECT_TRUE(secondListenerRan);  // the click's other listeners still ran

    // A drag target destroyed mid-drag: later moves and the release go nowhere.
    Image* handle = Place(&canvas, "Handle", {0, 0, 100, 100});
    int drags = 0;
    handle->onDrag.Add([&](const PointerEvent&) { ++drags; });
    handle->onPointerDown.Add([](const PointerEvent&) {});
    canvas.PointerDown(1, {50, 50});
    // 30 units is past the threshold, so this move delivers the one drag counted below. The move
    // after Destroy must not raise it to 2.
    canvas.PointerMove(1, {80, 50});
    handle->Destroy();
    canvas.PointerMove(1, {90, 50});
    // The release has no target left but still has to clear the pointer's down state.
    canvas.PointerUp(1, {90, 50});
    EXPECT_EQ(drags, 1);
    EXPECT_FALSE(canvas.IsPointerDown(1));

    // A press handler that destroys itself on the way down.
    Image* once = Place(&canvas, "Once", {0, 0, 100, 100});
    // Here the target goes while the press is still being delivered, so the move and the release
    // that follow must not reach it.
    once->onPointerDown.Add([once](const PointerEvent&) { once->Destroy(); });
    canvas.PointerDown(1, {50, 50});
    canvas.PointerMove(1, {90, 90});
    canvas.PointerUp(1, {90, 90});
    EXPECT_EQ(canvas.ChildCount(), 0);
}

TEST(UiPointer, TappingAFieldFocusesItAndPressingElsewhereEndsTheEdit) {
    Canvas canvas;
    auto* field = Place<InputField>(&canvas, "Name", {0, 0, 600, 100});
    Text* label = field->Create<Text>("Label");
    field->SetTextComponent(label);
    Place<Button>(&canvas, "Ok", {0, 200, 200, 100});
    std::vector<std::string> ended;
    field->onEndEdit.Add([&](const std::string& text) { ended.push_back(text); });

    EXPECT_FALSE(canvas.TextInput("x"));  // no focus: nobody takes it
    canvas.PointerDown(1, {50, 50});
    canvas.PointerUp(1, {50, 50});
    ASSERT_EQ(canvas.Focused(), field);
    EXPECT_TRUE(canvas.TextInput("Ann"));
    // Removes the last letter, so "Ann" becomes "An" and the next input makes it "Ana". The label
    // has to follow the field's text.
    canvas.Backspace();
    canvas.TextInput("a");
    EXPECT_EQ(field->GetText(), "Ana");
    EXPECT_EQ(label->GetText(), "Ana");

    // The press alone ends the edit, before any release, and onEndEdit gets the final text once.
    canvas.PointerDown(1, {50, 250});
    EXPECT_EQ(canvas.Focused(), nullptr);
    EXPECT_EQ(ended, (std::vector<std::string>{"Ana"}));
    canvas.PointerUp(1, {50, 250});

    // Hiding a focused field also ends its edit.
    field->Focus();
    // Nothing was typed since Focus, yet a second entry arrives: onEndEdit reports the end of an
    // edit, not a change of text.
    field->SetActive(false);
    EXPECT_EQ(canvas.Focused(), nullptr);
    EXPECT_EQ(ended.size(), 2u);
}

TEST(UiPointer, WheelScrollsTheListUnderThePointer) {
    Canvas canvas;
    auto* list = Place<ListView>(&canvas, "List", {0, 0, 500, 500});
    auto* other = Place<ListView>(&canvas, "Other", {500, 0, 500, 500});
    FunctionListSource source;
    source.rowCount = [] { return 50; };
    list->SetDataSource(&source);
    // Both lists read the same source, but each keeps its own scroll offset.
    other->SetDataSource(&source);

    // A notch is worth 60 units and negative values go towards the end, so -2 gives 120. The 10
    // notches back would reach 120 - 600 = -480, which is held at 0.
    canvas.Scroll({100, 100}, -2.0f);  // two notches towards the end
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 120.0f);
    EXPECT_FLOAT_EQ(other->ScrollOffset(), 0.0f);
    canvas.Scroll({100, 100}, 10.0f);  // past the top: clamped
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 0.0f);
}

}  // namespace
}  // namespace engine::ui
