#pragma once

#include <memory>
#include <string>

#include "content/ContentRecords.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/screens/CategoryActions.h"

namespace Zalvo {
class ScreenContext;
}

namespace WordSearch {

// One category tile of the category list: its name, icon, level, next chest, completion, and the
// tap that claims a chest, plays the next level or opens the unlock screen. The tile decides the
// difficulty of the next level: hard once complete, normal for a level that earns a chest, else
// easy.
class UICategoryElement : public engine::ui::Element {
  public:
    // Picture ids of the next-reward icon.
    static constexpr const char* kBoxPicture = "ui/RewardBox";
    static constexpr float kCardGap = 30.0f;
    static constexpr const char* kGemPicture = "ui/RewardGem";
    // On the play button of a locked category.
    static constexpr const char* kLockPicture = "ui/Lock";
    // Suffixes of the chest flags ("Animals_r_0" ...): first chest, second chest, final chest.
    static constexpr const char* kChestFlagSuffixes[3] = {"_r_0", "_r_1", "_r_2"};

    // The context keeps the chest flags, carries the game events a tap raises and runs the
    // tile's wait for the game screen.
    explicit UICategoryElement(Zalvo::ScreenContext& context);
    ~UICategoryElement() override;

    void SetData(std::shared_ptr<CategoryInfo> info);
    // What a tap asks of the game; without it a tap claims and plays nothing.
    void SetActions(std::shared_ptr<CategoryActions> actions) { actions_ = std::move(actions); }
    const std::shared_ptr<CategoryInfo>& Info() const { return info_; }

    // A chest of this category can be claimed now.
    bool CanClaimReward() const;
    // Claims the first claimable chest (normal chest for the first two, final chest for the last).
    void GiveReward();
    // The tile was tapped.
    void OnClick();

    // Level of the reward shown on the tile, -1 when none is shown.
    int NextRewardLevel() const { return nextRewardLevel_; }
    // Difficulty the next level of this category is played at.
    int NextDifficulty() const;
    // Between a tap that started a game and one second after the game screen was asked for.
    bool IsBusy() const { return busy_; }

    // Parts of the tile, for the renderer and for tests.
    engine::ui::Button* button = nullptr;
    engine::ui::Image* icon = nullptr;
    engine::ui::Image* banner = nullptr;
    engine::ui::LocalizedText* nameText = nullptr;
    engine::ui::LocalizedText* levelText = nullptr;
    engine::ui::Element* rewardGroup = nullptr;
    engine::ui::Image* rewardIcon = nullptr;
    engine::ui::LocalizedText* rewardText = nullptr;
    engine::ui::LocalizedText* percentText = nullptr;
    engine::ui::Image* fillBar = nullptr;
    engine::ui::Element* completePanel = nullptr;
    engine::ui::Element* unlockedPanel = nullptr;
    engine::ui::Element* lockedPanel = nullptr;
    engine::ui::Image* playButton = nullptr;
    engine::ui::Image* lockedPlayButton = nullptr;
    engine::ui::Image* lockIcon = nullptr;
    engine::ui::Image* claimBadge = nullptr;

  private:
    void RefreshBadge();
    void StartShowGameScreen();

    std::shared_ptr<Zalvo::ScreenContext> context_;
    std::shared_ptr<CategoryInfo> info_;
    std::shared_ptr<CategoryActions> actions_;
    int nextRewardLevel_ = -1;
    bool busy_ = false;
    engine::RoutineId routine_ = 0;
};

}  // namespace WordSearch
