/*
 * Feeds hand-made SDL events to the input router and checks what reaches the canvas, the back
 * button and the application's pause and quit state. The AppInput fixture fills the canvas with
 * one image that records pointer and wheel events, and its Send helpers build the SDL structures.
 * Pointer events wait in a queue until the engine steps, so the tests send first, step, and then
 * look. Pause and quit are checked right after the event, without a step.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "app/InputRouter.h"
#include "engine/Component.h"
#include "engine/flow/BackButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace {

using engine::ui::Vec2;

// Records the application callbacks in order, so that a test can see repeated notifications as
// well as the final state.
struct Probe : engine::Component {
    std::vector<bool> pauses;
    int quits = 0;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void OnApplicationQuit() override { ++quits; }
};

// One pointer event as the target received it, with the position in canvas units.
struct Seen {
    std::string what;
    int pointer;
    Vec2 at;
};

// An 800 x 960 window shows the 1080 x 1920 canvas at half size, 130 points from the left.
class AppInput : public ::testing::Test {
  protected:
    AppInput()
        : router_(
              engine_.Get(),
              [](Vec2 p) {
                  // The scale is 960 / 1920 = 0.5, so the canvas is 540 points wide and (800 -
                  // 540) / 2 = 130 are left at each side. Window point (400, 480) becomes ((400 -
                  // 130) * 2, 480 * 2) = (540, 960).
                  return engine::ui::CanvasViewport{{1080, 1920}, {800, 960}}.WindowToCanvas(p);
              },
              [] {
                  // Finger positions come as fractions of the window, so the router needs its
                  // size: 0.5 * 800 is window x 400.
                  return Vec2{800, 960};
              }) {
        auto& canvas = engine_->Canvas();
        target_ = canvas.Create<engine::ui::Image>("Target");
        target_->Stretch();
        // Lets a move count as a drag at once instead of after a minimum distance, so the number
        // of recorded events is predictable.
        target_->SetUseDragThreshold(false);
        target_->onPointerDown.Add([this](const auto& e) {
            seen_.push_back({"down", e.pointerId, e.position});
        });
        target_->onDrag.Add([this](const auto& e) {
            seen_.push_back({"drag", e.pointerId, e.position});
        });
        target_->onPointerUp.Add([this](const auto& e) {
            seen_.push_back({"up", e.pointerId, e.position});
        });
        target_->onScroll.Add([this](const auto& e) { scrolls_.push_back(e.delta); });
        probe_ = engine_->AddComponent<Probe>("Probe");
        // The handler stays in place after a press, so backs_ counts presses over a whole test.
        engine_->Back().Push([this] { ++backs_; }, "test");
    }

    void Send(const SDL_Event& event) { router_.Handle(event); }
    // SDL_Event is a union, so the fields must be written through the member that fits the type:
    // motion for moves, button for presses and releases. The parameter which tells a real mouse
    // from the copy SDL makes of a touch.
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        Send(e);
    }
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Send(e);
    }
    // Sends key-down events and no key-up. A held key is played by sending it again with repeat
    // set.
    void Key(SDL_Keycode key, bool repeat = false, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat ? 1 : 0;
        Send(e);
    }
    void Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Send(e);
    }

    // The engine must be declared before the router: members are built in this order, and the
    // router takes the engine in its constructor.
    engine::testing::TestEngine engine_;
    desktop::InputRouter router_;
    engine::ui::Image* target_ = nullptr;
    Probe* probe_ = nullptr;
    std::vector<Seen> seen_;
    std::vector<float> scrolls_;
    int backs_ = 0;
};

TEST_F(AppInput, MouseDragsReachTheCanvasInCanvasUnitsOnTheNextFrame) {
    engine_.Step();
    Mouse(SDL_MOUSEMOTION, 300, 300);  // no button held: not a pointer
    Mouse(SDL_MOUSEBUTTONDOWN, 400, 480);
    Mouse(SDL_MOUSEMOTION, 450, 500);
    Mouse(SDL_MOUSEBUTTONUP, 460, 510);
    Mouse(SDL_MOUSEBUTTONDOWN, 400, 480, 0, SDL_BUTTON_RIGHT);  // other buttons are not pointers
    // Nothing may arrive while events are being sent; the next step then delivers the whole press,
    // drag and release in order.
    EXPECT_TRUE(seen_.empty());
    engine_.Step();
    ASSERT_EQ(seen_.size(), 3u);
    // For the drag, (450 - 130) * 2 = 640 and 500 * 2 = 1000. The release at 460, 510 gives 660,
    // 1020 in the same way.
    const Seen expected[] = {
        {"down", 0, {540, 960}}, {"drag", 0, {640, 1000}}, {"up", 0, {660, 1020}}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(seen_[i].what, expected[i].what);
        EXPECT_EQ(seen_[i].pointer, 0);
        EXPECT_NEAR(seen_[i].at.x, expected[i].at.x, 1e-3f) << i;
        EXPECT_NEAR(seen_[i].at.y, expected[i].at.y, 1e-3f) << i;
    }
}

TEST_F(AppInput, EachFingerIsAPointerAndItsMouseEchoIsIgnored) {
    Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
    Mouse(SDL_MOUSEBUTTONDOWN, 400, 480, SDL_TOUCH_MOUSEID);  // SDL's mouse copy of the touch
    Finger(SDL_FINGERDOWN, 78, 0.25f, 0.5f);
    Finger(SDL_FINGERMOTION, 77, 0.5f, 0.75f);
    Finger(SDL_FINGERUP, 77, 0.5f, 0.75f);
    Finger(SDL_FINGERMOTION, 77, 0.1f, 0.1f);  // after its release: nothing
    engine_.Step();
    ASSERT_EQ(seen_.size(), 4u);
    EXPECT_EQ(seen_[0].what, "down");
    // Pointer 0 is the mouse, so fingers are numbered from 1 up whatever SDL calls them.
    EXPECT_GE(seen_[0].pointer, 1);
    EXPECT_NEAR(seen_[0].at.x, 540, 1e-3f);
    EXPECT_NEAR(seen_[0].at.y, 960, 1e-3f);
    EXPECT_EQ(seen_[1].what, "down");
    EXPECT_NE(seen_[1].pointer, seen_[0].pointer);
    EXPECT_EQ(seen_[2].what, "drag");
    EXPECT_EQ(seen_[2].pointer, seen_[0].pointer);
    // The finger moved to 0.75 of the height: 0.75 * 960 = 720 in the window, 1440 on the canvas.
    EXPECT_NEAR(seen_[2].at.y, 1440, 1e-3f);
    EXPECT_EQ(seen_[3].what, "up");
    EXPECT_EQ(seen_[3].pointer, seen_[0].pointer);
}

TEST_F(AppInput, BackKeysPressTheBackButtonOncePerPress) {
    Key(SDLK_ESCAPE);
    Key(SDLK_ESCAPE, /*repeat=*/true);
    Key(SDLK_BACKSPACE);
    Key(SDLK_AC_BACK);
    Key(SDLK_a);
    engine_.Step();
    // Escape, Backspace and the Android back key count once each; the repeat and the letter do
    // not. Backspace goes back here because no text field has the focus.
    EXPECT_EQ(backs_, 3);
}

