#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"

namespace engine {

// The game's text table: UTF-8, tab-separated. The first row is "Key" and one language code per
// column ("Key\ten\tde\tes"), then one row per key. In a cell "\n" is a line break, "\t" a tab and
// "\\" a backslash. Blank lines and lines starting with '#' are ignored.
//
// Lookups use the current language ("en" until set); an empty or missing cell falls back to the
// "en" text, then to empty text.
class LocalizationTable {
  public:
    explicit LocalizationTable(Logger& log) : log_(log) {}

    // Replaces the table. False (with a warning, the old table kept) for text that is not UTF-8 or
    // has no valid header. Rows with the wrong number of cells are skipped with a warning naming
    // the line; a later row for the same key replaces the earlier one, with a warning.
    bool Load(std::string_view tsvText);

    // A code the table lacks is kept; its lookups show the "en" text.
    void SetLanguage(std::string_view code);
    const std::string& Language() const { return language_; }

    std::string Get(std::string_view key) const;
    // "{0}", "{1}" ... replaced by the arguments.
    std::string Get(std::string_view key, const std::vector<std::string>& args) const;
    bool Has(std::string_view key) const;
    // True when the key has a non-empty cell in that language.
    bool HasText(std::string_view key, std::string_view language) const;

    // In column order.
    std::vector<std::string> Languages() const { return languages_; }
    // In the order of first appearance in the table.
    std::vector<std::string> Keys() const;

    static std::string Unescape(std::string_view cell);

    // After SetLanguage changed the language or Load replaced the table: shown texts are stale.
    Event<> languageChanged;

  private:
    int ColumnOf(std::string_view language) const;
    const std::string* Cell(std::string_view key, int column) const;

    Logger& log_;
    std::string language_ = "en";
    std::vector<std::string> languages_;
    std::vector<std::string> keyOrder_;
    std::map<std::string, std::vector<std::string>, std::less<>> rows_;
};

}  // namespace engine
