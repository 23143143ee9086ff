#pragma once

#include <any>
#include <memory>
#include <vector>

#include "engine/ComponentRef.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/LocalizedText.h"
#include "game/screens/UIEventElement.h"
#include "monetization/RewardedAdComponent.h"
#include "ui/ScreenContext.h"
#include "ui/UIScreen.h"

namespace Lexmill {

// The way into the timed event ("EventBoard"): a board of steps, one per finished event game,
// with a chest on some of them. The one button claims the next chest once the games have reached
// it, else starts an event game: free once per event-timer period, otherwise for a rewarded ad.
// The board starts over once its last step is played and every chest on it is claimed.
class UIScreenEvent : public Zalvo::UIScreen {
  public:
    enum class Type { normal = 0, box = 1, gem = 2 };

    static constexpr const char* kScreenView = "UIVictoryEvent";
    static constexpr const char* kGamesItem = "event_temp_games";
    static constexpr const char* kRewardsItem = "event_rewards_temp";
    static constexpr const char* kEventTimer = "eventtimer";
    static constexpr const char* kAdPlacement = "Play_Event";
    // The steps are laid out this many frames after the screen is made.
    static constexpr int kSetupFrames = 9;
    static constexpr float kRefreshSeconds = 0.33f;
    static constexpr float kHeaderHeight = 220.0f;

    UIScreenEvent(Zalvo::ScreenContext& context, engine::ui::Element& parent);

    void OnShowing(const std::any& data) override;
    void OnPlay();

    int _gamesPlayed() const;
    int _claimedRewards() const;
    bool _hasFreeEvent() const;
    // The next unclaimed chest lies on a step the games have passed.
    bool ChestClaimable() const;

    int rows = 4;
    int columns = 7;
    std::vector<Type> _elements;
    std::vector<engine::ui::Ref<UIEventElement>> _activeElements;
    std::vector<int> rewards;

    engine::ui::Ref<engine::ui::LocalizedText> _titleText;
    engine::ui::Ref<engine::ui::Element> _parent;
    engine::ui::Ref<engine::ui::Element> _claimContainer;
    engine::ui::Ref<engine::ui::Element> _playContainer;
    engine::ui::Ref<engine::ui::Element> _adContainer;
    engine::ui::Ref<engine::ui::Button> _playButton;

    bool ElementsReady() const { return !_activeElements.empty(); }
    engine::ui::LocalizedText* ClockText() const { return clock_.Get(); }
    bool WaitingForAd() const { return adOffer_.Get() != nullptr && adOffer_.Get()->Playing(); }

  protected:
    void Start() override;
    void Update() override;

  private:
    void SetupData();
    void CreateElements();
    void Refresh();
    void RefreshClock();
    void Claim();
    void StartPlaying();
    void SetItem(const char* item, int value);
    engine::Routine SetupSoon();
    engine::Routine ShowGameScreenSoon();

    std::shared_ptr<Zalvo::ScreenContext> context_;
    engine::ui::Ref<engine::ui::LocalizedText> clock_;
    engine::ComponentRef<Zalvo::RewardedAdComponent> adOffer_;
    float refreshIn_ = 0.0f;
    bool shownFree_ = false;
};

}  // namespace Lexmill
