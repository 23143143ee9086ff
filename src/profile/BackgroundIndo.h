#pragma once

#include <string>

#include "engine/ui/Theme.h"
#include "engine/ui/Types.h"

namespace Lexmill {

// One theme of the catalogue: its id (also the profile item that says the player owns it), its
// picture, the key of its name, and how it restyles the screens: the colour of the line through a
// found word, the colour of hinted letters, and the theme roles it replaces on the canvas.
struct BackgroundIndo {
    std::string ID = "0";
    std::string Image;
    std::string NameKey;
    engine::ui::Color WordFoundLine{0.0f, 1.0f, 0.0f, 1.0f};
    engine::ui::Color HintHighlight{0.0f, 0.5f, 1.0f, 1.0f};
    engine::ui::Theme Roles;
};

}  // namespace Lexmill
