#pragma once

#include <any>
#include <string>

#include "core/PuzzleServices.h"
#include "engine/SingletonComponent.h"
#include "engine/core/Subscription.h"
#include "engine/flow/BackButton.h"
#include "engine/ui/Element.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Types.h"
#include "ui/ScreenRow.h"

namespace Lexmill {
class BackgroundDatabase;
struct BackgroundIndo;
}  // namespace Lexmill

namespace Zalvo {

// The game's part around the screen flow: listens to every game event (logging each), moves the
// screens as the screen catalogue's rows say (screens through the screen switcher, popups by
// name), gives the back key the step of the screen in front, switches the back button, and
// carries the rating, sharing, link and theme-colour operations screens call. Rating, sharing and
// links go through the platform layers.
//
// The equipped theme restyles the game from here: its record gives the found-word line and the
// hint colour (the puzzle asks for the latter as its effects), and the theme roles it names
// replace those of the canvas's theme (the roles "wordFoundLine" and "hintHighlight" too), so
// every screen built follows without being touched.
class UIController : public SingletonComponent<UIController> {
  public:
    static constexpr int kRatingCoins = 250;
    static constexpr const char* kAskRatingKey = "askRating";
    static constexpr const char* kCompletedGamesKey = "compelteGame_b";
    static constexpr const char* kShownConsentKey = "shownConsent";
    static constexpr const char* kInterstitialsShownItem = "ads_interstitial";
    static constexpr int kConsentAfterInterstitials = 3;

    // The victory effects object and the grid letter font of the layout.
    engine::ui::Ref<engine::ui::Element> _victoryVFXContainer;
    std::string _gridLetterFont = "bold";
    // The theme catalogue (the shipped one unless set before the controller is enabled).
    const Lexmill::BackgroundDatabase* _bgDatabase = nullptr;

    // The rows it follows; without them game events are only logged.
    void SetCatalogue(ScreenCatalogue catalogue);
    // The back step of the screen in front, as the back key and the top bar's back button take
    // it: true when the screen had one.
    bool BackStepOfCurrentScreen();

    void OpenPopup(const std::string& id);
    void HidePopup(const std::string& id);
    void OnEnableBackButton(bool bEnable);
    void OnSetConsent(bool consent);
    void OnPleaseRateGame();
    void ForceRateGame();
    void ShareGame();
    void OnMoreGames();
    void OnBrindlewick();
    void OnPemberhook_A();
    void OnPemberhook_B();
    void OnOpenTopScores();
    void SetVictoryVFX(bool bOn);
    const std::string& GetGridFont() const { return _gridLetterFont; }
    engine::ui::Color GetScrikethroughColor() const;
    engine::ui::Color GetHintHighlight() const;
    // Puts the equipped theme's roles over the canvas's theme.
    void ApplyEquippedTheme();

    // The rating prompt after the popups of a completed puzzle: asks once per installation when
    // enough puzzles were completed, otherwise sends "VictoryPlay".
    static void AfterCompletedPuzzle();
    // After an event victory: the same rule, also needing the store's permission; asks through
    // the layout's rating popup ("OnRateApp"); otherwise goes on with "VictoryPlay", asking for
    // consent over it once ("OnConsent", where the region wants it asked, when a screen answers
    // it and the player has seen three interstitials).
    static void AfterEventVictory();

    // Settings keys of the links.
    static constexpr const char* kInvitationLinkSetting = "invitation_link";
    static constexpr const char* kDeveloperPageSetting = "developer_page_url";
    static constexpr const char* kBrindlewickSetting = "brindlewick_url";
    static constexpr const char* kPemberhookASetting = "pemberhook_a_url";
    static constexpr const char* kPemberhookBSetting = "pemberhook_b_url";

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void OnSwitchingScreens(const std::string& to);
    void ReleaseBackKey();
    void Received(const std::string& name, const std::any& payload);
    void Apply(const std::string& name);
    void OpenLink(const char* setting, const char* event);
    static bool PassesRatingCount();
    // Some row of the catalogue opens on `event`.
    bool Opens(const char* event) const;
    const Lexmill::BackgroundIndo* EquippedEntry() const;

    ScreenCatalogue catalogue_;
    engine::Subscription switching_;
    engine::flow::BackButton::Id backAction_ = 0;
    std::string backScreen_;
    engine::Subscription backgroundChanged_;
    // The canvas's theme before the equipped one went over it, and the revision it was set at.
    engine::ui::Theme baseTheme_;
    uint64_t appliedRevision_ = 0;
    bool themed_ = false;
};

// The puzzle's effects as the UI controller gives them. It lives with the engine (a slot), so
// the puzzle may ask while the scene is torn down: without a controller the defaults answer.
class UIControllerEffects final : public WordSearch::PuzzleEffects {
  public:
    void SetVictoryVFX(bool on) override;
    // The stars of a found word are the effects layer's.
    void ShowStars(engine::ui::Vec2) override {}
    engine::ui::Color HintColor() const override;
};

}  // namespace Zalvo
