#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ui/Callbacks.h"
#include "engine/ui/Element.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"

namespace Zalvo {

// A label that shows one profile item (or score) amount and counts up or down to it when it
// changes, with an optional pulse of another element and localised text around the number.
class InventoryItemDisplay : public engine::Component {
  public:
    explicit InventoryItemDisplay(engine::ui::Text* label);

    // Settings (set before the first frame).
    bool GetScore = false;  // show a score instead of an item
    std::string InventoryID = "i_coins";
    int userID = 0;
    float duration = 2.5f;  // length of a count of 3 or more; smaller steps take 0.25 s
    bool Hidden = false;
    float Delay = 0.f;  // seconds before the display starts
    int MinValue = 0;
    int MaxValue = 0;
    bool bClampValue = false;  // show the number clamped to [MinValue, MaxValue]
    engine::ui::Ref<engine::ui::Element> tweenParent;  // pulsed at the start of every count
    std::string PreLocalizationID;                     // text key shown before the number
    std::string PostLocalizationID;                    // text key shown after it
    bool bExternalValueSet = false;  // show ExternalValue instead of the profile's amount
    int ExternalValue = 0;
    engine::ui::Callbacks<> CompleteEvents;      // a count reached its target
    engine::ui::Callbacks<> ValueChangedEvents;  // the amount changed (at most once a second)

    bool HasStarted() const { return active_; }
    bool IsCounting() const { return counting_; }
    int DisplayedValue() const { return displayed_; }
    int TargetValue() const { return target_; }
    // The label's text for a number, as it is rendered.
    std::string TextFor(int value) const;

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Activate();
    int CurrentValue() const;
    void StartCount(int diff);
    void Step(float frameTime);
    void Pulse();
    void Render();

    engine::ui::Ref<engine::ui::Text> label_;
    bool active_ = false;
    bool firstChange_ = true;
    bool counting_ = false;
    int target_ = 0;
    int displayed_ = 0;
    float sum_ = 0.f;
    float step_ = 0.f;
    float length_ = 0.f;
    float refireDelay_ = 0.f;
    std::string language_;
    bool hasInitialScale_ = false;
    engine::ui::Vec2 initialScale_{1.f, 1.f};
    engine::ui::Tween pulse_;
};

}  // namespace Zalvo
