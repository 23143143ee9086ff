#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace desktop {

// Walks every registered screen and popup through the game's own events, one after the other,
// and asks for a picture of each once it has settled: the main screen, the game screen (a
// classic board started from the main screen's button), the unlock popup (a locked category's
// tile event). The front end takes the picture of the next drawn frame, names it after the
// screen id and says so with ShotTaken; the guide then moves on and quits after the last one.
class TourGuide : public engine::Component {
  public:
    // The screen id whose picture is wanted now, if any.
    const std::optional<std::string>& WantedShot() const { return wanted_; }
    void ShotTaken();
    const std::vector<std::string>& Taken() const { return taken_; }
    bool Failed() const { return failed_; }

  protected:
    void Start() override;

  private:
    engine::Routine Walk();
    engine::Routine Shoot(std::string id);

    std::optional<std::string> wanted_;
    std::vector<std::string> taken_;
    bool failed_ = false;
};

}  // namespace desktop
