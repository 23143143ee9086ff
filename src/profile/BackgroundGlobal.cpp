/*
 * Prices the next theme from a saved purchase count and looks up the theme equipped by user 0.
 * CountPurchase must run before prices are asked for again, because Price reads the stored count.
 */
#include "profile/BackgroundGlobal.h"

#include <limits>

#include "engine/storage/Prefs.h"
#include "profile/User.h"
#include "profile/UserController.h"

namespace Lexmill {

int BackgroundGlobal::ThemesUnlocked() {
    // Without a stored value this is 1, so base 100 and mult 2 give 200, then 400 after one
    // purchase.
    return engine::Engine::Get().GetPrefs().GetInt(kThemesUnlockedPref, 1);
}

int BackgroundGlobal::Price(int base, int mult) {
    // A damaged preference or huge remote values never wrap round to a cheap theme.
    const long long price = static_cast<long long>(base) * mult * ThemesUnlocked();
    if (price > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return price < 0 ? 0 : static_cast<int>(price);
}

void BackgroundGlobal::CountPurchase() {
    auto& prefs = engine::Engine::Get().GetPrefs();
    prefs.SetInt(kThemesUnlockedPref, ThemesUnlocked() + 1);
    prefs.Save();
}

std::string BackgroundGlobal::EquippedTheme() {
    const Zalvo::User* user = Zalvo::UserController::GetUser(0);
    return user != nullptr ? user->GetEquippedItem(kThemeSlot) : std::string();
}

}  // namespace Lexmill
