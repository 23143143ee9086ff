#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "ui/ScreenContext.h"
#include "ui/UIScreen.h"

namespace Lexmill {

// Promotion codes, typed on the settings screen, and the popup ("PromoCode") that shows the
// lookup's progress and answer. Every code tried and every value redeemed is recorded in the
// preference "promocodes", so a code is looked up once and a once-only reward is paid once per
// device. The service gets 15 s to answer; meanwhile the text's dots cycle.
//
// A code is recorded only when the service answered for it (valid or not): a lookup that timed
// out, that the client could not make, or that the player closed before the answer is forgotten,
// so the code can be tried again once the servers are back.
class UIPopupPromoCode : public Zalvo::UIScreen {
  public:
    static constexpr const char* kId = "PromoCode";
    static constexpr const char* kScreenView = "UIPromoCode";
    static constexpr const char* kUsedCodesPref = "promocodes";
    static constexpr double kTimeoutSeconds = 15.0;
    // The value that pays its reward once per device, whichever code gives it.
    static constexpr const char* kOnceOnlyValue = "ZpuwxPhSgz";
    static constexpr const char* kTier50Value = "tier50";

    UIPopupPromoCode(Zalvo::ScreenContext& context, engine::ui::Element& parent);

    // The end of editing in the code field: the code (upper-cased) is looked up unless it was
    // used before. An empty code does nothing.
    void EndEditPromoCode(const std::string& value);
    // True when `value` is recorded; otherwise records it and returns false. The second argument
    // has no effect.
    bool HasUsedCode(const std::string& value, bool addiffalse = true);
    // Grants the reward of a value the service returned, and records it.
    void RedeemCode(const std::string& value);

    bool LookingUp() const { return lookup_ != 0; }
    // Stops a lookup under way without an answer (its code is forgotten) and closes the popup.
    void Cancel();

    engine::ui::LocalizedText* promoTitle() const { return title_.Get(); }
    engine::ui::LocalizedText* promoContent() const { return content_.Get(); }
    engine::ui::Button* promoClose() const { return close_.Get(); }

    void OnShowing(const std::any& data) override;
    void OnHiding() override;

  private:
    engine::Routine LookUpPromoCode(std::string code);
    void Forget(const std::string& code);
    void Say(const char* titleKey, const char* contentKey, std::vector<std::string> args = {});
    void Open();

    std::shared_ptr<Zalvo::ScreenContext> context_;
    engine::ui::Ref<engine::ui::LocalizedText> title_;
    engine::ui::Ref<engine::ui::LocalizedText> content_;
    engine::ui::Ref<engine::ui::Button> close_;
    engine::RoutineId lookup_ = 0;
    std::string lookingUp_;
};

}  // namespace Lexmill
