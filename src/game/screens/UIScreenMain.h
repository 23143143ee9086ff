#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/screens/UIScreenCategories.h"
#include "ui/ScreenContext.h"
#include "ui/UIScreen.h"

namespace Lexmill {

// The main screen ("main"): the category list (a tile per category: play a level, claim a chest
// or open the unlock popup) and a button for a classic board. Its title is in the top bar above
// the screens, which keeps kHeaderHeight of the screen's top.
class UIScreenMain : public Zalvo::UIScreen {
  public:
    static constexpr const char* kScreenView = "UIMain";
    static constexpr float kHeaderHeight = 220.0f;
    static constexpr float kFooterHeight = 260.0f;

    UIScreenMain(Zalvo::ScreenContext& context, engine::ui::Element& parent);

    void OnShowing(const std::any& data) override;

    WordSearch::UIScreenCategories* Categories() const { return categories_.Get(); }
    engine::ui::Button* ClassicButton() const { return classic_.Get(); }
    // Starts a classic board and, two frames later, shows the game screen.
    void PlayClassic();

  protected:
    void Awake() override;

  private:
    engine::Routine ShowGameScreenSoon();

    engine::ui::Ref<WordSearch::UIScreenCategories> categories_;
    engine::ui::Ref<engine::ui::Button> classic_;
    // A key of the localisation table: it follows a language change on the screen as shown.
    engine::ui::Ref<engine::ui::LocalizedText> classicLabel_;
    bool starting_ = false;
    std::shared_ptr<Zalvo::ScreenContext> context_;
};

}  // namespace Lexmill
