#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ComponentRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/RewardItem.h"
#include "game/screens/UILootItem.h"
#include "monetization/RewardedAdComponent.h"
#include "ui/RewardPanel.h"
#include "ui/ScreenContext.h"
#include "ui/UIScreen.h"

namespace Lexmill {

// The reward panel ("rewards"), over everything: every chest of the game is paid here. It shows
// the closed chest; each tap opens the next reward, credits it and shows its picture with
// "+amount". After the last one it offers the whole chest once more for a rewarded ad (unless
// the chest came without that offer), or a button to collect and leave. The global back button
// is off while it shows. Whatever was not revealed yet when the panel closes, is replaced by
// another chest or the game quits is credited all the same: a chest is never lost.
class UILootSpanwer : public Zalvo::UIScreen, public Zalvo::RewardPanel {
  public:
    static constexpr float kFadeSeconds = 0.5f;
    // Taps after a reveal are taken again once the reward has had its moment.
    static constexpr float kTapPause = 0.55f;
    static constexpr const char* kAdPlacement = "CHEST_EXTRA";
    static constexpr const char* kShowSound = "Show_Rewards";
    static constexpr const char* kTitleKey = "Rewards.Title";

    UILootSpanwer(Zalvo::ScreenContext& context, engine::ui::Element& parent);
    ~UILootSpanwer() override;

    // RewardPanel: shows the closed chest of `rewards`; NoAd: no second opening for an ad.
    void StartRewards(const std::vector<RewardItem>& rewards, bool NoAd) override;
    void ShowPaidRewards(const std::vector<RewardItem>& rewards) override;
    void AddReward(const std::string& type, int amount);
    // A tap on the panel or its next button.
    void TapScreen();
    void OnWatchAd();
    // Either exit button.
    void OnExit();
    void FadeIn();
    void FadeOut();

    // Shown (or fading in) and not on its way out.
    bool Showing() const { return showing_; }
    int RewardsClaimed() const { return _rewardsClaimed; }
    int RewardCount() const { return _rewardCount; }
    const std::vector<RewardItem>& Rewards() const { return _rewards; }
    // The display of a reward type (coins for every type without one of its own).
    UILootItem& ItemFor(const std::string& type);

    engine::ui::Ref<engine::ui::Text> _titleText;
    engine::ui::Ref<engine::ui::LocalizedText> _tapText;
    engine::ui::Ref<engine::ui::Button> _nextButton;
    engine::ui::Ref<engine::ui::Button> _watchAdButton;
    engine::ui::Ref<engine::ui::Button> _exitButton;
    engine::ui::Ref<engine::ui::Button> _exitButton_Big;
    engine::ui::Ref<engine::ui::Element> _noMoreRewards;
    engine::ui::Ref<engine::ui::Element> _canvas;
    engine::ui::Ref<engine::ui::Image> _chestDefaultDisplay;
    engine::ui::Ref<engine::ui::Image> _chestOpenDisplay;
    std::unique_ptr<UILootItem> _hintReward;
    std::unique_ptr<UILootItem> _cashReward;
    std::unique_ptr<UILootItem> _scoreReward;
    std::unique_ptr<UILootItem> _keyReward;
    std::unique_ptr<UILootItem> _noAdReward;
    std::unique_ptr<UILootItem> _AllCategories;
    std::string _showVFX = kShowSound;
    std::vector<RewardItem> _rewards;
    int _rewardCount = 0;
    int _rewardsClaimed = 0;
    bool bStarted = false;
    bool bSeenAd = false;

  protected:
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

  private:
    void ResetPanel();
    void NextReward();
    void Reveal(int index);
    void AfterLastReward();
    void HideItems();
    void ShowTitle();
    // Credits every reward from `credited_` on (those the player has not seen yet) and saves.
    void CreditTheRest();
    std::vector<UILootItem*> Items() const;

    std::shared_ptr<Zalvo::ScreenContext> context_;
    engine::ComponentRef<Zalvo::RewardedAdComponent> adOffer_;
    // Rewards of the list already credited (revealed, or paid when the panel went early).
    int credited_ = 0;
    bool showing_ = false;
    bool backDisabled_ = false;
    // Tells a pending "taps again" call from an older reveal.
    uint64_t revealGeneration_ = 0;
    uint64_t languageShown_ = 0;
};

}  // namespace Lexmill
