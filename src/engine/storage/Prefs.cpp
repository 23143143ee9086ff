/*
 * Keeps typed key/value preferences in a map in memory and mirrors them to one SQLite table. The
 * constructor fills the map from the database or, when that fails, works out whether the file is
 * busy, readable but not writable, or bad, and goes on accordingly. Setters and deletes touch the
 * map alone and note what changed in dirty_, deleted_ and clearAll_; Save() replays those notes in
 * one transaction and drops them once the commit succeeds. A null db_ means memory only: reads and
 * writes of the map still work, while Save() fails as long as something is pending.
 */
#include "engine/storage/Prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Text.h"
#include "engine/storage/DataDir.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Type codes stored with each value (the variant's index + 1). Never renumber: they are on disk.
enum TypeCode : int {
    // int32_t is alternative 0 of Prefs::Value, so it is stored as 1, and int64_t, alternative 6,
    // as 7. Reordering the variant would shift these codes just as renumbering them would, so a
    // new type belongs at its end.
    kInt = 1,
    kFloat = 2,
    kString = 3,
    kBool = 4,
    kStringArray = 5,
    kIntArray = 6,
    kInt64 = 7,
};

// Lowest byte first: 0x01020304 is appended as 04 03 02 01.
void AppendU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Each byte is widened to 32 bits before the shift, so a top byte of 0x80 or more does not shift
// into the sign bit of an int.
std::uint32_t ReadU32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Arrays are blobs of little-endian words: exact for any bytes in any string, and independent of
// the host's byte order.
std::string EncodeStrings(const std::vector<std::string>& values) {
    // Each string is a four-byte length followed by its bytes, with no terminator: {"ab", ""}
    // becomes 02 00 00 00 61 62 00 00 00 00. An empty list gives an empty blob.
    std::string out;
    for (const auto& s : values) {
        AppendU32(out, static_cast<std::uint32_t>(s.size()));
        out += s;
    }
    return out;
}

// False means the blob ends in the middle of a length or a string; out may then already hold the
// items before the break, so the caller has to discard it. A size of 0 never touches p, which may
// be null.
bool DecodeStrings(const unsigned char* p, size_t size, std::vector<std::string>& out) {
    size_t at = 0;
    while (at < size) {
        if (size - at < 4) return false;
        const std::uint32_t length = ReadU32(p + at);
        at += 4;
        // Compared with the bytes that remain rather than as at + length, so a huge stored length
        // cannot wrap around and pass. With size 10 and at 4, a length of 6 still fits and 7 is
        // refused.
        if (length > size - at) return false;
        out.emplace_back(reinterpret_cast<const char*>(p + at), length);
        at += length;
    }
    return true;
}

std::string EncodeInts(const std::vector<std::int32_t>& values) {
    std::string out;
    // The cast keeps the bit pattern, so -1 is written as FF FF FF FF and DecodeInts turns it back
    // into -1.
    for (auto v : values) AppendU32(out, static_cast<std::uint32_t>(v));
    return out;
}

bool DecodeInts(const unsigned char* p, size_t size, std::vector<std::int32_t>& out) {
    // Ints carry no count of their own: the blob size divided by 4 is the count, so a remainder
    // means a damaged value.
    if (size % 4 != 0) return false;
    for (size_t at = 0; at < size; at += 4)
        out.push_back(static_cast<std::int32_t>(ReadU32(p + at)));
    return true;
}

// Finalizes the statement on every way out of a scope, early returns included. Finalizing null
// does nothing, so a failed prepare needs no special case.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

}  // namespace

