/*
 * Keeps saved data in files under one root folder, and decides which folder that is. The
 * constructor tests the root once; if that fails, usable_ stays false and writes and renames by
 * relative name are refused for the life of the object. Calls that take a relative name check it
 * before touching the disk. WriteAtomic then makes the folders, moves a special file out of the
 * way, and fills a temporary file that is renamed over the target. Failures are gathered in
 * failing_, which feeds NotSavedReason and loses an entry when that file is next written
 * successfully.
 */
#include "engine/storage/DataDir.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "engine/core/Text.h"
#include "engine/storage/UserFolders.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

std::string ErrnoText(int error) {
    return std::strerror(error);
}

// "." + file name + ".tmp-<pid>-<n>": hidden, and carries the writer's pid so start-up can tell
// leftovers of a dead process from a write in progress elsewhere.
std::string TemporaryName(const fs::path& target, unsigned counter) {
    return "." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
           std::to_string(counter);
}

// The writer's pid when the name is one of ours, else 0.
pid_t TemporaryOwner(const std::string& name) {
    if (name.size() < 2 || name[0] != '.') return 0;
    // For ".scores.json.tmp-4242-7" the mark is at 12, the pid starts at 17 and the next dash is
    // at 21, which gives pid "4242" and counter "7". Searching from the right copes with a target
    // whose own name contains ".tmp-". A mark at 0 means there is no target name, so the file is
    // not ours.
    const auto mark = name.rfind(".tmp-");
    if (mark == std::string::npos || mark == 0) return 0;
    const auto dash = name.find('-', mark + 5);
    if (dash == std::string::npos) return 0;
    const std::string pid = name.substr(mark + 5, dash - mark - 5);
    const std::string counter = name.substr(dash + 1);
    // Fewer than 12 digits keeps the value well inside the range of stoll, which would otherwise
    // throw on a long run of digits.
    auto digits = [](const std::string& s) {
        return !s.empty() && s.size() < 12 &&
               s.find_first_not_of("0123456789") == std::string::npos;
    };
    if (!digits(pid) || !digits(counter)) return 0;
    return static_cast<pid_t>(std::stoll(pid));
}

bool WriteAll(int fd, std::string_view bytes, int& error) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        // write may take only part of the bytes, so the loop moves on by what was accepted. Empty
        // input skips the loop and succeeds, leaving an empty file.
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

bool SyncFd(int fd, int& error) {
    while (::fsync(fd) != 0) {
        if (errno == EINTR) continue;
        error = errno;
        return false;
    }
    return true;
}

// A rename is only durable once the folder entry itself reaches the disk.
bool SyncFolder(const fs::path& folder, int& error) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    const bool ok = SyncFd(fd, error);
    ::close(fd);
    return ok;
}

// How a special file is named in a warning.
const char* SpecialName(mode_t mode) {
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

bool OutOfSpace(int error) {
    return error == ENOSPC || error == EDQUOT;
}

// rename(2) that never replaces an existing entry; nullopt with errno set when it fails.
std::optional<fs::path> RenameToFreeName(const fs::path& file, const std::string& base) {
    std::error_code ec;
    for (int counter = 0; counter < 10000; ++counter) {
        // Tries base, then base-1, base-2 and so on up to base-9999. Only a name that is already
        // taken moves on to the next one; another error ends the search at once.
        const std::string candidate = counter == 0 ? base : base + "-" + std::to_string(counter);
        // RENAME_NOREPLACE: never clobber an earlier bad copy, even if one appears meanwhile.
        int result =
            ::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE);
        if (result != 0 && errno == EINVAL) {
            // File systems without RENAME_NOREPLACE.
            if (fs::exists(fs::symlink_status(candidate, ec))) continue;
            result = ::rename(file.c_str(), candidate.c_str());
        }
        if (result == 0) {
            int error = 0;
            // The result is ignored because the rename has already happened. A bare file name has
            // no parent path, so the current folder is synced instead.
            SyncFolder(file.has_parent_path() ? file.parent_path() : fs::path("."), error);
            return fs::path(candidate);
        }
        if (errno != EEXIST) return std::nullopt;
    }
    // Tells the caller that the names ran out; SetAsideFile words its warning by this value.
    errno = EEXIST;
    return std::nullopt;
}

}  // namespace

fs::path DataDir::Resolve(std::optional<std::string> cliArg) {
    // The first non-empty source wins, and an empty argument falls through to the environment. The
    // last resort is relative, so it depends on the working directory.
    if (cliArg && !cliArg->empty()) return fs::path(*cliArg);
    if (const char* dir = NonEmptyEnv("WORDSEARCH_DATA_DIR")) return fs::path(dir);
    if (fs::path base = XdgBaseFolder("XDG_DATA_HOME", fs::path(".local") / "share"); !base.empty())
        return base / "wordsearch";
    return fs::path("wordsearch-data");
}

