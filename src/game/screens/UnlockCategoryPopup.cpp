#include "game/screens/UnlockCategoryPopup.h"

#include "content/UIScreenCategories.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Theme.h"
#include "ui/ScreenIds.h"

namespace Lexmill {

namespace Theme = desktop::Theme;

namespace {

engine::ui::Element* MakeRoot(engine::ui::Element& parent) {
    auto* root = parent.Create<engine::ui::Image>(Zalvo::Screens::UnlockCategory);
    root->Stretch();
    root->SetColor({0.0f, 0.0f, 0.0f, 0.55f});
    root->SetActive(false);
    return root;
}

// A bold label filling a button face, showing a key of the localisation table.
void Label(engine::ui::Element& face, const char* key, float size, const engine::ui::Color& color) {
    auto* label = face.Create<engine::ui::LocalizedText>("Label", key);
    label->Stretch();
    label->SetFont("bold");
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetRaycastTarget(false);
}

}  // namespace

UnlockCategoryPopup::UnlockCategoryPopup(Zalvo::ScreenContext& context,
                                         engine::ui::Element& parent)
    : UIScreen(Zalvo::Screens::UnlockCategory, MakeRoot(parent)), context_(context.Share()) {
    engine::ui::Element* root = RectT();
    auto* card = root->Create<engine::ui::Image>("Card");
    card->Stretch(60.0f, 420.0f, 60.0f, 560.0f);
    card->SetCornerRadius(44.0f);
    card->SetColor(Theme::kCell);
    auto* unlock = root->Create<WordSearch::UIScreenUnlockCategory>();
    unlock->Stretch();
    unlock->SetRewardedAds(&context.RewardedAd());
    unlock_ = unlock;

    const engine::ui::Color accent =
        Theme::DarkenForText({0.25f, 0.55f, 0.90f, 1.0f}, Theme::kButtonText);
    unlock->titleText->SetFont("bold");
    unlock->titleText->SetFontSize(60.0f);
    unlock->titleText->SetColor(Theme::kInk);
    unlock->priceText->SetFont("bold");
    unlock->priceText->SetFontSize(72.0f);
    unlock->buyButton->SetCapsule(true);
    unlock->buyButton->SetColor(accent);
    Label(*unlock->buyButton, "UI.Unlock", 56.0f, Theme::kButtonText);
    auto* shop = unlock->shopPanel->Create<engine::ui::Image>("Face");
    shop->Stretch();
    shop->SetCapsule(true);
    shop->SetColor(Theme::kInkSoft);
    Label(*shop, "UI.Shop", 56.0f, Theme::kButtonText);
    unlock->adButton->SetCapsule(true);
    unlock->adButton->SetColor(
        Theme::DarkenForText({0.30f, 0.76f, 0.54f, 1.0f}, Theme::kButtonText));
    unlock->adCounterText->SetFont("bold");
    unlock->adCounterText->SetFontSize(52.0f);
    unlock->adCounterText->SetColor(Theme::kButtonText);
}

void UnlockCategoryPopup::OnShowing(const std::any& /*data*/) {
    if (auto* unlock = unlock_.Get()) unlock->OnShowing();
}

}  // namespace Lexmill
