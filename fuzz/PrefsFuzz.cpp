// The preference database (prefs.db). SQLite checks its own file format; what this game reads
// is the rows, so the input describes rows of the table as the game creates it (any type code,
// any storage class, any bytes), and an input starting with "RAW" is written as the file itself.
#include <sqlite3.h>

#include <cstdlib>
#include <memory>

#include "FuzzSupport.h"
#include "engine/storage/Prefs.h"

namespace {

struct Reader {
    const uint8_t* at;
    const uint8_t* end;
    bool Empty() const { return at >= end; }
    uint8_t Byte() { return Empty() ? 0 : *at++; }
    std::string_view Bytes(size_t n) {
        n = std::min(n, static_cast<size_t>(end - at));
        std::string_view out(reinterpret_cast<const char*>(at), n);
        at += n;
        return out;
    }
};

// The keys written, in order.
std::vector<std::string> WriteRows(const std::filesystem::path& file, Reader in) {
    std::vector<std::string> keys;
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) std::abort();
    sqlite3_exec(db,
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
                 "WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES(?, ?, ?)", -1, &insert, nullptr);
    for (int row = 0; row < 64 && !in.Empty(); ++row) {
        const int type = static_cast<int8_t>(in.Byte()) % 10;
        const uint8_t storage = in.Byte() % 5;
        const std::string_view key = in.Bytes(in.Byte() % 16);
        const std::string_view value = in.Bytes(in.Byte());
        int64_t number = 0;
        for (const char c : value.substr(0, 8)) number = (number << 8) | static_cast<uint8_t>(c);
        keys.emplace_back(key);
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, type);
        switch (storage) {
            case 0:
                sqlite3_bind_int64(insert, 3, number);
                break;
            case 1:
                sqlite3_bind_double(insert, 3, static_cast<double>(number) / 7.0);
                break;
            case 2:
                sqlite3_bind_text(insert, 3, value.data(), static_cast<int>(value.size()),
                                  SQLITE_TRANSIENT);
                break;
            case 3:
                sqlite3_bind_blob(insert, 3, value.data(), static_cast<int>(value.size()),
                                  SQLITE_TRANSIENT);
                break;
            default:
                sqlite3_bind_null(insert, 3);
                break;
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path folder = fuzzing::EmptyDir("prefs");
    const std::filesystem::path file = folder / "prefs.db";
    const std::string_view text = fuzzing::AsText(data, size);
    std::vector<std::string> written;
    if (text.starts_with("RAW"))
        fuzzing::WriteFile(file, text.substr(3));
    else
        written = WriteRows(file, Reader{data, data + size});

    engine::Logger& log = fuzzing::QuietLog();
    std::vector<std::string> keys;
    {
        engine::Prefs prefs(file, log);
        // Every key is read as every type; a value of another type gives the default.
        for (const std::string& key : written) {
            (void)prefs.GetInt(key);
            (void)prefs.GetFloat(key);
            (void)prefs.GetString(key);
            (void)prefs.GetBool(key);
            (void)prefs.GetStringArray(key);
            (void)prefs.GetIntArray(key);
            (void)prefs.GetInt64(key);
            if (prefs.HasKey(key)) keys.push_back(key);
        }
        prefs.SetInt("fuzz.written", 1);
        if (!prefs.Save() && prefs.IsPersistent()) std::abort();  // a fresh folder takes a save
    }
    // Whatever was read survives the game's own save.
    engine::Prefs again(file, log);
    if (again.GetInt("fuzz.written") != 1) std::abort();
    for (const std::string& key : keys)
        if (!again.HasKey(key)) std::abort();
    return 0;
}
