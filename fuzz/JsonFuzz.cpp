// The JSON reader every save file and reply goes through: under the default limits and under
// tight ones (where the limit check, not the parser, has to stop deep or wide input).
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/storage/Json.h"

namespace {

void Check(std::string_view text, const engine::JsonLimits& limits) {
    const std::optional<engine::Json> parsed = engine::TryParseJson(text, limits);
    if (!parsed) return;
    if (!engine::JsonWithinLimits(text, limits)) std::abort();  // parsed past its own limits
    // What was read writes back as JSON that reads again to the same text.
    const std::string written = parsed->dump();
    const std::optional<engine::Json> again = engine::TryParseJson(written);
    if (!again || again->dump() != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzzing::AsText(data, size);
    Check(text, {});
    engine::JsonLimits tight;
    tight.maxDepth = 4;
    tight.maxObjectKeys = 8;
    tight.maxBytes = 512;
    Check(text, tight);
    return 0;
}
