#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Json.h"

namespace engine {

// The build settings (service URLs, API keys, ad unit ids, store and support links ...): a flat
// JSON object of string, number and boolean values, in three layers, each overriding the one
// before:
//   1. the shipped defaults (content/settings.json),
//   2. $XDG_CONFIG_HOME/wordsearch/settings.json (else ~/.config/wordsearch/settings.json),
//   3. environment variables WORDSEARCH_<KEY>, key upper-cased with every character other than a
//      letter or digit made '_' (remote_config_url <- WORDSEARCH_REMOTE_CONFIG_URL). Only keys
//      that a file defines are looked up, and the text is read as the type the key already has.
// A missing or malformed file is reported and skipped; the other layers still apply.
//
// Keys containing "key", "secret", "token" or "password" are secrets: Describe() shows them as
// "***", and no log line of this class prints a value.
class Settings {
  public:
    // A settings file larger than this is refused with a warning (the shipped one is a few hundred
    // bytes).
    static constexpr size_t kMaxFileBytes = 1024 * 1024;

    // includeUserLayers false reads the shipped defaults only (tests stay independent of the
    // machine's settings file and environment).
    static Settings Load(const std::filesystem::path& defaultsFile, Logger& log,
                         bool includeUserLayers = true);
    // Where the player's own overrides live; empty when neither XDG_CONFIG_HOME nor HOME is set.
    static std::filesystem::path UserFile();
    static bool IsSecretKey(std::string_view key);
    // "remote_config_url" -> "WORDSEARCH_REMOTE_CONFIG_URL".
    static std::string EnvironmentName(std::string_view key);

    // Values of another type than asked give the default. GetInt accepts whole numbers that fit an
    // int, GetDouble any number.
    std::string GetString(std::string_view key, std::string_view def = "") const;
    int GetInt(std::string_view key, int def = 0) const;
    double GetDouble(std::string_view key, double def = 0.0) const;
    bool GetBool(std::string_view key, bool def = false) const;
    // A number in [min, max]. Anything else under the key (out of range, not a number) gives the
    // default and one warning naming the key and the default; an absent key gives it silently.
    double GetDoubleIn(std::string_view key, double def, double min, double max, Logger& log) const;
    bool Has(std::string_view key) const;
    std::vector<std::string> Keys() const;

    void Set(std::string_view key, std::string_view value);
    void Set(std::string_view key, const char* value) { Set(key, std::string_view(value)); }
    void Set(std::string_view key, int value);
    void Set(std::string_view key, double value);
    void Set(std::string_view key, bool value);

    // One "key = value" line per setting, in file order, secrets as "***".
    std::string Describe() const;

  private:
    const Json* Find(std::string_view key) const;
    // Merges one file's object; `optional` files that are missing are not a warning.
    void MergeFile(const std::filesystem::path& file, bool optional, Logger& log);
    void MergeEnvironment(Logger& log);

    Json values_ = Json::object();
};

}  // namespace engine
