// The text table (content/Localization.tsv), looked up in every language it names.
#include "FuzzSupport.h"
#include "engine/storage/LocalizationTable.h"

// Loads the input as a table and looks up each key under each language; results are discarded, so
// a finding shows as a crash, not a mismatch.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzzing::AsText(data, size);
    engine::LocalizationTable table(fuzzing::QuietLog());
    if (!table.Load(text)) return 0;
    // Two arguments look like placeholders themselves, to try substitution with values that
    // contain {1} and {0}.
    const std::vector<std::string> args = {"A", "{1}", "{0}"};
    for (const std::string& language : table.Languages()) {
        table.SetLanguage(language);
        for (const std::string& key : table.Keys()) {
            (void)table.Get(key);
            (void)table.Get(key, args);
            (void)table.HasText(key, language);
        }
    }
    return 0;
}
