/*
 * Picks the interface language and keeps its code in a slot of the current engine. Init loads the
 * translation table first and then asks for the saved choice; without one, the system language
 * decides between Spanish and English. Both routes end in the setter, which updates the state, the
 * table and the preference store together. A table that cannot be read gives a warning and the
 * language is still chosen.
 */
#include "content/LocalizationController.h"

#include <cctype>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"

namespace Zalvo {

namespace {
struct State {
    std::string language = "en";
};
State& GetState() {
    return engine::Engine::Get().Slot<State>();
}

// "es_ES.UTF-8" -> "es"; "C" and "POSIX" say nothing about the language.
std::string CodeOf(std::string locale) {
    // For "es_MX:en" the cut leaves "es_MX", and the next one leaves "es".
    const size_t colon = locale.find(':');  // LANGUAGE is a priority list
    if (colon != std::string::npos) locale = locale.substr(0, colon);
    const size_t end = locale.find_first_of("_.@-");
    std::string code = locale.substr(0, end);
    if (code == "C" || code == "POSIX") return "";
    // The cast matters because tolower is undefined for negative char values.
    for (auto& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code;
}
}  // namespace

void LocalizationController::Init() {
    auto& engine = engine::Engine::Get();
    if (auto table = engine.GetResources().LoadText(kTableResource)) {
        engine.Localization().Load(*table);
    } else {
        engine.Log().Warning("[LocalizationController] The translation table \"" +
                             std::string(kTableResource) + "\" could not be read.");
    }
    GetSavedLanguage();
}

const std::string& LocalizationController::Language() {
    return GetState().language;
}

void LocalizationController::Language(const std::string& code) {
    auto& state = GetState();
    // The state starts as "en", so choosing "en" on a first run stops here and writes no
    // preference; the next start consults the system again.
    if (code == state.language) return;
    state.language = code;
    auto& engine = engine::Engine::Get();
    engine.Localization().SetLanguage(code);
    SaveLanguage();
}

void LocalizationController::SetLanguage(const std::string& /*lang*/) {
    Language(SystemLanguage() == "es" ? "es" : "en");
}

void LocalizationController::GetSavedLanguage() {
    auto& prefs = engine::Engine::Get().GetPrefs();
    const std::string saved = prefs.HasKey(kLanguagePref) ? prefs.GetString(kLanguagePref, "") : "";
    // A key of another type or an empty value is no choice at all.
    if (!saved.empty()) {
        Language(saved);
    } else {
        SetLanguage();
    }
}

void LocalizationController::SaveLanguage() {
    auto& prefs = engine::Engine::Get().GetPrefs();
    prefs.SetString(kLanguagePref, GetState().language);
    prefs.Save();
}

std::string LocalizationController::SystemLanguage() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        // A variable that yields no code is passed over: LANG still counts when LC_ALL is "C".
        const std::string code = CodeOf(value);
        if (!code.empty()) return code;
    }
    return "";
}

}  // namespace Zalvo
