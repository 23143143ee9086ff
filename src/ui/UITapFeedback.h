#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Element.h"
#include "ui/ObjectSpawner.h"

namespace Zalvo {

// Answers every tap on the canvas: a tap at least `delay` seconds after the previous counted one
// adds 1 to the stored 64-bit tap count "clicks" and shows a tap effect where the pointer went
// down, except that every kCoinEveryMin to kCoinEveryMax taps (drawn again each time) a burst of
// coins shows instead. The coins are only a picture: nothing is granted.
//
// The count is written to the preferences in batches, not on every tap: at most once every
// kWriteSeconds while it changes, and at once when the game is paused, quits or the component
// goes, so a stream of taps never turns into a stream of database writes.
class UITapFeedback : public engine::Component {
  public:
    static constexpr const char* kClicksPref = "clicks";
    static constexpr double kWriteSeconds = 1.0;
    static constexpr int kCoinEveryMin = 10;
    static constexpr int kCoinEveryMax = 24;

    // The spawners' bursts are shown at the tap (they do not spawn on their own rhythm).
    UITapFeedback(ObjectSpawner* tapEffects, ObjectSpawner* coinEffects);

    float delay = 0.1f;  // real-time seconds

    std::int64_t Clicks() const { return clicks_; }
    // A tap at this canvas point (the canvas's presses come here).
    void OnTap(engine::ui::Vec2 point);
    int TapsUntilCoins() const { return untilCoins_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

  private:
    void Write();
    void DrawCoinSpacing();

    ObjectSpawner* taps_;
    ObjectSpawner* coins_;
    uint64_t tapsId_;
    uint64_t coinsId_;
    engine::Subscription listening_;
    std::int64_t clicks_ = 0;
    bool dirty_ = false;
    double lastTap_ = -1.0;
    double lastWrite_ = -1.0;
    int untilCoins_ = 0;
};

}  // namespace Zalvo
