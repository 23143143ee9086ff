// A category's word list with the filter words and the filler alphabet, read and cleaned the
// way the puzzle controller does before it builds boards. The input holds the three files in
// that order, cut by lines "@@@@".
#include <cstdlib>

#include "FuzzSupport.h"
#include "content/ContentConfig.h"
#include "content/WordLists.h"
#include "engine/storage/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace WordLists = WordSearch::WordLists;
    const auto parts = fuzzing::SplitInput(fuzzing::AsText(data, size), "\n@@@@\n", 3);
    const std::filesystem::path root = fuzzing::EmptyDir("content");
    fuzzing::WriteFile(root / "en" / "Fuzz.txt", parts[0]);
    fuzzing::WriteFile(root / "filter" / "en.txt", parts[1]);
    fuzzing::WriteFile(root / "alphabets" / "en.txt", parts[2]);

    engine::Logger& log = fuzzing::QuietLog();
    const engine::Resources resources(root);
    const auto filterWords = WordSearch::ContentConfig::ReadFilterWords(resources, log);
    (void)WordSearch::ContentConfig::ReadAlphabets(resources, log);

    WordSearch::CategoryInfo category;
    category.categoryName = "Fuzz";
    category.wordsFile = WordLists::LoadTextResource(resources, "en/Fuzz");
    constexpr int kLimit = 12;
    auto lines = WordLists::LinesOf(category, log);
    WordLists::CleanCategoryWords(category.categoryKey(), lines, kLimit, &filterWords, log);
    for (const auto& line : lines)
        if (WordLists::WordLength(WordLists::CleanLine(line)) > kLimit) std::abort();
    return 0;
}
