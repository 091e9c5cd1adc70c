#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/StorageOutside.h"
#include "engine/core/StorageTesting.h"
#include "engine/core/StorageWatch.h"
#include "platform/log.h"
#include "platform/storage.h"

namespace fs = std::filesystem;

namespace {

std::string DefaultDataPath() {
    if (const char* dir = std::getenv("SPINDLE_DATA_DIR"); dir && *dir) return dir;
    // The folder SDL's preference path gives for the app "Spindle" on Linux.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/Spindle";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/Spindle";
    return "./SpindleData";
}

std::string DefaultAssetRoot() {
    if (const char* dir = std::getenv("SPINDLE_ASSETS"); dir && *dir) return dir;
#ifdef SPINDLE_ASSET_DIR
    return SPINDLE_ASSET_DIR;
#else
    return "assets";
#endif
}

std::string StripTrailingSeparator(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string& DataPath() {
    static std::string path = StripTrailingSeparator(DefaultDataPath());
    return path;
}

std::string& AssetRootPath() {
    static std::string path = StripTrailingSeparator(DefaultAssetRoot());
    return path;
}

bool g_crashBeforeRename = false;

std::function<void(const std::string&)>& WrittenHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}
bool g_readFailure = false;
bool g_keepAsideFailure = false;

std::string ErrnoText() { return std::strerror(errno); }

// The same file however it is spelled ("a//b", "./a", a symlinked folder).
std::string Canonical(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? fs::path(path).lexically_normal().string() : p.string();
}

// Files that could not be kept aside: they are not written over in this run.
std::set<std::string>& Protected() {
    static std::set<std::string> files;
    return files;
}

// The data folder's lock, while this instance holds it.
struct FolderLock {
    int fd = -1;
    std::string folder;
    // Why nothing is written into the folder in this run: another instance
    // holds it, or its lock file cannot be used. Empty while saving is allowed.
    std::string heldElsewhere;
};
FolderLock& Lock() {
    static FolderLock lock;
    return lock;
}

void ReleaseLock() {
    FolderLock& lock = Lock();
    if (lock.fd >= 0) ::close(lock.fd);  // closing the descriptor lets go of the lock
    lock = FolderLock();
}

bool Within(const fs::path& path, const fs::path& folder) {
    const fs::path rel = path.lexically_relative(folder);
    return !rel.empty() && *rel.begin() != "..";
}

// Whether a file lies in the data folder or any folder under it (Shelf/,
// exports/), however either is spelled: as written, and with symlinks resolved.
bool InDataFolder(const std::string& path) {
    std::error_code ec;
    const fs::path written = fs::absolute(path, ec).lexically_normal();
    const fs::path folder = fs::absolute(DataPath(), ec).lexically_normal();
    return Within(written, folder) || Within(fs::path(Canonical(path)), fs::path(Canonical(DataPath())));
}

// The n-th copy of an unusable file kept aside: ".corrupt", then ".corrupt.2", ".3", ...
std::string KeptAsideName(const std::string& path, int n) {
    return path + ".corrupt" + (n == 1 ? "" : "." + std::to_string(n));
}

constexpr const char* kRandomLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Six characters as mkstemp and mkdtemp pick them.
bool IsRandomSuffix(const std::string& text) {
    return text.size() == 6 && text.find_first_not_of(kRandomLetters) == std::string::npos;
}

// The kinds of file the game writes into the data folder: the saves and the
// preferences, shelf pieces, and exports for 3D printing.
bool IsKindTheGameWrites(const std::string& target) {
    for (const char* extension : {".json", ".stl", ".obj", ".mtl"}) {
        const std::size_t n = std::strlen(extension);
        if (target.size() > n && target.compare(target.size() - n, n, extension) == 0) return true;
    }
    return false;
}

// What follows ".tmp" in the name of a temporary file of WriteAllText: "-"
// and six random characters (ours), or a process number (earlier versions).
bool IsTemporaryTail(const std::string& tail) {
    if (tail.size() == 7 && tail[0] == '-') return IsRandomSuffix(tail.substr(1));
    return !tail.empty() && tail.find_first_not_of("0123456789") == std::string::npos;
}

// The name of a temporary file of WriteAllText for a file the game writes:
// the target's name and such a tail. Nothing else is ever taken for one: a
// player's "notes.tmp-backup" or "holiday.tmp5" stays.
bool IsTemporaryName(const std::string& name) {
    std::size_t at = name.rfind(".tmp");
    if (at == std::string::npos || at == 0 || !IsKindTheGameWrites(name.substr(0, at))) return false;
    return IsTemporaryTail(name.substr(at + 4));
}

// Scratch folders live in the system's temporary folder: made under the
// pending name, locked, then renamed to the held name, so a folder under the
// held name whose lock nobody holds is one a killed run left. (Earlier
// versions made "spindle-replay-" folders without a lock; those are never
// taken for ours.)
constexpr const char* kScratchPending = "spindle-pending-";
constexpr const char* kScratchHeld = "spindle-scratch-";

std::map<std::string, int>& ScratchLocks() {
    static std::map<std::string, int> locks;
    return locks;
}

// Removes scratch folders of this user that no live run holds. A symlink
// under such a name is never followed.
void RemoveStaleScratchFolders() {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) return;
    const std::string prefix = kScratchHeld;
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0 || !IsRandomSuffix(name.substr(prefix.size()))) continue;
        struct stat info {};
        if (::lstat(it->path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) continue;
        int fd = ::open(it->path().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            std::error_code ignored;
            fs::remove_all(it->path(), ignored);
        }
        ::close(fd);
    }
}

