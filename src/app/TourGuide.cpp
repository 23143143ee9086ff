#include "app/TourGuide.h"

#include "engine/Engine.h"
#include "engine/flow/UiFlow.h"
#include "ui/ScreenAssembly.h"
#include "ui/UIScreenController.h"

namespace desktop {

namespace {
constexpr double kTimeout = 20.0;  // seconds of game time a step may wait

// Whether the row is in front: the screen shown and settled, the popup on top; layers and parts
// are up with their hosts.
bool InFront(Zalvo::ScreenContext& context, const Zalvo::ScreenRow& row) {
    switch (row.kind) {
        case Zalvo::ScreenKind::Screen:
            return !context.Screens().isAnimating && context.Screens().CurrentScreenId() == row.id;
        case Zalvo::ScreenKind::Popup:
            return context.Flow().TopPopup() == row.id;
        case Zalvo::ScreenKind::Layer:
        case Zalvo::ScreenKind::Part:
            return true;
    }
    return false;
}
}  // namespace

void TourGuide::Start() {
    StartRoutine(Walk());
}

void TourGuide::ShotTaken() {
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
    auto fail = [this, &engine](const std::string& why) {
        engine.Log().Error("[Tour] " + why);
        failed_ = true;
        engine.Quit();
    };
    co_await engine::Wait::Until([&engine] { return engine.FindComponent<Zalvo::ScreenAssembly>(); });
    auto* assembly = engine.FindComponent<Zalvo::ScreenAssembly>();
    const uint64_t assemblyId = assembly->Id();
    Zalvo::ScreenContext& context = assembly->Context();

    // Every row of the catalogue in its order, brought up the way the game brings it up.
    for (const Zalvo::ScreenRow& row : assembly->Catalogue()) {
        if (!engine.IsAlive(assemblyId)) co_return;
        if (row.tour.show) {
            row.tour.show(context);
        } else if (!row.opens.empty() && row.kind != Zalvo::ScreenKind::Screen) {
            engine.Events().Raise(row.opens.front().event);
        } else if (!row.opens.empty() && !InFront(context, row)) {
            engine.Events().Raise(row.opens.front().event);
        }
        const auto ready = [&context, &row] {
            return row.tour.ready ? row.tour.ready(context) : InFront(context, row);
        };
        const double until = engine.Time() + kTimeout;
        co_await engine::Wait::Until([&] { return ready() || engine.Time() > until; });
        if (!ready()) {
            fail(std::string("the ") + row.id + " row did not come up");
            co_return;
        }
        co_await Shoot(row.id);
        if (row.tour.leave) {
            row.tour.leave(context);
        } else if (row.kind == Zalvo::ScreenKind::Popup) {
            engine.Flow().ClosePopup(row.id);
        }
    }
    engine.Log().Log("[Tour] " + std::to_string(taken_.size()) + " screens visited");
    engine.Quit();
}

}  // namespace desktop