TEST_F(AppInput, AFocusedTextFieldTakesTypingBackspaceAndEscape) {
    auto* field = engine_->Canvas().Create<engine::ui::InputField>("Name");
    auto* label = field->Create<engine::ui::Text>("Text");
    field->SetTextComponent(label);
    std::string submitted;
    field->onSubmit.Add([&](const std::string& text) { submitted = text; });
    engine_->Canvas().SetFocus(field);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "Zoë");
    Send(text);
    // Two deletions take "Zoë" to "Z", and typing it again gives "ZZoë". The ë is two bytes in
    // UTF-8, so deleting by byte instead of by character would leave "Zo" here.
    Key(SDLK_BACKSPACE);
    Key(SDLK_BACKSPACE, /*repeat=*/true);  // held down it keeps deleting
    Send(text);
    Key(SDLK_RETURN);
    engine_.Step();
    EXPECT_EQ(submitted, "ZZoë");
    EXPECT_EQ(backs_, 0);
    engine_->Canvas().SetFocus(field);
    Key(SDLK_ESCAPE);  // ends the edit instead of going back
    engine_.Step();
    // Escape is used up by the edit, so the back count stays at 0 and the next Escape is the one
    // that goes back.
    EXPECT_EQ(engine_->Canvas().Focused(), nullptr);
    EXPECT_EQ(backs_, 0);
    Key(SDLK_ESCAPE);
    engine_.Step();
    EXPECT_EQ(backs_, 1);
}

