#pragma once

#include "app/GameScenes.h"

namespace app_test {

// The start most app tests play from: straight to an easy English board of Animals.
inline desktop::ShellSettings QuickPlayAnimals() {
    desktop::ShellSettings settings;
    settings.playAtOnce = true;
    settings.category = "Animals";
    settings.difficulty = 0;
    settings.language = "en";
    return settings;
}

}  // namespace app_test
