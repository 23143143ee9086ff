/*
 * Stores events as one JSON object per line in a file that is renamed to a second name before it
 * would outgrow its limit. Append formats the record, checks what occupies the path, opens the
 * file, rotates it if needed, separates a cut-off last line and writes; a failure at any step
 * drops the event. ReadAll joins the renamed file and the current one, passing over lines that are
 * not events. No file stays open between calls.
 */
#include "services/AnalyticsLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/storage/DataDir.h"
#include "engine/storage/Json.h"

namespace fs = std::filesystem;

namespace Zalvo {

namespace {

// Closes the descriptor on every way out of a function.
class FileHandle {
  public:
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor twice, and by then the number might belong to another
    // file.
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

  private:
    int fd_;
};

// O_APPEND puts each write at the current end of the file, even if another process has added to
// it. The mode 0600 counts only when the file is created, so Append checks the mode of an existing
// one.
int OpenForAppend(const fs::path& file) {
    // Read access too: the last byte tells whether an earlier write was cut short. Never through
    // a link, never waiting on a pipe.
    return engine::DataDir::OpenRegular(file, O_RDWR | O_APPEND | O_CREAT, 0600);
}

// One write call may accept only part of the bytes, so the loop drops what was taken and sends the
// rest. The error is set only when the result is false.
bool WriteAll(int fd, std::string_view bytes, int& error) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            // A signal arrived before anything was written, so the same bytes are tried again.
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// True when the file is empty or its last byte is a line break.
bool EndsWithLineBreak(int fd, off_t size) {
    if (size <= 0) return true;
    char last = 0;
    // A failed read counts as no line break. At worst that adds an empty line, which ReadFile
    // passes over.
    return ::pread(fd, &last, 1, size - 1) == 1 && last == '\n';
}

std::optional<AnalyticsRecord> ParseLine(std::string_view line) {
    engine::JsonLimits limits;
    limits.maxDepth = 4;
    const auto json = engine::TryParseJson(line, limits);
    if (!json || !json->is_object()) return std::nullopt;
    const auto time = json->find("time");
    const auto name = json->find("name");
    if (time == json->end() || !time->is_string() || name == json->end() || !name->is_string())
        return std::nullopt;
    AnalyticsRecord record{time->get<std::string>(), name->get<std::string>(), std::nullopt};
    if (const auto value = json->find("value"); value != json->end()) {
        // A value of another type makes the whole line invalid instead of yielding a record
        // without its value. Unknown keys are ignored.
        if (!value->is_string()) return std::nullopt;
        record.value = value->get<std::string>();
    }
    return record;
}

}  // namespace

AnalyticsLog::AnalyticsLog(std::string fileName, std::string rotatedName,
                           std::uintmax_t rotateBytes)
    : fileName_(std::move(fileName)),
      rotatedName_(std::move(rotatedName)),
      rotateBytes_(rotateBytes) {}

std::string AnalyticsLog::UtcTime(double utcMilliseconds) {
    const auto total = static_cast<long long>(std::floor(utcMilliseconds));
    long long seconds = total / 1000;
    long long millis = total % 1000;
    // Division truncates toward zero, so times before 1970 need a borrow: -1 gives 0 seconds and
    // -1 ms, which becomes -1 second and 999 ms, or 1969-12-31T23:59:59.999Z.
    if (millis < 0) {
        millis += 1000;
        seconds -= 1;
    }
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    ::gmtime_r(&t, &utc);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &utc);
    char text[48];
    std::snprintf(text, sizeof text, "%s.%03lldZ", date, millis);
    return text;
}

std::string AnalyticsLog::FormatLine(const AnalyticsRecord& record) {
    engine::Json line = engine::Json::object();
    line["time"] = record.time;
    line["name"] = record.name;
    if (record.value) line["value"] = *record.value;
    // Line breaks inside a name or value are escaped, so the only raw one ends the record;
    // ReadFile splits on that. Invalid UTF-8 is replaced, where the default handler would throw.
    return line.dump(-1, ' ', false, engine::Json::error_handler_t::replace) + "\n";
}

