/*
 * Supplies the tour with two staged pictures of the game screen, reached mostly by feeding key and
 * pointer input to the canvas. Each entry has a show step that brings the state about, a ready
 * step that tests whether it has been reached, and a leave step that undoes what would otherwise
 * carry on. The steps hand each other no data: each looks up what it needs from the context again,
 * and both show steps stop early when there is no game screen or board.
 */
#include "game/screens/BoardTourViews.h"

#include <algorithm>

#include "boardview/CharacterGrid.h"
#include "boardview/GridKeyboardCursor.h"
#include "core/WordSearchController.h"
#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/screens/UIScreenGame.h"
#include "profile/OptionsController.h"
#include "ui/ScreenContext.h"
#include "ui/ScreenIds.h"

namespace Lexmill {

namespace {

using engine::ui::KeyCode;
using Zalvo::ScreenContext;

// Words found for the colour-blind palette's picture.
constexpr int kFoundWords = 3;

UIScreenGame* Game(ScreenContext& context) {
    return context.Engine().FindComponent<UIScreenGame>();
}

// Down and up go out as a pair, so no key is left held before the next one. The loops in
// SelectByKeys read the cursor straight after this call, so they depend on RawInput having moved
// it by then.
void Key(ScreenContext& context, KeyCode key) {
    context.Canvas().RawInput({engine::ui::RawInputEvent::Type::KeyDown, key});
    context.Canvas().RawInput({engine::ui::RawInputEvent::Type::KeyUp, key});
}

// The keys walk the cursor to the first word's first letter, start there and go two letters
// along it, so the picture shows the frame and a selection under way.
void SelectByKeys(ScreenContext& context) {
    UIScreenGame* game = Game(context);
    const WordSearch::Board* board = game != nullptr ? game->PlayBoard() : nullptr;
    WordSearch::GridKeyboardCursor* cursor = game != nullptr ? game->Cursor() : nullptr;
    if (board == nullptr || cursor == nullptr || board->wordPlacements.empty()) return;
    const WordSearch::WordPlacement& word = *board->wordPlacements.front();
    const WordSearch::Position from = word.CellAt(0);
    // The target is the third letter, or the last one of a shorter word: five letters give min(2,
    // 4) = 2, two letters give min(2, 1) = 1.
    const WordSearch::Position to =
        word.CellAt(std::min<int32_t>(2, static_cast<int32_t>(word.word.size()) - 1));
    // Rows are walked before columns. With the cursor shown at (1, 1) and a cell at (3, 3), the
    // keys are Down, Down, Right, Right, so on a diagonal word the cursor leaves the line on the
    // way and only the end cell counts.
    const auto walk = [&](const WordSearch::Position& cell) {
        // The first key shows the cursor and gives the grid the keys.
        if (!cursor->Shown()) Key(context, KeyCode::Down);
        while (cursor->Row() < cell.row) Key(context, KeyCode::Down);
        while (cursor->Row() > cell.row) Key(context, KeyCode::Up);
        while (cursor->Col() < cell.col) Key(context, KeyCode::Right);
        while (cursor->Col() > cell.col) Key(context, KeyCode::Left);
    };
    // The order matters: the press must come on the first letter, and the second walk then
    // stretches the selection. There is no second press, so the selection stays open, which is
    // what the ready step looks for.
    walk(from);
    cursor->Press();
    walk(to);
}

// A few words found with the pointer, as a player drags them, and a hint on one still hidden.
void FindWordsAndHint(ScreenContext& context) {
    Zalvo::OptionsController::SetColourBlindPalette(true);
    UIScreenGame* game = Game(context);
    const WordSearch::Board* board = game != nullptr ? game->PlayBoard() : nullptr;
    if (board == nullptr) return;
    auto& canvas = context.Canvas();
    int found = 0;
    for (size_t w = 0; w < board->wordPlacements.size() && found < kFoundWords; ++w) {
        // Words already found are passed over without being counted. With words 0 and 2 found, the
        // drags go over 1, 3 and 4.
        if (game->IsWordFound(w)) continue;
        const WordSearch::WordPlacement& placement = *board->wordPlacements[w];
        const auto first = game->CellOnCanvas(placement.CellAt(0).row, placement.CellAt(0).col);
        const WordSearch::Position end =
            placement.CellAt(static_cast<int32_t>(placement.word.size()) - 1);
        const auto last = game->CellOnCanvas(end.row, end.col);
        // Both ends are checked before the pointer goes down, so a letter with no point on the
        // canvas never leaves a drag half done. It ends the whole step, hint included.
        if (!first || !last) return;
        canvas.PointerDown(0, *first);
        canvas.PointerMove(0, *last);
        canvas.PointerUp(0, *last);
        ++found;
    }
    if (WordSearch::WordSearchController* puzzle = context.Puzzle())
        puzzle->CHEAT_ShowHint_Random(false);
}

}  // namespace

const std::vector<TourView>& BoardTourViews() {
    // Built on the first call and kept for the rest of the program, so callers may hold on to the
    // reference.
    static const std::vector<TourView> views = {
        {.id = "game-keyboard",
         .after = Zalvo::Screens::Game,
         .step = {.show = SelectByKeys,
                  .ready =
                      [](ScreenContext& context) {
                          UIScreenGame* game = Game(context);
                          return game != nullptr && game->Cursor() != nullptr &&
                                 game->Cursor()->Shown() && game->Cursor()->Selecting();
                      },
                  .leave =
                      [](ScreenContext& context) {
                          if (UIScreenGame* game = Game(context); game && game->Cursor())
                              game->Cursor()->Cancel();
                      }}},
        {.id = "game-colourblind",
         .after = Zalvo::Screens::Game,
         .step = {
             .show = FindWordsAndHint,
             .ready =
                 [](ScreenContext& context) {
                     UIScreenGame* game = Game(context);
                     return game != nullptr && game->Grid() != nullptr &&
                            game->Grid()->highlights.size() >= kFoundWords;
                 },
             .leave =
                 [](ScreenContext&) { Zalvo::OptionsController::SetColourBlindPalette(false); }}},
    };
    return views;
}

}  // namespace Lexmill