DataDir::DataDir(fs::path root, Logger& log)
    : root_(std::move(root)), log_(log), clock_([] { return std::chrono::system_clock::now(); }) {
    CheckRoot();
    if (!usable_) {
        log_.Warning(text::Format(
            "[DataDir] The data folder {0} cannot be used ({1}); nothing is saved this run",
            root_.string(), unusableReason_));
        return;
    }
    // Runs only in a usable folder, and before this object has written anything of its own.
    RemoveStaleTemporaries();
}

void DataDir::CheckRoot() {
    // Nothing sets usable_ back to true, so a folder repaired during the run is noticed only by a
    // new DataDir.
    auto unusable = [this](std::string reason) {
        usable_ = false;
        unusableReason_ = std::move(reason);
    };
    if (root_.empty()) return unusable("no folder given");
    std::error_code ec;
    if (root_.has_parent_path() && !fs::exists(root_, ec) && !ec)
        fs::create_directories(root_.parent_path(), ec);
    if (std::string problem = MakeFolders(root_); !problem.empty()) return unusable(problem);
    // A folder the player may read but not write (or enter) takes no save either.
    if (::access(root_.c_str(), W_OK | X_OK) != 0)
        return unusable("no permission to write in it: " + ErrnoText(errno));
}

bool DataDir::IsValidName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    // System calls stop at the first NUL, so a name holding one would be checked as one path and
    // opened as another.
    if (name.find('\0') != std::string_view::npos) return false;
    for (const auto& part : text::Split(name, '/')) {
        // Only whole parts are compared: "boards/../x" is refused, while "boards/..x" is an
        // ordinary name.
        if (part.empty() || part == "." || part == "..") return false;
    }
    return true;
}

bool DataDir::CheckName(std::string_view name, const char* operation) const {
    if (IsValidName(name)) return true;
    log_.Warning(
        text::Format("[DataDir] {0}: refused file name \"{1}\" (must be relative, without "
                     "'..', '.' or empty parts)",
                     operation, std::string(name)));
    return false;
}

// Creates the folder and any missing parents inside it with mode 0700. Every check takes an
// error code: a parent the player may not read must give a reason, not an exception.
std::string DataDir::MakeFolders(const fs::path& folder) {
    std::error_code ec;
    // Follows links, so a link that leads to a folder is accepted as a folder.
    const fs::file_status status = fs::status(folder, ec);
    if (fs::is_directory(status)) return {};
    if (ec && ec != std::errc::no_such_file_or_directory)
        return "cannot look at " + folder.string() + ": " + ec.message();
    if (fs::exists(status)) return folder.string() + " exists and is not a folder";
    // The recursion ends at the first folder that exists. The root path is its own parent, and the
    // second test keeps it from recursing for ever.
    if (folder.has_parent_path() && folder.parent_path() != folder) {
        if (std::string problem = MakeFolders(folder.parent_path()); !problem.empty())
            return problem;
    }
    // EEXIST is accepted because something else may have created the entry since the look above;
    // the next check makes sure that it is a folder.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return "cannot create " + folder.string() + ": " + ErrnoText(errno);
    if (!fs::is_directory(folder, ec)) return folder.string() + " exists and is not a folder";
    return {};
}

void DataDir::RemoveStaleTemporaries() {
    std::error_code ec;
    fs::recursive_directory_iterator it(root_, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // The data folder is shallow; never wander deep if it was pointed somewhere large.
        if (it.depth() >= 3) it.disable_recursion_pending();
        if (!it->is_regular_file(ec)) continue;
        const pid_t owner = TemporaryOwner(it->path().filename().string());
        if (owner == 0) continue;
        // Signal 0 delivers nothing and only asks whether the process exists. ESRCH alone proves
        // it gone; a refusal such as EPERM means that it lives under another user, so its file
        // stays. A name with our own pid is taken as left by an earlier process that had the same
        // number.
        if (owner != ::getpid() && (::kill(owner, 0) == 0 || errno != ESRCH)) continue;
        std::error_code removeError;
        fs::remove(it->path(), removeError);
    }
}

fs::path DataDir::PathOf(std::string_view name) const {
    if (!CheckName(name, "PathOf")) return {};
    return root_ / fs::path(name);
}

