#pragma once

#include <any>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "online/TopScore.h"
#include "ui/ScreenContext.h"
#include "ui/UIScreen.h"

namespace Zalvo {

class LBScrollerController;

// The database board ("Leaderboard"): the player's board name, rank and the list of rows, with
// buttons to edit the name, reload, and jump to the player's own row or to the top. The first
// showing asks for a board name in the name-intro panel. Without a configured database it says
// at once that it is offline; a board that does not come within 15 s stops the wait.
class UILeaderboardScreen : public UIScreen {
  public:
    static constexpr const char* kId = "Leaderboard";
    static constexpr const char* kScreenView = "UILeaderboard";
    static constexpr double kFirstWaitSeconds = 2.5;
    static constexpr double kFetchLimitSeconds = 15.0;
    static constexpr int kNameLimit = 24;

    UILeaderboardScreen(ScreenContext& context, engine::ui::Element& parent);

    // Settings of the board shown.
    std::string LeaderboardName = "Board.Name";  // a localisation key
    std::string LeaderboardID = "LB_TopScores";
    bool IsTime = false;

    std::string username = "Unknown bee";

    void OnShowing(const std::any& data) override;
    void OnHiding() override;
    bool OnBackKey() override;

    void Load();
    void Save();
    void SetName();
    void NameChanged(const std::string& newname);
    void OnEdit();
    // Runs the show sequence again (the reload button).
    void Reload();
    // Hides the name-intro panel; the board loads once it is hidden.
    void CloseIntro();

    // What the screen shows, for tests and the tour.
    bool Offline() const;
    bool Loading() const;
    bool IntroShown() const;
    bool Fetched() const { return fetched_; }
    bool SequenceRunning() const { return sequence_ != 0; }
    engine::ui::LocalizedText* RankingText() const { return ranking_.Get(); }
    engine::ui::InputField* NameField() const { return nameField_.Get(); }
    engine::ui::InputField* IntroField() const { return introField_.Get(); }
    engine::ui::Button* EditButton() const { return edit_.Get(); }
    engine::ui::Button* ReloadButton() const { return reload_.Get(); }
    engine::ui::Button* MeButton() const { return me_.Get(); }
    engine::ui::Button* TopButton() const { return top_.Get(); }
    engine::ui::Button* IntroOkButton() const { return introOk_.Get(); }
    engine::ui::Button* GameServicesButton() const { return services_.Get(); }
    LBScrollerController* Scroller() const { return scroller_; }

  protected:
    void Awake() override;

  private:
    void StartShow();
    engine::Routine ShowSequence();
    void OnBoardFetched(const std::string& board,
                        const std::vector<LeaderboardModels::TopScore>& scores);
    void ShowState(bool loading, const char* noteKey);

    std::shared_ptr<ScreenContext> context_;
    LBScrollerController* scroller_ = nullptr;
    engine::RoutineId sequence_ = 0;
    engine::Subscription fetchedToken_;
    bool fetched_ = false;

    engine::ui::Ref<engine::ui::LocalizedText> title_;
    engine::ui::Ref<engine::ui::LocalizedText> ranking_;
    engine::ui::Ref<engine::ui::InputField> nameField_;
    engine::ui::Ref<engine::ui::InputField> introField_;
    engine::ui::Ref<engine::ui::Button> edit_;
    engine::ui::Ref<engine::ui::Button> reload_;
    engine::ui::Ref<engine::ui::Button> me_;
    engine::ui::Ref<engine::ui::Button> top_;
    engine::ui::Ref<engine::ui::Button> introOk_;
    engine::ui::Ref<engine::ui::Button> services_;
    engine::ui::Ref<engine::ui::Element> list_;
    engine::ui::Ref<engine::ui::Element> loading_;
    engine::ui::Ref<engine::ui::Element> note_;
    engine::ui::Ref<engine::ui::LocalizedText> noteText_;
    engine::ui::Ref<engine::ui::Element> intro_;
};

}  // namespace Zalvo
