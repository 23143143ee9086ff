// Board codes typed or pasted by a player (`--board CODE`, `generate --board CODE`).
#include <cstdlib>

#include "FuzzSupport.h"
#include "core/BoardCode.h"
#include "core/BoardCreator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzzing::AsText(data, size);
    using WordSearch::BoardCode;
    const int version = WordSearch::BoardCreator::kGeneratorVersion;
    const BoardCode::Decoded decoded = BoardCode::Decode(text, version);
    if (!decoded.recipe) {
        if (decoded.error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    // An accepted code is one this game writes: its recipe encodes and decodes to itself.
    const std::optional<std::string> code = BoardCode::Encode(*decoded.recipe);
    if (!code) std::abort();
    const BoardCode::Decoded again = BoardCode::Decode(*code, version);
    if (!again.recipe || !(*again.recipe == *decoded.recipe)) std::abort();
    return 0;
}
