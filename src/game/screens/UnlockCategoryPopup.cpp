/*
 * Wraps the unlock screen in a popup: a scrim, a card, the unlock screen over it and a close
 * button on top. The unlock screen brings the behaviour and bare buttons, and this class gives
 * those their captions, shapes and colours. On each showing it first hands over the category list
 * to reload and then lets the unlock screen fill itself in.
 */
#include "game/screens/UnlockCategoryPopup.h"

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "game/screens/PopupCloseButton.h"
#include "game/screens/UIScreenCategories.h"
#include "ui/ScreenIds.h"

namespace Lexmill {

namespace {

// The root starts inactive, so building the popup does not put its scrim over the parent.
engine::ui::Element* MakeRoot(engine::ui::Element& parent) {
    auto* root = parent.Create<engine::ui::Image>(Zalvo::Screens::UnlockCategory);
    root->Stretch();
    root->SetColorRole("scrim");
    root->SetActive(false);
    return root;
}

// A bold label filling a button face, showing a key of the localisation table.
void Label(engine::ui::Element& face, const char* key) {
    auto* label = face.Create<engine::ui::LocalizedText>("Label", key);
    label->Stretch();
    label->SetFontRole("popupButton");
    label->SetColorRole("buttonText");
    label->SetRaycastTarget(false);
}

}  // namespace

UnlockCategoryPopup::UnlockCategoryPopup(Zalvo::ScreenContext& context, engine::ui::Element& parent)
    : UIScreen(Zalvo::Screens::UnlockCategory, MakeRoot(parent)), context_(context.Share()) {
    engine::ui::Element* root = RectT();
    auto* card = root->Create<engine::ui::Image>("Card");
    // The top inset of 420 works together with kTop in the unlock screen: its column starts at
    // 500, 80 below the card's edge. Move both together.
    card->Stretch(60.0f, 420.0f, 60.0f, 560.0f);
    card->SetRadiusRole("card");
    card->SetColorRole("card");
    card_ = card;
    auto* unlock = root->Create<WordSearch::UIScreenUnlockCategory>(context);
    unlock->Stretch();
    unlock->SetRewardedAds(&context.RewardedAd());
    // Without these actions the unlock screen would skip its reports and its step back.
    unlock->SetActions(std::make_shared<WordSearch::GameCategoryActions>(context));
    unlock_ = unlock;
    // Over the unlock screen, in the card's corner.
    auto* corner = root->Create<engine::ui::Element>("CloseCorner");
    // The same insets as the card, so that the close button lines up with the card's corner.
    corner->Stretch(60.0f, 420.0f, 60.0f, 560.0f);
    // This element covers the unlock screen; if it took touches, the buttons below would not get
    // them.
    corner->SetRaycastTarget(false);
    AddPopupCloseButton(context, *corner, Zalvo::Screens::UnlockCategory);

    unlock->buyButton->SetCapsule(true);
    unlock->buyButton->SetColorRole("accent");
    Label(*unlock->buyButton, "UI.Unlock");
    auto* shop = unlock->shopPanel->Create<engine::ui::Image>("Face");
    shop->Stretch();
    shop->SetCapsule(true);
    shop->SetColorRole("secondaryButton");
    Label(*shop, "UI.Shop");
    unlock->adButton->SetCapsule(true);
    unlock->adButton->SetColorRole("adButton");
    unlock->adCounterText->SetFontRole("adCounter");
    unlock->adCounterText->SetColorRole("buttonText");
}

// The list is searched for again on each showing, by name from the topmost element. If it is
// absent or of another type, the cast gives null and unlocking then reloads nothing.
void UnlockCategoryPopup::OnShowing(const std::any& /*data*/) {
    auto* unlock = unlock_.Get();
    if (unlock == nullptr) return;
    // An unlock shows at once on the category list under the popup, wherever a screen hosts it.
    if (auto* root = RectT() != nullptr ? RectT()->Root() : nullptr)
        unlock->SetCategoryList(dynamic_cast<WordSearch::UIScreenCategories*>(
            root->FindDescendant("UIScreenCategories")));
    unlock->OnShowing();
}

}  // namespace Lexmill
