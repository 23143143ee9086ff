#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
class DataDir;
}

namespace Zalvo {

// One reported event as it stands in a log file.
struct AnalyticsRecord {
    std::string time;  // ISO-8601 UTC, "2026-12-23T17:55:00.123Z"
    std::string name;
    std::optional<std::string> value;  // absent: the line has no "value"

    bool operator==(const AnalyticsRecord&) const = default;
};

// An append-only event file in the data folder, one JSON object per line:
// {"time": ..., "name": ..., "value": ...}. It is the one kind of file the game does not rewrite
// whole: each event is a single write(2) to a file opened with O_APPEND (0600, no symlinks
// followed), so a crash can tear at most the last line, which readers skip. A torn tail is closed
// with a line break before the next event, so the new line stays whole.
//
// Lines are not synced one by one (an event lost to a power cut costs nothing); Sync() flushes the
// file and the game calls it when it goes to the background or quits. When the next line would
// take the file past `rotateBytes`, the file is renamed to `rotatedName` (replacing the older
// one), so the two together never hold much more than twice that.
class AnalyticsLog {
  public:
    static constexpr std::uintmax_t kRotateBytes = 5 * 1024 * 1024;

    AnalyticsLog(std::string fileName, std::string rotatedName,
                 std::uintmax_t rotateBytes = kRotateBytes);

    const std::string& FileName() const { return fileName_; }
    const std::string& RotatedName() const { return rotatedName_; }

    // Appends one line. A failure logs one warning (until a write succeeds again) and returns
    // false; the event is dropped.
    bool Append(engine::DataDir& data, engine::Logger& log, const AnalyticsRecord& record);
    // Flushes the file to the disk (nothing when it does not exist).
    void Sync(engine::DataDir& data) const;

    // The events of the rotated file and then of the current one, in the order they were written.
    std::vector<AnalyticsRecord> ReadAll(const engine::DataDir& data,
                                         engine::Logger* log = nullptr) const;

    // The events of one file. A last line without its line break is a write cut short and is
    // skipped silently; other lines that are not events are skipped with one warning per read.
    static std::vector<AnalyticsRecord> ReadFile(const engine::DataDir& data,
                                                 std::string_view fileName,
                                                 engine::Logger* log = nullptr);
    // The line for a record, with its line break. Text that is not UTF-8 is written with U+FFFD
    // in place of the bad bytes.
    static std::string FormatLine(const AnalyticsRecord& record);
    // Milliseconds since 1970 as "2026-12-23T17:55:00.123Z".
    static std::string UtcTime(double utcMilliseconds);

  private:
    bool Rotate(engine::DataDir& data, engine::Logger& log);

    std::string fileName_;
    std::string rotatedName_;
    std::uintmax_t rotateBytes_;
    bool failing_ = false;  // a warning was logged and no write has succeeded since
};

}  // namespace Zalvo
