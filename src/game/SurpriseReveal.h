#pragma once

#include <vector>

#include "engine/core/Random.h"
#include "engine/ui/Element.h"

namespace Lexmill {

// The growing-chance draw both round controllers use to reveal one of their surprise candidates:
// every try raises the chance by `step`; the draw r (uniform in [0, 1]) reveals a candidate, picked
// uniformly, when r + `offset` <= the chance. Candidates whose screen is gone count as missing, so
// the one surprise is never spent on nothing; with none left nothing is drawn or raised.
class SurpriseReveal {
  public:
    using Candidates = std::vector<engine::ui::Ref<engine::ui::Element>>;

    // Whether a candidate is still there to be revealed.
    static bool AnyLeft(const Candidates& candidates);
    // One try; true when a candidate was made visible.
    static bool Try(const Candidates& candidates, float& chance, float step, float offset,
                    engine::Random& random);
};

}  // namespace Lexmill