// Flushes a folder's entry list, so a rename in it survives a power cut. Some
// file systems cannot flush folders; the rename itself has happened, so this
// is best effort and never turns a done write into a failure.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

// A failed write through a temporary file names the target, not the random
// name, so a lasting failure (a full disk) reads the same every time.
std::string TemporaryFileFailure(const char* what, const std::string& path, const std::string& why) {
    return std::string("cannot ") + what + " the temporary file beside " + path + ": " + why;
}

Status WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Status::Fail(ErrnoText());
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return Status::Ok();
}

// Makes the folders on the way to a file. The message names the folder that
// could not be made and why (a read-only parent, a file in the way).
Status MakeFolderOf(const fs::path& file) {
    if (!file.has_parent_path()) return Status::Ok();
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (!ec) return Status::Ok();
    return Status::Fail("cannot make the folder " + file.parent_path().string() + " for " + file.filename().string() +
                        ": " + ec.message());
}

// The line for a file that cannot be created in its folder: the folder is
// what refuses (read-only, full, not a folder), so the line names it.
std::string CannotWriteInto(const fs::path& file, const std::string& why) {
    const std::string folder = file.has_parent_path() ? file.parent_path().string() : std::string(".");
    return "cannot write " + file.filename().string() + " into the folder " + folder + ": " + why;
}

// Renames without ever replacing an existing file.
bool RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef __EMSCRIPTEN__
    // The web build has no renameat2 and its in-memory file system no hard
    // links. A look first is sound there: that file system belongs to one
    // page, used from one thread, so nothing can make `to` between the look
    // and the rename.
    struct stat st;
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
#else
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: a hard link refuses an existing name too.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
#endif
}

}  // namespace

void StorageWatch::SetWrittenHook(std::function<void(const std::string&)> written) {
    WrittenHook() = std::move(written);
}

void StorageTesting::SimulateCrashBeforeRename(bool enabled) { g_crashBeforeRename = enabled; }
void StorageTesting::SimulateReadFailure(bool enabled) { g_readFailure = enabled; }
void StorageTesting::SimulateKeepAsideFailure(bool enabled) { g_keepAsideFailure = enabled; }

