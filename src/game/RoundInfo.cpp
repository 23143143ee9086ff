/*
 * Reads numbers back out of a round's record by key, without adding keys or converting values.
 */
#include "game/RoundInfo.h"

namespace Lexmill {

std::optional<int32_t> RoundInfo::Int(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    // A stored 12.0 is not turned into 12; only Double returns it.
    if (const auto* value = std::get_if<int32_t>(&it->second)) return *value;
    return std::nullopt;
}

std::optional<double> RoundInfo::Double(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const auto* value = std::get_if<double>(&it->second)) return *value;
    return std::nullopt;
}

}  // namespace Lexmill
