/*
 * Puts a screen into its busiest state, with a looping routine, a held HTTP request, two tweens
 * and a fade all unfinished, then destroys it and checks that none of them survives. The local
 * server holds its reply until the test releases it, which fixes the order: start everything,
 * confirm it is in flight, destroy, release, then check.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TestEngine.h"
#include "engine/net/Http.h"
#include "engine/net/LocalServer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Tween.h"
#include "ui/UIScreen.h"

namespace Zalvo {
namespace {

using engine::testing::TestEngine;

// What a screen's component does while the screen is up: counts frames in a routine and touches
// the screen's elements on every step.
class Ticker : public engine::Component {
  public:
    explicit Ticker(engine::ui::Image* face, int* steps) : face_(face), steps_(steps) {}

  protected:
    void Start() override { StartRoutine(Tick()); }

  private:
    engine::Routine Tick() {
        while (true) {
            // Yielding first means the count rises only when a later frame resumes the loop, which
            // has no exit of its own.
            co_await engine::Wait::NextFrame();
            ++*steps_;
            if (auto* face = face_.Get()) face->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
        }
    }
    engine::ui::Ref<engine::ui::Image> face_;
    int* steps_;
};

TEST(UIScreenTeardown, AScreenTornDownMidFlightLeavesNothingRunning) {
    TestEngine t;
    engine::test::LocalServer server;
    server.Server().Get("/slow", [&](const httplib::Request&, httplib::Response& reply) {
        server.HoldUntilReleased();
        reply.set_content("late", "text/plain");
    });
    server.Start();

    auto* root = t->Canvas().Create<engine::ui::Element>("shop");
    root->Stretch();
    auto* face = root->Create<engine::ui::Image>("Face");
    auto* screen = t->AddComponent<UIScreen>("shop", "shop", root);
    screen->Initialize();
    int steps = 0;
    auto* ticker = screen->Own(t->AddComponent<Ticker>("Ticker", face, &steps));
    // Copied while the ticker is alive, so the later liveness check needs no pointer to a
    // destroyed component.
    const uint64_t tickerId = ticker->Id();
    bool answered = false;
    screen->OwnRequest(t->GetHttp().Get(server.Url("/slow"),
                                        [&](const engine::HttpResponse&) { answered = true; }));
    // Five seconds far outlasts the three steps before teardown, so neither tween can have ended
    // by itself.
    t->Tweens().Scale(face, 2.0f, 5.0f);
    t->Tweens().Fade(root, 0.5f, 5.0f);
    screen->SetActive(true);  // the fade-in routine runs too
    t.Step(3);
    // These asserts keep the test from passing merely because nothing had started.
    ASSERT_TRUE(server.WaitForHeld(1));
    ASSERT_GT(steps, 0);
    ASSERT_TRUE(screen->IsFading());

    screen->Destroy();
    t.Step();
    server.Release();
    // Without the abort the request would now complete and call back.
    EXPECT_TRUE(t.StepUntilReal([&] { return t->GetHttp().Pending() == 0; }));
    // Sampled after the wait, so only the next 20 steps are judged.
    const int stepsAtTeardown = steps;
    t.Step(20);
    EXPECT_FALSE(t->IsAlive(tickerId));
    EXPECT_EQ(t->Tweens().ActiveCount(), 0);
    EXPECT_EQ(steps, stepsAtTeardown);
    EXPECT_EQ(t->Canvas().FindDescendant("shop"), nullptr);
    EXPECT_EQ(t->GetHttp().Pending(), 0u);
    EXPECT_FALSE(answered);
    server.Stop();
}

}  // namespace
}  // namespace Zalvo
