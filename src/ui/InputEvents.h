#pragma once

#include "engine/Component.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Callbacks.h"
#include "engine/ui/Canvas.h"

namespace Zalvo {

// Raises its event when its key or mouse button goes down or up (by default: Escape going down).
// Held keys repeating do not raise it again.
class InputEvents : public engine::Component {
  public:
    using InputType = engine::ui::RawInputEvent::Type;

    InputType type = InputType::KeyDown;
    engine::ui::KeyCode key = engine::ui::KeyCode::Escape;
    engine::ui::MouseButton mouseButton = engine::ui::MouseButton::Left;
    engine::ui::Callbacks<> onInput;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnRawInput(const engine::ui::RawInputEvent& event);

    engine::Subscription listening_;
};

}  // namespace Zalvo
