#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ui/Element.h"
#include "engine/ui/Text.h"

namespace Zalvo {

// Keeps a background the size of its parent's rectangle plus plusX by plusY, every frame (a
// frame around a panel that changes size).
class RectSizeScaler : public engine::Component {
  public:
    explicit RectSizeScaler(engine::ui::Element* background) : background_(background) {}

    float plusX = 35.0f;
    float plusY = 35.0f;

  protected:
    void Update() override;

  private:
    engine::ui::Ref<engine::ui::Element> background_;
};

// A background behind a label that follows the label's text: hidden while the text is empty,
// otherwise shown and sized to the text's preferred width plus plusX (and height plus plusY).
// Checked every frame, changed only when the text changed.
class RectSizeScalerText : public engine::Component {
  public:
    RectSizeScalerText(engine::ui::Element* background, engine::ui::Text* text)
        : background_(background), text_(text) {}

    float plusX = 35.0f;
    float plusY = -3.0f;

  protected:
    void Update() override;

  private:
    engine::ui::Ref<engine::ui::Element> background_;
    engine::ui::Ref<engine::ui::Text> text_;
    std::string shown_;
    bool first_ = true;
};

}  // namespace Zalvo
