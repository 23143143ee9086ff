#pragma once

#include <string>

#include "engine/ui/Types.h"
#include "ui/UIEffect.h"

namespace Zalvo {

// Moves its element at a constant velocity toward its destination (the element given, else the
// one named "UIDestination" on the canvas) so that it arrives after TravelTime seconds, then
// stays there.
class UIMover : public UIEffect {
  public:
    static constexpr const char* kDefaultDestination = "UIDestination";

    explicit UIMover(engine::ui::Element* target) : UIEffect(target) {}

    engine::ui::Ref<engine::ui::Element> Destination;
    float TravelTime = 1.0f;

    bool Arrived() const { return arrived_; }

  protected:
    void OnShown() override;
    void Tick(float deltaTime) override;

  private:
    engine::ui::Element* FindDestination() const;

    engine::ui::Vec2 velocity_;
    engine::ui::Vec2 goal_;
    float left_ = 0.0f;
    bool arrived_ = false;
    bool moving_ = false;
};

}  // namespace Zalvo
