#include "ui/UIStar_Spawner.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/Engine.h"
#include "engine/Sounds.h"
#include "game/GameController.h"

namespace Zalvo {

using engine::ui::Ease;
using engine::ui::Element;
using engine::ui::Vec2;

UIStar_Spawner::UIStar_Spawner(ObjectPooler::Template star, Element* parent)
    : template_(std::move(star)), parent_(parent) {}

void UIStar_Spawner::Start() {
    EnsurePool();
}

void UIStar_Spawner::EnsurePool() {
    if (pool_ != nullptr) return;
    // Warmed up at once: the first word of a board finds its stars made.
    pool_ = GetEngine().AddComponent<ObjectPooler>(Name() + ".Pool", template_, parent_.Get(),
                                                   ObjectPooler::Options{warmupCount});
    poolId_ = pool_->Id();
}

void UIStar_Spawner::SpawnStars(const std::vector<Vec2>& points) {
    EnsurePool();
    if (Pool() == nullptr) return;
    std::erase_if(flights_, [](const engine::ui::Sequence& s) { return !s.IsActive(); });
    for (const Vec2& point : points) {
        Element* star = pool_->GetPooledObject();
        if (star == nullptr) return;
        Launch(*star, point);
    }
}

void UIStar_Spawner::Launch(Element& star, Vec2 point) {
    auto& tweens = GetEngine().Tweens();
    tweens.KillTarget(&star);
    star.SetAsLastSibling();
    star.SetActive(true);
    star.SetAlpha(1.0f);
    star.SetScale(0.0f);
    star.SetWorldPosition(point);

    const float drop = GetEngine().ScreenHeight() * kDropShare;
    engine::ui::Ref<Element> handle(&star);
    // The flight follows the destination while it moves (the top bar may still slide in); where
    // it starts is read when the drop is over.
    struct Leg {
        bool started = false;
        Vec2 from;
    };
    auto leg = std::make_shared<Leg>();
    auto flight = tweens
                      .To([] { return 0.0f; },
                          [this, handle, leg](float t) {
                              Element* s = handle.Get();
                              if (s == nullptr) return;
                              if (!leg->started) {
                                  leg->started = true;
                                  leg->from = s->WorldPosition();
                              }
                              const Element* to = destination.Get();
                              const Vec2 end = to != nullptr ? to->WorldPosition() : leg->from;
                              s->SetWorldPosition(Vec2::Lerp(leg->from, end, t));
                          },
                          1.0f, kFlySeconds)
                      .SetEase(Ease::InOutSine)
                      .SetTarget(&star);
    auto sequence = tweens.CreateSequence();
    sequence.Append(tweens.Scale(&star, 1.0f, kGrowSeconds).SetEase(Ease::OutBounce))
        .AppendInterval(kHoldSeconds)
        .Append(tweens.MoveY(&star, star.AnchoredPosition().y + drop, kDropSeconds)
                    .SetEase(Ease::OutQuad))
        .Append(flight)
        .Insert(kGrowSeconds + kHoldSeconds + kDropSeconds + kShrinkAfter,
                tweens.Scale(&star, 0.0f, kShrinkSeconds).SetEase(Ease::InQuad))
        .AppendCallback([this, handle] { Arrived(handle.Get()); })
        .SetTarget(&star);
    flights_.push_back(sequence);
}

void UIStar_Spawner::Arrived(Element* star) {
    if (star != nullptr) star->SetActive(false);
    // The stars of a word land together: their score is added once, on the next frame, so the
    // profile is written once per word rather than once per letter.
    pendingScore_ += score;
    if (soundsOnComplete.empty()) return;
    engine::SoundPlayer& player = sounds != nullptr ? *sounds : engine::Sounds::Get();
    player.PlayEffect(soundsOnComplete[nextSound_ % soundsOnComplete.size()], 1.0f);
    nextSound_ = (nextSound_ + 1) % soundsOnComplete.size();
}

void UIStar_Spawner::Update() {
    if (pendingScore_ == 0) return;
    const int landed = std::exchange(pendingScore_, 0);
    if (addScore) {
        addScore(landed);
    } else {
        Lexmill::GameController::AddScore(landed);
    }
}

ObjectPooler* UIStar_Spawner::Pool() const {
    return pool_ != nullptr && GetEngine().IsAlive(poolId_) ? pool_ : nullptr;
}

int UIStar_Spawner::StarsInFlight() const {
    return static_cast<int>(
        std::count_if(flights_.begin(), flights_.end(),
                      [](const engine::ui::Sequence& s) { return s.IsActive(); }));
}

void UIStar_Spawner::OnDestroy() {
    // The flights call back into this component: none may outlive it.
    for (auto& flight : flights_) flight.Kill();
    flights_.clear();
    // Stars that landed in this last frame still count.
    if (pendingScore_ != 0) Update();
    // At shutdown the pool may be gone before this component.
    if (pool_ != nullptr && GetEngine().IsAlive(poolId_)) pool_->Destroy();
    pool_ = nullptr;
}

}  // namespace Zalvo
