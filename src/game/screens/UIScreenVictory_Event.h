#pragma once

#include <any>
#include <memory>

#include "engine/ComponentRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "game/GameController.h"
#include "game/GameTypeSelector.h"
#include "profile/RewardedAds.h"
#include "ui/ScreenContext.h"
#include "ui/UIScreen.h"

namespace Lexmill {

// The event victory screen ("VictoryEvent", on "Victory_Event"): the words found in the event,
// the categories the player unlocked and the coins they make (one per word and category), doubled
// once for a rewarded ad; the claim button pays them once and leads on (the game is cleared, then
// the rating request, the consent request or the main screen).
class UIScreenVictory_Event : public Zalvo::UIScreen {
  public:
    static constexpr const char* kScreenView = "UIVictory_Event";
    static constexpr const char* kAdPlacement = "Event_Double";
    static constexpr const char* kCoins = "i_coins";
    // The celebration behind the screen's card (the end of a game hides it by this name).
    static constexpr const char* kVictoryEffect = "VictoryFX";

    UIScreenVictory_Event(Zalvo::ScreenContext& context, engine::ui::Element& parent,
                          GameController* game, GameTypeSelector* selector);

    void OnShowing(const std::any& data) override;
    void OnHiding() override;
    // The back key claims, as the claim button does.
    bool OnBackKey() override;
    void OnAdButton();
    void OnClaim();

    int32_t rewardamount = 0;
    int Words() const { return words_; }
    int Unlocked() const { return unlocked_; }
    bool Claimed() const { return claimed_; }

    engine::ui::Ref<engine::ui::LocalizedText> _wordsFoundText;
    engine::ui::Ref<engine::ui::LocalizedText> _categoriesUnlocked;
    engine::ui::Ref<engine::ui::LocalizedText> _rewardText;
    engine::ui::Ref<engine::ui::Button> _claimButton;
    engine::ui::Ref<engine::ui::Button> _adButton;
    engine::ui::Image* Card() const { return card_.Get(); }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void ShowTotal();
    void SetVictoryEffect(bool on);

    std::shared_ptr<Zalvo::ScreenContext> context_;
    engine::ComponentRef<GameController> game_;
    engine::ComponentRef<GameTypeSelector> selector_;
    engine::ui::Ref<engine::ui::Image> card_;
    engine::ui::Ref<engine::ui::Element> coinIcon_;
    Zalvo::RewardedAdRequest adRequest_;
    int words_ = 0;
    int unlocked_ = 0;
    bool doubled_ = false;
    bool claimed_ = false;
};

}  // namespace Lexmill
