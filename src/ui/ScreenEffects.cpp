#include "ui/ScreenEffects.h"

#include <algorithm>

namespace Zalvo {

void BalanceTargets::Add(const std::string& item, engine::ui::Element& icon) {
    // Balances go with their screens: forget those that are gone.
    std::erase_if(icons_, [](const auto& entry) { return entry.second.Get() == nullptr; });
    icons_.emplace_back(item, &icon);
}

engine::ui::Element* BalanceTargets::Visible(const std::string& item) const {
    for (const auto& [name, ref] : icons_) {
        engine::ui::Element* icon = ref.Get();
        // A screen slid away or faded out still holds its balance; only one in sight counts.
        if (name == item && icon != nullptr && icon->ActiveInHierarchy() &&
            icon->FinalAlpha() > 0.5f)
            return icon;
    }
    return nullptr;
}

}  // namespace Zalvo
