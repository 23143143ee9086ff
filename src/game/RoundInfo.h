#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Lexmill {

// The result record of a finished round: text keys to boxed whole or decimal numbers ("id",
// "winner", "time", "difficulty", "category", "i_rune", "i_sight" for a board; "winner",
// "score", "EventWordsFound" for the event). Screens read it after the round.
class RoundInfo {
  public:
    using Value = std::variant<int32_t, double>;

    void Set(std::string key, Value value) { values_[std::move(key)] = value; }
    bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }
    // The boxed whole number under the key; nullopt when absent or of the other type.
    std::optional<int32_t> Int(std::string_view key) const;
    std::optional<double> Double(std::string_view key) const;
    size_t Count() const { return values_.size(); }
    bool Empty() const { return values_.empty(); }
    void Clear() { values_.clear(); }
    const std::map<std::string, Value, std::less<>>& Values() const { return values_; }

  private:
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace Lexmill
