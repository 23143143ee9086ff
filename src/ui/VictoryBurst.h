#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/ui/Element.h"

namespace Zalvo {

class ObjectPooler;

// The celebration of a won round: each time its element ("VictoryFX") is shown, a few bursts of
// stars thrown up to fall under gravity and fade, with glints that flash and go, from points across
// the upper part of the element; after kSeconds it goes quiet until it is shown again. The pieces
// come from pools under the element and take no input. Shown as the first child of a screen it
// plays over the screen's background and behind everything else the screen holds.
class VictoryBurst : public engine::Component {
  public:
    static constexpr const char* kName = "VictoryFX";
    static constexpr float kSeconds = 2.0f;
    static constexpr float kEvery = 0.4f;
    static constexpr int kStarsPerBurst = 6;
    static constexpr int kGlintsPerBurst = 4;

    // Makes its element, hidden, under `parent`.
    explicit VictoryBurst(engine::ui::Element& parent);

    engine::ui::Element* Root() const { return root_.Get(); }
    // Shows it behind everything `screen` holds; Off hides it wherever it is.
    void ShowBehind(engine::ui::Element& screen);
    void Off();
    bool On() const;
    // Bursts played since the element was last shown.
    int Bursts() const { return bursts_; }
    // Pieces on screen now.
    int PiecesShown() const;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Burst();
    ObjectPooler* Pool(uint64_t id) const;

    engine::ui::Ref<engine::ui::Element> root_;
    uint64_t stars_ = 0;
    uint64_t glints_ = 0;
    bool wasOn_ = false;
    float elapsed_ = 0.0f;
    float untilNext_ = 0.0f;
    int bursts_ = 0;
};

}  // namespace Zalvo
