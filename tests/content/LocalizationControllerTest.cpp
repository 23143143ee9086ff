/*
 * Checks how the interface language is chosen at start-up, stored and changed. A test sets the
 * system locale, creates an engine, calls Init and then looks at the controller, the localization
 * table and the stored "Language" key. The locale object is declared before the engine, so the
 * environment is in place when the engine starts and is restored after the engine is gone.
 * Environment variables belong to the whole process, so these tests must not run side by side in
 * threads.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "TestEngine.h"
#include "content/LocalizationController.h"
#include "engine/storage/LocalizationTable.h"
#include "engine/storage/Prefs.h"

namespace Zalvo {
namespace {

// Sets the locale variables for one test and restores them afterwards.
class SystemLocale {
  public:
    explicit SystemLocale(const char* lang) {
        for (const char* name : kNames) {
            const char* v = std::getenv(name);
            // An empty optional means the variable was not set, which differs from being set to an
            // empty text; the destructor unsets it in that case.
            saved_[Index(name)] = v ? std::optional<std::string>(v) : std::nullopt;
            unsetenv(name);
        }
        if (lang) setenv("LANG", lang, 1);
    }
    ~SystemLocale() {
        for (const char* name : kNames) {
            const auto& v = saved_[Index(name)];
            if (v)
                setenv(name, v->c_str(), 1);
            else
                unsetenv(name);
        }
    }

  private:
    // The loop bound in Index and the size of saved_ must match this list. A name that is not in
    // it would share slot 0 with LANGUAGE.
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    static int Index(const char* name) {
        for (int i = 0; i < 4; ++i)
            if (std::string(kNames[i]) == name) return i;
        return 0;
    }
    std::optional<std::string> saved_[4];
};

TEST(LocalizationController, FirstRunOnASpanishSystemStoresSpanish) {
    SystemLocale locale("es_ES.UTF-8");
    engine::testing::TestEngine t;
    LocalizationController::Init();
    EXPECT_EQ(LocalizationController::Language(), "es");
    EXPECT_EQ(t->Localization().Language(), "es");
    EXPECT_EQ(t->GetPrefs().GetString("Language"), "es");
    // Stored at once: a new engine on the same data folder reads it back.
    t.Restart();
    EXPECT_TRUE(t->GetPrefs().HasKey("Language"));
}

TEST(LocalizationController, OtherSystemLanguagesGiveEnglishWithoutStoring) {
    // German is a language the player can choose, yet a German system still starts in English.
    for (const char* lang : {"fr_FR.UTF-8", "C", "", "de_DE@euro"}) {
        SystemLocale locale(lang);
        engine::testing::TestEngine t;
        LocalizationController::Init();
        EXPECT_EQ(LocalizationController::Language(), "en") << lang;
        EXPECT_FALSE(t->GetPrefs().HasKey("Language")) << lang;
    }
}

TEST(LocalizationController, StoredChoiceWinsOverTheSystem) {
    SystemLocale locale("es_MX.UTF-8");
    engine::testing::TestEngine t;
    LocalizationController::Init();
    // Init has already met a Spanish system here, so the explicit choice must replace whatever the
    // first start settled on.
    LocalizationController::Language("de");
    t.Restart();
    LocalizationController::Init();
    EXPECT_EQ(LocalizationController::Language(), "de");
    EXPECT_EQ(t->Localization().Language(), "de");
}

TEST(LocalizationController, SelectingTheCurrentLanguageWritesNothing) {
    SystemLocale locale("fr_FR.UTF-8");
    engine::testing::TestEngine t;
    LocalizationController::Init();
    LocalizationController::Language("en");
    EXPECT_FALSE(t->GetPrefs().HasKey("Language"));
    LocalizationController::Language("it");
    // With the key removed, a second write of "it" would bring it back and show up in the next
    // check.
    t->GetPrefs().DeleteKey("Language");
    LocalizationController::Language("it");
    EXPECT_FALSE(t->GetPrefs().HasKey("Language"));
}

TEST(LocalizationController, SystemLanguageReadsTheVariablesInOrder) {
    SystemLocale locale("fr_FR.UTF-8");
    EXPECT_EQ(LocalizationController::SystemLanguage(), "fr");
    // LC_MESSAGES beats LANG, and LANGUAGE, set below, beats both. LANGUAGE may hold a list such
    // as "es:en", of which the first entry counts. The destructor of locale undoes these changes
    // too.
    setenv("LC_MESSAGES", "pt_BR.UTF-8", 1);
    EXPECT_EQ(LocalizationController::SystemLanguage(), "pt");
    setenv("LANGUAGE", "es:en", 1);
    EXPECT_EQ(LocalizationController::SystemLanguage(), "es");
}

TEST(LocalizationController, ShippedTableTranslatesAfterInit) {
    SystemLocale locale("en_GB.UTF-8");
    engine::testing::TestEngine t;
    LocalizationController::Init();
    EXPECT_FALSE(t->Localization().Get("Main.Play").empty());
    LocalizationController::Language("ru");
    EXPECT_NE(t->Localization().Get("Main.Play"), "");
}

}  // namespace
}  // namespace Zalvo
