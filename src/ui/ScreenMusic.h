#pragma once

#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/ComponentRef.h"
#include "engine/core/Subscription.h"

namespace WordSearch {
class UIScreenController;
}

namespace Zalvo {

class AudioController;

// The music of the screens: the menu piece on the main menu and the game selector, the play
// piece on the game screen, cross-fading as the screen switcher changes screens. Screens not in
// the table (and overlays) keep what plays.
class ScreenMusic : public engine::Component {
  public:
    ScreenMusic(WordSearch::UIScreenController& screens, AudioController* audio);

    // Screen id -> the clip list of its music.
    static const std::map<std::string, std::string>& Table();
    const std::string& Playing() const { return playing_; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void Switched(const std::string& to);

    WordSearch::UIScreenController& screens_;
    engine::ComponentRef<AudioController> audio_;
    engine::Subscription switching_;
    std::string playing_;
};

}  // namespace Zalvo