Prefs::Prefs(fs::path dbFile, Logger& log) : file_(std::move(dbFile)), log_(log) {
    // SQLite would follow a link out of the data folder and wait for ever on a named pipe: any
    // such file in the place of the database or of its journals is set aside first.
    const auto now = std::chrono::system_clock::now();
    // The loop does not stop at the first blocked file, so the database and both journal paths are
    // each dealt with before the decision below.
    bool blocked = false;
    for (const fs::path& file :
         {file_, fs::path(file_.string() + "-wal"), fs::path(file_.string() + "-shm")}) {
        if (DataDir::ClearSpecialFile(file, log_, now) == DataDir::EntryKind::Special)
            blocked = true;
    }
    if (blocked) {
        // With the flag set here, Save() returns false without a second warning, since the message
        // below already says it.
        toldNotSaved_ = true;
        log_.Warning(
            text::Format("[Prefs] {0} is not opened; preferences stay in memory and are not saved",
                         file_.string()));
        return;
    }
    if (Open()) return;
    // Code and message are read before Close(), because they belong to the connection. Open()
    // leaves db_ set when it fails for this very reason; with no handle at all the failure counts
    // as SQLITE_CANTOPEN.
    const int code = db_ ? sqlite3_errcode(db_) : SQLITE_CANTOPEN;
    const std::string reason = db_ ? sqlite3_errmsg(db_) : "cannot open";
    Close();
    // LoadAll() may have stored some rows before it failed, and a partial set must not pass for
    // the player's preferences.
    values_.clear();
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
        // Another process holds it: the file is fine, so leave it alone.
        log_.Warning(text::Format("[Prefs] {0} is in use ({1}); preferences stay in memory",
                                  file_.string(), reason));
        // toldNotSaved_ stays false here, so the first Save() with changes still warns that they
        // were not written.
        return;
    }
    std::error_code ec;
    // Open() has already tried to create the file, so a missing one here means that it could not
    // be made. symlink_status looks at the path itself and does not follow a link.
    const bool present = fs::exists(fs::symlink_status(file_, ec));
    const fs::path wal = file_.string() + "-wal";
    const fs::path shm = file_.string() + "-shm";
    // Noted before ReadOnly() runs, so that the cleanup removes just the journals it made. A -wal
    // that was there before may hold committed data not yet in the database file, and deleting it
    // would lose that.
    const bool walBefore = fs::exists(fs::symlink_status(wal, ec));
    const bool shmBefore = fs::exists(fs::symlink_status(shm, ec));
    const bool readable = present && ReadOnly();
    // Journal files the reading attempt made belong to no one.
    if (!walBefore) fs::remove(wal, ec);
    if (!shmBefore) fs::remove(shm, ec);
    // The values ReadOnly() loaded stay in values_, but it has closed the connection, so this run
    // reads the stored preferences and keeps changes in memory.
    if (readable) {
        toldNotSaved_ = true;
        log_.Warning(text::Format(
            "[Prefs] {0} can be read but not written ({1}); preferences are not saved this run",
            file_.string(), reason));
        return;
    }
    values_.clear();
    // Nothing exists to set aside and the folder refuses new files, so a second Open() would fail
    // the same way.
    if (!present && ::access(file_.parent_path().c_str(), W_OK | X_OK) != 0) {
        toldNotSaved_ = true;
        log_.Warning(text::Format(
            "[Prefs] cannot create {0}: {1}; preferences stay in memory and are not saved",
            file_.string(), std::strerror(errno)));
        return;
    }
    log_.Warning(text::Format("[Prefs] cannot use {0}: {1}", file_.string(), reason));
    if (present) {
        const auto now = std::chrono::system_clock::now();
        // If the bad file cannot be moved away, opening again would meet the same file, so the
        // store stays in memory instead.
        if (!DataDir::SetAsideFile(file_, log_, now)) {
            toldNotSaved_ = true;
            log_.Warning("[Prefs] preferences stay in memory");
            return;
        }
        // The journal belongs to the bad file; a fresh database must not pick it up.
        if (fs::exists(fs::symlink_status(wal, ec))) DataDir::SetAsideFile(wal, log_, now);
        // The -shm file is just an index over the -wal that SQLite rebuilds, so it is deleted
        // rather than kept beside the bad database.
        fs::remove(shm, ec);
    }
    // Second and last try, now with the bad file out of the way or with no file there at all.
    if (Open()) return;
    toldNotSaved_ = true;
    log_.Warning(text::Format("[Prefs] cannot create {0}: {1}; preferences stay in memory",
                              file_.string(), db_ ? sqlite3_errmsg(db_) : "cannot open"));
    Close();
    values_.clear();
}

Prefs::~Prefs() {
    // Has to come before Close(), as Save() writes through db_. With nothing pending it returns at
    // once.
    Save();
    Close();
}

// Also needed after a failed sqlite3_open_v2, which usually still hands back a handle. Setting db_
// to null is what switches Save() and IsPersistent() to the memory-only state, and makes a second
// call harmless.
void Prefs::Close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool Prefs::Exec(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    // The text is copied into error before SQLite's own buffer is freed below; freeing null is
    // allowed.
    error = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    return false;
}

