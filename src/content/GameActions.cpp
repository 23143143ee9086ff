/*
 * Keeps the installed game actions in a slot of the current engine, starting with the silent
 * implementation.
 */
#include "content/GameActions.h"

#include "engine/Engine.h"

namespace WordSearch {

namespace {
struct Slot {
    std::shared_ptr<IGameActions> actions = std::make_shared<NullGameActions>();
};
}  // namespace

IGameActions& GameActions::Get() {
    return *engine::Engine::Get().Slot<Slot>().actions;
}

// Null puts the silent implementation back, so Get has an object to return.
void GameActions::Set(std::shared_ptr<IGameActions> actions) {
    engine::Engine::Get().Slot<Slot>().actions =
        actions ? std::move(actions) : std::make_shared<NullGameActions>();
}

}  // namespace WordSearch
