#pragma once

#include <any>
#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "ui/ScreenContext.h"
#include "ui/UIScreen.h"

namespace Lexmill {

// The hint workshop ("GemWorkshop"), beside the theme shop: one key becomes ten hints. The
// player's keys are shown under the offer; without a key the price turns to the danger colour
// and the convert button cannot be pressed.
class UIScreenGemWorkshop : public Zalvo::UIScreen {
  public:
    static constexpr const char* kId = "GemWorkshop";
    static constexpr const char* kScreenView = "UIGemShop";
    static constexpr const char* kKeys = "i_keys";
    static constexpr const char* kHints = "i_sight";
    static constexpr int kKeyPrice = 1;
    static constexpr int kHintsPerKey = 10;

    UIScreenGemWorkshop(Zalvo::ScreenContext& context, engine::ui::Element& parent);

    void OnShowing(const std::any& data) override;
    void UpdateUI();
    void OnConvertGem();

    engine::ui::LocalizedText* Price() const { return price_.Get(); }
    engine::ui::LocalizedText* Reward() const { return reward_.Get(); }
    engine::ui::LocalizedText* Balance() const { return balance_.Get(); }
    engine::ui::Button* ConvertButton() const { return convert_.Get(); }

  private:
    std::shared_ptr<Zalvo::ScreenContext> context_;
    engine::ui::Ref<engine::ui::LocalizedText> price_;
    engine::ui::Ref<engine::ui::LocalizedText> reward_;
    engine::ui::Ref<engine::ui::LocalizedText> balance_;
    engine::ui::Ref<engine::ui::Button> convert_;
};

}  // namespace Lexmill
