#pragma once

#include <string>

#include "engine/ui/Types.h"
#include "ui/UIEffect.h"

namespace Zalvo {

// A spark that flies off with a random initial velocity, under gravity when UseGravity is set.
// After a random delay in [DelayFadeOut, DelayFadeOutMax] it flies to its destination (the
// element given, else the one named TagDestination on the canvas) over TraveToDestination seconds
// while it fades out by AlphaReduction a frame (in place when there is no destination), and once
// invisible it hides itself, its opacity restored for the next use.
class UI_Velocity : public UIEffect {
  public:
    // Canvas units a second squared, downwards; GravityMult scales it.
    static constexpr float kGravity = 2400.0f;

    explicit UI_Velocity(engine::ui::Element* target) : UIEffect(target) {}

    engine::ui::Vec2 VelocityMin{-500.0f, -1300.0f};
    engine::ui::Vec2 VelocityMax{500.0f, -700.0f};
    bool UseGravity = true;
    float GravityMult = 1.0f;
    float DelayFadeOut = 1.5f;
    float DelayFadeOutMax = 1.5f;
    float AlphaReduction = 0.05f;
    std::string TagDestination = "CopperIcon";
    engine::ui::Ref<engine::ui::Element> Destination;
    float TraveToDestination = 0.5f;

    engine::ui::Vec2 Velocity() const { return velocity_; }
    bool Travelling() const { return travelling_; }

  protected:
    void OnShown() override;
    void Tick(float deltaTime) override;

  private:
    engine::ui::Element* FindDestination();

    engine::ui::Vec2 velocity_;
    float untilFade_ = 0.0f;
    bool travelling_ = false;
    float travelled_ = 0.0f;
    engine::ui::Vec2 travelFrom_;
};

}  // namespace Zalvo
