#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/StorageTesting.h"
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
bool g_readFailure = false;

std::string ErrnoText() { return std::strerror(errno); }

}  // namespace

void StorageTesting::SimulateCrashBeforeRename(bool enabled) { g_crashBeforeRename = enabled; }
void StorageTesting::SimulateReadFailure(bool enabled) { g_readFailure = enabled; }

namespace Storage {

const std::string& PersistentDataPath() { return DataPath(); }
void SetPersistentDataPath(const std::string& path) { DataPath() = StripTrailingSeparator(path); }

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

Result<std::string> ReadAllText(const std::string& path) {
    if (g_readFailure) return Result<std::string>::Fail("simulated read failure of " + path);
    std::ifstream in(path, std::ios::binary);
    if (!in) return Result<std::string>::Fail("cannot open " + path + ": " + ErrnoText());
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return Result<std::string>::Fail("cannot read " + path);
    return Result<std::string>::Ok(text.str());
}

Status WriteAllText(const std::string& path, const std::string& text) {
    fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // The temporary file sits in the same folder, so the rename cannot cross file systems.
    std::string temp = path + ".tmp" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Status::Fail("cannot create " + temp + ": " + ErrnoText());
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            std::string why = ErrnoText();
            ::close(fd);
            ::unlink(temp.c_str());
            return Status::Fail("cannot write " + temp + ": " + why);
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        std::string why = ErrnoText();
        ::unlink(temp.c_str());
        return Status::Fail("cannot flush " + temp + ": " + why);
    }
    if (g_crashBeforeRename) return Status::Fail("simulated crash before renaming " + temp);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        std::string why = ErrnoText();
        ::unlink(temp.c_str());
        return Status::Fail("cannot replace " + path + ": " + why);
    }
    return Status::Ok();
}

Status KeepAsCorrupt(const std::string& path) {
    std::string aside = path + ".corrupt";
    if (::rename(path.c_str(), aside.c_str()) != 0) return Status::Fail("cannot move " + path + " aside: " + ErrnoText());
    return Status::Ok();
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
