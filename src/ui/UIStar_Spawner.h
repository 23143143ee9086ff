#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/Element.h"
#include "engine/ui/Tween.h"
#include "ui/ObjectPooler.h"

namespace engine {
class SoundPlayer;
}

namespace Zalvo {

// Stars that fly from the letters of a found word to the score. For each spawn point (a canvas
// point) a pooled star appears there and grows to full size in kGrowSeconds with a bounce; after
// kHoldSeconds it drops by kDropShare of the screen height in kDropSeconds, flies to
// `destination` in kFlySeconds and, for the last kShrinkSeconds of the flight, shrinks to
// nothing. Each star that arrives adds `score` to the top score (the stars landing in one frame
// together, on the next frame) and plays the next clip of soundsOnComplete, in rotation.
class UIStar_Spawner : public engine::Component {
  public:
    static constexpr float kGrowSeconds = 0.25f;
    static constexpr float kHoldSeconds = 0.1f;
    static constexpr float kDropSeconds = 0.25f;
    static constexpr float kDropShare = 0.045f;
    static constexpr float kFlySeconds = 1.0f;
    static constexpr float kShrinkAfter = 0.75f;  // into the flight
    static constexpr float kShrinkSeconds = 0.25f;
    static constexpr float kTotalSeconds = kGrowSeconds + kHoldSeconds + kDropSeconds + kFlySeconds;

    // `star` makes one star under `parent` (an element over the whole canvas).
    UIStar_Spawner(ObjectPooler::Template star, engine::ui::Element* parent);

    int warmupCount = 10;
    int score = 1;
    engine::ui::Ref<engine::ui::Element> destination;
    std::vector<std::string> soundsOnComplete;
    // Where arriving stars add their score (the game's top score unless set).
    std::function<void(int)> addScore;
    // What plays the clips (the installed sound player unless set).
    engine::SoundPlayer* sounds = nullptr;

    // One star from each point.
    void SpawnStars(const std::vector<engine::ui::Vec2>& points);
    int StarsInFlight() const;
    ObjectPooler* Pool() const;

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void EnsurePool();
    void Launch(engine::ui::Element& star, engine::ui::Vec2 point);
    void Arrived(engine::ui::Element* star);

    ObjectPooler::Template template_;
    engine::ui::Ref<engine::ui::Element> parent_;
    ObjectPooler* pool_ = nullptr;
    uint64_t poolId_ = 0;
    std::vector<engine::ui::Sequence> flights_;
    size_t nextSound_ = 0;
    int pendingScore_ = 0;
};

}  // namespace Zalvo
