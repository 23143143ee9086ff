#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ComponentRef.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "game/screens/UIScreenCategories.h"
#include "monetization/RewardedAdComponent.h"
#include "ui/ScreenContext.h"
#include "ui/UIScreen.h"

namespace Zalvo {

// The screen from which a player picks a game ("GameSelector"), in three tabs: free classic play
// on a chosen difficulty, the category list, and the daily challenge (a board of the random
// category, free once per "eventtimer" period and otherwise for a rewarded ad). The tabs are shown
// through the game events "GS_Classic", "GS_Categories" and "GS_Event", which the screen sends
// for its remembered tab whenever it is shown; the coins and keys the categories spend are in
// sight above the tabs. "GS_cat_*" and "Game_Select_*" set which way the category view and the
// selector's own view move in and out.
class UIScreenGameSelector : public UIScreen {
  public:
    // The tabs, as `_lastView` counts them.
    static constexpr int32_t kClassic = 0;
    static constexpr int32_t kCategories = 1;
    static constexpr int32_t kEvent = 2;
    static constexpr float kTabTweenSeconds = 0.25f;
    static constexpr float kViewSeconds = 0.25f;
    // The challenge labels are refreshed once this much time has gathered.
    static constexpr float kRefreshSeconds = 0.33f;
    static constexpr const char* kEventTimer = "eventtimer";
    // The challenge's rewarded ad has no placement name of its own.
    static constexpr const char* kChallengePlacement = "";

    // Which way a view comes in and goes out.
    enum class Motion { Left, Right, Bottom, Fade };

    UIScreenGameSelector(ScreenContext& context, engine::ui::Element& parent);

    // The challenge's availability: on its tab, and in its section.
    engine::ui::Ref<engine::ui::LocalizedText> _dailyEventTimer_Main;
    engine::ui::Ref<engine::ui::LocalizedText> _dailyEventTimer_Section;
    bool _showing = false;
    float ellapsed = 0.0f;
    // The selected tab; it lasts for the whole run, starting at classic.
    int32_t _lastView = kClassic;
    // The selector's content under the top bar, and the category view inside it.
    engine::ui::Ref<engine::ui::Element> _UIView;
    engine::ui::Ref<engine::ui::Element> _categories_View;
    std::vector<engine::ui::Ref<engine::ui::Image>> _classicButton_Images;
    std::vector<engine::ui::Ref<engine::ui::Image>> _categoriesButton_Images;
    std::vector<engine::ui::Ref<engine::ui::Image>> _eventsButton_Images;

    // The tab colours, from the theme's "tabDisabled" and "tabEnabled".
    engine::ui::Color ColorDisabled() const;
    engine::ui::Color ColorEnabled() const;

    // ----- Buttons
    // A classic board of words from every category, then the game screen two frames later.
    void Play_Classic(int difficulty);
    // The daily challenge; the game screen follows once the challenge has opened.
    void Play_Event();
    // The daily challenge without asking for the game screen.
    void OnChallengePlayClicked();
    void ShowClassic();
    void ShowCategories();
    void ShowEvent();

    void OnShowing(const std::any& data) override;
    void OnHiding() override;

    // Starts the challenge: a category board of the random category at the easiest difficulty.
    void OpenChallengeLevel();
    void ChallengeRewardedComplete(const std::string& name);
    void ChallengeRewardedSkipped(const std::string& name);
    // The game events that steer the tabs and the views' movements.
    void OnMessage(const std::string& message);
    void UpdateChallengeTimerText();

    // ----- Parts, for the tour and tests
    engine::ui::Button* TabButton(int32_t tab) const;
    // 0 easy, 1 normal, 2 hard.
    engine::ui::Button* DifficultyButton(int difficulty) const;
    engine::ui::Button* ChallengeButton() const { return challengeButton_.Get(); }
    engine::ui::Element* ClassicView() const { return classicView_.Get(); }
    engine::ui::Element* EventView() const { return eventView_.Get(); }
    WordSearch::UIScreenCategories* Categories() const { return categories_.Get(); }
    // The tab's view is in place (shown and no longer moving).
    bool ShowsTab(int32_t tab) const;
    Motion CategoryMotion() const { return categoryMotion_; }
    Motion SelectorMotion() const { return selectorMotion_; }
    // The challenge is free now (its timer has run out).
    bool ChallengeIsFree() const;
    bool WaitingForAd() const {
        return challengeAd_.Get() != nullptr && challengeAd_.Get()->Playing();
    }

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void BuildBalance(engine::ui::Element& parent);
    void BuildTabs(engine::ui::Element& parent);
    void BuildClassicView(engine::ui::Element& parent);
    void BuildEventView(engine::ui::Element& parent);
    void SelectTab(int32_t tab);
    // Tweens every tab image to its colour (or sets it at once).
    void ColorTabs(bool animate);
    void ShowView(engine::ui::Element* view, Motion motion);
    void HideView(engine::ui::Element* view, Motion motion, bool animate);
    void StartChallenge(bool showGameScreen);
    void RefreshChallengeButton(bool free);
    void ShowGameScreenSoon();
    engine::Routine ShowGameScreenLater();
    const std::vector<engine::ui::Ref<engine::ui::Image>>& TabImages(int32_t tab) const;

    std::shared_ptr<ScreenContext> context_;
    engine::ui::Ref<engine::ui::Element> classicView_;
    engine::ui::Ref<engine::ui::Element> eventView_;
    engine::ui::Ref<WordSearch::UIScreenCategories> categories_;
    std::vector<engine::ui::Ref<engine::ui::Button>> tabs_;
    std::vector<engine::ui::Ref<engine::ui::Button>> difficulties_;
    engine::ui::Ref<engine::ui::Button> challengeButton_;
    engine::ui::Ref<engine::ui::LocalizedText> challengeLabel_;
    Motion categoryMotion_ = Motion::Fade;
    Motion selectorMotion_ = Motion::Fade;
    // The tab shown (-1 before the first); switching tabs hides the one shown.
    int32_t shownTab_ = -1;
    // Play_Event, not OnChallengePlayClicked, is waiting for its challenge to open.
    bool showGameScreenOnOpen_ = false;
    // A game was asked for and the game screen is on its way: further presses wait.
    bool starting_ = false;
    uint64_t themeShown_ = 0;
    uint64_t languageShown_ = 0;
    engine::ComponentRef<RewardedAdComponent> challengeAd_;
};

}  // namespace Zalvo
