#pragma once

#include <string>

#include "engine/ui/Element.h"
#include "engine/ui/Image.h"

namespace Lexmill {

// One step of the event's board: its open face (a numbered disc, or the chest the step carries)
// and, over it, the done face once an event game has filled the step.
class UIEventElement : public engine::ui::Image {
  public:
    enum class Face { Normal, Box, Gem };

    UIEventElement(int index, Face face);

    void SetClaimed(bool claimed);
    bool IsClaimed() const;
    int Index() const { return index_; }
    Face GetFace() const { return face_; }

    engine::ui::Ref<engine::ui::Element> _unclaimedContainer;
    engine::ui::Ref<engine::ui::Element> _claimedContainer;

  private:
    int index_;
    Face face_;
};

}  // namespace Lexmill
