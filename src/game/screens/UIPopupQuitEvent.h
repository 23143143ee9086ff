#pragma once

#include <any>
#include <memory>

#include "engine/ComponentRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Event_Controller.h"
#include "ui/ScreenContext.h"
#include "ui/UIScreen.h"

namespace Lexmill {

// The question the back key asks during the event ("QuitEvent"): quit, or keep playing. Quitting
// ends the event the way the clock does, so the words found so far are still paid on the event
// victory screen; keeping on (or the close button, or the back key) just closes it. The clock
// stands still while it is open.
class UIPopupQuitEvent : public Zalvo::UIScreen {
  public:
    static constexpr const char* kScreenView = "UIQuitEvent";

    UIPopupQuitEvent(Zalvo::ScreenContext& context, engine::ui::Element& parent,
                     Event_Controller* event);

    void OnShowing(const std::any& data) override;
    void OnQuit();
    void OnKeepPlaying();

    engine::ui::Button* QuitButton() const { return quit_.Get(); }
    engine::ui::Button* KeepButton() const { return keep_.Get(); }
    engine::ui::Image* Card() const { return card_.Get(); }

  protected:
    void Awake() override;

  private:
    std::shared_ptr<Zalvo::ScreenContext> context_;
    engine::ComponentRef<Event_Controller> event_;
    engine::ui::Ref<engine::ui::Image> card_;
    engine::ui::Ref<engine::ui::Button> quit_;
    engine::ui::Ref<engine::ui::Button> keep_;
};

}  // namespace Lexmill