namespace Storage {

const std::string& PersistentDataPath() { return DataPath(); }
void SetPersistentDataPath(const std::string& path) {
    ReleaseLock();
    DataPath() = StripTrailingSeparator(path);
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

Result<std::string> ReadAllText(const std::string& path, std::size_t maxBytes) {
    using R = Result<std::string>;
    if (g_readFailure) return R::Fail("simulated read failure of " + path);
    auto opened = StorageOutside::OpenRegularFile(path);
    if (!opened) return R::Fail(opened.error());
    const int fd = opened.value();
    std::string text;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            std::string why = ErrnoText();
            ::close(fd);
            return R::Fail("cannot read " + path + ": " + why);
        }
        if (n == 0) break;
        if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            return R::Fail(path + " is larger than " + std::to_string(maxBytes) + " bytes");
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return R::Ok(std::move(text));
}

bool IsCopyOrTemporaryOf(const std::string& name, const std::string& fileName) {
    if (name.size() <= fileName.size() || name.compare(0, fileName.size(), fileName) != 0) return false;
    const std::string rest = name.substr(fileName.size());
    if (rest == ".corrupt") return true;
    const std::string numbered = ".corrupt.";
    if (rest.compare(0, numbered.size(), numbered) == 0)
        return rest.size() > numbered.size() && rest.find_first_not_of("0123456789", numbered.size()) == std::string::npos;
    return rest.compare(0, 4, ".tmp") == 0 && IsTemporaryTail(rest.substr(4));
}

bool SavesNothingIn(const std::string& path) { return !Lock().heldElsewhere.empty() && InDataFolder(path); }

Status WriteAllText(const std::string& path, const std::string& text) {
    if (Protected().count(Canonical(path)))
        return Status::Fail(path + " could not be kept aside after a failed read; not writing over it in this run");
    if (SavesNothingIn(path)) return Status::Fail(Lock().heldElsewhere);
    fs::path target(path);
    if (Status folder = MakeFolderOf(target); !folder) return folder;
    // The temporary file sits in the same folder, so the rename cannot cross
    // file systems. mkostemp picks a random name and creates it with O_EXCL,
    // which fails on any existing name, a planted symlink included.
    std::string temp = path + ".tmp-XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return Status::Fail(CannotWriteInto(target, ErrnoText()));
    ::fchmod(fd, 0644);
    if (Status s = WriteAll(fd, text); !s) {
        ::close(fd);
        ::unlink(temp.c_str());
        return Status::Fail(TemporaryFileFailure("write", path, s.error()));
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        std::string why = ErrnoText();
        ::unlink(temp.c_str());
        return Status::Fail(TemporaryFileFailure("flush", path, why));
    }
    if (g_crashBeforeRename) return Status::Fail("simulated crash before renaming " + temp);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        std::string why = ErrnoText();
        ::unlink(temp.c_str());
        return Status::Fail("cannot replace " + path + ": " + why);
    }
    SyncFolder(target.parent_path());
    if (const auto& written = WrittenHook()) written(path);
    return Status::Ok();
}

Result<std::string> KeepAsCorrupt(const std::string& path) {
    using R = Result<std::string>;
    std::string why;
    if (!Lock().heldElsewhere.empty() && InDataFolder(path)) {
        why = Lock().heldElsewhere;
    } else if (g_keepAsideFailure) {
        why = "simulated failure";
    } else {
        for (int n = 1; n <= 1000; ++n) {
            std::string aside = KeptAsideName(path, n);
            if (RenameNoReplace(path, aside)) {
                SyncFolder(fs::path(path).parent_path());
                return R::Ok(aside);
            }
            why = ErrnoText();
            if (errno != EEXIST && errno != ENOTEMPTY && errno != EISDIR) break;
        }
    }
    Protected().insert(Canonical(path));
    return R::Fail("cannot move " + path + " aside: " + why);
}

std::vector<std::string> KeptAsideCopies(const std::string& path) {
    const fs::path target(path);
    const std::string stem = target.filename().string() + ".corrupt";
    std::vector<std::pair<int, std::string>> found;
    std::error_code ec;
    fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, stem.size(), stem) != 0 || !it->is_regular_file(ec)) continue;
        const std::string rest = name.substr(stem.size());
        int n = 1;
        if (!rest.empty()) {
            // ".corrupt.N", N from 2: any other suffix is someone else's file.
            if (rest.size() < 2 || rest.size() > 5 || rest[0] != '.' ||
                rest.find_first_not_of("0123456789", 1) != std::string::npos)
                continue;
            n = std::stoi(rest.substr(1));
            if (n < 2) continue;
        }
        found.emplace_back(n, (target.has_parent_path() ? folder / name : fs::path(name)).string());
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    for (auto& entry : found) names.push_back(std::move(entry.second));
    return names;
}

void SetAsideUnusable(const std::string& path, const std::string& problem, const std::string& nextStep) {
    const std::string name = fs::path(path).filename().string();
    auto kept = KeepAsCorrupt(path);
    if (kept)
        Debug::LogError(name + " " + problem + "; keeping it as " + fs::path(kept.value()).filename().string() +
                        " and " + nextStep);
    else
        Debug::LogError(name + " " + problem + "; " + kept.error() + ", so it is not written over in this run " +
                        "and changes to it are not saved; " + nextStep);
}

