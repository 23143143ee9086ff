#pragma once

#include <any>
#include <memory>

#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "game/screens/UIScreenUnlockCategory.h"
#include "ui/ScreenContext.h"
#include "ui/UIScreen.h"

namespace Lexmill {

// The unlock popup ("UnlockCategory") of a locked category's tile: a dimmed backdrop and a card
// holding the unlock screen (one key, or ten rewarded ads).
class UnlockCategoryPopup : public Zalvo::UIScreen {
  public:
    UnlockCategoryPopup(Zalvo::ScreenContext& context, engine::ui::Element& parent);

    void OnShowing(const std::any& data) override;
    WordSearch::UIScreenUnlockCategory* Unlock() const { return unlock_.Get(); }
    engine::ui::Image* Card() const { return card_.Get(); }

  private:
    std::shared_ptr<Zalvo::ScreenContext> context_;
    engine::ui::Ref<WordSearch::UIScreenUnlockCategory> unlock_;
    engine::ui::Ref<engine::ui::Image> card_;
};

}  // namespace Lexmill