TEST_F(AppInput, TabMovesTheFocusAndEnterOrSpacePressesWhileEscapeStaysBack) {
    engine::ui::Canvas& canvas = engine_->Canvas();
    int plays = 0;
    int shops = 0;
    // Tab follows the order of creation: Play, Name, Shop. The full-size target image takes no
    // part, so the first Tab lands on Play.
    auto* play = canvas.Create<engine::ui::Button>("Play");
    play->onClick.Add([&] { ++plays; });
    auto* field = canvas.Create<engine::ui::InputField>("Name");
    auto* shop = canvas.Create<engine::ui::Button>("Shop");
    shop->onClick.Add([&] { ++shops; });

    Key(SDLK_TAB);
    Key(SDLK_RETURN);
    Key(SDLK_RETURN, /*repeat=*/true);  // a held key presses once
    engine_.Step();
    EXPECT_EQ(canvas.KeyboardFocus(), play);
    EXPECT_EQ(plays, 1);

    Key(SDLK_TAB, false, KMOD_LSHIFT);  // backwards, round to the last
    Key(SDLK_SPACE);
    engine_.Step();
    EXPECT_EQ(canvas.KeyboardFocus(), shop);
    EXPECT_EQ(shops, 1);

    // One step back from Shop is the text field.
    Key(SDLK_TAB, false, KMOD_LSHIFT);
    Key(SDLK_SPACE);  // presses the field: its edit starts
    Key(SDLK_SPACE);  // now a space is typing, not a press
    Key(SDLK_TAB);    // leaves the field for the next element
    engine_.Step();
    // Focused is the field being edited and KeyboardFocus the element Tab has chosen. After
    // leaving the field the first is null while the second is Shop.
    EXPECT_EQ(canvas.Focused(), nullptr);
    EXPECT_EQ(canvas.KeyboardFocus(), shop);
    EXPECT_EQ(shops, 1);
    // Text arrives through SDL_TEXTINPUT events, and none was sent, so the second space leaves the
    // field empty. What matters is that it did not press anything.
    EXPECT_EQ(field->GetText(), "");

    Key(SDLK_ESCAPE);
    engine_.Step();
    EXPECT_EQ(backs_, 1);
    EXPECT_EQ(plays, 1);
}

TEST_F(AppInput, TheWheelScrollsWhatIsUnderTheMouse) {
    for (auto direction : {SDL_MOUSEWHEEL_NORMAL, SDL_MOUSEWHEEL_FLIPPED}) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = 1;
        e.wheel.preciseY = 1.0f;
        e.wheel.direction = direction;
        e.wheel.mouseX = 400;
        e.wheel.mouseY = 480;
        Send(e);
    }
    SDL_Event outside{};
    outside.type = SDL_MOUSEWHEEL;
    outside.wheel.preciseY = 1.0f;
    outside.wheel.mouseX = 10;  // in the letterbox, left of the canvas
    outside.wheel.mouseY = 480;
    // Window x 10 lies in the 130 points beside the canvas and maps to (10 - 130) * 2 = -240, so
    // no third scroll is expected.
    Send(outside);
    engine_.Step();
    ASSERT_EQ(scrolls_.size(), 2u);
    EXPECT_FLOAT_EQ(scrolls_[0], 1.0f);   // wheel up: towards the start of a list
    EXPECT_FLOAT_EQ(scrolls_[1], -1.0f);  // natural scrolling reports the other way round
}

TEST_F(AppInput, LosingFocusOrMinimisingPausesAndReleasesPointers) {
    Mouse(SDL_MOUSEBUTTONDOWN, 400, 480);
    engine_.Step();
    ASSERT_TRUE(engine_->Canvas().IsPointerDown(0));
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(engine_->ApplicationPaused());
    engine_.Step();
    EXPECT_FALSE(engine_->Canvas().IsPointerDown(0));
    // If this release got through, the recorded x would be (600 - 130) * 2 = 940 instead of the
    // 540 checked at the end.
    Mouse(SDL_MOUSEBUTTONUP, 600, 600);  // the release of a cancelled press goes nowhere
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    // Lost focus and minimising are two separate reasons to pause. Getting the focus back clears
    // one, and the application resumes when the other is gone too.
    EXPECT_TRUE(engine_->ApplicationPaused());  // still minimised
    Window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(engine_->ApplicationPaused());
    engine_.Step();
    // Two reasons overlapped, yet the components hear of one pause and one resume.
    EXPECT_EQ(probe_->pauses, (std::vector<bool>{true, false}));
    // The press ended where it was when focus went (the canvas releases without a click).
    ASSERT_EQ(seen_.size(), 2u);
    EXPECT_EQ(seen_[0].what, "down");
    EXPECT_EQ(seen_[1].what, "up");
    EXPECT_NEAR(seen_[1].at.x, 540, 1e-3f);
}

TEST_F(AppInput, ClosingTheWindowQuitsOnce) {
    // Closing the last window makes SDL send both a close event and SDL_QUIT, so the pair must
    // lead to a single quit notification.
    for (Uint32 type : {Uint32{SDL_WINDOWEVENT}, Uint32{SDL_QUIT}}) {
        SDL_Event e{};
        e.type = type;
        e.window.event = SDL_WINDOWEVENT_CLOSE;
        Send(e);
    }
    EXPECT_TRUE(router_.CloseRequested());
    EXPECT_TRUE(engine_->QuitRequested());
    EXPECT_EQ(probe_->quits, 1);
}

}  // namespace
