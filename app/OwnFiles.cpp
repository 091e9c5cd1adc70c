/*
 * Guards the game's files by comparing paths only after both sides have been resolved, so that
 * another spelling or a symlink is still recognised. The output check reads the data and asset
 * folders from Storage at each call, so the data folder has to be set before an output path is
 * checked.
 */
#include "app/OwnFiles.h"

#include <sys/stat.h>

#include <filesystem>

#include "data/SaveLoadManager.h"
#include "engine/core/StorageOutside.h"
#include "platform/storage.h"
#include "showcase/PieceExport.h"
#include "showcase/Shelf.h"

namespace fs = std::filesystem;

namespace {

// The same file however it is spelled: symlinks and ".." resolved, and a
// path that does not exist yet resolved as far as it goes.
fs::path Resolved(const std::string& path) {
    // If resolving reports an error, the path is only tidied as text: "a/../b" becomes "b", with
    // no symlink followed.
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? fs::path(path).lexically_normal() : p;
}

// The first step of the relative path decides: "/a/b/c" seen from "/a/b" is "c", inside; "/a/x" is
// "../x", outside. A folder counts as inside itself, since its relative path is ".".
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
        // Copies and temporaries count only directly in the data folder; the same name elsewhere
        // is not refused here.
        bool beside = target.parent_path() == data && Storage::IsCopyOrTemporaryOf(target.filename().string(), name);
        if (same || beside) return path + " is the game's own " + name + "; choose another file";
    }
    if (Inside(target, data / Shelf::kFolderName))
        return path + " lies in the game's shelf folder; choose another file";
    if (Inside(target, Resolved(Storage::AssetRoot())))
        return path + " lies in the game's asset folder " + Storage::AssetRoot() + "; choose another file";
    return {};
}

std::string DataFolderProblem(const std::string& folder) {
    struct stat info {};
    // stat follows symlinks, so a link to a folder passes. When stat fails, as for a missing
    // folder, create_directories below decides.
    if (::stat(folder.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
        const std::string kind = S_ISREG(info.st_mode) ? "a file" : StorageOutside::KindOf(info.st_mode);
        return folder + " is " + kind + ", not a folder; choose a folder for the saves";
    }
    std::error_code ec;
    if (fs::create_directories(folder, ec); ec) return "cannot make the folder " + folder + ": " + ec.message();
    const fs::path assets = Resolved(Storage::AssetRoot());
    const fs::path data = Resolved(folder);
    if (data == assets || Inside(data, assets))
        return folder + " is in the game's asset folder " + Storage::AssetRoot() +
               "; choose another folder for the saves";
    return {};
}

const std::vector<std::string>& GameSubfolders() {
    static const std::vector<std::string> folders = {Shelf::kFolderName, PieceExport::kFolderName};
    return folders;
}
