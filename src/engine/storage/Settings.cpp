/*
 * Builds one flat JSON object of settings from files and environment variables, then answers typed
 * lookups from it. Load merges the files first and the environment last, because the environment
 * step only visits keys that are already in values_. Input that cannot be used is logged and
 * leaves the earlier value in place. The getters share Find and fall back to the caller's default
 * when the stored type does not suit, and Set writes over whatever the layers left.
 */
#include "engine/storage/Settings.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/core/Text.h"
#include "engine/storage/UserFolders.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

std::string AsciiLower(std::string_view s) {
    std::string out(s);
    // The cast matters: tolower is undefined for a negative char, which a byte of non-ASCII text
    // can be.
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Accepts the text only if all of it is a number that fits. strtoll would skip leading spaces by
// itself, so they are refused first; "12x" fails because end stops at the x, and overflow shows in
// errno.
std::optional<long long> ParseInteger(const std::string& s) {
    if (s.empty() || std::isspace(static_cast<unsigned char>(s.front()))) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return std::nullopt;
    return v;
}

// Same whole-text rule as ParseInteger. strtod also reads "inf" and "nan", which the isfinite test
// turns away.
std::optional<double> ParseReal(const std::string& s) {
    if (s.empty() || std::isspace(static_cast<unsigned char>(s.front()))) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Spaces around the word and its case do not matter, so " Yes " is true. Other text gives nullopt
// rather than false, which lets the caller keep the value it had.
std::optional<bool> ParseBool(const std::string& s) {
    const std::string v = AsciiLower(text::Trim(s));
    if (v == "true" || v == "1" || v == "yes" || v == "on") return true;
    if (v == "false" || v == "0" || v == "no" || v == "off") return false;
    return std::nullopt;
}

// Numbers as a person writes them: "0.5", "2592000", "1e+100".
std::string NumberText(double value) {
    // 15 significant digits with sign, point and a three-digit exponent take 22 characters, so 32
    // leaves room for the terminator.
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

}  // namespace

fs::path Settings::UserFile() {
    const fs::path base = XdgBaseFolder("XDG_CONFIG_HOME", ".config");
    // Without this test the result would be a relative path, looked up in whatever the current
    // folder is.
    if (base.empty()) return {};
    return base / "wordsearch" / "settings.json";
}

// Matches anywhere in the name and in any case, so "keyboard_delay" is hidden too.
bool Settings::IsSecretKey(std::string_view key) {
    const std::string lower = AsciiLower(key);
    for (const char* word : {"key", "secret", "token", "password"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

std::string Settings::EnvironmentName(std::string_view key) {
    std::string name = "WORDSEARCH_";
    for (char c : key) {
        const auto u = static_cast<unsigned char>(c);
        // Works byte by byte: "ad-unit.id" ends in AD_UNIT_ID, and a letter that takes two bytes
        // in UTF-8 becomes two underscores. Different keys can therefore share one variable, which
        // then applies to both.
        name.push_back(std::isalnum(u) && u < 0x80 ? static_cast<char>(std::toupper(u)) : '_');
    }
    return name;
}

Settings Settings::Load(const fs::path& defaultsFile, Logger& log, bool includeUserLayers) {
    Settings settings;
    settings.MergeFile(defaultsFile, false, log);
    if (!includeUserLayers) return settings;
    if (const fs::path user = UserFile(); !user.empty()) settings.MergeFile(user, true, log);
    settings.MergeEnvironment(log);
    return settings;
}

void Settings::MergeFile(const fs::path& file, bool optional, Logger& log) {
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        if (optional)
            log.Log(text::Format("[Settings] no {0}; using the other settings", file.string()));
        else
            log.Warning(text::Format("[Settings] missing settings file {0}", file.string()));
        return;
    }
    // Settings are a few dozen keys; a huge file is a mistake, and reading it whole would take
    // as much memory as it is large (and more again to parse it).
    const auto size = fs::file_size(file, ec);
    // The size error is tested first because is_regular_file overwrites ec. Folders and pipes stop
    // here, before the file is opened.
    if (ec || !fs::is_regular_file(file, ec)) {
        log.Warning(text::Format("[Settings] cannot read {0}; skipped", file.string()));
        return;
    }
    if (size > kMaxFileBytes) {
        log.Warning(text::Format("[Settings] {0} is too large ({1} bytes, at most {2}); skipped",
                                 file.string(), size, kMaxFileBytes));
        return;
    }
    std::ifstream in(file, std::ios::binary);
    // One byte more than the limit, so a file that grew after the size check is noticed while
    // memory stays bounded.
    std::string bytes(kMaxFileBytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    // A file shorter than the buffer sets both the fail and the end flag, which is the normal
    // case. Failure without the end flag is a real error, and a file that did not open ends up
    // here as well.
    if (in.bad() || (!in && !in.eof())) {
        log.Warning(text::Format("[Settings] cannot read {0}; skipped", file.string()));
        return;
    }
    // It grew while being read.
    if (bytes.size() > kMaxFileBytes) {
        log.Warning(text::Format("[Settings] {0} is too large (more than {1} bytes); skipped",
                                 file.string(), kMaxFileBytes));
        return;
    }
    const std::optional<Json> read = TryParseJson(bytes);
    // Text that does not parse becomes a null value, so it takes the same warning path as JSON
    // that is not an object.
    const Json parsed = read ? *read : Json();
    if (!parsed.is_object()) {
        log.Warning(text::Format("[Settings] {0} is not a JSON object; skipped", file.string()));
        return;
    }
    for (const auto& [key, value] : parsed.items()) {
        if (!value.is_string() && !value.is_number() && !value.is_boolean()) {
            log.Warning(
                text::Format("[Settings] {0}: \"{1}\" is not a string, number or boolean; ignored",
                             file.string(), key));
            continue;
        }
        // Replaces the earlier layer's value even if the type differs, and the environment text is
        // then read as the new type. A null or nested value was skipped above, so it does not
        // erase an earlier one.
        values_[key] = value;
    }
}

void Settings::MergeEnvironment(Logger& log) {
    for (auto& [key, value] : values_.items()) {
        const std::string name = EnvironmentName(key);
        const char* raw = std::getenv(name.c_str());
        // A variable that is set but empty still counts: it empties a string setting, and for a
        // number or boolean it fails to parse and gives the warning.
        if (!raw) continue;
        const std::string text(raw);
        bool ok = true;
        if (value.is_string()) {
            value = text;
        } else if (value.is_boolean()) {
            const auto b = ParseBool(text);
            ok = b.has_value();
            if (ok) value = *b;
        } else if (const auto i = ParseInteger(text)) {
            // Whole numbers are tried before reals, so "3" stays an integer. "0.5", or a whole
            // number too large for long long, goes on to ParseReal.
            value = *i;
        } else if (const auto d = ParseReal(text)) {
            value = *d;
        } else {
            ok = false;
        }
        if (!ok)
            log.Warning(text::Format("[Settings] {0} is not a valid {1}; keeping the file's value",
                                     name, value.type_name()));
    }
}

// The result points into values_, so use it before the settings change.
const Json* Settings::Find(std::string_view key) const {
    const auto at = values_.find(key);
    return at == values_.end() ? nullptr : &*at;
}

std::string Settings::GetString(std::string_view key, std::string_view def) const {
    const Json* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : std::string(def);
}

int Settings::GetInt(std::string_view key, int def) const {
    const Json* v = Find(key);
    if (!v) return def;
    // This case must come first because unsigned values also count as integers below, where
    // 18446744073709551615 would turn into -1.
    if (v->is_number_unsigned()) {
        const auto u = v->get<std::uint64_t>();
        return u <= static_cast<std::uint64_t>(INT_MAX) ? static_cast<int>(u) : def;
    }
    if (v->is_number_integer()) {
        const auto i = v->get<std::int64_t>();
        return i >= INT_MIN && i <= INT_MAX ? static_cast<int>(i) : def;
    }
    if (v->is_number_float()) {
        const double d = v->get<double>();
        // 30.0 gives 30 and 2.5 gives the default. The range is tested before the cast, which is
        // undefined for a double that does not fit an int.
        if (std::floor(d) == d && d >= INT_MIN && d <= INT_MAX) return static_cast<int>(d);
    }
    return def;
}

double Settings::GetDouble(std::string_view key, double def) const {
    const Json* v = Find(key);
    return v && v->is_number() ? v->get<double>() : def;
}

// Both limits are included: for 0 to 1, a stored 1 is returned and 1.5 gives the default. The
// default itself is not checked against the range.
double Settings::GetDoubleIn(std::string_view key, double def, double min, double max,
                             Logger& log) const {
    const Json* v = Find(key);
    if (!v) return def;
    if (v->is_number()) {
        const double value = v->get<double>();
        if (std::isfinite(value) && value >= min && value <= max) return value;
    }
    // The value itself is not printed: the rule of this class for every setting.
    log.Warning(text::Format("[Settings] {0} must be a number from {1} to {2}; using {3}",
                             std::string(key), NumberText(min), NumberText(max), NumberText(def)));
    return def;
}

// Nothing is converted here: a file's "true" in quotes, or a 1, gives the default.
bool Settings::GetBool(std::string_view key, bool def) const {
    const Json* v = Find(key);
    return v && v->is_boolean() ? v->get<bool>() : def;
}

bool Settings::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

std::vector<std::string> Settings::Keys() const {
    std::vector<std::string> keys;
    for (const auto& item : values_.items()) keys.push_back(item.key());
    return keys;
}

void Settings::Set(std::string_view key, std::string_view value) {
    values_[std::string(key)] = std::string(value);
}
void Settings::Set(std::string_view key, int value) {
    values_[std::string(key)] = value;
}
void Settings::Set(std::string_view key, double value) {
    values_[std::string(key)] = value;
}
// A string literal would convert to bool before string_view, so the const char* overload is what
// keeps literals from landing here.
void Settings::Set(std::string_view key, bool value) {
    values_[std::string(key)] = value;
}

// Strings appear in JSON form, with quotes and escaped line breaks, so each setting stays on one
// line.
std::string Settings::Describe() const {
    std::string out;
    for (const auto& item : values_.items()) {
        out += item.key();
        out += " = ";
        // replace: a value that is not UTF-8 must not throw while being shown.
        out += IsSecretKey(item.key())
                   ? std::string("***")
                   : item.value().dump(-1, ' ', false, Json::error_handler_t::replace);
        out += '\n';
    }
    return out;
}

}  // namespace engine
