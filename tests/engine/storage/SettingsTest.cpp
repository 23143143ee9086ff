/*
 * Checks how Settings::Load layers a defaults file, a user file and environment variables, and
 * what the getters, Describe() and the log show afterwards. The tests that load files build a
 * SettingsFixture, write the files, set variables through ScopedEnv and then call Load, because
 * all of these must be in place when it runs. Each ScopedEnv puts the old variable back as it
 * leaves its scope, so the cases of a loop cannot affect each other. Warnings are read back from
 * the fixture's own captured log.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/storage/Settings.h"
#include "engine/storage/StorageTestUtil.h"

namespace fs = std::filesystem;
using namespace engine;
using namespace engine::storage_test;

namespace {

// A temporary defaults file and config home, so the player's real settings never leak in.
struct SettingsFixture {
    TempDir tmp;
    // Must stay below tmp: its initializer reads tmp.Path(), and members are built in declaration
    // order. Destruction runs the other way, so the variable is restored before the folder object
    // goes.
    ScopedEnv config{"XDG_CONFIG_HOME", tmp.Path().string() + "/config"};
    Logger log;
    SettingsFixture() {
        log.SetCapture(true);
        log.SetSink(nullptr);
    }
    fs::path Defaults() const { return tmp / "content/settings.json"; }
    // Has to match what Settings::UserFile() builds from XDG_CONFIG_HOME. With another path the
    // user file would not be found, and tests would see only the defaults.
    fs::path User() const { return tmp / "config/wordsearch/settings.json"; }
};

}  // namespace

// Each key covers a different depth of layering: ad_interval goes 3, 5, 7 through all three
// layers, database_url stops at the user file, volume exists only in the defaults and user_only
// only in the user file.
TEST(StorageSettings, UserFileThenEnvironmentOverrideTheDefaults) {
    SettingsFixture f;
    WriteFile(f.Defaults(), R"({"remote_config_url": "https://config.example/v1",
        "database_url": "https://db.example", "ad_interval": 3, "ads_enabled": true,
        "volume": 0.5, "store": "desktop"})");
    WriteFile(f.User(), R"({"database_url": "http://127.0.0.1:8080", "ad_interval": 5,
        "user_only": "u"})");
    ScopedEnv url("WORDSEARCH_REMOTE_CONFIG_URL", "http://127.0.0.1:9000/config");
    ScopedEnv ads("WORDSEARCH_ADS_ENABLED", "false");
    ScopedEnv interval("WORDSEARCH_AD_INTERVAL", "7");
    ScopedEnv store("WORDSEARCH_STORE", "");

    const Settings s = Settings::Load(f.Defaults(), f.log);
    EXPECT_EQ(s.GetString("remote_config_url"), "http://127.0.0.1:9000/config");
    EXPECT_EQ(s.GetString("database_url"), "http://127.0.0.1:8080");
    EXPECT_EQ(s.GetInt("ad_interval"), 7);
    // The fallback is the opposite of the expected value, so a lost key or a variable left as text
    // would fail here.
    EXPECT_FALSE(s.GetBool("ads_enabled", true));
    EXPECT_EQ(s.GetDouble("volume"), 0.5);
    EXPECT_EQ(s.GetString("user_only"), "u");
    EXPECT_EQ(s.GetString("store", "default"), "") << "an empty variable clears a text setting";
    // Overriding a key keeps its place from the defaults file; a key first seen in the user file
    // goes to the end.
    EXPECT_EQ(s.Keys(),
              (std::vector<std::string>{"remote_config_url", "database_url", "ad_interval",
                                        "ads_enabled", "volume", "store", "user_only"}));
    EXPECT_FALSE(f.log.Contains(LogLevel::Warning, ""));
}

// The value in the file decides how a variable's text is read: as a number for count and ratio, a
// boolean for flag, plain text for name. Text that does not fit leaves the file's value and logs a
// warning. "42" sets both numbers but is no boolean, so flag stays true; " 3" is refused as a
// number because of its leading space. A whole number in the file does not bind the variable to
// whole numbers: "2.5" makes count 2.5.
TEST(StorageSettings, EnvironmentTextIsReadAsTheKeysType) {
    struct Case {
        const char* value;
        std::string expectedDescription;  // the setting as Describe() shows it
        // True when at least one of the four keys refuses the text. Only "0" suits them all.
        bool warns;
    };
    // Each case sets the variables of all four keys to the same text.
    const Case cases[] = {
        {"42", "count = 42\nratio = 42\nflag = true\nname = \"42\"\n", true},
        {"2.5", "count = 2.5\nratio = 2.5\nflag = true\nname = \"2.5\"\n", true},
        {"yes", "count = 1\nratio = 0.25\nflag = true\nname = \"yes\"\n", true},
        {"OFF", "count = 1\nratio = 0.25\nflag = false\nname = \"OFF\"\n", true},
        {"0", "count = 0\nratio = 0\nflag = false\nname = \"0\"\n", false},
        {" 3", "count = 1\nratio = 0.25\nflag = true\nname = \" 3\"\n", true},
        {"nan", "count = 1\nratio = 0.25\nflag = true\nname = \"nan\"\n", true},
    };
    for (const auto& c : cases) {
        // A new fixture for each case, since a warning captured in an earlier one would satisfy
        // the Contains() check below.
        SettingsFixture f;
        WriteFile(f.Defaults(), R"({"count": 1, "ratio": 0.25, "flag": true, "name": "n"})");
        ScopedEnv count("WORDSEARCH_COUNT", c.value);
        ScopedEnv ratio("WORDSEARCH_RATIO", c.value);
        ScopedEnv flag("WORDSEARCH_FLAG", c.value);
        ScopedEnv name("WORDSEARCH_NAME", c.value);
        const Settings s = Settings::Load(f.Defaults(), f.log);
        EXPECT_EQ(s.Describe(), c.expectedDescription) << c.value;
        EXPECT_EQ(f.log.Contains(LogLevel::Warning, "keeping the file's value"), c.warns)
            << c.value;
    }
    // Letters are upper-cased, dots and dashes become underscores, and digits stay.
    EXPECT_EQ(Settings::EnvironmentName("ads.banner-id2"), "WORDSEARCH_ADS_BANNER_ID2");
}

TEST(StorageSettings, BrokenOrMissingLayersAreSkipped) {
    struct Case {
        const char* name;
        // nullopt means the file is not written at all, unlike a file with broken content.
        std::optional<std::string> defaults, user;
        const char* expectedDescription;
        const char* warning;  // nullptr: none expected
    };
    // A file that does not parse loses its whole layer, while an unsupported value inside a good
    // object loses only its own key: "d" survives beside the object, the array and the null. A
    // missing user file is normal and silent; missing defaults are warned about.
    const Case cases[] = {
        {"no user file", R"({"a": "d"})", std::nullopt, "a = \"d\"\n", nullptr},
        {"no defaults", std::nullopt, R"({"a": "u"})", "a = \"u\"\n", "missing settings file"},
        {"user file is not JSON", R"({"a": "d"})", "{\"a\": ", "a = \"d\"\n", "not a JSON object"},
        {"defaults are an array", R"(["a"])", R"({"b": 1})", "b = 1\n", "not a JSON object"},
        {"nested values are ignored", R"({"a": {"x": 1}, "b": [1], "c": null, "d": 2})",
         std::nullopt, "d = 2\n", "\"a\" is not a string"},
        {"string with invalid UTF-8", "{\"a\": \"\xff\"}", R"({"b": true})", "b = true\n",
         "not a JSON object"},
    };
    for (const auto& c : cases) {
        SettingsFixture f;
        if (c.defaults) WriteFile(f.Defaults(), *c.defaults);
        if (c.user) WriteFile(f.User(), *c.user);
        // Keeps a WORDSEARCH_A from the surrounding shell from overriding "a".
        ScopedEnv env("WORDSEARCH_A", std::nullopt);
        const Settings s = Settings::Load(f.Defaults(), f.log);
        EXPECT_EQ(s.Describe(), c.expectedDescription) << c.name;
        if (c.warning)
            EXPECT_TRUE(f.log.Contains(LogLevel::Warning, c.warning)) << c.name;
        else
            EXPECT_FALSE(f.log.Contains(LogLevel::Warning, "")) << c.name;
    }
}

// Masking goes by the key's name, whatever layer the value came from. Masked keys are still
// listed, so a reader can tell that they are set.
TEST(StorageSettings, SecretsAreNeverShown) {
    SettingsFixture f;
    WriteFile(f.Defaults(), R"({"api_key": "k-123", "client_secret": "s-456", "auth_token": "t-789",
        "db_password": "p-000", "API_KEY_2": "k-222", "support_url": "https://help.example",
        "ads_app_id": "app-1"})");
    WriteFile(f.User(), R"({"api_key": [1]})");  // warned about, by key, never by value
    ScopedEnv token("WORDSEARCH_AUTH_TOKEN", "t-from-env");
    ScopedEnv badPassword("WORDSEARCH_DB_PASSWORD", "p-from-env");

    const Settings s = Settings::Load(f.Defaults(), f.log);
    EXPECT_EQ(s.GetString("auth_token"), "t-from-env");
    const std::string description = s.Describe();
    // For overridden keys both the replaced and the replacing value are searched for, in the
    // description and in every captured log line.
    for (const char* secret :
         {"k-123", "s-456", "t-789", "t-from-env", "p-000", "p-from-env", "k-222"}) {
        EXPECT_EQ(description.find(secret), std::string::npos) << secret;
        for (const auto& line : f.log.Captured())
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    }
    EXPECT_NE(description.find("api_key = ***\n"), std::string::npos);
    EXPECT_NE(description.find("API_KEY_2 = ***\n"), std::string::npos);
    EXPECT_NE(description.find("support_url = \"https://help.example\"\n"), std::string::npos);
    EXPECT_NE(description.find("ads_app_id = \"app-1\"\n"), std::string::npos);
    // The telling word may be in any letter case and anywhere in the key, as in "refreshToken".
    for (const char* key : {"api_key", "Client_Secret", "refreshToken", "PASSWORD"})
        EXPECT_TRUE(Settings::IsSecretKey(key)) << key;
    EXPECT_FALSE(Settings::IsSecretKey("support_url"));
}

// The getters do not convert text: "12" is no number to GetInt or GetDouble. Between numbers
// GetInt accepts a real only if it is whole and fits, so 4.0 gives 4 while 2.5 and 1e12 give the
// default.
TEST(StorageSettings, GettersGiveTheDefaultForOtherTypes) {
    Settings s;
    s.Set("text", "12");
    s.Set("whole", 12);
    s.Set("real", 2.5);
    s.Set("integral real", 4.0);
    s.Set("flag", true);
    s.Set("huge", 1e12);
    s.Set("bytes", std::string_view("\xff\xfe", 2));

    EXPECT_EQ(s.GetInt("text", -1), -1);
    EXPECT_EQ(s.GetDouble("text", -1), -1);
    EXPECT_EQ(s.GetString("whole", "d"), "d");
    EXPECT_EQ(s.GetDouble("whole"), 12.0);
    EXPECT_EQ(s.GetInt("real", -1), -1);
    EXPECT_EQ(s.GetDouble("real"), 2.5);
    EXPECT_EQ(s.GetInt("integral real", -1), 4);
    EXPECT_EQ(s.GetInt("huge", -1), -1) << "does not fit an int";
    EXPECT_EQ(s.GetInt("flag", -1), -1);
    EXPECT_EQ(s.GetBool("whole", false), false);
    EXPECT_EQ(s.GetBool("missing", true), true);
    EXPECT_TRUE(s.Has("flag"));
    EXPECT_FALSE(s.Has("missing"));
    // Not UTF-8: shown replaced, never a throw.
    EXPECT_NE(s.Describe().find("bytes = "), std::string::npos);
}

TEST(StorageSettings, HostileFilesOnlyCostTheirLayer) {
    const std::uint32_t seed = TestSeed();
    std::mt19937 rng(seed);
    // Extreme nesting, a number beyond double's range, a lone surrogate, a NUL byte and a bare
    // byte order mark. The explicit length 9 keeps the NUL and what follows it; without it the
    // string would end after four characters.
    std::vector<std::string> hostile{
        std::string(200000, '['), std::string(100000, '{'),       "{\"a\": 1e999999}",
        "{\"a\": \"\\ud800\"}",   std::string("{\"a\"\0: 1}", 9), "\xEF\xBB\xBF"};
    // Sizes run from 1 to 4096 bytes. Both size and content come from rng, so the printed seed
    // reproduces the whole list.
    for (int i = 0; i < 100; ++i) hostile.push_back(RandomBytes(rng, 1 + rng() % 4096));
    for (const auto& bytes : hostile) {
        SettingsFixture f;
        WriteFile(f.Defaults(), R"({"keep": "me"})");
        WriteFile(f.User(), bytes);
        const Settings s = Settings::Load(f.Defaults(), f.log);
        EXPECT_EQ(s.GetString("keep"), "me") << "WS_TEST_SEED=" << seed;
        EXPECT_FALSE(s.Describe().empty());
    }
}

TEST(StorageSettings, UserFileFollowsTheXdgConfigFolder) {
    struct Case {
        const char* name;
        std::optional<std::string> xdg, home;
        std::string expected;
    };
    // The XDG rules make a relative folder invalid, so it falls back to $HOME/.config just like an
    // empty or unset one.
    const Case cases[] = {
        {"xdg", "/xdg", "/home/p", "/xdg/wordsearch/settings.json"},
        {"relative xdg is ignored", "rel/xdg", "/home/p",
         "/home/p/.config/wordsearch/settings.json"},
        {"empty xdg is unset", "", "/home/p", "/home/p/.config/wordsearch/settings.json"},
        {"home", std::nullopt, "/home/p", "/home/p/.config/wordsearch/settings.json"},
    };
    for (const auto& c : cases) {
        ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(Settings::UserFile(), fs::path(c.expected)) << c.name;
    }
}

TEST(StorageSettings, AFileAboveTheSizeLimitIsRefusedUnread) {
    struct Case {
        const char* name;
        size_t size;
        bool read;
    };
    // The limit is inclusive: a file of exactly kMaxFileBytes is still read.
    const Case cases[] = {
        {"at the limit", Settings::kMaxFileBytes, true},
        {"one byte above", Settings::kMaxFileBytes + 1, false},
        {"50 MB", 50u * 1024 * 1024, false},
    };
    for (const auto& c : cases) {
        SettingsFixture f;
        WriteFile(f.Defaults(), R"({"a": "d"})");
        // A valid object padded to the size: {"a": "u", "pad": "xxx..."}
        const std::string head = R"({"a": "u", "pad": ")";
        const std::string tail = "\"}";
        // The head is 19 bytes and the tail 2, so size - 21 filler characters give exactly c.size
        // bytes. The file is valid JSON at each size, which leaves its length as the only reason
        // to refuse it.
        WriteFile(f.User(), head + std::string(c.size - head.size() - tail.size(), 'x') + tail);
        ScopedEnv env("WORDSEARCH_A", std::nullopt);
        const Settings s = Settings::Load(f.Defaults(), f.log);
        EXPECT_EQ(s.GetString("a"), c.read ? "u" : "d") << c.name;
        EXPECT_EQ(s.Has("pad"), c.read) << c.name;
        EXPECT_EQ(f.log.Contains(LogLevel::Warning, "too large"), !c.read) << c.name;
    }
}