namespace {

// The database and its journal files are the player's alone. SQLite gives the journal files the
// mode of the database, so the database is made 0600 before SQLite first opens it, and files an
// earlier build left readable are narrowed.
void KeepPrivate(const fs::path& file) {
    // Only regular files: chmod would change the target of a link.
    const int fd = DataDir::OpenRegular(file, O_RDWR | O_CREAT, 0600);
    // A failure here is not reported: if the file really cannot be used, opening it through SQLite
    // fails next and the constructor handles that.
    if (fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const int journal = DataDir::OpenRegular(file.string() + suffix, O_RDONLY);
        if (journal < 0) continue;
        ::fchmod(journal, 0600);
        ::close(journal);
    }
}

// "file:" URI of a path (for read-only opening with parameters): every byte outside the
// unreserved set and '/' is percent-encoded.
std::string FileUri(const fs::path& file, const char* parameters) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri.push_back(static_cast<char>(c));
        } else {
            // A '?' or '#' in the path would otherwise end the file name and start the parameters
            // or the fragment. '?' is 0x3F, so its high half 3 and low half F give "%3F".
            uri.push_back('%');
            uri.push_back(kHex[c >> 4]);
            uri.push_back(kHex[c & 0xF]);
        }
    }
    return uri + parameters;
}

}  // namespace

// On false, db_ may still hold a handle and values_ some rows: the caller reads the error from
// db_, then has to call Close() and reset values_.
bool Prefs::Open() {
    std::error_code ec;
    // The error is ignored, since a folder that could not be made shows up as a failed open below.
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    KeepPrivate(file_);
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr) != SQLITE_OK) return false;
    // Plain result codes let the constructor compare with SQLITE_BUSY (5) directly; an extended
    // code such as SQLITE_BUSY_SNAPSHOT (517) would not match.
    sqlite3_extended_result_codes(db_, 0);
    // A lock held by another connection is waited on for up to two seconds before a call gives up
    // with SQLITE_BUSY, here as well as in Save().
    sqlite3_busy_timeout(db_, 2000);
    std::string error;
    // WAL + FULL: a commit is on disk when Save() returns, and readers never see half of one.
    if (!Exec("PRAGMA journal_mode=WAL", error)) return false;
    if (!Exec("PRAGMA synchronous=FULL", error)) return false;
    if (!Exec("CREATE TABLE IF NOT EXISTS prefs("
              "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
              error))
        return false;
    {
        Statement check;
        if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check.stmt, nullptr) != SQLITE_OK)
            return false;
        // quick_check gives a single row "ok" for a sound database and otherwise one row per
        // problem, so the first row decides and is enough for the warning.
        if (sqlite3_step(check.stmt) != SQLITE_ROW) return false;
        const auto* result = sqlite3_column_text(check.stmt, 0);
        if (!result || std::strcmp(reinterpret_cast<const char*>(result), "ok") != 0) {
            log_.Warning(text::Format("[Prefs] {0} fails its integrity check: {1}", file_.string(),
                                      result ? reinterpret_cast<const char*>(result) : "?"));
            return false;
        }
    }
    if (!LoadAll(error)) return false;
    // The journal files exist now that the database is in WAL mode.
    KeepPrivate(file_);
    return true;
}

// Leaves db_ closed whichever way it ends, so a store filled from here never tries to write to the
// file.
bool Prefs::ReadOnly() {
    // Read-only as it stands, else (no journal files can be made in a read-only folder) as an
    // unchanging file.
    for (const char* parameters : {"?mode=ro", "?mode=ro&immutable=1"}) {
        // The first attempt may have loaded some rows before failing, and they must not mix with
        // those of the second.
        values_.clear();
        const std::string uri = FileUri(file_, parameters);
        const bool opened =
            sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
            SQLITE_OK;
        std::string error;
        bool ok = false;
        if (opened) {
            Statement check;
            ok = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check.stmt, nullptr) ==
                     SQLITE_OK &&
                 sqlite3_step(check.stmt) == SQLITE_ROW && sqlite3_column_text(check.stmt, 0) &&
                 std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0)),
                             "ok") == 0;
        }
        // Runs only if the check passed. Close() follows in both cases, before the next attempt
        // overwrites db_.
        ok = ok && LoadAll(error);
        Close();
        if (ok) return true;
    }
    values_.clear();
    return false;
}

