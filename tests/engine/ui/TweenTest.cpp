/*
 * Checks the tween system: ease curves, element tweens, loops, sequences, callbacks, pausing and
 * killing. Apart from the curve test, each test creates tweens through a TweenManager, sets them
 * up through the returned handles and then drives time by hand with Update(game seconds, real
 * seconds). Nothing depends on a clock, so the expected values follow from the durations and steps
 * alone. Most tweens ask for a linear ease, because the default is OutQuad and would bend the
 * intermediate values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Tween.h"

namespace engine::ui {
namespace {

TEST(UiTween, EaseCurvesAtKnownPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // An ease-in mirrors its ease-out, In(t) = 1 - Out(1 - t): InBounce at 0.5 is 1 - 0.765625 =
    // 0.234375. InOut plays the ease-in at half size in its first half, so InOutBounce at 0.25 is
    // 0.1171875. The Back and Elastic curves leave the range 0 to 1 on purpose, so results must
    // not be clamped, only the input time.
    const std::vector<Case> cases = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InQuad, 0.25f, 0.0625f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::OutCubic, 0.25f, 0.578125f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.25f, 0.47265625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::Linear, 0.8f, 0.8f},
        {Ease::InCubic, 0.25f, 0.015625f},
        {Ease::InSine, 0.25f, 0.0761205f},
        {Ease::OutSine, 0.25f, 0.3826834f},
        {Ease::InOutSine, 0.75f, 0.8535534f},
        {Ease::InBack, 0.25f, -0.0641366f},
        {Ease::OutBack, 0.25f, 0.8174097f},
        {Ease::InOutBack, 0.75f, 1.0996818f},
        {Ease::InBounce, 0.25f, 0.02734375f},
        {Ease::InOutBounce, 0.75f, 0.8828125f},
        {Ease::OutElastic, 0.25f, 0.9116117f},
        {Ease::InElastic, 0.75f, 0.0883883f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;

    // Walks the enum by number from Linear to OutElastic, so an ease declared outside that span
    // would not be visited. Each curve has to start at 0 and end at 1, or a tween would miss its
    // end value.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::OutElastic); ++e) {
        const auto ease = static_cast<Ease>(e);
        EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-6f) << e;
        EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-6f) << e;
        EXPECT_NEAR(Evaluate(ease, -3.0f), 0.0f, 1e-6f) << e;  // clamped
        EXPECT_NEAR(Evaluate(ease, 7.0f), 1.0f, 1e-6f) << e;
    }
}

TEST(UiTween, ElementTweensReachTheirValuesOnTime) {
    TweenManager tweens;
    Element e;
    Image image;
    e.SetAnchoredPosition(0, 100);
    image.SetColor(Color(0, 0, 0, 1));
    image.SetFillMethod(FillMethod::Radial360);
    image.SetFillAmount(0);

    tweens.Move(&e, {200, 300}, 2.0f).SetEase(Ease::Linear);
    tweens.Fade(&e, 0.0f, 1.0f);  // default ease: OutQuad
    tweens.Rotate(&e, 90, 1.0f).SetEase(Ease::InQuad);
    tweens.Scale(&e, 3.0f, 1.0f).SetEase(Ease::Linear);
    tweens.ColorTo(&image, Color(1, 1, 1, 0), 1.0f).SetEase(Ease::Linear);
    tweens.Fill(&image, 1.0f, 4.0f).SetEase(Ease::Linear);

    // The position is a quarter of the way through 2 s: x = 50, y = 100 + 50. The fade is halfway
    // in time but 0.75 along its OutQuad curve, leaving 0.25. The rotation is 0.25 along InQuad,
    // 22.5 of 90 degrees, and the fill has had 0.5 of its 4 s.
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(e.AnchoredPosition().x, 50);
    EXPECT_FLOAT_EQ(e.AnchoredPosition().y, 150);
    EXPECT_FLOAT_EQ(e.Alpha(), 0.25f);
    EXPECT_FLOAT_EQ(e.Rotation(), 22.5f);
    EXPECT_FLOAT_EQ(e.Scale().x, 2.0f);
    EXPECT_EQ(image.GetColor(), Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.125f);

    tweens.Update(0.75f, 0.75f);  // past the end of the 1 s tweens: exactly their end values
    EXPECT_FLOAT_EQ(e.Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(e.Rotation(), 90.0f);
    EXPECT_FLOAT_EQ(e.AnchoredPosition().x, 125);
    // At 1.25 s just the 2 s move and the 4 s fill are left; finished tweens no longer count.
    EXPECT_EQ(tweens.ActiveCount(), 2);
}

TEST(UiTween, DelayedTweenReadsItsStartValueWhenItStarts) {
    TweenManager tweens;
    Element e;
    int starts = 0;
    tweens.MoveX(&e, 100, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++starts; });
    tweens.Update(0.25f, 0.25f);
    e.SetAnchoredPosition(60, 0);  // moved by something else during the delay
    tweens.Update(0.25f, 0.25f);
    // The delay of 0.5 s is used up exactly here, so the tween starts and reads x = 60 with no
    // time played yet.
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(e.AnchoredPosition().x, 60);
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(e.AnchoredPosition().x, 80);  // halfway from 60, not from 0
}

TEST(UiTween, FromAndRelative) {
    TweenManager tweens;
    Element e;
    e.SetAnchoredPosition(10, 20);
    tweens.Scale(&e, 1.0f, 1.0f).From(Vec2{0, 0}).SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(e.Scale().x, 0.0f);  // applied at once, before any update
    // A relative tween adds its value to the start: (10, 20) goes to (110, 15), which makes (60,
    // 17.5) halfway.
    tweens.Move(&e, {100, -5}, 1.0f).SetRelative().SetEase(Ease::Linear);
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(e.Scale().y, 0.5f);
    EXPECT_FLOAT_EQ(e.AnchoredPosition().x, 60);
    EXPECT_FLOAT_EQ(e.AnchoredPosition().y, 17.5f);
}

TEST(UiTween, LoopsRestartOrYoyo) {
    struct Case {
        std::string name;
        LoopType type;
        float at;
        float value;
    };
    // The value runs from 0 to 10 in 1 s, three times. At 1.25 s the second loop is a quarter
    // done: Restart gives 2.5, while Yoyo is on its way down at 7.5. With an odd count the last
    // Yoyo loop runs forward, so both types end at 10.
    const std::vector<Case> cases = {
        {"restart, second loop", LoopType::Restart, 1.25f, 2.5f},
        {"yoyo, coming back", LoopType::Yoyo, 1.25f, 7.5f},
        {"restart, third loop", LoopType::Restart, 2.5f, 5.0f},
        {"yoyo, third loop goes forward again", LoopType::Yoyo, 2.75f, 7.5f},
        {"restart, done", LoopType::Restart, 9.0f, 10.0f},
        {"yoyo, done on an odd count", LoopType::Yoyo, 9.0f, 10.0f},
    };
    for (const Case& c : cases) {
        TweenManager tweens;
        float value = 0;
        int steps = 0;
        int completes = 0;
        tweens.To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
            .SetEase(Ease::Linear)
            .SetLoops(3, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        // One update may cross several loops, and each crossed end has to be reported: 2.5 s gives
        // two step calls and 9 s gives three, the last loop's included.
        tweens.Update(c.at, c.at);
        EXPECT_FLOAT_EQ(value, c.value) << c.name;
        EXPECT_EQ(steps, std::min(3, static_cast<int>(c.at))) << c.name;
        EXPECT_EQ(completes, c.at >= 3 ? 1 : 0) << c.name;
    }

    // Endless: a long hitch does not hang the frame and lands on the right phase.
    TweenManager tweens;
    float value = 0;
    auto endless = tweens.To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 0.01f)
                       .SetEase(Ease::Linear)
                       .SetLoops(-1, LoopType::Yoyo);
    // About ten million loops of 0.01 s in a single step, so the loop has to be computed rather
    // than counted through one by one. A float near 100000 moves in steps of 1/128 s, close to a
    // whole loop, hence the wide tolerance on the phase.
    tweens.Update(100000.0025f, 0);
    EXPECT_TRUE(endless.IsActive());
    EXPECT_NEAR(value, 2.5f, 0.3f);
}

TEST(UiTween, TimeScaleZeroFreezesGameTimeButNotRealTime) {
    TweenManager tweens;
    Element game;
    Element real;
    tweens.Fade(&game, 0, 1).SetEase(Ease::Linear);
    tweens.Fade(&real, 0, 1).SetEase(Ease::Linear).UseRealTime();
    int gameCalls = 0;
    int realCalls = 0;
    tweens.DelayedCall(0.5f, [&] { ++gameCalls; });
    tweens.DelayedCall(0.5f, [&] { ++realCalls; }).UseRealTime();

    // Thirty frames of 1/60 s add up to 0.5 s of real time, while the game time passed in stays 0.
    for (int frame = 0; frame < 30; ++frame) tweens.Update(0.0f, 1.0f / 60.0f);  // paused game
    EXPECT_FLOAT_EQ(game.Alpha(), 1.0f);
    EXPECT_NEAR(real.Alpha(), 0.5f, 1e-4f);
    EXPECT_EQ(gameCalls, 0);
    EXPECT_EQ(realCalls, 1);

    for (int frame = 0; frame < 30; ++frame) tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
    EXPECT_NEAR(game.Alpha(), 0.5f, 1e-4f);
    EXPECT_EQ(gameCalls, 1);
    // The real-time call came due in the paused half and does not fire a second time.
    EXPECT_EQ(realCalls, 1);
}

TEST(UiTween, KillWithOrWithoutCompletion) {
    TweenManager tweens;
    Element e;
    std::vector<std::string> log;
    auto fade = tweens.Fade(&e, 0, 1)
                    .SetEase(Ease::Linear)
                    .OnComplete([&] { log.push_back("fade complete"); })
                    .OnKill([&] { log.push_back("fade killed"); });
    auto move = tweens.MoveX(&e, 50, 1)
                    .SetEase(Ease::Linear)
                    .SetLoops(2, LoopType::Yoyo)
                    .OnComplete([&] { log.push_back("move complete"); })
                    .OnKill([&] { log.push_back("move killed"); });
    tweens.Update(0.25f, 0.25f);

    // A plain kill skips OnComplete but still runs OnKill.
    tweens.Kill(fade);
    EXPECT_FLOAT_EQ(e.Alpha(), 0.75f);  // left where it was
    EXPECT_FALSE(fade.IsActive());
    // Two Yoyo loops end where they began, so completing the move takes x from 12.5 back to 0, not
    // to 50. OnComplete runs before OnKill.
    tweens.Kill(move, true);  // jumps to the end of its last (backward) loop
    EXPECT_FLOAT_EQ(e.AnchoredPosition().x, 0.0f);
    EXPECT_FALSE(tweens.IsActive(move));
    EXPECT_EQ(log, (std::vector<std::string>{"fade killed", "move complete", "move killed"}));
    EXPECT_EQ(tweens.ActiveCount(), 0);

    // Calls on handles of finished tweens do nothing.
    fade.SetDelay(3).Kill(true);
    tweens.Update(1, 1);
    EXPECT_FLOAT_EQ(e.Alpha(), 0.75f);
}

TEST(UiTween, KillTargetStopsThatElementsTweensOnly) {
    TweenManager tweens;
    Element a;
    Element b;
    tweens.Fade(&a, 0, 1);
    tweens.MoveX(&a, 100, 1);
    tweens.Fade(&b, 0, 1).SetEase(Ease::Linear);
    float other = 0;
    auto sequence = tweens.CreateSequence();
    // The sequence mixes a tween of the killed element with one that has no element, to show that
    // only the former stops.
    sequence.Append(tweens.Rotate(&a, 90, 1).SetEase(Ease::Linear))
        .Join(tweens.To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f)
                  .SetEase(Ease::Linear));
    EXPECT_TRUE(tweens.IsTweening(&a));

    // The count covers the fade and the move; the rotation nested in the sequence is stopped as
    // well but not counted.
    EXPECT_EQ(tweens.KillTarget(&a), 2);
    tweens.Update(0.5f, 0.5f);
    EXPECT_FALSE(tweens.IsTweening(&a));
    // Killing by target does not complete: the alpha stays at its start value instead of jumping
    // to 0.
    EXPECT_FLOAT_EQ(a.Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(a.Rotation(), 0.0f);  // stopped inside the sequence too
    EXPECT_FLOAT_EQ(other, 0.5f);         // ... which plays on
    EXPECT_FLOAT_EQ(b.Alpha(), 0.5f);
    EXPECT_TRUE(sequence.IsActive());
}

TEST(UiTween, DestroyedTargetStopsItsTweenSafely) {
    TweenManager tweens;
    Canvas canvas;
    Element* doomed = canvas.Create<Element>("Doomed");
    Element* survivor = canvas.Create<Element>("Survivor");
    std::vector<std::string> log;
    tweens.Fade(doomed, 0, 1).OnComplete([&] { log.push_back("complete"); }).OnKill([&] {
        log.push_back("killed");
    });
    float plain = 0;
    // One child loses its target while the other has none to lose, so the sequence has to go on
    // and bring the plain value to 1.
    auto sequence = tweens.CreateSequence();
    sequence.Append(tweens.Scale(doomed, 2.0f, 1.0f))
        .Join(tweens.To([&] { return plain; }, [&](float v) { plain = v; }, 1.0f, 1.0f)
                  .SetEase(Ease::Linear));
    // A tween whose own update destroys another tween's target, in the same frame.
    Element* victim = canvas.Create<Element>("Victim");
    tweens.Fade(survivor, 0.5f, 1).OnUpdate([&] {
        // OnUpdate runs again on later updates, so the pointer is cleared to destroy the victim
        // just once.
        if (victim != nullptr) victim->Destroy();
        victim = nullptr;
    });
    tweens.MoveX(victim, 10, 1);
    // A tween whose start callback destroys its own target, just before it would first set it.
    Element* selfDestructing = canvas.Create<Element>("SelfDestructing");
    tweens.Scale(selfDestructing, 0.5f, 1).OnStart([&] { selfDestructing->Destroy(); });

    tweens.Update(0.25f, 0.25f);
    // Here the target dies between two updates, unlike the two cases above, where it dies in the
    // middle of one.
    doomed->Destroy();
    tweens.Update(0.25f, 0.25f);  // ASan would catch a write to the freed elements
    tweens.Update(1.0f, 1.0f);
    // A lost target counts as a kill: OnKill runs once and OnComplete does not run.
    EXPECT_EQ(log, (std::vector<std::string>{"killed"}));
    EXPECT_FLOAT_EQ(plain, 1.0f);
    EXPECT_FLOAT_EQ(survivor->Alpha(), 0.5f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST(UiTween, SequencePlacesTweensIntervalsAndCallbacksInOrder) {
    // Run twice: in small frames, and in one long frame that spans the whole timeline.
    for (const float frame : {0.05f, 10.0f}) {
        TweenManager tweens;
        Element e;
        std::vector<std::string> log;
        // Makes a callback that keeps its own copy of the text, since the parameter is gone by the
        // time the callback runs, and refers to the log, which outlives the updates.
        auto note = [&log](std::string what) { return [&log, what] { log.push_back(what); }; };

        auto sequence = tweens.CreateSequence();
        // The move takes 0 to 1 s and the interval lasts until 1.5 s. The fade runs from there to
        // 2.5 s, and the joined scale starts with it and ends at 2.0 s. The inserted rotation and
        // callback sit at fixed times early on and do not lengthen the 2.5 s.
        sequence.Append(tweens.MoveX(&e, 100, 1).SetEase(Ease::Linear).OnComplete(note("move")))
            .AppendCallback(note("right after move"))  // same time as the move's end
            .AppendInterval(0.5f)
            .AppendCallback(note("after interval"))
            .Append(tweens.Fade(&e, 0, 1).SetEase(Ease::Linear).OnComplete(note("fade")))
            .Join(tweens.Scale(&e, 2.0f, 0.5f).SetEase(Ease::Linear).OnComplete(note("scale")))
            .InsertCallback(0.25f, note("insert at 0.25"))
            .Insert(0.0f, tweens.Rotate(&e, 45, 0.1f).OnComplete(note("rotate")))
            .OnComplete(note("sequence"));
        EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);

        // Runs to 3 s, past the end at 2.5 s, so rounding in the summed small frames cannot leave
        // the sequence unfinished. The 10 s frame goes through this loop once.
        for (float t = 0; t < 3.0f; t += frame) tweens.Update(frame, frame);
        // The log follows the timeline, not the order of the calls above: the rotation is added
        // last but ends first, at 0.1 s.
        EXPECT_EQ(log,
                  (std::vector<std::string>{"rotate", "insert at 0.25", "move", "right after move",
                                            "after interval", "scale", "fade", "sequence"}))
            << "frame " << frame;
        EXPECT_FLOAT_EQ(e.AnchoredPosition().x, 100);
        EXPECT_FLOAT_EQ(e.Alpha(), 0);
        EXPECT_FLOAT_EQ(e.Scale().x, 2);
        EXPECT_FLOAT_EQ(e.Rotation(), 45);
    }
}

TEST(UiTween, SequenceValuesAlongTheTimeline) {
    TweenManager tweens;
    Element e;
    auto sequence = tweens.CreateSequence();
    sequence.Append(tweens.MoveX(&e, 100, 1).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .Append(tweens.Fade(&e, 0, 1).SetEase(Ease::Linear));
    struct Step {
        float advance;
        float x;
        float alpha;
    };
    // The steps land at 0.5 s, halfway through the move, at 1.2 s, inside the interval where
    // nothing changes, and at 2.0 s, halfway through the fade.
    for (const Step& s : std::vector<Step>{{0.5f, 50, 1}, {0.7f, 100, 1}, {0.8f, 100, 0.5f}}) {
        tweens.Update(s.advance, s.advance);
        EXPECT_FLOAT_EQ(e.AnchoredPosition().x, s.x);
        EXPECT_FLOAT_EQ(e.Alpha(), s.alpha);
    }
}

TEST(UiTween, SequenceLoops) {
    struct Case {
        LoopType type;
        int loops;
        float at;
        float x;
        int atStart;  // calls of the callback at time 0
        int halfway;  // calls of the callback at time 0.5
    };
    // In the last case the third Yoyo loop runs forward again: by 2.75 s it has passed both
    // callbacks a second time, and x is at 75.
    const std::vector<Case> cases = {
        {LoopType::Restart, 2, 1.25f, 25, 2, 1},  // rewound: the start callback ran again
        {LoopType::Restart, 2, 1.75f, 75, 2, 2},
        {LoopType::Yoyo, 2, 1.25f, 75, 1, 1},  // backwards: callbacks re-arm, do not fire
        {LoopType::Yoyo, 3, 2.75f, 75, 2, 2},
    };
    for (const Case& c : cases) {
        TweenManager tweens;
        Element e;
        int atStart = 0;
        int halfway = 0;
        auto sequence = tweens.CreateSequence();
        sequence.Append(tweens.MoveX(&e, 100, 1).SetEase(Ease::Linear))
            .InsertCallback(0.0f, [&] { ++atStart; })
            .InsertCallback(0.5f, [&] { ++halfway; })
            .SetLoops(c.loops, c.type);
        // The small margin keeps rounding in the summed time from adding a frame: 1.25 s takes 25
        // frames of 0.05 s.
        for (float t = 0; t + 1e-4f < c.at; t += 0.05f) tweens.Update(0.05f, 0.05f);
        const std::string name =
            std::to_string(static_cast<int>(c.type)) + " at " + std::to_string(c.at);
        EXPECT_NEAR(e.AnchoredPosition().x, c.x, 1e-3f) << name;
        EXPECT_EQ(atStart, c.atStart) << name;
        EXPECT_EQ(halfway, c.halfway) << name;
    }
}

TEST(UiTween, LoopsInsideASequencePlayEveryLoopEvenInOneLongFrame) {
    TweenManager tweens;
    Element e;
    int loopEnds = 0;
    int steps = 0;
    auto inner = tweens.CreateSequence();
    inner.Append(tweens.MoveX(&e, 100, 1).SetEase(Ease::Linear))
        .AppendCallback([&] { ++loopEnds; })
        .SetLoops(3, LoopType::Restart)
        .OnStepComplete([&] { ++steps; });
    auto outer = tweens.CreateSequence();
    // The looping inner sequence takes up all its loops, 3 x 1 s, so with the fade the outer one
    // lasts 4 s.
    outer.Append(inner).Append(tweens.Fade(&e, 0, 1).SetEase(Ease::Linear));
    EXPECT_FLOAT_EQ(outer.Duration(), 4.0f);

    // A single step of 3.5 s crosses all three inner loops and reaches the middle of the fade; the
    // inner callbacks must fire once per loop even so.
    tweens.Update(3.5f, 3.5f);
    EXPECT_EQ(loopEnds, 3);
    EXPECT_EQ(steps, 3);
    EXPECT_FLOAT_EQ(e.AnchoredPosition().x, 100);
    EXPECT_FLOAT_EQ(e.Alpha(), 0.5f);
}

TEST(UiTween, CallbacksMayAddAndKillTweens) {
    TweenManager tweens;
    Element e;
    Element later;
    // Both handles start empty and are captured by reference, because the callback below is
    // written before either has a tween.
    Tween victim;
    Tween added;
    tweens.Fade(&e, 0, 0.1f).OnComplete([&] {
        // Adds to and removes from the manager while it is in the middle of an update.
        added = tweens.MoveX(&e, 100, 1).SetEase(Ease::Linear);
        victim.Kill();
    });
    victim = tweens.Fade(&later, 0, 1).SetEase(Ease::Linear);

    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(later.Alpha(), 1.0f);           // killed before its turn in the same update
    EXPECT_FLOAT_EQ(e.AnchoredPosition().x, 0.0f);  // the new tween waits for the next update
    EXPECT_TRUE(added.IsActive());
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(e.AnchoredPosition().x, 50.0f);

    // Killing everything from inside a callback, the calling tween included.
    tweens.DelayedCall(0.1f, [&] { tweens.KillAll(); });
    tweens.Update(0.2f, 0.2f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    // The move had played 0.5 s and gets the full 0.2 s of this frame, 70 in all, because it was
    // added before the delayed call.
    EXPECT_FLOAT_EQ(e.AnchoredPosition().x, 70.0f);  // moved this frame before the kill
}

TEST(UiTween, PauseHoldsATween) {
    TweenManager tweens;
    Element e;
    auto fade = tweens.Fade(&e, 0, 1).SetEase(Ease::Linear);
    tweens.Update(0.25f, 0.25f);
    fade.Pause();
    // Time that passes during the pause is not made up: the fade goes on from 0.75 and reaches 0.5
    // after another 0.25 s.
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(e.Alpha(), 0.75f);
    EXPECT_FALSE(fade.IsPlaying());
    fade.Play();
    tweens.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(e.Alpha(), 0.5f);
}

TEST(UiTween, SequenceRefusesTweensItCannotPlay) {
    Logger log;
    // Captured messages are what Contains searches below.
    log.SetCapture(true);
    log.SetSink(nullptr);
    TweenManager tweens(log);
    Element e;
    auto running = tweens.Fade(&e, 0, 1);
    // This update starts the fade, which makes it unfit for a sequence.
    tweens.Update(0.1f, 0.1f);
    auto first = tweens.CreateSequence();
    auto second = tweens.CreateSequence();
    auto shared = tweens.MoveX(&e, 5, 1);
    // A refused Append still returns the sequence, so the chain goes on and the second tween is
    // accepted.
    first.Append(running).Append(shared);
    second.Append(shared);
    first.Append(first);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "already started"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "already in a sequence"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the sequence itself"));
    // Only the 1 s move was taken in. Accepting the fade too would have given 2 s, and the second
    // sequence stays empty.
    EXPECT_FLOAT_EQ(first.Duration(), 1.0f);
    EXPECT_FLOAT_EQ(second.Duration(), 0.0f);
}

}  // namespace
}  // namespace engine::ui