bool DataDir::WriteAtomic(std::string_view name, std::string_view bytes) {
    if (!CheckName(name, "WriteAtomic")) return false;
    // Said once at the start; every save of the run would only repeat it.
    if (!usable_) return false;
    const fs::path target = root_ / fs::path(name);
    const fs::path folder = target.parent_path();
    if (std::string problem = MakeFolders(folder); !problem.empty())
        return WriteFailed(name, problem, 0);
    // ClearSpecial has already renamed a link, pipe, socket or device where it could, so Special
    // here means that it is still in place. The error 0 passed on says that no errno applies.
    switch (ClearSpecial(name)) {
        case EntryKind::Folder:
            return WriteFailed(name, target.string() + " is a folder", EISDIR);
        case EntryKind::Special:
            return WriteFailed(name, "a special file is in its place", 0);
        case EntryKind::Missing:
        case EntryKind::Regular:
            break;
    }
    // The temporary file shares the target's folder because rename cannot cross file systems. The
    // counter gives each write of this object its own name.
    const fs::path temp = folder / TemporaryName(target, tempCounter_++);
    // The error arrives by value, since close and unlink may overwrite errno. A negative fd means
    // there is nothing to close.
    auto fail = [&](const char* step, int error, int fd) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return WriteFailed(name, std::string(step) + ": " + ErrnoText(error), error);
    };

    // O_EXCL makes the open fail if the name exists, even as a link, so the bytes always go into a
    // new file.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return fail("open", errno, -1);
    int error = 0;
    // A restrictive umask must not turn 0600 into something the game cannot read back.
    if (::fchmod(fd, 0600) != 0) return fail("chmod", errno, fd);
    if (!WriteAll(fd, bytes, error)) return fail("write", error, fd);
    // The data must reach the disk before the rename. In the other order, a power cut could leave
    // the final name on a file whose contents were never stored.
    if (!SyncFd(fd, error)) return fail("fsync", error, fd);
    // Passes -1 because the descriptor must not be closed a second time.
    if (::close(fd) != 0) return fail("close", errno, -1);
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail("rename", errno, -1);
    if (!SyncFolder(folder, error)) {
        // The new bytes are already in place; only their durability is in doubt.
        log_.Warning(text::Format("[DataDir] wrote {0} but could not sync its folder: {1}",
                                  target.string(), ErrnoText(error)));
    }
    // Ends the failing state of this file, so a later failure is logged afresh. The recovery is
    // logged only if a failure was on record.
    if (failing_.erase(std::string(name)) > 0)
        log_.Log(text::Format("[DataDir] {0} is written again", target.string()));
    return true;
}

std::optional<std::string> DataDir::Read(std::string_view name) const {
    if (!CheckName(name, "Read")) return std::nullopt;
    const fs::path file = root_ / fs::path(name);
    // A pipe or a link is set aside (or left, said once) and never opened.
    const EntryKind kind = ClearSpecial(name);
    if (kind == EntryKind::Missing || kind == EntryKind::Special) return std::nullopt;
    if (kind == EntryKind::Folder) {
        if (usable_)
            log_.Warning(text::Format("[DataDir] cannot read {0}: it is a folder", file.string()));
        return std::nullopt;
    }
    const int fd = OpenRegular(file, O_RDONLY);
    if (fd < 0) {
        // A folder that cannot be used was reported once already.
        if (errno != ENOENT && usable_)
            log_.Warning(
                text::Format("[DataDir] cannot read {0}: {1}", file.string(), ErrnoText(errno)));
        return std::nullopt;
    }
    std::string bytes;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            log_.Warning(
                text::Format("[DataDir] cannot read {0}: {1}", file.string(), ErrnoText(errno)));
            ::close(fd);
            // Bytes read so far are dropped, so a caller gets the whole file or nothing.
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

bool DataDir::Exists(std::string_view name) const {
    if (!CheckName(name, "Exists")) return false;
    return KindOf(root_ / fs::path(name)) == EntryKind::Regular;
}

DataDir::EntryKind DataDir::KindOf(const fs::path& file) {
    struct stat info {};
    // Any failure of lstat counts as Missing, including a parent folder that may not be searched.
    if (::lstat(file.c_str(), &info) != 0) return EntryKind::Missing;
    if (S_ISREG(info.st_mode)) return EntryKind::Regular;
    if (S_ISDIR(info.st_mode)) return EntryKind::Folder;
    return EntryKind::Special;
}

DataDir::EntryKind DataDir::ClearSpecial(std::string_view name) const {
    if (!CheckName(name, "ClearSpecial")) return EntryKind::Missing;
    const fs::path file = root_ / fs::path(name);
    // In a folder that cannot be used nothing is renamed; the special file is only refused.
    if (!usable_) return KindOf(file);
    return ClearSpecialFile(file, log_, clock_());
}

DataDir::EntryKind DataDir::ClearSpecialFile(const fs::path& file, Logger& log,
                                             std::chrono::system_clock::time_point now) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) return EntryKind::Missing;
    if (S_ISREG(info.st_mode)) return EntryKind::Regular;
    if (S_ISDIR(info.st_mode)) return EntryKind::Folder;
    const char* what = SpecialName(info.st_mode);
    // The name is built from the full path, so the file stays in its own folder under the new
    // name.
    if (const auto aside = RenameToFreeName(file, file.string() + ".bad-" + UtcStamp(now))) {
        log.Warning(text::Format(
            "[DataDir] {0} is {1}, not a regular file; it is set aside as {2} and never opened",
            file.string(), what, aside->string()));
        // Looks again instead of assuming Missing, since something may have been created at the
        // path after the rename.
        return KindOf(file);
    }
    log.Warning(text::Format(
        "[DataDir] {0} is {1}, not a regular file, and cannot be set aside ({2}); it is not used",
        file.string(), what, ErrnoText(errno)));
    return EntryKind::Special;
}