bool AnalyticsLog::Append(engine::DataDir& data, engine::Logger& log,
                          const AnalyticsRecord& record) {
    std::string line = FormatLine(record);
    // Warns only for the first of a row of failures. A complete write clears failing_, so a new
    // problem after that is reported again.
    auto fail = [&](const std::string& reason) {
        if (!failing_)
            log.Warning("[AnalyticsController] cannot write " + fileName_ + ": " + reason +
                        "; events are dropped until it can be written");
        failing_ = true;
        return false;
    };
    const fs::path file = data.PathOf(fileName_);
    if (file.empty()) return fail("not a valid file name");
    // A link or a pipe in the file's place is set aside (one warning of its own) and a new file
    // begins; a folder is left alone.
    switch (data.ClearSpecial(fileName_)) {
        case engine::DataDir::EntryKind::Folder:
            return fail("a folder is in its place");
        case engine::DataDir::EntryKind::Special:
            return fail("a special file is in its place");
        case engine::DataDir::EntryKind::Missing:
        case engine::DataDir::EntryKind::Regular:
            break;
    }

    auto handle = std::make_unique<FileHandle>(OpenForAppend(file));
    if (!handle->valid()) return fail(std::strerror(errno));
    struct stat info {};
    if (::fstat(handle->get(), &info) != 0) return fail(std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return fail("not a regular file");

    // With a limit of 1000, a 950-byte file and a 60-byte line rotate, while a total of exactly
    // 1000 does not. An empty file is never rotated, so a single line above the limit is still
    // written.
    if (info.st_size > 0 &&
        static_cast<std::uintmax_t>(info.st_size) + line.size() > rotateBytes_) {
        // The open descriptor would follow the file to its new name, so the log must be opened
        // again to start a new one.
        handle.reset();
        if (!Rotate(data, log)) return fail("it is full and cannot be renamed");
        handle = std::make_unique<FileHandle>(OpenForAppend(file));
        if (!handle->valid()) return fail(std::strerror(errno));
        // The size must be read afresh: with the old size, the check below would find no last byte
        // in the new file and start it with an empty line.
        if (::fstat(handle->get(), &info) != 0) return fail(std::strerror(errno));
    }
    // Without the break, a new event would join the cut-off fragment and both would be lost as one
    // bad line.
    if (!EndsWithLineBreak(handle->get(), info.st_size)) line.insert(line.begin(), '\n');
    // A file made by someone else may be readable by others; events are the player's business.
    if ((info.st_mode & 0777) != 0600) ::fchmod(handle->get(), 0600);

    int error = 0;
    if (!WriteAll(handle->get(), line, error)) return fail(std::strerror(error));
    failing_ = false;
    return true;
}

// The rename replaces an earlier rotated file, so only one older file is kept and events from two
// rotations back are gone.
bool AnalyticsLog::Rotate(engine::DataDir& data, engine::Logger& log) {
    const fs::path file = data.PathOf(fileName_);
    const fs::path rotated = data.PathOf(rotatedName_);
    if (rotated.empty()) return false;
    if (::rename(file.c_str(), rotated.c_str()) != 0) return false;
    log.Log("[AnalyticsController] " + fileName_ + " is full; earlier events are kept in " +
            rotatedName_);
    return true;
}

void AnalyticsLog::Sync(engine::DataDir& data) const {
    const fs::path file = data.PathOf(fileName_);
    if (file.empty()) return;
    // Opening a pipe for reading would wait for a writer for ever.
    FileHandle handle(engine::DataDir::OpenRegular(file, O_RDONLY));
    // Append has closed its descriptor by now, but the sync applies to the file's data, whichever
    // descriptor wrote it.
    if (handle.valid()) ::fdatasync(handle.get());
}

std::vector<AnalyticsRecord> AnalyticsLog::ReadAll(const engine::DataDir& data,
                                                   engine::Logger* log) const {
    // The rotated file holds the older events, so reading it first keeps the result oldest first.
    std::vector<AnalyticsRecord> records = ReadFile(data, rotatedName_, log);
    std::vector<AnalyticsRecord> current = ReadFile(data, fileName_, log);
    records.insert(records.end(), std::make_move_iterator(current.begin()),
                   std::make_move_iterator(current.end()));
    return records;
}

std::vector<AnalyticsRecord> AnalyticsLog::ReadFile(const engine::DataDir& data,
                                                    std::string_view fileName,
                                                    engine::Logger* log) {
    std::vector<AnalyticsRecord> records;
    const std::optional<std::string> bytes = data.Read(fileName);
    if (!bytes) return records;
    std::string_view rest = *bytes;
    int lineNumber = 0;
    int skipped = 0;
    int firstSkipped = 0;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        // No line break after it: a write cut short.
        if (end == std::string_view::npos) break;
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        // Empty lines are counted too, so the number in the warning matches what a text editor
        // shows.
        ++lineNumber;
        if (line.empty()) continue;
        if (auto record = ParseLine(line)) {
            records.push_back(std::move(*record));
        } else if (skipped++ == 0) {
            firstSkipped = lineNumber;
        }
    }
    // One warning per read, however many lines are bad.
    if (log && skipped > 0)
        log->Warning("[AnalyticsController] " + std::string(fileName) + ": skipped " +
                     std::to_string(skipped) + " line(s) that are not events, the first at line " +
                     std::to_string(firstSkipped));
    return records;
}

}  // namespace Zalvo
