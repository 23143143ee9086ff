#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/ComponentRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "monetization/RewardedAdComponent.h"
#include "ui/FunFact.h"
#include "ui/ScreenContext.h"
#include "ui/UIScreen.h"

namespace Lexmill {

class RoundInfo;
class BoardCodeLine;

// The completion screen ("complete"), shown on "Victory" after a classic or category round: the
// hints the round earned, more hints for a rewarded ad, and the rune slots lit one by one. A
// full row of runes opens a normal chest through the reward panel and the runes start again.
// The play button leads on once the runes are shown: home ("VictoryPlay"), or first through the
// store's rating dialog once enough rounds were completed (and then home when it closes).
class UIScreenComplete : public Zalvo::UIScreen {
  public:
    static constexpr const char* kScreenView = "UIVictory";
    static constexpr const char* kAdPlacement = "Hints_Complete";
    static constexpr const char* kCompletedGamesKey = "compelteGame_b";
    static constexpr const char* kAskRatingKey = "askRating";
    static constexpr const char* kRunes = "i_rune";
    static constexpr const char* kHints = "i_sight";
    static constexpr int kRuneSlots = 6;
    // Each step of the rune routine.
    static constexpr double kRuneStepSeconds = 0.25;

    UIScreenComplete(Zalvo::ScreenContext& context, engine::ui::Element& parent);
    ~UIScreenComplete() override;

    void OnShowing(const std::any& data) override;
    void OnHiding() override;
    // The back key leads on as the play button does, once it may.
    bool OnBackKey() override;

    void OnHintAdButton();
    void OnPlayButton();
    void AdComplete(const std::string& id);
    void AdSkipped(const std::string& id);
    void UpdateUI();
    void OpenChest();
    void ResetRunes();
    void CheckForPopups();

    // The rune routine has shown the runes: the play button is live.
    bool RunesShown() const;
    int LitSlots() const;
    // The finished board's code and its share button.
    BoardCodeLine* CodeLine() const { return codeLine_.get(); }

    std::vector<int> stars;
    engine::ui::Ref<engine::ui::Text> _hintRewardText;
    engine::ui::Ref<engine::ui::Text> _hintAdsText;
    engine::ui::Ref<engine::ui::LocalizedText> _playButtonText;
    engine::ui::Ref<engine::ui::Button> _playButton;
    engine::ui::Ref<engine::ui::Button> _hintAdButton;
    std::vector<engine::ui::Ref<engine::ui::Toggle>> _gamesPlayed;
    bool bPlayingAd = false;
    // The quote or fact under the buttons, and which one it shows (-1 before the first).
    engine::ui::Ref<engine::ui::LocalizedText> _funFact;
    int FunFactShown() const;

  protected:
    void Update() override;

  private:
    engine::Routine RuneRoutine();
    void ReadRoundResult(const RoundInfo& result);
    void SetSlots(int lit);
    void ShowHintLabels();
    void StopRunes();

    std::shared_ptr<Zalvo::ScreenContext> context_;
    engine::ComponentRef<Zalvo::RewardedAdComponent> adOffer_;
    engine::RoutineId runes_ = 0;
    // What the hint label says: the hints earned, and whether the ad's hints were added.
    int hintsEarned_ = 0;
    bool adWatched_ = false;
    uint64_t languageShown_ = 0;
    engine::ComponentRef<Zalvo::FunFact> funFact_;
    int funFactIndex_ = -1;
    std::unique_ptr<BoardCodeLine> codeLine_;
};

}  // namespace Lexmill
