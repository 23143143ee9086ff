#pragma once

#include <any>
#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/ScreenContext.h"
#include "ui/UIScreen.h"

namespace Lexmill {

// The question before resetting everything ("ResetAll"): it says what is lost (progress, coins,
// hints, keys, themes, settings, used codes) and that purchases come back through restore. Only
// the reset button goes on; the cancel button, the close button and the back key keep
// everything.
class UIPopupResetAll : public Zalvo::UIScreen {
  public:
    static constexpr const char* kId = "ResetAll";
    static constexpr const char* kScreenView = "UIResetAll";

    UIPopupResetAll(Zalvo::ScreenContext& context, engine::ui::Element& parent);

    void OnShowing(const std::any& data) override;
    void OnResetConfirmed();
    void OnCancel();

    engine::ui::Button* ResetButton() const { return reset_.Get(); }
    engine::ui::Button* CancelButton() const { return cancel_.Get(); }

  private:
    std::shared_ptr<Zalvo::ScreenContext> context_;
    engine::ui::Ref<engine::ui::Button> reset_;
    engine::ui::Ref<engine::ui::Button> cancel_;
};

}  // namespace Lexmill
