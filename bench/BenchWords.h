#pragma once

#include <string>
#include <vector>

#include "core/BoardConfig.h"

namespace bench {

// The three board sizes the game plays, with candidate lists made the way the puzzle controller
// makes them: more words than fit, none longer than the grid.
struct BoardCase {
    const char* name;
    int side;
    int wordCount;
};
inline constexpr BoardCase kCases[] = {{"6x6", 6, 30}, {"9x9", 9, 66}, {"12x12", 12, 120}};

// The English word lists of the content folder when there are any, else the test fixture.
// `source` tells which.
std::vector<std::u16string> LoadEnglishWords(std::string* source = nullptr);

// `count` words of at most `side` letters drawn from `pool` with a fixed seed, and the config.
WordSearch::BoardConfig MakeConfig(const std::vector<std::u16string>& pool,
                                   const BoardCase& boardCase, int64_t budgetMs, unsigned seed = 7);

}  // namespace bench
