// The data folder's guard and its start-up cleanup: a second instance, or a
// lock file that cannot be used, writes nothing anywhere under the folder;
// the temporaries of killed writes go at the next claim, in the folder and
// its subfolders, and so do the scratch folders of killed replays, while
// files that only look alike stay.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "platform/storage.h"
#include "tests/engine_core/TempDir.h"

namespace {

namespace fs = std::filesystem;

void Spit(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A child process that runs `work`, reports through a pipe and then waits to be killed.
class Holder {
public:
    template <class Work>
    explicit Holder(Work work) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            const std::string said = work();
            (void)!::write(ready[1], said.data(), said.size());
            (void)!::write(ready[1], "\n", 1);
            ::pause();
            ::_exit(0);
        }
        char c = 0;
        while (::read(ready[0], &c, 1) == 1 && c != '\n') said_ += c;
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~Holder() { Kill(); }
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    const std::string& said() const { return said_; }

private:
    pid_t pid_ = -1;
    std::string said_;
};

// Points the temporary folder at a folder of the test's own for its life, so
// the scratch folders it judges are not tidied meanwhile by the start-up
// cleanup of the other test programs that run beside it.
class OwnTemporaryFolder {
public:
    explicit OwnTemporaryFolder(const fs::path& folder) : folder_(folder) {
        if (const char* was = std::getenv("TMPDIR")) was_ = was;
        fs::create_directories(folder);
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    ~OwnTemporaryFolder() {
        if (was_) ::setenv("TMPDIR", was_->c_str(), 1);
        else ::unsetenv("TMPDIR");
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

private:
    fs::path folder_;
    std::optional<std::string> was_;
};

TEST(DataFolder, ASecondInstanceWritesNothingAnywhereUnderTheFolder) {
    TempDataDir dir;
    Spit(dir.path() / "Shelf" / "level_2.json", "{broken");
    Holder first([] { return std::string(Storage::ClaimDataFolder().ok() ? "1" : "0"); });
    ASSERT_EQ(first.said(), "1");

    EXPECT_FALSE(Storage::ClaimDataFolder().ok());
    for (const char* file : {"SaveData.json", "Shelf/level_1.json", "exports/level_1.stl", "deeper/still/x.json"}) {
        EXPECT_FALSE(Storage::WriteAllText(dir.File(file), "new").ok()) << file;
        EXPECT_FALSE(fs::exists(dir.File(file))) << file;
    }
    // Another spelling of the same folder is the same folder.
    EXPECT_FALSE(Storage::WriteAllText(dir.path().string() + "//Shelf/./level_1.json", "new").ok());
    EXPECT_FALSE(Storage::KeepAsCorrupt(dir.File("Shelf/level_2.json")).ok());
    EXPECT_EQ(Slurp(dir.File("Shelf/level_2.json")), "{broken") << "a broken file stays where it is";
    EXPECT_FALSE(fs::exists(dir.File("Shelf/level_2.json.corrupt")));
}

TEST(DataFolder, ALockFileThatCannotBeUsedMeansTheRunSavesNothing) {
    const struct {
        const char* what;
        void (*plant)(const fs::path& lock, const fs::path& outside);
    } cases[] = {
        {"a symlink to a file", [](const fs::path& lock, const fs::path& outside) {
             Spit(outside, "precious");
             fs::create_symlink(outside, lock);
         }},
        {"a dangling symlink", [](const fs::path& lock, const fs::path& outside) { fs::create_symlink(outside, lock); }},
        {"a folder", [](const fs::path& lock, const fs::path&) { fs::create_directory(lock); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDataDir dir;
        const fs::path outside = dir.path().string() + "-outside";
        c.plant(dir.path() / Storage::kLockFileName, outside);
        Status claimed = Storage::ClaimDataFolder();
        ASSERT_FALSE(claimed.ok());
        EXPECT_NE(claimed.error().find("saves nothing"), std::string::npos) << claimed.error();
        EXPECT_EQ(claimed.error().find('\n'), std::string::npos) << "one line";
        EXPECT_FALSE(Storage::WriteAllText(dir.File("SaveData.json"), "[]").ok());
        EXPECT_FALSE(fs::exists(dir.File("SaveData.json")));
        if (fs::exists(outside)) {
            EXPECT_EQ(Slurp(outside), "precious") << "what the link points to is untouched";
        }
        // A second instance fares the same: neither of the two saves.
        Holder second([] { return Storage::ClaimDataFolder().error(); });
        EXPECT_NE(second.said().find("saves nothing"), std::string::npos) << second.said();
        std::error_code ignored;
        fs::remove(outside, ignored);
    }
}

// A folder that cannot be written is named as the cause, with the system's
// reason: there is no lock file whose removal would help. Root writes
// anywhere, so the claim is made by a process that is not root.
TEST(DataFolder, AReadOnlyDataFolderIsNamedAsWhatKeepsTheRunFromSaving) {
    TempDataDir dir;
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    Holder claim([] {
        if (::geteuid() == 0 && ::setuid(65534) != 0) return std::string("cannot leave root");
        return Storage::ClaimDataFolder().error();
    });
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(claim.said(), "cannot write into the data folder " + dir.path().string() + " (" +
                                std::strerror(EACCES) + "); this run saves nothing");
    EXPECT_FALSE(fs::exists(dir.path() / Storage::kLockFileName));
}

TEST(DataFolder, TheNextClaimRemovesTemporariesInTheFolderAndTheGamesSubfolders) {
    TempDataDir dir;
    const fs::path outside = dir.path().string() + "-linked";
    Spit(outside / "level_1.json.tmp-AbC123", "not ours to tidy");
    fs::create_symlink(outside, dir.path() / "Linked");
    const std::set<std::string> leftovers = {"SaveData.json.tmp-x9Y8z7", "Shelf/level_1.json.tmp-QWErty",
                                             "exports/level_1.stl.tmp-000aZz", "exports/level_1.mtl.tmp-aaaaaa",
                                             "Preferences.json.tmp4242"};
    // Names that only look like a temporary file, a temporary of a kind the
    // game never writes, anything in a folder that is not the game's, and a
    // folder under such a name.
    const std::set<std::string> kept = {
        "SaveData.json",         "Shelf/level_1.json",          "Shelf/notes.tmp-abcde",
        "Shelf/notes.tmp-abc!ef", "exports/my.tmp-abcdefg",      "exports/.tmp-abcdef",
        "exports/photo.tmpl",     "exports/holiday.tmp5",        "thesis.docx.tmp-Backup",
        "notes.txt.tmp-abcdef",   "backup/thesis.docx.tmp-Backup", "backup/old.tmp2",
        "backup/SaveData.json.tmp-x9Y8z7"};
    for (const std::string& name : leftovers) Spit(dir.path() / name, "left by a killed run");
    for (const std::string& name : kept) Spit(dir.path() / name, "the player's");
    fs::create_directories(dir.path() / "Shelf" / "box.tmp-abcdef");

    ASSERT_TRUE(Storage::ClaimDataFolder({"Shelf", "exports", "Linked"}).ok());
    for (const std::string& name : leftovers) EXPECT_FALSE(fs::exists(dir.path() / name)) << name;
    for (const std::string& name : kept) EXPECT_EQ(Slurp(dir.path() / name), "the player's") << name;
    EXPECT_TRUE(fs::is_directory(dir.path() / "Shelf" / "box.tmp-abcdef"));
    EXPECT_TRUE(fs::exists(outside / "level_1.json.tmp-AbC123")) << "a symlinked folder is not walked into";
    std::error_code ignored;
    fs::remove_all(outside, ignored);
}

TEST(DataFolder, AKilledRunsScratchFolderGoesAtTheNextClaimAndALiveOneStays) {
    TempDataDir dir;
    OwnTemporaryFolder temporary(dir.path().string() + "-tmp");
    auto makeScratch = [] {
        auto made = Storage::MakeScratchFolder();
        if (!made) return std::string();
        Spit(fs::path(made.value()) / "Shelf" / "level_1.json", "the replay's own");
        return made.value();
    };
    Holder killed(makeScratch);
    Holder live(makeScratch);
    ASSERT_FALSE(killed.said().empty());
    ASSERT_FALSE(live.said().empty());
    EXPECT_NE(killed.said(), live.said());
    EXPECT_EQ(fs::path(killed.said()).parent_path(), fs::temp_directory_path());
    killed.Kill();
    // A symlink under a scratch folder's name is removed at most, never followed.
    const fs::path target = dir.path() / "precious";
    Spit(target / "file", "precious");
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%05dz", static_cast<int>(::getpid() % 100000));
    const fs::path planted = fs::temp_directory_path() / (std::string("spindle-scratch-") + suffix);
    fs::create_symlink(target, planted);

    // An earlier version's scratch folder, which it held without a lock, is not ours to judge.
    const fs::path earlier = fs::temp_directory_path() / (std::string("spindle-replay-") + suffix);
    fs::create_directories(earlier);

    ASSERT_TRUE(Storage::ClaimDataFolder().ok());
    EXPECT_TRUE(fs::exists(earlier));
    fs::remove_all(earlier);
    EXPECT_FALSE(fs::exists(killed.said())) << "the killed run's scratch folder is left";
    EXPECT_TRUE(fs::exists(fs::path(live.said()) / "Shelf" / "level_1.json")) << "a live run's folder was removed";
    EXPECT_EQ(Slurp(target / "file"), "precious");
    std::error_code ignored;
    fs::remove(planted, ignored);
    live.Kill();
    ASSERT_TRUE(Storage::ClaimDataFolder().ok());
    EXPECT_FALSE(fs::exists(live.said()));
}

TEST(DataFolder, AScratchFolderIsRemovedWhenItsRunIsDone) {
    TempDataDir dir;
    auto made = Storage::MakeScratchFolder();
    ASSERT_TRUE(made.ok()) << made.error();
    Spit(fs::path(made.value()) / "SaveData.json", "[]");
    Storage::RemoveScratchFolder(made.value());
    EXPECT_FALSE(fs::exists(made.value()));
}

}  // namespace