// Adds to values_ without clearing it, so callers come with an empty map. One unreadable row is
// skipped with a warning, while an error from SQLite itself fails the whole load. Loaded keys are
// not marked dirty, as they match the disk already.
bool Prefs::LoadAll(std::string& error) {
    Statement select;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &select.stmt, nullptr) !=
        SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(select.stmt)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 0));
        // The length comes from SQLite rather than from a terminator, so a key containing a zero
        // byte survives. It is asked for after the text, because fetching the text may convert the
        // value and change its length.
        std::string key(keyText ? keyText : "",
                        static_cast<size_t>(sqlite3_column_bytes(select.stmt, 0)));
        const int type = sqlite3_column_int(select.stmt, 1);
        // Read before the blob call below: once SQLite has converted a value, the type it reports
        // is undefined.
        const int storage = sqlite3_column_type(select.stmt, 2);
        const auto* blob = static_cast<const unsigned char*>(sqlite3_column_blob(select.stmt, 2));
        const auto size = static_cast<size_t>(sqlite3_column_bytes(select.stmt, 2));
        bool ok = true;
        Value value;
        switch (type) {
            case kInt:
                // The stored type has to fit the type code; on a mismatch the value assigned next
                // is thrown away with the row.
                ok = storage == SQLITE_INTEGER;
                value = static_cast<std::int32_t>(sqlite3_column_int64(select.stmt, 2));
                break;
            case kFloat:
                // SQLite stores NaN as NULL.
                ok = storage == SQLITE_FLOAT || storage == SQLITE_INTEGER || storage == SQLITE_NULL;
                value = storage == SQLITE_NULL
                            ? std::numeric_limits<float>::quiet_NaN()
                            : static_cast<float>(sqlite3_column_double(select.stmt, 2));
                break;
            case kString:
                ok = storage == SQLITE_TEXT || storage == SQLITE_BLOB;
                // A zero-length value can come back as a null pointer, hence the empty literal.
                value = std::string(blob ? reinterpret_cast<const char*>(blob) : "", size);
                break;
            case kBool:
                ok = storage == SQLITE_INTEGER;
                value = sqlite3_column_int64(select.stmt, 2) != 0;
                break;
            case kStringArray: {
                std::vector<std::string> items;
                // An empty list is a zero-length blob, which size == 0 lets through; the && keeps
                // the decoder away from text or numbers that have bytes.
                ok = (storage == SQLITE_BLOB || size == 0) && DecodeStrings(blob, size, items);
                value = std::move(items);
                break;
            }
            case kIntArray: {
                std::vector<std::int32_t> items;
                ok = (storage == SQLITE_BLOB || size == 0) && DecodeInts(blob, size, items);
                value = std::move(items);
                break;
            }
            case kInt64:
                ok = storage == SQLITE_INTEGER;
                value = static_cast<std::int64_t>(sqlite3_column_int64(select.stmt, 2));
                break;
            default:
                ok = false;
        }
        if (!ok) {
            log_.Warning(text::Format("[Prefs] skipping unreadable value of \"{0}\" in {1}", key,
                                      file_.string()));
            // The row stays in the database. It goes when the key is set again or deleted, or on
            // DeleteAll().
            continue;
        }
        values_.insert_or_assign(std::move(key), std::move(value));
    }
    // The loop also ends on errors such as a damaged page or a lock; SQLITE_DONE alone means that
    // the last row was reached.
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

// Just a missing path counts. Any other lstat error, such as a folder that may not be searched,
// leaves the open connection in use.
bool Prefs::DatabaseVanished() const {
    struct stat info {};
    return ::lstat(file_.c_str(), &info) != 0 && errno == ENOENT;
}

void Prefs::Recreate() {
    log_.Warning(
        text::Format("[Prefs] {0} disappeared while in use; writing every preference to a new one",
                     file_.string()));
    Close();
    // Whatever journal is left at the path belonged to the vanished file.
    std::error_code ec;
    fs::remove(file_.string() + "-wal", ec);
    fs::remove(file_.string() + "-shm", ec);
    // Open() loads what it finds into values_, so the values in memory are moved aside first and
    // put back afterwards, which lets them win.
    std::map<std::string, Value, std::less<>> kept = std::move(values_);
    values_.clear();
    // If no new file can be made, db_ ends up null and Save() reports failure, with the values and
    // their dirty marks intact.
    if (!Open()) Close();
    values_ = std::move(kept);
    dirty_.clear();
    // The new table has none of the old rows, so each key has to be written again, including those
    // saved long ago. Pending deletes have nothing left to remove and are dropped.
    for (const auto& [key, value] : values_) dirty_.insert(key);
    deleted_.clear();
    clearAll_ = false;
}

