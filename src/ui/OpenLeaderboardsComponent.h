#pragma once

#include "engine/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"

namespace Zalvo {

// The game-services leaderboard button: a press opens the platform's "Top Scores" view (signing
// in first when needed), with a small loading mark over the button for 3 s meanwhile.
class OpenLeaderboardsComponent : public engine::Component {
  public:
    static constexpr double kLoadingSeconds = 3.0;

    OpenLeaderboardsComponent(engine::ui::Button& button, engine::ui::Element& loading);

    void OpenTopScores();
    bool LoadingShown() const;

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::ui::Ref<engine::ui::Button> button_;
    engine::ui::Ref<engine::ui::Element> loading_;
};

}  // namespace Zalvo
