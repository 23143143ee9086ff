/*
 * Tests the analytics log, which appends one JSON object per line and renames the file when it is
 * full, so that reading joins the older file and the live one. The fixture gives each test its own
 * directory, logger and log object. Between calls to Append and ReadAll the tests change the disk
 * directly, with torn lines, garbage, loose permissions, a link, a pipe or a directory in the
 * file's place. They then check which events can still be read and which warnings were logged.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/Json.h"
#include "services/AnalyticsLog.h"

namespace Zalvo {
namespace {

namespace fs = std::filesystem;
using engine::testing::TempDir;

// Binary mode keeps the bytes as they are on disk, so tests can compare line ends exactly.
std::string FileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes past AnalyticsLog, so a test can leave half a line or garbage behind. The file is created
// if absent, even when the bytes are empty.
void AppendRaw(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out << bytes;
}

// The time is fixed, so records built in different places compare equal. Leaving out the value is
// different from passing an empty one.
AnalyticsRecord Event(const std::string& name, std::optional<std::string> value = std::nullopt) {
    return {"2026-12-23T04:26:40.000Z", name, std::move(value)};
}

class AnalyticsLogTest : public ::testing::Test {
  protected:
    // The order of these members matters: data is built from dir and log, so both must be declared
    // before it.
    TempDir dir{"ws-analytics"};
    engine::Logger log;
    engine::DataDir data{dir.Path(), log};
    AnalyticsLog file{"events.jsonl", "events.1.jsonl"};

    AnalyticsLogTest() {
        // Messages are captured for Contains and Count, and the empty sink keeps the expected
        // warnings out of the test output.
        log.SetCapture(true);
        log.SetSink([](engine::LogLevel, std::string_view) {});
    }
    fs::path Path() const { return dir / "events.jsonl"; }
};

TEST_F(AnalyticsLogTest, LinesHoldTimeNameAndValueOnlyWhenPresent) {
    ASSERT_TRUE(file.Append(data, log, Event("EndRound")));
    // An empty value is still a value: it is written as "value":"", while the event above has no
    // such key at all.
    ASSERT_TRUE(file.Append(data, log, Event("Ad_Interstitial_Show", "")));
    ASSERT_TRUE(file.Append(data, log, Event("LanguageSelect", "ru \"кириллица\"\n")));

    EXPECT_EQ(FileText(Path()),
              "{\"time\":\"2026-12-23T04:26:40.000Z\",\"name\":\"EndRound\"}\n"
              "{\"time\":\"2026-12-23T04:26:40.000Z\",\"name\":\"Ad_Interstitial_Show\","
              "\"value\":\"\"}\n"
              "{\"time\":\"2026-12-23T04:26:40.000Z\",\"name\":\"LanguageSelect\","
              "\"value\":\"ru \\\"кириллица\\\"\\n\"}\n");
    const std::vector<AnalyticsRecord> expected = {Event("EndRound"),
                                                   Event("Ad_Interstitial_Show", ""),
                                                   Event("LanguageSelect", "ru \"кириллица\"\n")};
    EXPECT_EQ(file.ReadAll(data, &log), expected);
    // Empty text matches any message, so this says that no warning at all was logged.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, ""));
}

TEST_F(AnalyticsLogTest, TextThatIsNotUtf8StillMakesAReadableLine) {
    // The byte ff never occurs in UTF-8, and c3 opens a two-byte character whose second byte is
    // absent. Each is replaced by U+FFFD, whose UTF-8 form is ef bf bd.
    ASSERT_TRUE(file.Append(data, log, Event("Redeem\xff", "\xc3")));
    const auto records = file.ReadAll(data, &log);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name, "Redeem\xef\xbf\xbd");
    EXPECT_EQ(records[0].value, "\xef\xbf\xbd");
}

TEST_F(AnalyticsLogTest, ATornLastLineIsSkippedAndTheNextEventStaysWhole) {
    ASSERT_TRUE(file.Append(data, log, Event("A")));
    ASSERT_TRUE(file.Append(data, log, Event("B", "1")));
    // Leaves a line without its end, as a write cut off halfway would.
    AppendRaw(Path(), "{\"time\":\"2026-12-23T04:26:40.000Z\",\"na");

    EXPECT_EQ(file.ReadAll(data, &log), (std::vector{Event("A"), Event("B", "1")}));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "")) << "a torn tail is expected";

    // Append has to close the torn line before writing its own. Otherwise C would be glued to the
    // fragment and lost with it.
    ASSERT_TRUE(file.Append(data, log, Event("C")));
    EXPECT_EQ(file.ReadAll(data, &log), (std::vector{Event("A"), Event("B", "1"), Event("C")}));
    // The torn line is now a closed line in the middle: skipped, and said so.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "events.jsonl: skipped 1 line(s) that are not events, the first at "
                             "line 3"));
}

TEST_F(AnalyticsLogTest, LinesThatAreNotEventsAreSkippedAndTheRestKept) {
    // One bad line each: text that is no JSON, JSON that is no object, a missing or wrongly typed
    // field, and an explicit null, which does not count as an absent value. The 100000 nested
    // brackets could exhaust the stack of a recursive parser. The NUL bytes need an explicit
    // length, because a C string would end at the first one.
    const std::vector<std::string> hostile = {
        "not json",
        "[1,2,3]",
        "{\"name\":\"no time\"}",
        "{\"time\":\"t\"}",
        "{\"time\":\"t\",\"name\":7}",
        "{\"time\":\"t\",\"name\":\"n\",\"value\":3}",
        "{\"time\":\"t\",\"name\":\"n\",\"value\":null}",
        std::string(100000, '[') + std::string(100000, ']'),
        std::string("\0\0\0", 3),
    };
    for (const auto& line : hostile) {
        // Cut to 40 characters, since the nested line alone is 200000 long.
        SCOPED_TRACE(line.substr(0, 40));
        // Each line starts with no file and no captured messages, so the warning found below
        // belongs to this line.
        fs::remove(Path());
        log.ClearCaptured();
        ASSERT_TRUE(file.Append(data, log, Event("before")));
        AppendRaw(Path(), line + "\n");
        // The event after the bad line shows that reading goes on past it instead of stopping
        // there.
        ASSERT_TRUE(file.Append(data, log, Event("after", "x")));
        EXPECT_EQ(file.ReadAll(data, &log), (std::vector{Event("before"), Event("after", "x")}));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "skipped 1 line(s)"));
    }

    // Many bad lines give one warning, not one each.
    fs::remove(Path());
    log.ClearCaptured();
    for (int i = 0; i < 1000; ++i) AppendRaw(Path(), "garbage\n");
    ASSERT_TRUE(file.Append(data, log, Event("last")));
    EXPECT_EQ(file.ReadAll(data, &log), std::vector{Event("last")});
    EXPECT_EQ(log.Count("that are not events"), 1);
    EXPECT_TRUE(log.Contains("skipped 1000 line(s) that are not events, the first at line 1"));
}

TEST_F(AnalyticsLogTest, AFullFileIsRenamedAndReadingKeepsTheOrder) {
    const uintmax_t limit = 400;
    AnalyticsLog small{"events.jsonl", "events.1.jsonl", limit};
    // The names run from E10 to E29, so every line is as long as this sample. It has 60 characters
    // besides its newline, so six lines fit in 400 bytes.
    const size_t linesPerFile = limit / AnalyticsLog::FormatLine(Event("E00", "v")).size();
    std::vector<AnalyticsRecord> written;
    for (int i = 0; i < 20; ++i) {
        written.push_back(Event("E" + std::to_string(10 + i), "v"));
        ASSERT_TRUE(small.Append(data, log, written.back()));
        EXPECT_LE(fs::file_size(Path()), limit) << "after event " << i;
    }
    ASSERT_TRUE(fs::exists(dir / "events.1.jsonl"));
    EXPECT_LE(fs::file_size(dir / "events.1.jsonl"), limit);

    // The two files hold the newest events, without a gap, oldest first.
    const auto read = small.ReadAll(data, &log);
    // At least one full older file plus one line in the live file, here seven events.
    ASSERT_GE(read.size(), linesPerFile + 1);
    // Must hold before the comparison below, which steps back from the end of written by the
    // number of events read.
    ASSERT_LE(read.size(), written.size());
    // Compares with the tail of what was written: older events may be gone, but the newest must be
    // there in order.
    EXPECT_TRUE(std::equal(read.begin(), read.end(), written.end() - read.size()));
    EXPECT_TRUE(log.Contains("events.jsonl is full; earlier events are kept in events.1.jsonl"));
}

TEST_F(AnalyticsLogTest, TheFileIsPrivateEvenWhenItExistedBefore) {
    // Creates an empty file that others may read, so the Append below has to tighten the mode of a
    // file it did not create.
    AppendRaw(Path(), "");
    ::chmod(Path().c_str(), 0644);
    ASSERT_TRUE(file.Append(data, log, Event("A")));
    struct stat info {};
    ASSERT_EQ(::stat(Path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The second half covers a file that Append creates itself.
    fs::remove(Path());
    ASSERT_TRUE(file.Append(data, log, Event("A")));
    ASSERT_EQ(::stat(Path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(AnalyticsLogTest, ALinkInPlaceOfTheFileIsNotFollowed) {
    TempDir elsewhere{"ws-analytics-target"};
    const fs::path target = elsewhere / "victim.txt";
    AppendRaw(target, "keep\n");
    fs::create_symlink(target, Path());

    // The link is set aside, never written through, and the events go to a file of their own.
    EXPECT_TRUE(file.Append(data, log, Event("A")));
    EXPECT_EQ(FileText(target), "keep\n");
    EXPECT_EQ(log.Count(Path().string() + " is a symbolic link, not a regular file"), 1);
    EXPECT_FALSE(fs::is_symlink(Path()));
    EXPECT_EQ(file.ReadAll(data, &log), std::vector{Event("A")});
}

// Quitting flushes the file; a named pipe in its place (put there after the last event) must not
// keep the game from ending. Run in a child, which a stuck open would keep from exiting.
TEST_F(AnalyticsLogTest, FlushingDoesNotWaitOnANamedPipe) {
    // Opening a pipe for writing normally blocks until someone opens it for reading, and nobody
    // does here.
    ASSERT_EQ(::mkfifo(Path().c_str(), 0600), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, so it runs no destructors or test-framework shutdown on its
    // copy of the parent's state.
    if (child == 0) {
        file.Sync(data);
        ::_exit(0);
    }
    int status = -1;
    // Polls up to 300 times with 10 ms between tries, so a stuck child is given about three
    // seconds.
    for (int tries = 0; tries < 300 && ::waitpid(child, &status, WNOHANG) == 0; ++tries)
        ::usleep(10 * 1000);
    // Zero means the child is still running. If the loop has already collected it, this call
    // returns -1 and leaves status as the loop set it.
    if (::waitpid(child, &status, WNOHANG) == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "Sync waited on the named pipe";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(AnalyticsLogTest, AnUnwritableFileWarnsOnceUntilItWorksAgain) {
    // A directory under the file's name makes every write fail until it is removed.
    fs::create_directory(Path());
    EXPECT_FALSE(file.Append(data, log, Event("A")));
    EXPECT_FALSE(file.Append(data, log, Event("B")));
    EXPECT_EQ(log.Count("cannot write events.jsonl"), 1);

    fs::remove(Path());
    EXPECT_TRUE(file.Append(data, log, Event("C")));
    EXPECT_EQ(file.ReadAll(data, &log), std::vector{Event("C")});

    fs::remove(Path());
    fs::create_directory(Path());
    EXPECT_FALSE(file.Append(data, log, Event("D")));
    // The success of C in between re-arms the warning, so the new failure is logged a second time.
    EXPECT_EQ(log.Count("cannot write events.jsonl"), 2);
}

TEST(AnalyticsLogTime, IsoUtcWithMilliseconds) {
    // The fraction .9 of a millisecond is cut off, not rounded up, so the text ends in .123.
    // Rounding goes down before 1970 too: -1 is the last millisecond of 1969. The third row is the
    // leap day of 2000, a century year that has one.
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "1970-01-01T00:00:00.000Z"},
        {1'798'000'000'123.9, "2026-12-23T04:26:40.123Z"},
        {951'782'400'000, "2000-02-29T00:00:00.000Z"},
        {-1, "1969-12-31T23:59:59.999Z"},
    };
    for (const auto& [ms, text] : cases) EXPECT_EQ(AnalyticsLog::UtcTime(ms), text) << ms;
}

}  // namespace
}  // namespace Zalvo
