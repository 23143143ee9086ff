/*
 * Drives the buttons, toggles, sliders and text fields through a Canvas, as a player's finger or
 * keyboard would, or by calling them directly. A typical test places a control, adds a listener
 * that records its calls, sends input and then compares both the control's state and the recorded
 * calls. The recorded lists matter as much as the values: they show that a listener is told of
 * real changes, in order, and not of repeated values. Linked elements such as checkmarks, fills,
 * handles and placeholders are checked to follow the state of their control.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {
namespace {

// Press and release at the same point with the same pointer id, which the canvas takes as one tap
// on whatever lies there.
void Tap(Canvas& canvas, Vec2 p) {
    canvas.PointerDown(1, p);
    canvas.PointerUp(1, p);
}

TEST(UiControls, ButtonTintFollowsItsState) {
    Canvas canvas;
    auto* button = canvas.Create<Button>("Play");
    button->SetSize(200, 100);
    button->SetColor(Color(1, 0.5f, 0.5f, 1));
    const Color pressed(0.5f, 0.5f, 0.5f, 1);
    // The tints are for the normal, pressed and disabled states, in that order. They multiply the
    // button's own color per channel: pressed green is 0.5 * 0.5 = 0.25, and disabled alpha is 1 *
    // 0.25.
    button->SetTints(Color::White(), pressed, Color(1, 1, 1, 0.25f));

    EXPECT_EQ(button->FinalColor(), Color(1, 0.5f, 0.5f, 1));
    canvas.PointerDown(1, {540, 960});
    EXPECT_EQ(button->FinalColor(), Color(0.5f, 0.25f, 0.25f, 1));
    canvas.PointerUp(1, {540, 960});
    button->SetInteractable(false);
    EXPECT_EQ(button->FinalColor(), Color(1, 0.5f, 0.5f, 0.25f));

    // Click() obeys interactability like a tap.
    int clicks = 0;
    // Added after the press above, so the count covers just the two Click() calls: the first meets
    // a disabled button and is ignored, the second counts.
    button->onClick.Add([&] { ++clicks; });
    button->Click();
    button->SetInteractable(true);
    button->Click();
    EXPECT_EQ(clicks, 1);

    // Hidden while held (the screen changed under the finger): it does not stay pressed.
    canvas.PointerDown(1, {540, 960});
    button->SetActive(false);
    button->SetActive(true);
    EXPECT_FALSE(button->IsPressed());
}

TEST(UiControls, ToggleFlipsOnTapAndShowsItsCheckmark) {
    Canvas canvas;
    auto* toggle = canvas.Create<Toggle>("Sound");
    Element* check = toggle->Create<Element>("Check");
    // Linking the checkmark brings it in line at once: the toggle starts off, so the element is
    // hidden before any tap.
    toggle->SetCheckmark(check);
    EXPECT_FALSE(check->ActiveSelf());
    std::vector<bool> changes;
    toggle->onValueChanged.Add([&](bool on) { changes.push_back(on); });

    Tap(canvas, {540, 960});
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(check->ActiveSelf());
    Tap(canvas, {540, 960});
    toggle->SetIsOn(true, false);  // silent
    toggle->SetIsOn(true);         // no change, no call
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    // The silent set told no listener, yet the checkmark still had to follow it.
    EXPECT_TRUE(check->ActiveSelf());
}

TEST(UiControls, ToggleGroupKeepsOneOn) {
    Canvas canvas;
    ToggleGroup group;
    std::vector<Toggle*> toggles;
    // Three 100 x 100 toggles stacked from the canvas origin, so y 50 falls on the first and y 250
    // on the third.
    for (int i = 0; i < 3; ++i) {
        auto* t = canvas.Create<Toggle>("Language" + std::to_string(i));
        t->SetAnchor({0, 0});
        t->SetPivot({0, 0});
        t->SetAnchoredPosition({0, i * 100.0f});
        t->SetSize(100, 100);
        t->SetGroup(&group);
        toggles.push_back(t);
    }
    // Counts just the calls that report off, to show that the first toggle's listener hears when
    // the group turns it off for another.
    int offCalls = 0;
    toggles[0]->onValueChanged.Add([&](bool on) { offCalls += on ? 0 : 1; });

    Tap(canvas, {50, 50});
    EXPECT_EQ(group.ActiveToggle(), toggles[0]);
    Tap(canvas, {50, 250});
    EXPECT_EQ(group.ActiveToggle(), toggles[2]);
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_EQ(offCalls, 1);
    Tap(canvas, {50, 250});  // tapping the one that is on leaves it on
    EXPECT_TRUE(toggles[2]->IsOn());

    // With switching off allowed, the same tap that was ignored above now leaves the group with no
    // active toggle.
    group.SetAllowSwitchOff(true);
    Tap(canvas, {50, 250});
    EXPECT_EQ(group.ActiveToggle(), nullptr);

    toggles[1]->Destroy();  // leaves the group
    EXPECT_EQ(group.Toggles().size(), 2u);
}

TEST(UiControls, SliderValueFollowsThePointerInEachDirection) {
    struct Case {
        SliderDirection direction;
        Vec2 point;  // canvas point inside the 400 x 400 slider at (0, 0)
        float expected;
    };
    // Points are measured from the top left with y growing downward. 100 of 400 is a quarter of
    // the way, so 25 from the near end and 75 from the far one. The other coordinate is 10, which
    // would give 2.5 or 97.5 if the axes were mixed up.
    const std::vector<Case> cases = {
        {SliderDirection::LeftToRight, {100, 10}, 25},
        {SliderDirection::RightToLeft, {100, 10}, 75},
        {SliderDirection::TopToBottom, {10, 100}, 25},
        {SliderDirection::BottomToTop, {10, 100}, 75},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        auto* slider = canvas.Create<Slider>("Volume");
        slider->SetAnchor({0, 0});
        slider->SetPivot({0, 0});
        slider->SetSize(400, 400);
        slider->SetRange(0, 100);
        slider->SetDirection(c.direction);
        // The press alone must set the value, with no move needed.
        canvas.PointerDown(1, c.point);
        EXPECT_FLOAT_EQ(slider->Value(), c.expected) << static_cast<int>(c.direction);
        canvas.PointerUp(1, c.point);
    }
}

// With the keyboard focus, the arrows along a slider step it toward the end they point at; the
// arrows across it are left to the rest of the game.
TEST(UiControls, FocusedSliderStepsWithTheArrowsAlongIt) {
    struct Case {
        SliderDirection direction;
        int dx, dy;
        bool taken;
        float expected;  // from 50 in 0..100
    };
    // A positive dy points down, so it raises a TopToBottom slider. A step is 10 in this range,
    // and the sign depends on the direction: left raises a RightToLeft slider.
    const std::vector<Case> cases = {
        {SliderDirection::LeftToRight, 1, 0, true, 60},
        {SliderDirection::LeftToRight, -1, 0, true, 40},
        {SliderDirection::LeftToRight, 0, -1, false, 50},
        {SliderDirection::RightToLeft, -1, 0, true, 60},
        {SliderDirection::TopToBottom, 0, 1, true, 60},
        {SliderDirection::BottomToTop, 0, -1, true, 60},
        {SliderDirection::BottomToTop, 1, 0, false, 50},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        auto* slider = canvas.Create<Slider>("Volume");
        slider->SetSize(400, 40);
        slider->SetRange(0, 100);
        slider->SetValue(50);
        slider->SetDirection(c.direction);
        ASSERT_TRUE(canvas.MoveFocus());  // a slider takes the focus by itself
        ASSERT_EQ(canvas.KeyboardFocus(), slider);
        // The result tells whether the slider used the arrow. When it is false the value must also
        // be unchanged, so the key can serve something else.
        EXPECT_EQ(canvas.StepFocused(c.dx, c.dy), c.taken) << static_cast<int>(c.direction);
        EXPECT_FLOAT_EQ(slider->Value(), c.expected) << static_cast<int>(c.direction);
    }

    Canvas canvas;
    auto* slider = canvas.Create<Slider>("Stars");
    slider->SetRange(0, 3);
    // In whole numbers a step has to reach the next integer, here 2 to 3; a fraction of this short
    // range could round back to 2.
    slider->SetWholeNumbers(true);
    slider->SetValue(2);
    canvas.SetKeyboardFocus(slider);
    std::vector<float> told;
    slider->onValueChanged.Add([&](float v) { told.push_back(v); });
    canvas.StepFocused(1, 0);
    canvas.StepFocused(1, 0);  // already at the end: no change is told
    EXPECT_EQ(told, std::vector<float>({3.0f}));
    slider->SetInteractable(false);
    EXPECT_FALSE(canvas.StepFocused(-1, 0));
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
}

TEST(UiControls, SliderDragsClampsRoundsAndMovesItsParts) {
    Canvas canvas;
    auto* slider = canvas.Create<Slider>("Speed");
    slider->SetAnchor({0, 0});
    slider->SetPivot({0, 0});
    slider->SetSize(1000, 50);
    slider->SetRange(10, 0);  // swapped into 0..10
    auto* fill = slider->Create<Image>("Fill");
    Element* handle = slider->Create<Element>("Handle");
    slider->SetFill(fill);
    slider->SetHandle(handle);
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    // Added after the setup, so it records the drag and none of the changes made while
    // configuring.
    slider->onValueChanged.Add([&](float v) { values.push_back(v); });

    canvas.PointerDown(1, {420, 25});
    canvas.PointerMove(1, {440, 500});  // off the slider vertically: still dragging it
    canvas.PointerMove(1, {1300, 25});  // past the end
    canvas.PointerUp(1, {1300, 25});
    EXPECT_EQ(values, (std::vector<float>{4, 10}));  // 4.2 and 4.4 both round to 4
    // The fill shows the value's share of the range, 10 / 10 here, and the slider has set the fill
    // method to match its direction.
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
    EXPECT_EQ(fill->GetFillMethod(), FillMethod::Horizontal);

    // A half rounds up, so 2.5 becomes 3, and both parts move to 3 / 10 of the range.
    slider->SetValue(2.5f);
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
    EXPECT_FLOAT_EQ(handle->AnchorMin().x, 0.3f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.3f);

    // Whole numbers are still on. Rounding 0.7 would give 1, outside 0.2..0.8, so the value is
    // kept as it is, while 5 is clamped to 0.8.
    slider->SetRange(0.2f, 0.8f);  // no whole number inside: the value stays in the range
    slider->SetValue(0.7f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.7f);
    slider->SetValue(5.0f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.8f);
}

TEST(UiControls, InputFieldContentTypes) {
    struct Case {
        ContentType type;
        std::string typed;
        std::string expected;
    };
    // Characters are judged against the text accepted so far, and a refused one is dropped while
    // the rest goes on. So a minus counts only at the front, a second decimal point is lost, and
    // "a..b@@c.d e" loses its repeated dot, second @ and space. In a name, words get a capital and
    // then small letters, but neither an apostrophe nor a dropped digit starts a new word.
    const std::vector<Case> cases = {
        {ContentType::Standard, "a b\tc\nd", "a bcd"},
        {ContentType::Alphanumeric, "ab-12 c_D!", "ab12cD"},
        {ContentType::IntegerNumber, "-12-3.4x", "-1234"},
        {ContentType::IntegerNumber, "5-6", "56"},
        {ContentType::DecimalNumber, "-3.1.4", "-3.14"},
        {ContentType::Name, "  jOHN  o''neil ", "John O'neil "},
        {ContentType::Name, "élodie ß", "Élodie ß"},
        {ContentType::Name, "x2y", "Xy"},
        {ContentType::EmailAddress, "a..b@@c.d e", "a.b@c.de"},
    };
    for (const Case& c : cases) {
        InputField field;
        field.SetContentType(c.type);
        field.InsertText(c.typed);
        EXPECT_EQ(field.GetText(), c.expected) << "typed '" << c.typed << "'";
    }
}

TEST(UiControls, InputFieldEditingCaretLimitAndCallbacks) {
    InputField field;
    Text label;
    Element placeholder;
    field.SetTextComponent(&label);
    field.SetPlaceholder(&placeholder);
    field.SetCharacterLimit(5);
    std::vector<std::string> changes;
    field.onValueChanged.Add([&](const std::string& t) { changes.push_back(t); });
    EXPECT_TRUE(placeholder.ActiveSelf());

    field.InsertText("héllo world");  // code points, not bytes, count toward the limit
    EXPECT_EQ(field.GetText(), "héllo");
    EXPECT_EQ(label.GetText(), "héllo");
    EXPECT_FALSE(placeholder.ActiveSelf());
    // The caret sits after the h. Backspace removes the h and leaves the caret at 0, J goes in and
    // moves it to 1, and DeleteForward removes the é after it without moving it.
    field.SetCaretPosition(1);
    field.Backspace();
    field.InsertText("J");
    field.DeleteForward();
    EXPECT_EQ(field.GetText(), "Jllo");
    EXPECT_EQ(field.CaretPosition(), 1);
    EXPECT_EQ(changes, (std::vector<std::string>{"héllo", "éllo", "Jéllo", "Jllo"}));

    // Lowering the limit cuts text that is already there, not just later input.
    field.SetCharacterLimit(2);
    EXPECT_EQ(field.GetText(), "Jl");
    field.SetText("");
    EXPECT_TRUE(placeholder.ActiveSelf());

    // A custom validator sees the text so far and may replace characters.
    field.SetCharacterLimit(0);
    // Returning 0 drops the character. From "a?bcd" the a stays, ? becomes !, b stays, and then c
    // and d meet a text of size 3 and are dropped. size() counts bytes, which equals characters
    // for this plain ASCII text.
    field.SetValidator([](const std::string& text, int, char32_t ch) -> char32_t {
        if (text.size() >= 3) return 0;
        return ch == U'?' ? U'!' : ch;
    });
    field.InsertText("a?bcd");
    EXPECT_EQ(field.GetText(), "a!b");

    // The validator is removed too, since it would refuse the z by itself at this length; now
    // read-only alone must block both edits.
    field.SetReadOnly(true);
    field.SetValidator(nullptr);
    field.Backspace();
    field.InsertText("z");
    EXPECT_EQ(field.GetText(), "a!b");
}

TEST(UiControls, InputFieldSubmitEndsTheEdit) {
    Canvas canvas;
    auto* field = canvas.Create<InputField>("Name");
    // Both listeners write to one list, so the order between them is checked as well: submit comes
    // before the end of the edit.
    std::vector<std::string> events;
    field->onSubmit.Add([&](const std::string& t) { events.push_back("submit " + t); });
    field->onEndEdit.Add([&](const std::string& t) { events.push_back("end " + t); });

    // With nothing focused there is no field to take the submit, so it reports false.
    EXPECT_FALSE(canvas.Submit());
    field->Focus();
    EXPECT_TRUE(field->IsFocused());
    canvas.TextInput("Zoe");
    EXPECT_TRUE(canvas.Submit());
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(canvas.Focused(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"submit Zoe", "end Zoe"}));
}

TEST(UiControls, InputFieldCaretBlinksWhileFocused) {
    Canvas canvas;
    auto* field = canvas.Create<InputField>("Name");
    EXPECT_FALSE(field->CaretVisible());
    field->Focus();
    EXPECT_TRUE(field->CaretVisible());
    // Long enough for the caret to pass into the hidden part of its blink. Typing then has to
    // restart the blink, with no further tick.
    canvas.Tick(0.6f);
    EXPECT_FALSE(field->CaretVisible());
    canvas.TextInput("a");  // typing shows the caret at once
    EXPECT_TRUE(field->CaretVisible());
}

}  // namespace
}  // namespace engine::ui
