// Every file the game keeps in its data folder, each met with something that is not a regular
// file in its place: a named pipe (opening it would wait for a writer for ever) and a link to a
// file outside the folder (writing through it would change someone else's file). Whichever owner
// reads or writes the file, the game must not wait, must leave the outside file alone, must say so
// once, and must keep the player's progress in a regular file of its own.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TestEngine.h"
#include "core/BoardSaveFile.h"
#include "core/PuzzleRig.h"
#include "engine/platform/desktop/DemoStore.h"
#include "engine/platform/desktop/DesktopGameServices.h"
#include "engine/platform/desktop/DesktopNotifications.h"
#include "engine/platform/desktop/DesktopStoreReview.h"
#include "engine/platform/desktop/StateFile.h"
#include "engine/storage/Prefs.h"
#include "profile/UserController.h"
#include "services/AnalyticsController.h"

namespace {

namespace fs = std::filesystem;
using engine::testing::TempDir;
using engine::testing::TestEngine;
using WordSearch::testing::PuzzleRig;

// The game as far as one file's owner needs it.
class Harness {
  public:
    virtual ~Harness() = default;
    virtual TestEngine& T() = 0;
    // Quits and starts again on the same folder.
    virtual void Restart() { T().Restart(); }
};

class EngineHarness final : public Harness {
  public:
    TestEngine& T() override { return t_; }

