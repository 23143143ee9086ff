/*
 * Turns board states and game types into string literals, which callers can keep without copying
 * or freeing.
 */
#include "core/BoardState.h"

#include "core/GameType.h"

namespace WordSearch {

const char* BoardStateName(BoardState state) {
    switch (state) {
        case BoardState::None:
            return "None";
        case BoardState::Generating:
            return "Generating";
        case BoardState::BoardActive:
            return "BoardActive";
        case BoardState::Completed:
            return "Completed";
        case BoardState::TimesUp:
            return "TimesUp";
    }
    // Only a value outside the enum gets here. With no default label, compilers can warn when a
    // new enumerator lacks a case.
    return "None";
}

const char* GameTypeName(GameType type) {
    switch (type) {
        case GameType::Classic:
            return "Classic";
        case GameType::Categories:
            return "Categories";
        case GameType::Event:
            return "Event";
    }
    return "Classic";
}

}  // namespace WordSearch
