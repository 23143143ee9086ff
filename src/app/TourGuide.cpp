/*
 * Steps through the screen catalogue and its extra views as a coroutine, pausing for a picture of
 * each. Walk brings something up, waits until it is ready, then awaits Shoot, which publishes an
 * id in wanted_ and sleeps until ShotTaken clears it. That optional is the whole handshake with
 * whoever takes the pictures. A step that misses its deadline marks the tour failed and quits the
 * engine.
 */
#include "app/TourGuide.h"

#include <string_view>

#include "engine/Engine.h"
#include "game/screens/BoardTourViews.h"
#include "ui/ScreenAssembly.h"

namespace desktop {

namespace {
constexpr double kTimeout = 20.0;  // seconds of game time a step may wait
}  // namespace

void TourGuide::Start() {
    StartRoutine(Walk());
}

void TourGuide::ShotTaken() {
    // The id is recorded before the reset wakes Shoot; a call with no picture wanted adds nothing.
    if (wanted_) taken_.push_back(*wanted_);
    wanted_.reset();
}

engine::Routine TourGuide::Shoot(std::string id) {
    // A moment for fades to end, then one picture.
    co_await engine::Wait::Seconds(0.5);
    wanted_ = std::move(id);
    co_await engine::Wait::Until([this] { return !wanted_.has_value(); });
}

engine::Routine TourGuide::Walk() {
    engine::Engine& engine = GetEngine();
    // This only flags the failure and asks the engine to quit; the coroutine runs on, so callers
    // must co_return after it.
    auto fail = [this, &engine](const std::string& why) {
        engine.Log().Error("[Tour] " + why);
        failed_ = true;
        engine.Quit();
    };
    co_await engine::Wait::Until(
        [&engine] { return engine.FindComponent<Zalvo::ScreenAssembly>(); });
    auto* assembly = engine.FindComponent<Zalvo::ScreenAssembly>();
    // The assembly can be destroyed while the walk is suspended, so its id is checked after each
    // wait in the loop before the pointer is used again.
    const uint64_t assemblyId = assembly->Id();

    // Every row of the catalogue in its order, brought up the way the game brings it up.
    size_t views = 0;
    for (const Zalvo::ScreenRow& row : assembly->Catalogue()) {
        if (!engine.IsAlive(assemblyId)) co_return;
        assembly->BringUp(row);
        const double until = engine.Time() + kTimeout;
        co_await engine::Wait::Until([&] {
            // The alive test comes first so that IsUp is not called on a destroyed assembly.
            return !engine.IsAlive(assemblyId) || assembly->IsUp(row) || engine.Time() > until;
        });
        if (!engine.IsAlive(assemblyId)) co_return;
        // The result is judged by IsUp, not the clock, so a row that arrives just at the deadline
        // still passes.
        if (!assembly->IsUp(row)) {
            fail(std::string("the ") + row.id + " row did not come up");
            co_return;
        }
        co_await Shoot(row.id);
        if (!engine.IsAlive(assemblyId)) co_return;
        // The row's screen in the states of its own views.
        for (const Lexmill::TourView& view : Lexmill::BoardTourViews()) {
            if (std::string_view(view.after) != row.id) continue;
            Zalvo::ScreenContext& context = assembly->Context();
            // The show and leave hooks are optional, but ready is called unconditionally, so every
            // matching view must supply it.
            if (view.step.show) view.step.show(context);
            const double viewUntil = engine.Time() + kTimeout;
            co_await engine::Wait::Until([&] {
                return !engine.IsAlive(assemblyId) || view.step.ready(context) ||
                       engine.Time() > viewUntil;
            });
            if (!engine.IsAlive(assemblyId)) co_return;
            if (!view.step.ready(context)) {
                fail(std::string("the ") + view.id + " view did not come up");
                co_return;
            }
            co_await Shoot(view.id);
            ++views;
            if (!engine.IsAlive(assemblyId)) co_return;
            if (view.step.leave) view.step.leave(context);
        }
        // The row stays up until its views are done, because they are states of its screen.
        assembly->PutAway(row);
    }
    // Rows and views share taken_, so 14 pictures with 4 views means 10 screens.
    engine.Log().Log("[Tour] " + std::to_string(taken_.size() - views) + " screens visited, " +
                     std::to_string(views) + " views of them");
    engine.Quit();
}

}  // namespace desktop