  private:
    TestEngine t_;
};

class PuzzleHarness final : public Harness {
  public:
    TestEngine& T() override { return rig.t; }
    void Restart() override { rig.Restart(); }
    PuzzleRig rig;
};

struct Row {
    std::string file;
    std::function<std::unique_ptr<Harness>()> make;
    // The owner reads the file and saves its state into it.
    std::function<void(Harness&)> use;
    // After a restart: the owner reads back what it saved (empty: nothing to read back).
    std::function<std::string(Harness&)> readBack;
    std::string saved;
    // Whether the owner itself writes the file (the rotated event files are only read).
    bool written = true;
};

std::unique_ptr<Harness> PlainEngine() {
    return std::make_unique<EngineHarness>();
}

Row PrefsRow(const std::string& file) {
    return {file, PlainEngine,
            [](Harness& h) {
                auto& prefs = h.T()->GetPrefs();
                prefs.SetInt("kept", 7);
                prefs.Save();
            },
            [](Harness& h) { return std::to_string(h.T()->GetPrefs().GetInt("kept", -1)); }, "7"};
}

Row StateRow(const std::string& file) {
    auto state = [file](Harness& h) {
        return engine::platform::desktop::StateFile(
            [&h]() -> engine::DataDir& { return h.T()->Data(); }, h.T().Log(), file, "[Test]");
    };
    return {file, PlainEngine,
            [state](Harness& h) {
                auto layer = state(h);
                layer.Load(nullptr);
                layer.Save(engine::Json{{"kept", 7}});
            },
            [state](Harness& h) {
                const auto loaded = state(h).Load(nullptr);
                return loaded ? loaded->dump() : std::string("none");
            },
            R"({"kept":7})"};
}

Row EventsRow(const std::string& file, bool attribution, bool rotated) {
    return {file,
            PlainEngine,
            [attribution](Harness&) {
                Zalvo::AnalyticsController::Init();
                if (attribution)
                    Zalvo::AnalyticsController::Attribution_CustomEvent("Kept", "7");
                else
                    Zalvo::AnalyticsController::Analytics_CustomEvent("Kept", "7");
                Zalvo::AnalyticsController::Flush();
                // Reading goes through the rotated file too.
                Zalvo::AnalyticsController::ReadAnalytics();
                Zalvo::AnalyticsController::ReadAttribution();
            },
            [attribution](Harness&) {
                const auto records = attribution ? Zalvo::AnalyticsController::ReadAttribution()
                                                 : Zalvo::AnalyticsController::ReadAnalytics();
                std::string names;
                for (const auto& record : records) names += record.name + "=" + *record.value;
                return names;
            },
            "Kept=7",
            !rotated};
}

const char* const kBoardFile = "Classic_Animals_6x6_en.json";

Row BoardRow() {
    return {kBoardFile, [] { return std::make_unique<PuzzleHarness>(); },
            [](Harness& h) {
                PuzzleRig& rig = static_cast<PuzzleHarness&>(h).rig;
                ASSERT_TRUE(rig.Play(rig.CategoryId("Animals"), 0));
                rig.DragWord(*rig.controller->ActiveBoard->wordPlacements.front());
                rig.t->SetApplicationPaused(true);
                rig.t->SetApplicationPaused(false);
            },
            [](Harness& h) {
                const auto text = h.T()->Data().Read(kBoardFile);
                if (!text) return std::string("no file");
                const auto contents = WordSearch::BoardSaveFile::Read(*text);
                return contents.status == WordSearch::BoardSaveFile::Status::Restorable
                           ? std::string("restorable")
                           : "not restorable: " + contents.problem;
            },
            "restorable"};
}

// Someone else's preferences database: SQLite would write to it through a link.
void OutsideDatabase(const fs::path& file) {
    engine::Logger log;
    log.SetSink(nullptr);
    engine::Prefs other(file, log);
    other.SetString("owner", "someone else");
    other.Save();
}

std::vector<Row> EveryFile() {
    using namespace engine::platform::desktop;
    using Zalvo::AnalyticsController;
    return {
        PrefsRow("prefs.sqlite"),
        PrefsRow("prefs.sqlite-wal"),
        PrefsRow("prefs.sqlite-shm"),
        {Zalvo::UserController::kSaveFile, PlainEngine,
         [](Harness&) {
             Zalvo::UserController::Init();
             Zalvo::UserController::AddItemAmount(7, 0, "i_coins");
             Zalvo::UserController::Save();
         },
         [](Harness&) {
             return std::to_string(Zalvo::UserController::GetItemAmount(0, "i_coins"));
         },
         "7"},
        BoardRow(),
        EventsRow(AnalyticsController::kAnalyticsFile, false, false),
        EventsRow(AnalyticsController::kAnalyticsRotatedFile, false, true),
        EventsRow(AnalyticsController::kAttributionFile, true, false),
        EventsRow(AnalyticsController::kAttributionRotatedFile, true, true),
        StateRow(DemoStore::kFileName),
        StateRow(DesktopNotifications::kFileName),
        StateRow(DesktopGameServices::kFileName),
        StateRow(DesktopStoreReview::kFileName),
    };
}

struct Kind {
    const char* name;
    // Puts the thing in the file's place; `outside` is a file of someone else's.
    std::function<void(const fs::path& place, const fs::path& outside)> make;
};

const Kind kKinds[] = {
    {"a named pipe", [](const fs::path& place,
                        const fs::path&) { ASSERT_EQ(::mkfifo(place.c_str(), 0600), 0) << place; }},
    {"a symbolic link",
     [](const fs::path& place, const fs::path& outside) { fs::create_symlink(outside, place); }},
};

// Runs `body`; a body stuck on a pipe is failed and then freed by giving every pipe in the folder
// a writer and a reader, so the test itself never hangs.
void RunWithin(double seconds, const fs::path& folder, const std::string& name,
               const std::function<void()>& body) {
    std::promise<void> done;
    auto finished = done.get_future();
    std::thread worker([&] {
        body();
        done.set_value();
    });
    if (finished.wait_for(std::chrono::duration<double>(seconds)) != std::future_status::ready) {
        ADD_FAILURE() << name << ": still waiting after " << seconds << " s";
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (finished.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
            if (std::chrono::steady_clock::now() > giveUp) std::abort();
            std::error_code ec;
            for (const auto& entry : fs::directory_iterator(folder, ec)) {
                if (!entry.is_fifo(ec)) continue;
                const int fd = ::open(entry.path().c_str(), O_RDWR | O_NONBLOCK);
                if (fd < 0) continue;
                const std::string junk(4096, '\n');
                [[maybe_unused]] const ssize_t n = ::write(fd, junk.data(), junk.size());
                ::close(fd);
            }
        }
    }
    worker.join();
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int SetAsideCopies(const fs::path& folder, const std::string& file) {
    int copies = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(file + ".bad-", 0) == 0) ++copies;
    return copies;
}

TEST(DataFolderFiles, NoFileIsWaitedOnOrWrittenThroughWhateverStandsInItsPlace) {
    TempDir elsewhere("ws-outside");
    const fs::path outside = elsewhere / "someone-elses.txt";
    for (const Kind& kind : kKinds) {
        for (const Row& row : EveryFile()) {
            const std::string name = row.file + " as " + kind.name;
            fs::remove_all(elsewhere.Path());
            fs::create_directories(elsewhere.Path());
            if (row.file == "prefs.sqlite")
                OutsideDatabase(outside);
            else
                std::ofstream(outside) << "not the game's";
            ::chmod(outside.c_str(), 0644);
            const std::string before = ReadText(outside);

            std::unique_ptr<Harness> h = row.make();
            const fs::path folder = h->T().DataPath();
            const fs::path place = folder / row.file;
            kind.make(place, outside);
            RunWithin(5, folder, name, [&] { row.use(*h); });

            const std::string path = place.string();
            EXPECT_EQ(h->T().Log().Count(path + " is " + kind.name + ", not a regular file"), 1)
                << name;
            EXPECT_FALSE(h->T().Log().Contains(engine::LogLevel::Warning, "cannot read " + path))
                << name << ": the special file was opened";
            EXPECT_EQ(SetAsideCopies(folder, row.file), 1) << name;
            struct stat info {};
            if (row.written) {
                ASSERT_EQ(::lstat(place.c_str(), &info), 0) << name << ": nothing was written";
                EXPECT_TRUE(S_ISREG(info.st_mode)) << name;
                EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
            }
            h->Restart();
            EXPECT_EQ(row.readBack(*h), row.saved) << name;
            // Looked at once the first run has closed everything (a database writes its last
            // changes at close), and nothing was made beside the outside file either.
            EXPECT_EQ(ReadText(outside), before) << name << ": written through";
            ASSERT_EQ(::stat(outside.c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 0777, 0644u) << name;
            EXPECT_EQ(
                std::distance(fs::directory_iterator(elsewhere.Path()), fs::directory_iterator()),
                1)
                << name << ": files were made outside the data folder";
        }
    }
}

}  // namespace