bool Prefs::Save() {
    // SQLite would keep writing to a deleted file and report success: the values would be lost.
    if (db_ != nullptr && DatabaseVanished()) Recreate();
    // Comes before the db_ test, so a memory-only store with no changes counts as saved and the
    // destructor stays silent.
    if (!clearAll_ && dirty_.empty() && deleted_.empty()) return true;
    if (!db_) {
        // Said once: a read-only folder would repeat it at every save of the run.
        if (!toldNotSaved_)
            log_.Warning(
                text::Format("[Prefs] preferences not saved: {0} is not open", file_.string()));
        toldNotSaved_ = true;
        return false;
    }
    std::string error;
    // Takes the message by value: the ROLLBACK would overwrite the text that sqlite3_errmsg points
    // to. The pending sets are left alone, so the next Save() repeats the whole change. When BEGIN
    // itself failed, the ROLLBACK just fails too and its error is ignored.
    auto fail = [&](std::string why) {
        log_.Warning(text::Format("[Prefs] cannot save {0}: {1}", file_.string(), why));
        std::string ignored;
        Exec("ROLLBACK", ignored);
        return false;
    };
    // IMMEDIATE takes the write lock at once, so a busy database is found out before any row is
    // changed.
    if (!Exec("BEGIN IMMEDIATE", error)) return fail(error);
    // Has to run before the upserts: DeleteAll() followed by SetInt("a", 1) leaves clearAll_ set
    // and "a" in dirty_, and the table must end up holding just "a".
    if (clearAll_ && !Exec("DELETE FROM prefs", error)) return fail(error);

    Statement remove, upsert;
    if (sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?", -1, &remove.stmt, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?, ?, ?)",
                           -1, &upsert.stmt, nullptr) != SQLITE_OK)
        return fail(sqlite3_errmsg(db_));

    for (const auto& key : deleted_) {
        // A statement that has been stepped must be reset before it takes new bindings; on a fresh
        // one this does nothing.
        sqlite3_reset(remove.stmt);
        sqlite3_bind_text(remove.stmt, 1, key.data(), static_cast<int>(key.size()),
                          SQLITE_TRANSIENT);
        if (sqlite3_step(remove.stmt) != SQLITE_DONE) return fail(sqlite3_errmsg(db_));
    }
    // No key is in both sets, since Put() and DeleteKey() each take it out of the other one, so
    // the order of these two loops does not matter.
    for (const auto& key : dirty_) {
        const auto found = values_.find(key);
        if (found == values_.end()) continue;
        const Value& value = found->second;
        sqlite3_reset(upsert.stmt);
        // Bindings survive a reset, so without this a value from the previous key could remain in
        // place.
        sqlite3_clear_bindings(upsert.stmt);
        sqlite3_bind_text(upsert.stmt, 1, key.data(), static_cast<int>(key.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_int(upsert.stmt, 2, static_cast<int>(value.index()) + 1);
        std::string blob;
        switch (value.index() + 1) {
            case kInt:
                sqlite3_bind_int(upsert.stmt, 3, std::get<std::int32_t>(value));
                break;
            case kFloat:
                // A float widens to double exactly, so it reads back unchanged. NaN is bound as
                // NULL, which LoadAll() turns back into NaN.
                sqlite3_bind_double(upsert.stmt, 3, std::get<float>(value));
                break;
            case kString: {
                const auto& s = std::get<std::string>(value);
                sqlite3_bind_text(upsert.stmt, 3, s.data(), static_cast<int>(s.size()),
                                  SQLITE_TRANSIENT);
                break;
            }
            case kBool:
                sqlite3_bind_int(upsert.stmt, 3, std::get<bool>(value) ? 1 : 0);
                break;
            case kStringArray:
                blob = EncodeStrings(std::get<std::vector<std::string>>(value));
                break;
            case kIntArray:
                blob = EncodeInts(std::get<std::vector<std::int32_t>>(value));
                break;
            case kInt64:
                sqlite3_bind_int64(upsert.stmt, 3, std::get<std::int64_t>(value));
                break;
        }
        // Both array cases only fill blob, and it is bound here. SQLITE_TRANSIENT makes SQLite
        // take its own copy; an empty list is still a zero-length blob, as data() of an empty
        // string is not null.
        if (value.index() + 1 == kStringArray || value.index() + 1 == kIntArray)
            sqlite3_bind_blob(upsert.stmt, 3, blob.data(), static_cast<int>(blob.size()),
                              SQLITE_TRANSIENT);
        if (sqlite3_step(upsert.stmt) != SQLITE_DONE) return fail(sqlite3_errmsg(db_));
    }
    if (!Exec("COMMIT", error)) return fail(error);
    // Forgotten only after the commit, so a failure at any earlier step keeps the changes pending.
    dirty_.clear();
    deleted_.clear();
    clearAll_ = false;
    return true;
}

// Null both for an absent key and for one that holds another type, which is how the getters come
// to return their default. The pointer leads into values_ and is valid until that entry is changed
// or removed.
template <typename T>
const T* Prefs::Find(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return nullptr;
    return std::get_if<T>(&found->second);
}

void Prefs::Put(std::string_view key, Value value) {
    std::string name(key);
    // Cancels a pending delete of the same key, which the coming upsert makes pointless.
    deleted_.erase(name);
    dirty_.insert(name);
    values_.insert_or_assign(std::move(name), std::move(value));
}

// The static type of the argument picks the variant alternative and with it the type code on disk,
// so each setter passes exactly the type its getter asks Find() for.
void Prefs::SetInt(std::string_view key, std::int32_t value) {
    Put(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
    Put(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    // Copied into an owned string, as the caller's view may not outlive the call and the variant
    // has no view alternative.
    Put(key, std::string(value));
}
void Prefs::SetBool(std::string_view key, bool value) {
    Put(key, value);
}
void Prefs::SetStringArray(std::string_view key, std::vector<std::string> value) {
    Put(key, std::move(value));
}
void Prefs::SetIntArray(std::string_view key, std::vector<std::int32_t> value) {
    Put(key, std::move(value));
}
void Prefs::SetInt64(std::string_view key, std::int64_t value) {
    Put(key, value);
}

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t def) const {
    const auto* v = Find<std::int32_t>(key);
    return v ? *v : def;
}
float Prefs::GetFloat(std::string_view key, float def) const {
    const auto* v = Find<float>(key);
    return v ? *v : def;
}
std::string Prefs::GetString(std::string_view key, std::string_view def) const {
    const auto* v = Find<std::string>(key);
    return v ? *v : std::string(def);
}
bool Prefs::GetBool(std::string_view key, bool def) const {
    const auto* v = Find<bool>(key);
    return v ? *v : def;
}
std::vector<std::string> Prefs::GetStringArray(std::string_view key,
                                               std::vector<std::string> def) const {
    const auto* v = Find<std::vector<std::string>>(key);
    return v ? *v : def;
}
// Lets a caller tell a stored empty list from no list at all, which GetStringArray() with its
// default cannot.
std::optional<std::vector<std::string>> Prefs::FindStringArray(std::string_view key) const {
    const auto* v = Find<std::vector<std::string>>(key);
    if (v == nullptr) return std::nullopt;
    return *v;
}
std::vector<std::int32_t> Prefs::GetIntArray(std::string_view key,
                                             std::vector<std::int32_t> def) const {
    const auto* v = Find<std::vector<std::int32_t>>(key);
    return v ? *v : def;
}

std::int64_t Prefs::GetInt64(std::string_view key, std::int64_t def) const {
    const auto* v = Find<std::int64_t>(key);
    return v ? *v : def;
}

// Ignores the type: after SetInt("a", 5) this is true for "a", though GetString("a") gives its
// default.
bool Prefs::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Prefs::DeleteKey(std::string_view key) {
    std::string name(key);
    values_.erase(name);
    dirty_.erase(name);
    // Also when absent in memory: a row skipped as unreadable at load time goes too.
    deleted_.insert(std::move(name));
}

void Prefs::DeleteAll() {
    // A single flag stands for all earlier changes, so both sets can be emptied. Sets and deletes
    // made afterwards are collected anew and applied on top of the cleared table.
    values_.clear();
    dirty_.clear();
    deleted_.clear();
    clearAll_ = true;
}

}  // namespace engine
