#include "app/OwnFiles.h"

#include <filesystem>

#include "data/SaveLoadManager.h"
#include "platform/storage.h"
#include "showcase/Shelf.h"

namespace fs = std::filesystem;

namespace {

// The same file however it is spelled: symlinks and ".." resolved, and a
// path that does not exist yet resolved as far as it goes.
fs::path Resolved(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? fs::path(path).lexically_normal() : p;
}

bool Inside(const fs::path& path, const fs::path& folder) {
    auto rel = path.lexically_relative(folder);
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

std::string OwnFileProblem(const std::string& path) {
    const fs::path target = Resolved(path);
    const fs::path data = Resolved(Storage::PersistentDataPath());
    std::error_code ec;
    for (const char* name : {SaveLoadManager::kFileName, PlayerPrefs::kFileName, Storage::kLockFileName}) {
        const fs::path own = data / name;
        // The file itself (or another name for it, a hard link included),
        // and its kept-aside copies and temporary files beside it.
        bool same = target == own || (fs::exists(target, ec) && fs::exists(own, ec) && fs::equivalent(target, own, ec));
        bool beside = target.parent_path() == data && target.filename().string().rfind(std::string(name) + ".", 0) == 0;
        if (same || beside) return path + " is the game's own " + name + "; choose another file";
    }
    if (Inside(target, data / Shelf::kFolderName))
        return path + " lies in the game's shelf folder; choose another file";
    if (Inside(target, Resolved(Storage::AssetRoot())))
        return path + " lies in the game's asset folder " + Storage::AssetRoot() + "; choose another file";
    return {};
}
