#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Log.h"

struct sqlite3;

namespace engine {

// The game's key/value preference store. Values live in memory; Save() writes the changes to an
// SQLite database (WAL journal, full sync) in one transaction, so once Save() has returned they
// survive the process being killed. The destructor saves too.
//
// Every value carries its type: reading a key as another type gives the caller's default, as if
// the key were absent. A database that cannot be opened or read is set aside as
// "<file>.bad-<timestamp>" with a warning and the store starts empty; if even a fresh file cannot
// be made, the store keeps working in memory and Save() reports failure. A database that reads
// fine but cannot be written (a read-only folder) is never set aside: its values are read and kept
// in memory. The files are 0600.
class Prefs {
  public:
    Prefs(std::filesystem::path dbFile, Logger& log);
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    void SetInt(std::string_view key, std::int32_t value);
    std::int32_t GetInt(std::string_view key, std::int32_t def = 0) const;
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float def = 0.f) const;
    void SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key, std::string_view def = "") const;
    void SetBool(std::string_view key, bool value);
    bool GetBool(std::string_view key, bool def = false) const;
    void SetStringArray(std::string_view key, std::vector<std::string> value);
    std::vector<std::string> GetStringArray(std::string_view key,
                                            std::vector<std::string> def = {}) const;
    // The list under the key; nullopt when the key is absent or holds another type.
    std::optional<std::vector<std::string>> FindStringArray(std::string_view key) const;
    void SetIntArray(std::string_view key, std::vector<std::int32_t> value);
    std::vector<std::int32_t> GetIntArray(std::string_view key,
                                          std::vector<std::int32_t> def = {}) const;
    // A 64-bit integer: counters that may pass 2^31 in a long life of play. Its own type, so a
    // 32-bit GetInt of the key gives the default rather than a cut value.
    void SetInt64(std::string_view key, std::int64_t value);
    std::int64_t GetInt64(std::string_view key, std::int64_t def = 0) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the changes since the last save. False (with a warning) when they could not be
    // written; they stay pending and the next Save() tries again.
    bool Save();

    const std::filesystem::path& File() const { return file_; }
    // False when the store could not open any database and only lives in memory.
    bool IsPersistent() const { return db_ != nullptr; }

  private:
    using Value = std::variant<std::int32_t, float, std::string, bool, std::vector<std::string>,
                               std::vector<std::int32_t>, std::int64_t>;

    template <typename T>
    const T* Find(std::string_view key) const;
    void Put(std::string_view key, Value value);

    bool Open();
    // Reads a database that cannot be opened for writing (a read-only folder or file); true when
    // it reads fine, its values then in memory.
    bool ReadOnly();
    bool DatabaseVanished() const;
    // The database file is gone: start a new one that receives every value held in memory.
    void Recreate();
    bool LoadAll(std::string& error);
    void Close();
    bool Exec(const char* sql, std::string& error);

    std::filesystem::path file_;
    Logger& log_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;    // set or changed since the last save
    std::set<std::string, std::less<>> deleted_;  // deleted since the last save
    bool clearAll_ = false;                       // DeleteAll() since the last save
    bool toldNotSaved_ = false;                   // the failure to save is said once
};

}  // namespace engine
