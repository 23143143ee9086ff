#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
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
class DataDir {
  public:
    using WallClock = std::function<std::chrono::system_clock::time_point()>;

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

    bool WriteAtomic(std::string_view relativeName, std::string_view bytes);
    // nullopt when the file is missing (silently) or cannot be read (with a warning).
    std::optional<std::string> Read(std::string_view relativeName) const;
    bool Exists(std::string_view relativeName) const;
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

  private:
    bool CheckName(std::string_view relativeName, const char* operation) const;
    // Empty when the folder exists (made 0700 with its missing parents), else why it does not.
    std::string MakeFolders(const std::filesystem::path& folder);
    void CheckRoot();
    void RemoveStaleTemporaries();

    std::filesystem::path root_;
    Logger& log_;
    WallClock clock_;
    unsigned tempCounter_ = 0;
    bool usable_ = true;
    std::string unusableReason_;
};

}  // namespace engine
