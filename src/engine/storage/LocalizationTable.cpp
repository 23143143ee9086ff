/*
 * Turns a tab-separated text into a table of translations and looks texts up by key in the current
 * language, falling back to English. Load splits the text into lines and cells, builds the new
 * table in local variables and swaps it in at the end, so a rejected text leaves the previous
 * table in place. Bad rows are skipped with a warning, while a bad header rejects the whole text.
 * Lookups go through ColumnOf and Cell, which rely on every stored row having one text per
 * language. Both a successful load and a change of language raise languageChanged.
 */
#include "engine/storage/LocalizationTable.h"

#include <algorithm>

#include "engine/core/Text.h"

namespace engine {
namespace {

// Lines with their 1-based numbers; "\r\n" ends a line as well as "\n".
struct Line {
    int number;
    std::string_view text;
};

// The lines are views into the given text, which has to outlive them. Blank lines are kept so that
// the numbers in warnings match the source.
std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    int number = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++number;
        // "a\nb\n" gives two lines, not a third empty one; empty input gives none.
        if (end == text.size() && line.empty()) break;  // nothing after the last newline
        lines.push_back({number, line});
        start = end + 1;
    }
    return lines;
}

bool Ignored(std::string_view line) {
    // The blank test comes first because front() needs a non-empty line. A '#' marks a comment
    // just in the first column, so " #x" is read as a row.
    return text::Trim(line).empty() || line.front() == '#';
}

// Empty cells are kept: "k\t\tb" gives three cells, the middle one empty, so later texts stay in
// their columns. The result holds at least one cell.
std::vector<std::string_view> SplitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            cells.push_back(line.substr(start));
            return cells;
        }
        cells.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

}  // namespace

std::string LocalizationTable::Unescape(std::string_view cell) {
    std::string out;
    out.reserve(cell.size());
    for (size_t i = 0; i < cell.size(); ++i) {
        const char c = cell[i];
        // A lone backslash at the end of the cell has nothing to combine with and is kept.
        if (c != '\\' || i + 1 == cell.size()) {
            out.push_back(c);
            continue;
        }
        const char next = cell[i + 1];
        if (next == 'n') {
            out.push_back('\n');
        } else if (next == 't') {
            out.push_back('\t');
        } else if (next == '\\') {
            out.push_back('\\');
        } else {
            // Not an escape we know: keep the backslash, the text may mean it.
            out.push_back(c);
            continue;
        }
        // Skips the second character of the pair. A doubled backslash followed by n therefore
        // becomes one backslash and a plain n, not a line break.
        ++i;
    }
    return out;
}

