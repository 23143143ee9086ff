#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "ui/ScreenContext.h"

namespace WordSearch {
class WordSearchController;
}

namespace Lexmill {

// The header above the screens, shared by the main and the game screens. On the main screen it
// shows the main screen's title (on the game selector the selector's); going to the game screen the
// title slides down out of the bar while the game's part (the category's badge and name, the
// found-word count and, on timed boards, the time left) slides in from the right and the back
// button from the left. Coming back they slide the other way; any other switch puts them in place
// at once.
class TopBar : public engine::Component {
  public:
    static constexpr float kHeight = 150.0f;
    static constexpr float kMargin = 32.0f;
    // What the bar takes of the top of every screen.
    static constexpr float kRoom = kMargin + kHeight;
    // Where the sliding parts rest: shown on the game screen, or away.
    static constexpr float kBackAway = -150.0f;
    static constexpr float kBackShown = 48.0f;
    static constexpr float kMainContentAway = 300.0f;
    static constexpr float kGameContentAway = 1200.0f;
    // The title's keys: on the game selector, and on every other screen but the game's.
    static constexpr const char* kTitleKey = "Main.Title";
    // The localisation key of the "Loading Board" line.
    static constexpr const char* kLoadingKey = "UI.LoadingBoard";

    // Builds the bar under `parent` (over the screens, under the popups) for the context's
    // puzzle controller.
    TopBar(Zalvo::ScreenContext& context, engine::ui::Element& parent);

    engine::ui::Ref<engine::ui::Button> backButton;
    engine::ui::Ref<engine::ui::Element> mainScreenContent;
    engine::ui::Ref<engine::ui::Element> gameScreenContent;
    engine::ui::Ref<engine::ui::Image> categoryIconImage;
    engine::ui::Ref<engine::ui::Text> categoryNameText;
    engine::ui::Ref<engine::ui::Text> wordsFoundText;
    engine::ui::Ref<engine::ui::Text> timeLeftText;
    // The player's top score at the right of the game part: a star and the number, which counts
    // up as the stars of found words arrive (they fly to the icon).
    engine::ui::Ref<engine::ui::Image> scoreIcon;
    engine::ui::Ref<engine::ui::Text> scoreText;
    static constexpr const char* kScore = "topscore";

    // The category, the found-word count (or "Loading Board" while a board is made) and whether
    // the time left shows, from the puzzle's state.
    void UpdateGameUI();
    void OnSwitchingScreens(const std::optional<std::string>& fromScreenId,
                            const std::string& toScreenId, bool overlay);
    void OnBackButtonClicked();
    void OnWordFound(const std::u16string& word, bool bCheat);

    // "m:ss" of the time left: 75 s read 1:15, 65 s 1:05; below 0 reads 0:00.
    static std::string FormatTimeLeft(int seconds);

    engine::ui::Element* Root() const { return root_.Get(); }
    // The main screen's title in the bar (follows the language).
    engine::ui::LocalizedText* Title() const { return title_.Get(); }

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    WordSearch::WordSearchController* Controller() const;
    void BuildGameContent();
    void BuildBackButton();
    void BuildScore(engine::ui::Element& card);
    // Puts the parts where a screen wants them, sliding or at once.
    void Place(bool onGame, bool animate);
    void PlaceAtOnce(bool onGame);
    // The back button shows over the game screen and over every screen with a back step of its
    // own, so a player with only a mouse can always leave.
    bool BackShown(bool onGame) const { return onGame || backOnTitle_; }
    void ShowFound(size_t extraFound);
    void FitLabels(bool timed);
    void ShowBackColor(const engine::ui::Color& deep);

    std::shared_ptr<Zalvo::ScreenContext> context_;
    WordSearch::WordSearchController* controller_ = nullptr;
    uint64_t controllerId_ = 0;
    engine::Subscription switching_;
    engine::Subscription boardChanged_;
    engine::Subscription wordFound_;
    engine::ui::Ref<engine::ui::Element> root_;
    engine::ui::Ref<engine::ui::Image> card_;
    engine::ui::Ref<engine::ui::Image> badge_;
    engine::ui::Ref<engine::ui::Image> timePill_;
    engine::ui::Ref<engine::ui::Element> scorePill_;
    uint64_t scoreDisplayId_ = 0;
    engine::ui::Ref<engine::ui::LocalizedText> title_;
    int shownSecondsLeft_ = -1;
    uint64_t languageShown_ = 0;
    uint64_t themeShown_ = 0;
    engine::ui::Color backDeep_;
    bool backOnTitle_ = false;
};

}  // namespace Lexmill
