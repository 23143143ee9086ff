#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "ui/ScreenContext.h"
#include "ui/UIScreen.h"

namespace Zalvo {

// The first screen of play ("main"): a classic board (play, or continue an unfinished one), the
// timed event through its board of steps, the game selector, the daily chest, friends, more games
// and the cross-promotion link, and the remove-ads offer. The player's coins, keys and hints are
// in sight at its top. When shown it sends "FirstRun" the very first time ever, else "DailyReward"
// at the first showing of a run while the daily gift is ready; the screen flow opens the popups.
class UIScreenMainMenu : public UIScreen {
  public:
    static constexpr const char* kScreenView = "UIMain";
    // The menu has never been shown on this installation.
    static constexpr const char* kFirstRunPref = "firstRunMainMenu";
    static constexpr const char* kDailyGift = "dailygift";
    static constexpr const char* kMoreGamesSetting = "developer_page_url";
    static constexpr const char* kTessalySetting = "tessaly_url";
    static constexpr const char* kInvitationSetting = "invitation_link";
    // The loading overlay goes this long after the menu first shows.
    static constexpr double kHideLoadingSeconds = 1.0;
    // How often the daily chest's time left is refreshed.
    static constexpr float kRefreshSeconds = 0.33f;
    // Its title is in the top bar above the screens, which keeps this much of the screen's top.
    static constexpr float kHeaderHeight = 220.0f;

    UIScreenMainMenu(ScreenContext& context, engine::ui::Element& parent);

    void OnShowing(const std::any& data) override;

    void OnContinueButtonClicked();
    void OnStartButtonClicked();
    void OnEventButtonClicked();
    void OnDailyChestClicked();
    void OnFriendsButtonClicked();
    void OnMoreGames();
    void OnTessaly();
    void OnLevelsButtonClicked();
    void OnRemoveAdsClicked();
    void ButtonsActive(bool bActive);
    void InitializeBackground();
    void HideLoadingScreen();

    // The daily gift can be claimed: its timer has run out.
    bool DailyGiftReady() const;
    // An unfinished classic board of the play button's kind waits in the data folder.
    bool HasUnfinishedBoard() const;

    engine::ui::Ref<engine::ui::Button> RemoveAdsButton;
    engine::ui::Ref<engine::ui::Element> noAdsContainer;
    engine::ui::Ref<engine::ui::Element> dailyEventReady;
    std::vector<engine::ui::Ref<engine::ui::Button>> GameServicesButtons;
    bool bFirstOpen = true;

    engine::ui::Button* PlayButton() const { return play_.Get(); }
    engine::ui::Button* ContinueButton() const { return continue_.Get(); }
    engine::ui::Button* EventButton() const { return event_.Get(); }
    engine::ui::Button* LevelsButton() const { return levels_.Get(); }
    engine::ui::Button* DailyChestButton() const { return daily_.Get(); }
    engine::ui::Button* FriendsButton() const { return friends_.Get(); }
    engine::ui::Button* MoreGamesButton() const { return moreGames_.Get(); }
    engine::ui::Button* LeaderboardButton() const { return leaderboard_.Get(); }
    engine::ui::Button* TessalyButton() const { return tessaly_.Get(); }
    engine::ui::Button* SettingsButton() const { return settings_.Get(); }
    engine::ui::Button* ThemesButton() const { return themes_.Get(); }
    // The daily chest's time left while it is not ready.
    engine::ui::Text* DailyTimeLeft() const { return dailyTime_.Get(); }
    // The balances at the top, by item.
    engine::ui::Text* Balance(const std::string& item) const;

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Refresh();
    void RefreshBalances();
    void RefreshDailyChest();
    void PlayClassic();
    engine::Routine HideLoadingSoon();
    engine::Routine ShowGameScreenOnStart();
    void OpenLink(const char* setting);

    std::shared_ptr<ScreenContext> context_;
    engine::ui::Ref<engine::ui::Button> play_;
    engine::ui::Ref<engine::ui::Button> continue_;
    engine::ui::Ref<engine::ui::Button> event_;
    engine::ui::Ref<engine::ui::Button> levels_;
    engine::ui::Ref<engine::ui::Button> daily_;
    engine::ui::Ref<engine::ui::Button> friends_;
    engine::ui::Ref<engine::ui::Button> moreGames_;
    engine::ui::Ref<engine::ui::Button> leaderboard_;
    engine::ui::Ref<engine::ui::Button> tessaly_;
    engine::ui::Ref<engine::ui::Button> settings_;
    engine::ui::Ref<engine::ui::Button> themes_;
    engine::ui::Ref<engine::ui::Text> dailyTime_;
    engine::ui::Ref<engine::ui::LocalizedText> dailyLabel_;
    std::vector<std::pair<std::string, engine::ui::Ref<engine::ui::Text>>> balances_;
    // Waits for the round the play button asked for, to show the game screen when it starts.
    engine::Subscription roundStart_;
    bool starting_ = false;
    float refreshIn_ = 0.0f;
};

}  // namespace Zalvo
