#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/core/Event.h"

namespace Lexmill {

// The game-wide background notifications: a theme was bought (every shop tile prices itself
// again), the equipped theme changed (every background element shows the new one), and the
// repeating background stops (true) or resumes (false) scrolling. Kept in the current engine.
class BackgroundGlobal {
  public:
    // 1 + the number of themes bought in the shop.
    static constexpr const char* kThemesUnlockedPref = "ThemesUnlocked";
    // The profile's equip slot of the theme.
    static constexpr const char* kThemeSlot = "Theme";

    static engine::Event<>& BackgroundPurchased() { return State().purchased; }
    static engine::Event<>& BackgroundChanged() { return State().changed; }
    static engine::Event<bool>& BackgroundPaused() { return State().paused; }

    // The next theme's price: base x factor x "ThemesUnlocked" (the remote tunables give base
    // and factor), so every theme bought makes the next one dearer.
    static int Price(int base, int mult);
    static int ThemesUnlocked();
    // After a theme was bought in the shop.
    static void CountPurchase();

    // The theme the profile has equipped, "" without a profile or a theme.
    static std::string EquippedTheme();

  private:
    struct Slot {
        engine::Event<> purchased;
        engine::Event<> changed;
        engine::Event<bool> paused;
    };
    static Slot& State() { return engine::Engine::Get().Slot<Slot>(); }
};

}  // namespace Lexmill
