/*
 * Handles are resolved anew on each call, so the draw covers only elements that still exist, while
 * the caller keeps the raised chance.
 */
#include "game/SurpriseReveal.h"

namespace Lexmill {

bool SurpriseReveal::AnyLeft(const Candidates& candidates) {
    for (const auto& candidate : candidates)
        if (candidate.Get() != nullptr) return true;
    return false;
}

bool SurpriseReveal::Try(const Candidates& candidates, float& chance, float step, float offset,
                         engine::Random& random) {
    std::vector<engine::ui::Element*> live;
    for (const auto& candidate : candidates)
        if (engine::ui::Element* element = candidate.Get()) live.push_back(element);
    if (live.empty()) return false;
    chance += step;
    // With chance 0.1, step 0.2 and offset 0.1, a draw of 0.15 reveals (0.25 against 0.3).
    if (random.Value() + offset > chance) return false;
    const int pick = random.Range(0, static_cast<int>(live.size()));
    live[static_cast<size_t>(pick)]->SetActive(true);
    return true;
}

}  // namespace Lexmill
