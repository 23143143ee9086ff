#pragma once

#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/Text.h"

namespace Zalvo {
class ScreenContext;
}

namespace Lexmill {

// One candidate of the surprise reward on the game screen: a small round badge that offers hints
// or coins for watching a rewarded ad. It is hidden until the round controller reveals it; it
// only draws and grants, the SurpriseRewards component decides when it is tapped and shown.
class SurpriseRewardBadge : public engine::ui::Element {
  public:
    enum class Kind { Hints, Coins };

    // The whole badge: the disc with its tag below it.
    static constexpr float kDisc = 160.0f;
    static constexpr float kWidth = 190.0f;
    static constexpr float kHeight = 196.0f;
    // Opacity of a badge that cannot be tapped (no ad is ready to be shown).
    static constexpr float kInactiveAlpha = 0.5f;
    static constexpr float kPopSeconds = 0.35f;

    // The context animates the badge's reveal.
    SurpriseRewardBadge(Zalvo::ScreenContext& context, Kind kind);

    Kind GetKind() const { return kind_; }
    // What a watched ad grants now (the remote value, subscriber bonus included).
    static int Amount(Kind kind);
    int Amount() const { return Amount(kind_); }
    // Adds the reward to the profile.
    static void Grant(Kind kind);
    // The sound action of the grant.
    static const char* RewardSound(Kind kind);

    // Ready: full opacity and taps go through; not ready: dimmed and taps do nothing.
    void SetReady(bool ready);
    bool Ready() const { return ready_; }
    // The amount and the "watch an ad" tag, in the current language.
    void Refresh();

    engine::ui::Button* Disc() const { return disc_.Get(); }
    engine::ui::Text* AmountText() const { return amount_.Get(); }
    engine::ui::Text* TagText() const { return tag_.Get(); }

  protected:
    // Revealed: up to date, with a small pop.
    void OnEnabled() override;

  private:
    void BuildMark(engine::ui::Element& disc);

    std::shared_ptr<Zalvo::ScreenContext> context_;
    Kind kind_;
    bool ready_ = true;
    engine::ui::Ref<engine::ui::Button> disc_;
    engine::ui::Ref<engine::ui::Text> amount_;
    engine::ui::Ref<engine::ui::Text> tag_;
};

}  // namespace Lexmill
