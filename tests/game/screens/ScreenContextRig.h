#pragma once

#include <memory>

#include "engine/Engine.h"
#include "game/screens/ScreenCatalogue.h"
#include "ui/ScreenContext.h"
#include "ui/UIScreenController.h"

namespace Lexmill::testing {

// A screen context as the scene hands it to the catalogue's builders, with its own screen
// switcher, for tests that build one screen by hand.
struct ScreenContextRig {
    WordSearch::UIScreenController* switcher = nullptr;
    std::shared_ptr<Zalvo::ScreenContext> context;

    explicit ScreenContextRig(engine::Engine& engine,
                              WordSearch::WordSearchController* puzzle = nullptr) {
        switcher = engine.AddComponent<WordSearch::UIScreenController>("UIScreenController");
        context = std::make_shared<Zalvo::ScreenContext>(engine, GameScreens(), *switcher, puzzle);
    }
    Zalvo::ScreenContext& operator*() { return *context; }
};

}  // namespace Lexmill::testing
