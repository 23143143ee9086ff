// The theme catalogue (content/themes.json) with each theme's colour roles, and a canvas theme
// on its own.
#include <cstdlib>
#include <set>

#include "FuzzSupport.h"
#include "engine/ui/Theme.h"
#include "profile/BackgroundDatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzzing::AsText(data, size);
    std::string error;
    (void)engine::ui::Theme::FromJson(text, error);
    error.clear();
    const auto catalogue = Lexmill::BackgroundDatabase::FromJson(text, error);
    if (!catalogue) {
        if (error.empty()) std::abort();  // a refusal says why
        return 0;
    }
    // An accepted catalogue has a picture for every theme and finds each by its one id.
    std::set<std::string> ids;
    for (int i = 0; i < catalogue->Count(); ++i) {
        const auto* entry = catalogue->Get(i);
        if (!entry || entry->ID.empty() || entry->Image.empty()) std::abort();
        if (!ids.insert(entry->ID).second) std::abort();
        if (catalogue->IndexOf(entry->ID) != i || catalogue->GetByID(entry->ID) != entry)
            std::abort();
    }
    return 0;
}
