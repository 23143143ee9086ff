#pragma once

#include <string>

namespace Zalvo {

// The interface language: a two-letter code chosen on the first run from the system language,
// remembered once the player (or the first run on a Spanish system) sets it, and handed to the
// localisation table reader. State lives in the current engine.
class LocalizationController {
  public:
    static constexpr const char* kLanguagePref = "Language";
    static constexpr const char* kTableResource = "Localization";

    // Reads the translation tables and restores the saved language (or picks the default).
    static void Init();

    static const std::string& Language();
    // Stores, applies and saves a new code; setting the current code again does nothing.
    static void Language(const std::string& code);

    // Chooses the default from the system language: Spanish gives "es", anything else "en".
    // The argument is not used.
    static void SetLanguage(const std::string& lang = "");
    static void GetSavedLanguage();
    static void SaveLanguage();

    // The system's language as a lower-case two-letter code, from LANGUAGE, LC_ALL, LC_MESSAGES
    // and LANG in that order ("" when none is set or the locale is C/POSIX).
    static std::string SystemLanguage();
};

}  // namespace Zalvo
