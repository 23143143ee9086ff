#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentRef.h"
#include "engine/core/Event.h"
#include "engine/ui/Element.h"
#include "game/screens/SurpriseRewardBadge.h"
#include "monetization/RewardedAdComponent.h"
#include "ui/ScreenContext.h"

namespace Lexmill {

class GameController_Classic;

// The surprise reward on the game screen: builds its candidates (a hints badge and a coins badge,
// hidden) in the lower corner of an element of the screen, hands them to the round controller,
// which reveals one of them while the player finds words, and plays the rewarded ad a revealed
// badge offers. A completed ad grants and takes the badge away; a skipped or failed one grants
// nothing and leaves it. A badge that was not taken goes when its board is completed or left;
// the controller reveals no second one in the same run.
class SurpriseRewards : public engine::Component {
  public:
    // The analytics name of the ad (its id is empty, as for every screen).
    static constexpr const char* kAdPlacement = "Surprise";
    // How often a shown badge asks whether a rewarded ad is ready.
    static constexpr double kReadyPollSeconds = 0.5;
    // Where the badges sit in their element: its lower right corner, left of the hint button.
    static constexpr float kRightInset = 212.0f;
    static constexpr float kBottomInset = 12.0f;

    // Builds the badges under `parent`, for the screen whose parts the context is building
    // (leaving it hides a revealed badge), if any.
    SurpriseRewards(Zalvo::ScreenContext& context, engine::ui::Element& parent);

    // The candidates go to the round controller (again when the screen is shown: it may have been
    // given others meanwhile).
    void HandTo(GameController_Classic& classic);
    void HandTo(std::vector<engine::ui::Ref<engine::ui::Element>>& candidates);
    SurpriseRewardBadge* Badge(SurpriseRewardBadge::Kind kind) const;
    // The badge on show, or null.
    SurpriseRewardBadge* Revealed() const;
    void HideAll();

    // A tap on a badge asks for a rewarded ad; the outcome arrives through the handlers, and
    // only for this request.
    void OnBadgeClicked(SurpriseRewardBadge::Kind kind);
    void AdComplete(SurpriseRewardBadge::Kind kind);
    bool AdUnderWay() const;

    // Raised after a reward was granted (the screen shows its new hint count).
    engine::Event<> Granted;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    bool BoardInPlay() const;
    Zalvo::RewardedAdComponent* Offer(SurpriseRewardBadge::Kind kind) const;

    std::vector<engine::ui::Ref<SurpriseRewardBadge>> badges_;
    std::shared_ptr<Zalvo::ScreenContext> context_;
    Zalvo::UIScreen* screen_ = nullptr;
    // Each badge's ad offer, polling while its badge is on show.
    std::vector<
        std::pair<SurpriseRewardBadge::Kind, engine::ComponentRef<Zalvo::RewardedAdComponent>>>
        offers_;
};

}  // namespace Lexmill
