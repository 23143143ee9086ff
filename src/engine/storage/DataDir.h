#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

// The player's data folder. Every file in it is written whole and atomically (temporary file in
// the same folder, fsync, rename, fsync of the folder), so a crash or power cut leaves either the
// old or the new bytes, never a mix. Files are 0600, folders 0700.
//
// Names are relative to the root and may contain subfolders ("boards/3.json"); absolute names and
// "..", "." or empty components are refused with a warning, so no caller can reach outside.
//
// Only regular files are read or replaced. A symbolic link, named pipe, socket or device where a
// data file belongs is never opened (a pipe would block the game for ever, a link would write
// outside the folder): it is renamed aside with one warning and a regular file takes its place.
// A folder in a file's place is left alone; writing that file fails, said once.
class DataDir {
  public:
    using WallClock = std::function<std::chrono::system_clock::time_point()>;

    // What stands at a name, links not followed (a link is Special).
    enum class EntryKind { Missing, Regular, Folder, Special };

    // --data-dir value, else $WORDSEARCH_DATA_DIR, else $XDG_DATA_HOME/wordsearch, else
    // $HOME/.local/share/wordsearch. Empty values count as unset.
    static std::filesystem::path Resolve(std::optional<std::string> cliArg);

    // Creates the folder (0700) if needed and removes temporary files that an interrupted write
    // left behind. A folder that cannot be used (a parent the player may not read, a file in its
    // place, no right to write in it) is reported once; nothing is written for the whole run.
    DataDir(std::filesystem::path root, Logger& log);

    const std::filesystem::path& Root() const { return root_; }
    // False when nothing can be saved in the folder this run; UnusableReason() says why.
    bool Usable() const { return usable_; }
    const std::string& UnusableReason() const { return unusableReason_; }
    // False while the player's progress is not being kept: the folder cannot be used, or the last
    // write of some file failed (a folder in its place, no space left ...). NotSavedReason() says
    // why; the warning was logged once, when that file first failed.
    bool SavesProgress() const { return usable_ && failing_.empty(); }
    std::string NotSavedReason() const;

    // A failed write logs one warning per file (until that file is written again), naming the
    // cause; only a full disk or quota is called out of space.
    bool WriteAtomic(std::string_view relativeName, std::string_view bytes);
    // nullopt when the file is missing (silently) or cannot be read (with a warning).
    std::optional<std::string> Read(std::string_view relativeName) const;
    // True for a regular file (a link to one does not count: it is never read).
    bool Exists(std::string_view relativeName) const;
    // Sets aside whatever special file stands at the name (see the class comment) and says what
    // stands there now: Special only when it could not be moved.
    EntryKind ClearSpecial(std::string_view relativeName) const;
    // True when a file was removed; false when there was none or the name is refused.
    bool Remove(std::string_view relativeName);
    // Empty path (and a warning) for a refused name.
    std::filesystem::path PathOf(std::string_view relativeName) const;
    // Renames a file that could not be parsed to "<name>.bad-<UTC timestamp>" so nothing replaces
    // it unseen; returns the new path.
    std::optional<std::filesystem::path> SetAside(std::string_view relativeName);

    // Tests pin the time used for set-aside names.
    void SetClock(WallClock clock) { clock_ = std::move(clock); }

    // True for names that WriteAtomic & co. accept.
    static bool IsValidName(std::string_view relativeName);
    // The set-aside rule for any file, also used for files outside a DataDir (the prefs database).
    // Picks "<file>.bad-20261223T175500Z", then "...Z-1", "...Z-2" while a name is taken, and logs
    // a warning naming the new path. nullopt (with a warning) when the rename fails.
    static std::optional<std::filesystem::path> SetAsideFile(
        const std::filesystem::path& file, Logger& log,
        std::chrono::system_clock::time_point now = std::chrono::system_clock::now());
    // "20261223T175500Z".
    static std::string UtcStamp(std::chrono::system_clock::time_point time);
    static EntryKind KindOf(const std::filesystem::path& file);
    // The same rule for any path (the prefs database and its journals): a link, pipe, socket or
    // device is renamed aside with one warning; returns what stands at the path afterwards.
    static EntryKind ClearSpecialFile(
        const std::filesystem::path& file, Logger& log,
        std::chrono::system_clock::time_point now = std::chrono::system_clock::now());
    // Opens a regular file without following a link and without waiting on a pipe (O_NONBLOCK,
    // cleared again once the file is known to be regular). -1 with errno set otherwise (ELOOP for
    // a link, EINVAL for anything else that is not a regular file).
    static int OpenRegular(const std::filesystem::path& file, int flags, unsigned mode = 0600);

  private:
    bool CheckName(std::string_view relativeName, const char* operation) const;
    // Empty when the folder exists (made 0700 with its missing parents), else why it does not.
    std::string MakeFolders(const std::filesystem::path& folder);
    void CheckRoot();
    void RemoveStaleTemporaries();
    // Records a failed write of `name` and logs it once.
    bool WriteFailed(std::string_view name, const std::string& reason, int error);

    std::filesystem::path root_;
    Logger& log_;
    WallClock clock_;
    unsigned tempCounter_ = 0;
    bool usable_ = true;
    std::string unusableReason_;
    // Files whose last write failed, with why.
    std::map<std::string, std::string, std::less<>> failing_;
};

}  // namespace engine
