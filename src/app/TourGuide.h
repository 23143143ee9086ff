#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace desktop {

// Walks every row of the screen catalogue in its order, bringing each up as its row's tour step
// says (by default through the row's first game event), and asks for a picture of each once it
// has settled. The front end takes the picture of the next drawn frame, names it after the row's
// id and says so with ShotTaken; the guide then moves on and quits after the last one.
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
