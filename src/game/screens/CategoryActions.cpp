/*
 * Passes each request of the category screens to the part of the game that handles it, found
 * through a screen context whose ownership it shares, so the context lives at least as long as
 * this object.
 */
#include "game/screens/CategoryActions.h"

#include "engine/Engine.h"
#include "engine/flow/BackButton.h"
#include "game/GameController.h"
#include "game/RewardItem.h"
#include "ui/ScreenContext.h"

namespace WordSearch {

GameCategoryActions::GameCategoryActions(Zalvo::ScreenContext& context)
    : context_(context.Share()) {}

void GameCategoryActions::PlayMap_Category(int difficulty, int category) {
    // Without a game controller in the engine the request is dropped silently.
    if (auto* game = context_->Engine().FindComponent<Lexmill::GameController>())
        game->PlayMap_Category(difficulty, category);
}

bool GameCategoryActions::OpenCategoryChest(bool final) {
    auto& random = context_->Engine().GetRandom();
    context_->Rewards().StartRewards(
        final ? Lexmill::Chests::Diamond(random) : Lexmill::Chests::Normal(random), false);
    return true;
}

void GameCategoryActions::Back() {
    context_->Back().Press();
}

Zalvo::Analytics& GameCategoryActions::Reports() {
    return context_->Reports();
}

}  // namespace WordSearch
