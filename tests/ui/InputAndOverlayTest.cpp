/*
 * Checks small UI helpers by feeding the engine by hand. Raw key and mouse events go straight into
 * the canvas and raise callbacks that the input tests count. The frame-time label and the
 * text-fitted background do their work on a frame, so those tests step or tick the engine before
 * reading text, size or active state.
 */
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "ui/InputEvents.h"
#include "ui/RectSizeScaler.h"
#include "ui/ShowFPS.h"

namespace Zalvo {
namespace {

using engine::testing::TestEngine;
using engine::ui::KeyCode;
using engine::ui::MouseButton;
using engine::ui::RawInputEvent;
using Type = RawInputEvent::Type;

TEST(InputEvents, RaisesOnItsKeyGoingDownByDefaultEscape) {
    TestEngine t;
    auto* escape = t->AddComponent<InputEvents>("Escape");
    int raised = 0;
    escape->onInput.Add([&] { ++raised; });
    auto& canvas = t->Canvas();
    struct Case {
        RawInputEvent event;
        int raises;
    };
    // The first row matches and each later one differs from it in a single respect: direction,
    // repeat, key or event type. The mouse row still carries Escape, so it shows that the type is
    // compared as well as the key.
    const Case cases[] = {
        {{Type::KeyDown, KeyCode::Escape}, 1},
        {{Type::KeyUp, KeyCode::Escape}, 0},
        {{Type::KeyDown, KeyCode::Escape, MouseButton::Left, true}, 0},  // held, repeating
        {{Type::KeyDown, KeyCode::Backspace}, 0},
        {{Type::MouseButtonDown, KeyCode::Escape, MouseButton::Left}, 0},
    };
    for (const Case& c : cases) {
        // One component serves all the rows, so the count starts afresh for each.
        raised = 0;
        canvas.RawInput(c.event);
        EXPECT_EQ(raised, c.raises)
            << static_cast<int>(c.event.type) << " " << static_cast<int>(c.event.key);
    }
    // Disabled, it does not listen.
    escape->SetActive(false);
    raised = 0;
    canvas.RawInput({Type::KeyDown, KeyCode::Escape});
    EXPECT_EQ(raised, 0);
    escape->SetActive(true);
    canvas.RawInput({Type::KeyDown, KeyCode::Escape});
    EXPECT_EQ(raised, 1);
}

TEST(InputEvents, MouseButtonsAndKeysGoingUp) {
    TestEngine t;
    auto* right = t->AddComponent<InputEvents>("Right");
    right->type = Type::MouseButtonUp;
    right->mouseButton = MouseButton::Right;
    auto* f3 = t->AddComponent<InputEvents>("F3");
    f3->type = Type::KeyUp;
    f3->key = KeyCode::F3;
    int rights = 0, f3s = 0;
    right->onInput.Add([&] { ++rights; });
    f3->onInput.Add([&] { ++f3s; });
    auto& canvas = t->Canvas();
    // Of these five events, one matches each listener. The others have the wrong direction or the
    // wrong button, and neither listener may count the other's event.
    canvas.RawInput({Type::MouseButtonDown, KeyCode::Other, MouseButton::Right});
    canvas.RawInput({Type::MouseButtonUp, KeyCode::Other, MouseButton::Left});
    canvas.RawInput({Type::MouseButtonUp, KeyCode::Other, MouseButton::Right});
    canvas.RawInput({Type::KeyDown, KeyCode::F3});
    canvas.RawInput({Type::KeyUp, KeyCode::F3});
    EXPECT_EQ(rights, 1);
    EXPECT_EQ(f3s, 1);
}

TEST(ShowFPS, ShowsTheSmoothedFrameTimeAndRate) {
    TestEngine t;
    auto* label = t->Canvas().Create<engine::ui::Text>("Fps");
    t->AddComponent<ShowFPS>("ShowFPS", label);
    // Default frames last 1/30 s, so the smoothed time settles at 33.3 ms, and 1000 / 33.3 gives
    // 30 fps.
    t.Step(3);
    EXPECT_EQ(label->GetText(), "33.3 ms (30 fps)");
    // One frame of 1/60 s moves the shown time a tenth of the way.
    t->Tick(1.0 / 60.0);
    // 33.33 + 0.1 x (16.67 - 33.33) = 31.67 ms, and 1000 / 31.67 = 31.6, shown as 32.
    EXPECT_EQ(label->GetText(), "31.7 ms (32 fps)");
    // Each tick leaves nine tenths of the remaining gap, so after 120 more almost nothing of the
    // 16.7 ms difference is left and the text reads the new rate exactly.
    for (int i = 0; i < 120; ++i) t->Tick(1.0 / 60.0);
    EXPECT_EQ(label->GetText(), "16.7 ms (60 fps)");
    EXPECT_EQ(ShowFPS::TextFor(0.1), "100.0 ms (10 fps)");
    EXPECT_EQ(ShowFPS::TextFor(0.004), "4.0 ms (250 fps)");
}

TEST(ShowFPS, TheOverlayIsSwitchedByF3AndLeftAloneWhileHidden) {
    TestEngine t;
    ShowFPS* fps = ShowFPS::CreateOverlay(t.Get(), false);
    t.Step(2);
    EXPECT_FALSE(fps->Shown());
    auto* label = t->Canvas().OverlayLayer().FindChild<engine::ui::Text>("ShowFPS/Text");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "") << "hidden, the label is not rewritten every frame";
    t->Canvas().RawInput({Type::KeyDown, KeyCode::F3});
    // The key switches the overlay, but its text is written on a frame, so a step comes before the
    // label is read. Hiding it again below shows in Shown() without one.
    t.Step();
    EXPECT_TRUE(fps->Shown());
    EXPECT_EQ(label->GetText(), "33.3 ms (30 fps)");
    t->Canvas().RawInput({Type::KeyDown, KeyCode::F3});
    EXPECT_FALSE(fps->Shown());
    EXPECT_TRUE(ShowFPS::CreateOverlay(t.Get(), true)->Shown()) << "--fps shows it from the start";
}

TEST(RectSizeScalerText, HiddenWhileTheTextIsEmptyOtherwiseAsWideAsTheText) {
    TestEngine t;
    auto* background = t->Canvas().Create<engine::ui::Element>("Pill");
    auto* text = background->Create<engine::ui::Text>("Label");
    text->SetFontSize(40.0f);
    auto* scaler = t->AddComponent<RectSizeScalerText>("Scaler", background, text);
    // The scaler reacts on a frame, so each change of text here is followed by a step before the
    // background is examined.
    t.Step();
    EXPECT_FALSE(background->ActiveSelf()) << "empty from the start";
    text->SetText("HELLO");
    t.Step();
    EXPECT_TRUE(background->ActiveSelf());
    const float five = background->Size().x;
    // The expected size is built from the scaler's own padding fields, so the check holds for
    // other defaults too.
    EXPECT_FLOAT_EQ(five, text->PreferredSize().x + scaler->plusX);
    EXPECT_FLOAT_EQ(background->Size().y, text->PreferredSize().y + scaler->plusY);
    text->SetText("HELLO THERE");
    t.Step();
    EXPECT_GT(background->Size().x, five);
    text->SetText("");
    t.Step();
    EXPECT_FALSE(background->ActiveSelf());
}

}  // namespace
}  // namespace Zalvo
