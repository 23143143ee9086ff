#pragma once

#include <string>
#include <vector>

#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "engine/ui/Types.h"
#include "online/TopScore.h"

namespace engine {
class Prefs;
class Random;
}  // namespace engine
namespace engine::ui {
class Theme;
}

namespace Zalvo {

class UIDatabaseCountryFlags;

// What every row of a board needs to know beyond its record.
struct BoardRowContext {
    std::string playerId;  // the player's account id, empty without a sign-in
    engine::Prefs* prefs = nullptr;
    engine::Random* random = nullptr;
    int fakeVipUsers = 25;
    const UIDatabaseCountryFlags* flags = nullptr;
};

// One row of a board: rank, flag, name, score and the subscriber badge. Up to `FakeVipUsers`
// other players are shown with the badge though they are not subscribers, each decided once per
// device and kept in the preferences ("fakevip" counts them, "fakevip<id>" holds each decision).
class UIBoardDisplayComponent : public engine::ui::Element {
  public:
    static constexpr const char* kFakeVipPref = "fakevip";
    static constexpr float kFakeVipChance = 0.05f;

    UIBoardDisplayComponent(const engine::ui::Theme& theme, const BoardRowContext& rows);

    void InitComponent(const LeaderboardModels::TopScore& topScore, bool bIstime);
    void SetRankColor(int rank);

    engine::ui::Ref<engine::ui::Text> Name;
    engine::ui::Ref<engine::ui::LocalizedText> Score;
    engine::ui::Ref<engine::ui::Text> RankingText;
    engine::ui::Ref<engine::ui::Text> Country;
    engine::ui::Ref<engine::ui::Image> Avatar;
    engine::ui::Ref<engine::ui::Image> Flag;
    std::vector<engine::ui::Ref<engine::ui::Image>> ImagesToSetGreen;
    engine::ui::Color ColorMe;
    engine::ui::Color ColorGold;
    engine::ui::Color ColorSilver;
    engine::ui::Color ColorBronze;
    engine::ui::Color ColorOther = engine::ui::Color::White();
    bool IsMe = false;
    // Whether the badge shows for the record shown.
    bool ShowsBadge() const;

  private:
    int DecideVip(const LeaderboardModels::TopScore& topScore) const;

    const BoardRowContext& rows_;
};

}  // namespace Zalvo
