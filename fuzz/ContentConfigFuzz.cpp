// The shipped tables: categories.json, modes.json and difficulties.json (the input holds the
// three in that order, cut by lines "@@@@"), read as the game reads them at start.
#include <cmath>
#include <cstdlib>

#include "FuzzSupport.h"
#include "content/ContentConfig.h"
#include "engine/storage/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = fuzzing::SplitInput(fuzzing::AsText(data, size), "\n@@@@\n", 3);
    const std::filesystem::path root = fuzzing::EmptyDir("content");
    fuzzing::WriteFile(root / "categories.json", parts[0]);
    fuzzing::WriteFile(root / "modes.json", parts[1]);
    fuzzing::WriteFile(root / "difficulties.json", parts[2]);
    fuzzing::WriteFile(root / "en" / "Animals.txt", "cat\ndog\n");

    const engine::Resources resources(root);
    const WordSearch::ContentConfig config =
        WordSearch::ContentConfig::Load(resources, fuzzing::QuietLog());
    // The game always starts with playable tables.
    if (config.categories.empty() || config.modes.empty() || config.difficulties.size() != 3)
        std::abort();
    for (const auto& row : config.difficulties)
        if (row.boardRowSize < 1 || row.boardColumnSize < 1 || row.maxWords < 1 ||
            !std::isfinite(row.timedModeStartTime) || !std::isfinite(row.timedModeFoundBouns))
            std::abort();
    return 0;
}
