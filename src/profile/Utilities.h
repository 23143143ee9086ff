#pragma once

#include <string>

#include "engine/storage/Json.h"

namespace Zalvo {

// Small helpers shared by the save files, animations and screen transitions.
struct Utilities {
    // Compact JSON text of a value tree: objects in insertion order, no blanks, strings with their
    // quotes, backslashes and control characters escaped, numbers in the 15-digit general form
    // (0.5, 3, 63871234567.1235, 1E+16, 1E-05), never dependent on the locale. With
    // addQuoteEscapes every quote the writer emits itself is written \" (for embedding).
    static std::string ConvertToJsonString(const engine::Json& data, bool addQuoteEscapes);
    // A double in the 15-significant-digit general form used by ConvertToJsonString.
    static std::string FormatNumber(double value);
    // Milliseconds since 1970-01-01 00:00 UTC, from the engine's clock.
    static double SystemTimeInMilliseconds();
    // Visible size of the main orthographic camera in world units.
    static float WorldWidth();
    static float WorldHeight();
};

}  // namespace Zalvo

namespace WordSearch {
using Utilities = Zalvo::Utilities;
}  // namespace WordSearch
