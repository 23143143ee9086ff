#pragma once

namespace engine {
class Engine;
}

namespace Lexmill {

// Whether the game screen is shown, and whether the timed event's extra-time offer is open over
// it (the back key then belongs to the offer). The screen and the offer set them; the game
// screen's back step reads them. Kept in a slot of an engine, so every engine starts with both
// off.
struct GameScreenFlags {
    bool visible = false;
    bool extraTimePopupOpen = false;

    static GameScreenFlags& Of(engine::Engine& engine);
    // Of the current engine: for code that holds no engine (the tests of the whole game).
    static GameScreenFlags& Current();
};

}  // namespace Lexmill