int DataDir::OpenRegular(const fs::path& file, int flags, unsigned mode) {
    // O_NOFOLLOW covers only the last part of the path; links among the parent folders are still
    // followed. The mode matters only when the flags create a file.
    const int fd = ::open(file.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                          static_cast<mode_t>(mode));
    if (fd < 0) return -1;
    struct stat info {};
    // Checks the open descriptor, not the path, so the answer is about the very file that will be
    // used even if the path changes meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        // Set after close, which may change errno itself. If fstat failed, the zeroed info gives
        // EINVAL.
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    // Regular files never block; the flag would only surprise a later reader of the descriptor.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::string DataDir::NotSavedReason() const {
    if (!usable_) return unusableReason_;
    if (failing_.empty()) return {};
    // The map is sorted by name, so with several failing files this is the reason of the first in
    // name order, not of the latest failure.
    return failing_.begin()->second;
}

bool DataDir::WriteFailed(std::string_view name, const std::string& reason, int error) {
    // try_emplace reports whether the name was new. The stored reason is refreshed each time but
    // the warning appears only on the first failure: if a file fails with "fsync" and then with
    // "open", one warning is logged and the "open" reason is kept. The result is always false so
    // that callers can return it directly.
    const auto [entry, first] = failing_.try_emplace(std::string(name), reason);
    entry->second = reason;
    if (!first) return false;
    const std::string file = (root_ / fs::path(name)).string();
    log_.Warning(
        text::Format("[DataDir] {0}cannot write {1} ({2}); progress is not saved "
                     "until it can be written",
                     OutOfSpace(error) ? "Device out of space: " : "", file, reason));
    return false;
}

bool DataDir::Remove(std::string_view name) {
    if (!CheckName(name, "Remove")) return false;
    const fs::path file = root_ / fs::path(name);
    // unlink removes a link itself and not what it points to. A folder is not removed and ends in
    // the warning.
    if (::unlink(file.c_str()) == 0) return true;
    if (errno != ENOENT)
        log_.Warning(
            text::Format("[DataDir] cannot remove {0}: {1}", file.string(), ErrnoText(errno)));
    return false;
}

std::optional<fs::path> DataDir::SetAside(std::string_view name) {
    if (!CheckName(name, "SetAside")) return std::nullopt;
    // Silent, because the constructor has already reported the folder.
    if (!usable_) return std::nullopt;
    return SetAsideFile(root_ / fs::path(name), log_, clock_());
}

std::string DataDir::UtcStamp(std::chrono::system_clock::time_point time) {
    // The stamp has whole seconds, so two files set aside within one second can get the same one;
    // RenameToFreeName then tells them apart with its suffix.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

std::optional<fs::path> DataDir::SetAsideFile(const fs::path& file, Logger& log,
                                              std::chrono::system_clock::time_point now) {
    std::error_code ec;
    // Looks at the entry itself, so a link whose target is gone still counts as present and can be
    // moved.
    if (!fs::exists(fs::symlink_status(file, ec))) {
        log.Warning(text::Format("[DataDir] cannot set aside {0}: no such file", file.string()));
        return std::nullopt;
    }
    const auto aside = RenameToFreeName(file, file.string() + ".bad-" + UtcStamp(now));
    if (!aside) {
        log.Warning(text::Format("[DataDir] cannot set aside {0}: {1}", file.string(),
                                 errno == EEXIST ? "too many earlier copies" : ErrnoText(errno)));
        return std::nullopt;
    }
    log.Warning(text::Format("[DataDir] set aside unreadable file {0} as {1}", file.string(),
                             aside->string()));
    return aside;
}

}  // namespace engine