Status ClaimDataFolder(const std::vector<std::string>& ownSubfolders) {
    ReleaseLock();
    FolderLock& lock = Lock();
    const std::string folder = DataPath();
    lock.folder = folder;
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::string lockPath = folder + "/" + kLockFileName;
    // A lock file that cannot be used (a symlink, a folder, a device) would
    // leave the folder unguarded: the run then saves nothing rather than
    // share the folder with an instance it cannot see.
    auto unusable = [&](const std::string& why) {
        lock.heldElsewhere = "cannot use " + lockPath + " as the data folder's lock (" + why +
                        "); this run saves nothing; remove it to save again";
        return Status::Fail(lock.heldElsewhere);
    };
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int openErrno = errno;
        const std::string why = ErrnoText();
        struct stat there {};
        // With no lock file there, or on a read-only file system, the folder
        // itself is what cannot be written: removing a lock would not help.
        if (openErrno == EROFS || (::lstat(lockPath.c_str(), &there) != 0 && errno == ENOENT)) {
            lock.heldElsewhere =
                "cannot write into the data folder " + folder + " (" + why + "); this run saves nothing";
            return Status::Fail(lock.heldElsewhere);
        }
        return unusable(openErrno == ELOOP ? "it is a symlink" : why);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return unusable("it is not a plain file");
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        bool busy = errno == EWOULDBLOCK;
        std::string why = ErrnoText();
        ::close(fd);
        if (!busy) return Status::Fail("cannot lock " + lockPath + ": " + why);
        lock.heldElsewhere = "another Spindle is using the data folder " + folder + "; this run saves nothing";
        return Status::Fail(lock.heldElsewhere);
    }
    lock.fd = fd;
    RemoveStaleTemporaryFiles(folder);
    // The game's own subfolders (the shelf, exports) hold temporaries too;
    // any other folder under the data folder is the player's business.
    for (const std::string& sub : ownSubfolders) {
        const fs::path own = fs::path(folder) / sub;
        if (fs::symlink_status(own, ec).type() == fs::file_type::directory) RemoveStaleTemporaryFiles(own.string());
    }
    RemoveStaleScratchFolders();
    return Status::Ok();
}

void RemoveStaleTemporaryFiles(const std::string& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        // A symlink with such a name is removed itself; what it points to is never touched.
        if (IsTemporaryName(name) && !it->is_directory(ec)) ::unlink(it->path().c_str());
    }
}

Result<std::string> MakeScratchFolder() {
    using R = Result<std::string>;
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) return R::Fail("no temporary folder: " + ec.message());
    std::string pending = (base / (std::string(kScratchPending) + "XXXXXX")).string();
    if (!::mkdtemp(pending.data())) return R::Fail("cannot make a folder in " + base.string() + ": " + ErrnoText());
    int fd = ::open(pending.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        std::string why = ErrnoText();
        if (fd >= 0) ::close(fd);
        ::rmdir(pending.c_str());
        return R::Fail("cannot lock " + pending + ": " + why);
    }
    const std::string held = (base / (kScratchHeld + pending.substr(pending.size() - 6))).string();
    if (!RenameNoReplace(pending, held)) {
        std::string why = ErrnoText();
        ::close(fd);
        ::rmdir(pending.c_str());
        return R::Fail("cannot name the scratch folder " + held + ": " + why);
    }
    ScratchLocks()[held] = fd;
    return R::Ok(held);
}

void RemoveScratchFolder(const std::string& path) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
    if (auto it = ScratchLocks().find(path); it != ScratchLocks().end()) {
        ::close(it->second);
        ScratchLocks().erase(it);
    }
}

const std::string& AssetRoot() { return AssetRootPath(); }
void SetAssetRoot(const std::string& path) { AssetRootPath() = StripTrailingSeparator(path); }
std::string AssetPath(const std::string& relative) { return AssetRoot() + "/" + relative; }

Result<std::string> LoadTextResource(const std::string& name) {
    // Resource names are plain names; anything that could leave the asset folder is refused.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/')
        return Result<std::string>::Fail("invalid text resource name: " + name);
    return ReadAllText(AssetPath(name + ".json"));
}

}  // namespace Storage
