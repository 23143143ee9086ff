#pragma once

#include <any>
#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LocalizedText.h"
#include "game/screens/UIScreenThemeScrollerC.h"
#include "ui/ScreenContext.h"
#include "ui/UIScreen.h"

namespace Lexmill {

// The theme shop ("Themes"): the player's coins beside a coin, a scrolling list with a tile per
// theme of the catalogue (opened at the equipped one), and the way to the hint workshop. The list
// is filled when the shop opens and emptied when it closes.
class UIScreenThemeSelector : public Zalvo::UIScreen {
  public:
    static constexpr const char* kId = "Themes";
    static constexpr const char* kScreenView = "UIThemes";

    UIScreenThemeSelector(Zalvo::ScreenContext& context, engine::ui::Element& parent);

    void OnShowing(const std::any& data) override;
    void OnHiding() override;

    UIScreenThemeScrollerC& Scroller() { return *scroller_; }
    engine::ui::ListView* List() const { return list_.Get(); }
    engine::ui::LocalizedText* Balance() const { return balance_.Get(); }
    engine::ui::Button* WorkshopButton() const { return workshop_.Get(); }

  protected:
    void Update() override;

  private:
    void ShowBalance();

    std::shared_ptr<Zalvo::ScreenContext> context_;
    std::unique_ptr<UIScreenThemeScrollerC> scroller_;
    engine::ui::Ref<engine::ui::ListView> list_;
    engine::ui::Ref<engine::ui::LocalizedText> balance_;
    engine::ui::Ref<engine::ui::Button> workshop_;
    int shownCoins_ = -1;
};

}  // namespace Lexmill
