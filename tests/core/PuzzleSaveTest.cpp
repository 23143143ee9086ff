/*
 * Plays boards on a PuzzleRig and checks what lands in the data folder, what comes back from it
 * and when it goes away. The tests drag over words, then pause, restart or change the settings,
 * and compare three things: the save file, the prefs entry keyed by the file's full path (the play
 * time), and the controller's state. The rig's list of states tells where a board came from:
 * BoardActive alone means restored, Generating first means newly made. That list keeps growing
 * while a rig lives, so it is cleared before a start that is to be judged; Restart() clears it as
 * well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PuzzleRig.h"
#include "core/BoardSaveFile.h"
#include "core/PuzzleText.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/Prefs.h"

namespace WordSearch {
namespace {

namespace fs = std::filesystem;
using testing::PuzzleRig;
using testing::U8;
using testing::WithWords;

// Binary mode hands over the bytes as they are on disk. A file that cannot be opened reads as
// empty text, so callers assert that it exists first.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // game looks for it. An existing file is replaced.
    std::ofstream(path, std::ios::binary) << text;
}

// Files of the data folder whose names start with the prefix.
std::vector<std::string> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can only match at the very start, which makes this a
        // plain starts-with test.
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
}

// Game type, category, board size and language make up the name; the puzzle mode is not part of
// it. Difficulty 0 gives the 6x6 board.
const char* const kAnimalsEasy = "Classic_Animals_6x6_en.json";

// What a restored board is measured against. The shared pointer keeps the board alive after
// Restart() has replaced the controller that made it.
struct SavedBoard {
    std::shared_ptr<Board> board;
    std::u16string found;
    float time = 0;
};

// Plays an animals board, finds its first word and lets 2 s of play pass.
SavedBoard PlayOneWord(PuzzleRig& rig) {
    // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return void.
    EXPECT_TRUE(rig.Play(rig.CategoryId("Animals"), 0));
    SavedBoard saved;
    saved.board = rig.controller->ActiveBoard;
    // The first placement need not be the first word of the list: the two have their own orders,
    // as in ExampleBoard().
    saved.found = saved.board->wordPlacements.front()->word;
    rig.DragWord(*saved.board->wordPlacements.front());
    EXPECT_TRUE(rig.controller->FoundWords.Contains(saved.found));
    // Finding the word has already written a save. These 2 s come after it, so a restore from that
    // earlier write would miss the time by far more than the 0.1 s allowed later.
    rig.t.Advance(2.0);
    saved.time = rig.controller->time;
    return saved;
}

// An ASSERT that fails here leaves only this helper; the calling test runs on. The name is added
// to each message to tell the cases apart.
void ExpectRestored(PuzzleRig& rig, const SavedBoard& saved, const char* name) {
    auto* c = rig.controller;
    ASSERT_TRUE(c->ActiveBoard) << name;
    // Shown straight away: no generation.
    EXPECT_EQ(rig.states, std::vector<BoardState>{BoardState::BoardActive}) << name;
    EXPECT_EQ(c->ActiveBoard->boardCharacters, saved.board->boardCharacters) << name;
    EXPECT_EQ(c->ActiveBoard->usedWords, saved.board->usedWords) << name;
    // Must hold before the loop, which indexes both lists with the same i.
    ASSERT_EQ(c->ActiveBoard->wordPlacements.size(), saved.board->wordPlacements.size()) << name;
    for (size_t i = 0; i < saved.board->wordPlacements.size(); ++i) {
        const auto& a = *c->ActiveBoard->wordPlacements[i];
        const auto& b = *saved.board->wordPlacements[i];
        EXPECT_EQ(a.word, b.word) << name;
        EXPECT_EQ(a.startingPosition.row, b.startingPosition.row) << name;
        EXPECT_EQ(a.startingPosition.col, b.startingPosition.col) << name;
        EXPECT_EQ(a.verticalDirection, b.verticalDirection) << name;
        EXPECT_EQ(a.horizontalDirection, b.horizontalDirection) << name;
    }
    EXPECT_EQ(c->FoundWords.Words(), std::vector<std::u16string>{saved.found}) << name;
    // The found word is highlighted, its letters white, its entry greyed at the end.
    EXPECT_EQ(rig.grid->highlights.size(), 1u) << name;
    const auto* placement = rig.PlacementOf(saved.found);
    for (auto* cell : rig.grid->GetWordCharacterItems(*placement))
        EXPECT_TRUE(cell->bFound) << name;
    ASSERT_FALSE(rig.list->ShownEntries().empty()) << name;
    EXPECT_TRUE(rig.list->ShownEntries().back()->IsShownFound()) << name;
    // The play time carries on.
    EXPECT_NEAR(c->time, saved.time, 0.1f) << name;
    // Measured as a difference, so it shows that the clock runs again and not merely that the old
    // value was loaded.
    const float before = c->time;
    rig.t.Advance(1.0);
    EXPECT_NEAR(c->time - before, 1.0f, 0.05f) << name;
}

TEST(PuzzleSave, AnUnfinishedBoardIsPickedUpAgainAfterARestart) {
    struct Case {
        const char* name;
        bool pauseFirst;
    };
    const Case cases[] = {{"paused, then quit", true}, {"quit", false}};
    for (const auto& c : cases) {
        PuzzleRig rig;
        const SavedBoard saved = PlayOneWord(rig);
        const fs::path file = rig.t.DataPath() / kAnimalsEasy;
        if (c.pauseFirst) {
            // The file is read while the game is still paused, so the write must happen in the
            // pause itself and not on resuming or quitting.
            rig.t->SetApplicationPaused(true);
            ASSERT_TRUE(fs::exists(file)) << c.name;
            const auto read = BoardSaveFile::Read(ReadFile(file));
            EXPECT_EQ(read.status, BoardSaveFile::Status::Restorable) << c.name;
            EXPECT_EQ(read.board->boardCharacters, saved.board->boardCharacters) << c.name;
        }
        rig.Restart();
        ASSERT_TRUE(fs::exists(file)) << c.name;
        // Taken after the restart and before the board starts, so that a restore counted as a new
        // round would show up as a difference.
        const int rounds = rig.t->GetPrefs().GetInt("AnimalRounds");
        ASSERT_TRUE(rig.Play(rig.CategoryId("Animals"), 0)) << c.name;
        ExpectRestored(rig, saved, c.name);
        EXPECT_EQ(rig.t->GetPrefs().GetInt("AnimalRounds"), rounds) << c.name;
        // And it can be finished.
        rig.FindAllWords();
        EXPECT_EQ(rig.controller->ActiveBoardState, BoardState::Completed) << c.name;
    }
}

TEST(PuzzleSave, EveryFoundWordReachesTheDiskWithoutAPauseOrQuit) {
    PuzzleRig rig;
    ASSERT_TRUE(rig.Play(rig.CategoryId("Animals"), 0));
    const fs::path file = rig.t.DataPath() / kAnimalsEasy;
    const std::string timeKey = file.string();
    // A copy of the list, so the loop does not depend on the controller keeping its board.
    const auto placements = rig.controller->ActiveBoard->wordPlacements;
    ASSERT_GE(placements.size(), 3u);
    EXPECT_FALSE(fs::exists(file));
    const int totalBefore = rig.t->GetPrefs().GetInt(WordSearchController::kTotalWordsFoundPref);
    // Leaves out the last placement: a finished board has no save to read. With 3 placements, at
    // most 0 and 1 are dragged.
    for (size_t i = 0; i + 1 < placements.size(); ++i) {
        // An earlier drag may have taken this word in passing, so the count is read from the
        // controller below and not derived from i.
        if (rig.controller->FoundWords.Contains(placements[i]->word)) continue;
        // Gives each word its own play time; a time left over from the previous write would not
        // match.
        rig.t.Advance(1.0);
        rig.DragWord(*placements[i]);
        const size_t found = rig.controller->FoundWords.Count();
        const float time = rig.controller->time;
        if (rig.controller->ActiveBoardState == BoardState::Completed) break;

        // What another process would read now, as after a kill.
        ASSERT_TRUE(fs::exists(file)) << "word " << i;
        const auto read = BoardSaveFile::Read(ReadFile(file));
        ASSERT_EQ(read.status, BoardSaveFile::Status::Restorable) << "word " << i;
        EXPECT_EQ(read.foundWords.Count(), found) << "word " << i;
        engine::Logger log;
        log.SetSink([](engine::LogLevel, std::string_view) {});
        // A second connection to the same database sees only what has really been written, not
        // values the running game still holds in memory. Its logger drops every line.
        engine::Prefs onDisk(rig.t.DataPath() / "prefs.sqlite", log);
        // The default of -1 keeps a missing entry from passing as a time of 0.
        EXPECT_FLOAT_EQ(onDisk.GetFloat(timeKey, -1.0f), time) << "word " << i;
        EXPECT_EQ(onDisk.GetInt(WordSearchController::kTotalWordsFoundPref),
                  totalBefore + static_cast<int>(found))
            << "word " << i;
    }
}

TEST(PuzzleSave, SavesBelongToTheirLanguageSizeAndGameType) {
    PuzzleRig rig;
    const SavedBoard saved = PlayOneWord(rig);
    rig.t->SetApplicationPaused(true);
    rig.t->SetApplicationPaused(false);
    ASSERT_TRUE(fs::exists(rig.t.DataPath() / kAnimalsEasy));

    // Another size, game type or language starts a new board; the save stays.
    rig.states.clear();
    // Each of the three starts differs from the save in one part of the file name only: first the
    // size, then the game type, then the language. That is why the game type is set back before
    // the language changes.
    ASSERT_TRUE(rig.Play(rig.CategoryId("Animals"), 1));
    EXPECT_EQ(rig.states.front(), BoardState::Generating);
    rig.flow.gameType = GameType::Categories;
    rig.states.clear();
    ASSERT_TRUE(rig.Play(rig.CategoryId("Animals"), 0));
    EXPECT_EQ(rig.states.front(), BoardState::Generating);
    rig.flow.gameType = GameType::Classic;
    Zalvo::LocalizationController::Language("de");
    rig.states.clear();
    ASSERT_TRUE(rig.Play(rig.CategoryId("Animals"), 0));
    EXPECT_EQ(rig.states.front(), BoardState::Generating);
    EXPECT_NE(rig.controller->ActiveBoard->boardCharacters, saved.board->boardCharacters);
    EXPECT_TRUE(fs::exists(rig.t.DataPath() / kAnimalsEasy));

    // Back in English the old board returns.
    Zalvo::LocalizationController::Language("en");
    rig.states.clear();
    ASSERT_TRUE(rig.Play(rig.CategoryId("Animals"), 0));
    EXPECT_EQ(rig.controller->ActiveBoard->boardCharacters, saved.board->boardCharacters);
}

TEST(PuzzleSave, TheEventNeverSavesNorRestores) {
    PuzzleRig rig;
    rig.flow.gameType = GameType::Event;
    PlayOneWord(rig);
    rig.t->SetApplicationPaused(true);
    EXPECT_TRUE(FilesStartingWith(rig.t.DataPath(), "Event_").empty());

    // Even a valid event file is not read.
    FoundWordSet found;
    found.Add(u"ox");
    // This board would be restorable: ox is found and cat still open. It is 3 x 3, so the row size
    // of 6 below proves that it was not used.
    WriteFile(rig.t.DataPath() / "Event_Animals_6x6_en.json",
              BoardSaveFile::Write(found, testing::ExampleBoard().get()));
    rig.states.clear();
    ASSERT_TRUE(rig.Play(rig.CategoryId("Animals"), 0));
    EXPECT_EQ(rig.states.front(), BoardState::Generating);
    EXPECT_EQ(rig.controller->ActiveBoard->rowSize, 6);
}

TEST(PuzzleSave, CompletingTheBoardRemovesItsSave) {
    PuzzleRig rig;
    PlayOneWord(rig);
    rig.t->SetApplicationPaused(true);
    rig.t->SetApplicationPaused(false);
    const fs::path file = rig.t.DataPath() / kAnimalsEasy;
    ASSERT_TRUE(fs::exists(file));
    const std::string key = (rig.t.DataPath() / kAnimalsEasy).string();
    ASSERT_TRUE(rig.t->GetPrefs().HasKey(key));
    // Planted by hand, to see that completing the board clears this file away too.
    WriteFile(rig.t.DataPath() / "save_new_data.json", "{}");
    rig.FindAllWords();
    ASSERT_EQ(rig.controller->ActiveBoardState, BoardState::Completed);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(rig.t->GetPrefs().HasKey(key));
    EXPECT_FALSE(fs::exists(rig.t.DataPath() / "save_new_data.json"));
    // Nothing is written for a finished board.
    rig.t->SetApplicationPaused(true);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(rig.t->GetPrefs().HasKey(key));
}

TEST(PuzzleSave, BrokenSavesGiveANewBoard) {
    // A valid 3 x 3 save with ox found and cat open. The cases below each damage one thing in it.
    const std::string example = BoardSaveFile::Write(
        [] {
            FoundWordSet f;
            f.Add(u"ox");
            return f;
        }(),
        testing::ExampleBoard().get());
    // With setAside and kept both false the file must be gone, with no renamed copy left.
    struct Case {
        const char* name;
        std::string text;
        const char* log;  // part of the warning
        bool setAside;    // renamed to "<name>.bad-..."
        bool kept;        // left in place
    };
    std::string allFound = example;
    // The lengths 6 and 5 are those of the quoted texts replaced. If the text is not found,
    // replace() throws, so a changed file format cannot quietly leave a case undamaged.
    allFound.replace(allFound.find(R"(["ox"])"), 6, R"(["ox","cat"])");
    std::string foreign = example;
    foreign.replace(foreign.find(R"(["ox"])"), 6, R"(["dog"])");
    std::string outside = example;
    // Moves the start of ox from column 0 to column 2 of row 1. Its second letter would then need
    // column 3, while the grid ends at column 2.
    outside.replace(outside.find(R"("1-0")"), 5, R"("1-2")");
    const Case cases[] = {
        {"every word found", allFound, "does not add up", false, false},
        {"found word of another board", foreign, "does not add up", false, false},
        {"placement off the grid", outside, "is not a board file", true, false},
        {"not JSON", "{\"FoundWords\":[\"ox\"],\"Active", "is not a board file", true, false},
        {"saved without a board", R"({"FoundWords":["ox"],"ActiveBoard":"null"})", nullptr, false,
         true},
    };
    for (const auto& c : cases) {
        PuzzleRig rig;
        const fs::path file = rig.t.DataPath() / kAnimalsEasy;
        WriteFile(file, c.text);
        const std::string key = file.string();
        // A stale play time beside the broken file. It must not carry over to the new board.
        rig.t->GetPrefs().SetFloat(key, 42.0f);
        rig.states.clear();
        ASSERT_TRUE(rig.Play(rig.CategoryId("Animals"), 0)) << c.name;
        EXPECT_EQ(rig.states.front(), BoardState::Generating) << c.name;
        EXPECT_EQ(rig.controller->ActiveBoard->rowSize, 6) << c.name;
        EXPECT_TRUE(rig.controller->FoundWords.empty()) << c.name;
        // Not exactly 0, since frames run on while the rig waits for the board.
        EXPECT_LT(rig.controller->time, 5.0f) << c.name;
        // Checked before any word is found, as the first find writes a new save at this very path.
        EXPECT_EQ(fs::exists(file), c.kept) << c.name;
        EXPECT_EQ(FilesStartingWith(rig.t.DataPath(), std::string(kAnimalsEasy) + ".bad-").size(),
                  c.setAside ? 1u : 0u)
            << c.name;
        if (c.log != nullptr) {
            EXPECT_TRUE(rig.t.Log().Contains(engine::LogLevel::Warning, kAnimalsEasy)) << c.name;
            EXPECT_TRUE(rig.t.Log().Contains(engine::LogLevel::Warning, c.log)) << c.name;
        }
        // A new board plays and completes as usual.
        rig.FindAllWords();
        EXPECT_EQ(rig.controller->ActiveBoardState, BoardState::Completed) << c.name;
    }
}

TEST(PuzzleSave, AFailedWriteIsReportedAndPlayGoesOn) {
    PuzzleRig rig;
    // A folder where the file should be: no file can be written there.
    fs::create_directory(rig.t.DataPath() / kAnimalsEasy);
    PlayOneWord(rig);
    // Finding the word has already tried to write once. Resuming in between makes the second pause
    // a new one, so several failed attempts stand behind the single message.
    rig.t->SetApplicationPaused(true);
    rig.t->SetApplicationPaused(false);
    rig.t->SetApplicationPaused(true);
    // Said once for the whole run, naming the folder in the way; the disk is not full.
    const std::string path = (rig.t.DataPath() / kAnimalsEasy).string();
    EXPECT_EQ(rig.t.Log().Count("cannot write " + path + " (" + path + " is a folder)"), 1);
    EXPECT_FALSE(rig.t.Log().Contains("Device out of space"));
    EXPECT_FALSE(rig.t->Data().SavesProgress());
    rig.t->SetApplicationPaused(false);
    // Still set after the failed writes: the progress counts as unsaved.
    EXPECT_TRUE(rig.controller->bNeedsSave);
    rig.FindAllWords();
    EXPECT_EQ(rig.controller->ActiveBoardState, BoardState::Completed);
}

TEST(PuzzleSave, ARestoredSequentialBoardGoesOnWithTheNextWord) {
    PuzzleRig rig(WithWords("ant\nbee\ncat"));
    ASSERT_TRUE(rig.Play(0, 0, PuzzleRig::kInOrder));
    rig.DragWord(*rig.PlacementOf(u"ant"));
    // The index counts from 0, so after ant it points at bee.
    ASSERT_EQ(rig.controller->ActiveSeqIndex, 1);
    rig.Restart();
    ASSERT_TRUE(rig.Play(0, 0, PuzzleRig::kInOrder));
    EXPECT_EQ(rig.controller->ActiveSeqIndex, 1);
    EXPECT_EQ(rig.list->CurrentSequentialEntry()->wordText->GetText(), "BEE");
    rig.DragWord(*rig.PlacementOf(u"bee"), true);
    // The restart emptied this list, so bee alone also shows that the restored ant is not
    // announced a second time.
    EXPECT_EQ(rig.foundWords, std::vector<std::u16string>{u"bee"});
    rig.DragWord(*rig.PlacementOf(u"cat"));
    EXPECT_EQ(rig.controller->ActiveBoardState, BoardState::Completed);
}

TEST(PuzzleSave, ABoardSavedOutOfOrderIsFinishedInOrder) {
    // Both modes play the classic game type and so share one save: words found in any order on
    // the classic board come back on a board that must be solved in list order.
    struct Case {
        const char* name;
        std::vector<std::u16string> foundFirst;
    };
    const Case cases[] = {
        {"a middle word", {u"bee"}},
        {"two middle words", {u"bee", u"wolf"}},
        {"a middle and the last word", {u"bee", u"horse"}},
    };
    const std::vector<std::u16string> order = {u"ox", u"bee", u"wolf", u"horse"};
    for (const auto& c : cases) {
        // The words go in longest first, so the order asserted below comes from the game and not
        // from this text.
        PuzzleRig rig(WithWords("horse\nwolf\nbee\nox"));
        ASSERT_TRUE(rig.Play(0, 0, PuzzleRig::kClassic)) << c.name;
        // Shortest first: the list order of the board.
        ASSERT_EQ(rig.controller->ActiveBoard->usedWords, order) << c.name;
        for (const auto& word : c.foundFirst) rig.DragWord(*rig.PlacementOf(word));
        rig.t->SetApplicationPaused(true);
        rig.t->SetApplicationPaused(false);

        // The same rig goes on without a restart, so the states of the classic round must go.
        rig.states.clear();
        ASSERT_TRUE(rig.Play(0, 0, PuzzleRig::kInOrder)) << c.name;
        ASSERT_EQ(rig.states, std::vector<BoardState>{BoardState::BoardActive}) << c.name;
        rig.foundWords.clear();
        // The words still open, in list order. With bee and horse found first these are ox and
        // wolf: after ox the board must skip bee, and after wolf it must complete at once, as
        // horse is already found.
        std::vector<std::u16string> expected;
        for (const auto& word : order) {
            if (std::find(c.foundFirst.begin(), c.foundFirst.end(), word) != c.foundFirst.end())
                continue;
            expected.push_back(word);
            // The word on show is the one the board takes next.
            ASSERT_NE(rig.list->CurrentSequentialEntry(), nullptr) << c.name;
            EXPECT_EQ(rig.list->CurrentSequentialEntry()->wordText->GetText(),
                      U8(PuzzleText::UpperLetters(word)))
                << c.name;
            rig.DragWord(*rig.PlacementOf(word));
        }
        EXPECT_EQ(rig.foundWords, expected) << c.name;
        EXPECT_EQ(rig.controller->ActiveBoardState, BoardState::Completed) << c.name;
    }
}

}  // namespace
}  // namespace WordSearch
