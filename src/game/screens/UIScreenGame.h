#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Subscription.h"
#include "engine/flow/BackButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/screens/AutoplayTarget.h"
#include "game/screens/BoardScreen.h"
#include "game/screens/EventScoreBadge.h"
#include "game/screens/PlayTimer.h"
#include "ui/ScreenContext.h"
#include "ui/UIScreen.h"

namespace WordSearch {
class CharacterGrid;
class GridKeyboardCursor;
class SelectedWordUpdateComponent;
class WordList;
class WordSearchController;
}  // namespace WordSearch

namespace Lexmill {

class Event_Controller;
class GameController_Classic;
class SurpriseRewards;

// The game screen ("game"): the board screen with the puzzle's letter grid, word list and
// selected-word label, the play timer, the hint button and, when no board could be made, a way
// to try again (a solved board leads on to the completion screen); its parts (the loading indicator
// in the board's frame, the surprise badges beside the hint button) come from the catalogue. While
// it is shown the back key leads back to the main screen. The grid, the list and the label are
// components the screen owns: they go with it.
class UIScreenGame : public Zalvo::UIScreen, public AutoplayTarget {
  public:
    static constexpr const char* kScreenView = "UIGame";
    // Opacity of the theme's picture over the category's colour.
    static constexpr float kThemeAlpha = 0.55f;
    // The slot of the parts that go in the board's frame (the loading indicator).
    static constexpr const char* kBoardSlot = "board";

    // Builds the screen under `parent` for the context's puzzle controller.
    UIScreenGame(Zalvo::ScreenContext& context, engine::ui::Element& parent);
    ~UIScreenGame() override;

    void OnShowing(const std::any& data) override;
    void OnHiding() override;
    // The back key's step here (OnBack): true when it leads on to the main screen.
    bool OnBackKey() override;

    // Whether the game screen of the current engine is shown, and whether the timed event's
    // extra-time offer is open over it (the back key then belongs to the offer). For code that
    // holds no context; screens read and set them through theirs (ScreenContext::GameScreen).
    static bool& Visible();
    static bool& ExtraTimePopupOpen();

    // The back action: outside the event it saves the board and its play time and lets the way
    // back to the main screen go on; in the event it asks to quit ("QuitEvent") only while more
    // than kQuitEventSeconds remain, as the last seconds cannot be given up. True when the screen
    // switcher should go back to the main screen.
    static constexpr int kQuitEventSeconds = 9;
    bool OnBack();
    // Gives the back key back after kEnableBackSeconds (a screen that took it calls this when it
    // is done).
    static constexpr double kEnableBackSeconds = 0.15;
    void EnableBack();

    BoardScreen* Screen() const { return screen_.get(); }
    WordSearch::CharacterGrid* Grid() const { return grid_; }
    WordSearch::GridKeyboardCursor* Cursor() const { return cursor_; }
    WordSearch::WordList* Words() const { return list_; }
    WordSearch::SelectedWordUpdateComponent* SelectedWord() const { return label_; }
    int BoardsCompleted() const { return completed_; }
    bool ShowsFailedGeneration() const { return failed_; }
    // Seconds the board in play has been played.
    double PlayTime() const;

    // The board screen's look of the puzzle's grid and word list (set before they initialise).
    static void ConfigureGrid(WordSearch::CharacterGrid& grid);
    static void ConfigureWordList(WordSearch::WordList& list);

    // The hint button: spends a hint on a random unfound word; with none left it asks for more
    // (the game event "LowFunds" opens the no-hints popup).
    static constexpr const char* kHints = "i_sight";
    static constexpr const char* kHintClip = "Sound_Use_Hint";
    static constexpr float kHintFillSeconds = 0.5f;
    void UpdateHintButton();
    void ShowNotSavedNotice();
    void OnHintsButtonClicked();

    engine::ui::Ref<engine::ui::Button> _hintButton;
    engine::ui::Ref<engine::ui::Image> _hintFill;
    engine::ui::Ref<engine::ui::Element> _getMoreHintsContainer;

    // The play timer: shown or hidden by the player's choice "showTimer" (always shown in the
    // event, without its toggle).
    static constexpr const char* kShowTimerPref = "showTimer";
    PlayTimer* Timer() const { return timer_.get(); }
    EventScoreBadge* EventScore() const { return eventScore_.get(); }
    bool TimerShown() const;
    void TimerShow(bool bShow);
    void OnTimerHide();
    engine::ui::Ref<engine::ui::Button> _hideTimerButton;
    engine::ui::Ref<engine::ui::Text> _hideTimerText;
    engine::ui::Ref<engine::ui::Element> _timerOnContainer;
    engine::ui::Ref<engine::ui::Element> _timerOffContainer;
    engine::ui::Ref<engine::ui::Image> _timerSizeFitter;

    // AutoplayTarget
    const WordSearch::Board* PlayBoard() const override;
    bool IsWordFound(size_t index) const override;
    bool BoardComplete() const override;
    bool BoardFailed() const override { return failed_; }
    std::optional<engine::ui::Vec2> CellOnCanvas(int row, int col) const override;
    std::optional<KeyboardCursorState> KeyboardCursor() const override;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    WordSearch::WordSearchController* Controller() const;
    void ConfigureWidgets();
    void OnBoardStateChanged();
    void OnWordFound(const std::u16string& word, bool cheat);
    void FitWordList();
    void ShowLook();
    void BuildHintButton();
    void BuildTimer();
    void ShowTimerForGameType();
    void OnRetryButton();
    void LendTimer();
    GameController_Classic* ClassicMode() const;
    Event_Controller* EventMode() const;
    std::string Text(const std::string& key) const;
    // The card of a board that could not be made.
    void ShowFailedCard();
    // Follows a language change (the texts made here) and a replaced theme (the timer's pill).
    void FollowCanvas();

    WordSearch::WordSearchController* controller_ = nullptr;
    uint64_t controllerId_ = 0;
    std::unique_ptr<BoardScreen> screen_;
    std::unique_ptr<PlayTimer> timer_;
    // The event's points beside its clock.
    std::unique_ptr<EventScoreBadge> eventScore_;
    WordSearch::CharacterGrid* grid_ = nullptr;
    WordSearch::GridKeyboardCursor* cursor_ = nullptr;
    WordSearch::WordList* list_ = nullptr;
    WordSearch::SelectedWordUpdateComponent* label_ = nullptr;
    SurpriseRewards* surprise_ = nullptr;
    std::shared_ptr<Zalvo::ScreenContext> context_;
    BoardScreen::Look look_;
    int completed_ = 0;
    bool failed_ = false;
    // The key of the notice at the foot (empty: none).
    std::string noticeKey_;
    uint64_t languageShown_ = 0;
    uint64_t themeShown_ = 0;
    engine::Subscription boardChanged_;
    engine::Subscription wordFound_;
    engine::Subscription granted_;
    engine::Subscription palette_;
};

}  // namespace Lexmill