bool LocalizationTable::Load(std::string_view tsv) {
    if (!text::IsValidUtf8(tsv)) {
        log_.Warning("[LocalizationTable] the table is not valid UTF-8; not loaded");
        return false;
    }
    // Has to go before the header is read, or the first cell would not equal "Key".
    if (tsv.substr(0, 3) == "\xEF\xBB\xBF") tsv.remove_prefix(3);  // spreadsheet exports add a BOM

    const auto lines = SplitLines(tsv);
    auto line = lines.begin();
    while (line != lines.end() && Ignored(line->text)) ++line;
    if (line == lines.end()) {
        log_.Warning("[LocalizationTable] the table is empty; not loaded");
        return false;
    }

    std::vector<std::string> languages;
    const auto header = SplitCells(line->text);
    if (text::Trim(header[0]) != "Key" || header.size() < 2) {
        log_.Warning(text::Format(
            "[LocalizationTable] line {0}: the header must be \"Key\" and one column per "
            "language; not loaded",
            line->number));
        return false;
    }
    for (size_t i = 1; i < header.size(); ++i) {
        const std::string code(text::Trim(header[i]));
        // ColumnOf finds the first match, so a repeated code would leave its second column
        // unreachable.
        if (code.empty() ||
            std::find(languages.begin(), languages.end(), code) != languages.end()) {
            log_.Warning(text::Format(
                "[LocalizationTable] line {0}: empty or repeated language code \"{1}\"; not loaded",
                line->number, code));
            return false;
        }
        languages.push_back(code);
    }

    std::vector<std::string> keyOrder;
    std::map<std::string, std::vector<std::string>, std::less<>> rows;
    for (++line; line != lines.end(); ++line) {
        if (Ignored(line->text)) continue;
        const auto cells = SplitCells(line->text);
        // Keeps the rule that Cell depends on when it indexes without a range check. With the
        // header Key, en, de, a row needs exactly three cells, though a text may be empty.
        if (cells.size() != header.size()) {
            log_.Warning(text::Format(
                "[LocalizationTable] line {0}: {1} cells where the header has {2}; row skipped",
                line->number, cells.size(), header.size()));
            continue;
        }
        std::string key(text::Trim(cells[0]));
        if (key.empty()) {
            log_.Warning(
                text::Format("[LocalizationTable] line {0}: empty key; row skipped", line->number));
            continue;
        }
        std::vector<std::string> texts;
        texts.reserve(languages.size());
        // Texts are unescaped but not trimmed, so spaces around them survive, unlike those around
        // keys.
        for (size_t i = 1; i < cells.size(); ++i) texts.push_back(Unescape(cells[i]));
        // When the key exists, try_emplace leaves texts unmoved, so the branch below can still
        // assign it. The key keeps its first place in keyOrder.
        auto [at, inserted] = rows.try_emplace(key, std::move(texts));
        if (inserted) {
            keyOrder.push_back(std::move(key));
        } else {
            log_.Warning(text::Format(
                "[LocalizationTable] line {0}: key \"{1}\" appears again; the later row wins",
                line->number, key));
            at->second = std::move(texts);
        }
    }

    languages_ = std::move(languages);
    keyOrder_ = std::move(keyOrder);
    rows_ = std::move(rows);
    // Raised even though the language is the same, since the texts may differ. It follows the
    // assignments so that listeners read the new table.
    languageChanged();
    return true;
}

// The code is not checked against the loaded columns, so it may be set before Load; an unknown one
// makes Get use English.
void LocalizationTable::SetLanguage(std::string_view code) {
    if (language_ == code) return;
    language_ = std::string(code);
    languageChanged();
}

int LocalizationTable::ColumnOf(std::string_view language) const {
    const auto at = std::find(languages_.begin(), languages_.end(), language);
    return at == languages_.end() ? -1 : static_cast<int>(at - languages_.begin());
}

// Accepts the -1 that ColumnOf returns for an unknown language. The pointer refers into rows_ and
// does not outlast the next successful Load.
const std::string* LocalizationTable::Cell(std::string_view key, int column) const {
    if (column < 0) return nullptr;
    const auto row = rows_.find(key);
    if (row == rows_.end()) return nullptr;
    return &row->second[static_cast<size_t>(column)];
}

std::string LocalizationTable::Get(std::string_view key) const {
    // An empty cell counts as untranslated: with "de" chosen and its cell empty, the "en" text is
    // returned. An unknown key gives an empty string.
    if (const auto* text = Cell(key, ColumnOf(language_)); text && !text->empty()) return *text;
    if (const auto* text = Cell(key, ColumnOf("en")); text) return *text;
    return {};
}

std::string LocalizationTable::Get(std::string_view key,
                                   const std::vector<std::string>& args) const {
    return text::FormatIndexed(Get(key), args);
}

bool LocalizationTable::Has(std::string_view key) const {
    return rows_.find(key) != rows_.end();
}

// Unlike Get, this does not fall back to English, so it shows whether the language has its own
// text.
bool LocalizationTable::HasText(std::string_view key, std::string_view language) const {
    const auto* text = Cell(key, ColumnOf(language));
    return text && !text->empty();
}

std::vector<std::string> LocalizationTable::Keys() const {
    return keyOrder_;
}

}  // namespace engine
