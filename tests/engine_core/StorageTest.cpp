// Files and the preference store: atomic replacement, crash safety and
// recovery from files that do not parse.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/StorageTesting.h"
#include "platform/json.h"
#include "platform/log.h"
#include "tests/engine_core/TempDir.h"

namespace {

// Reads the bytes without going through Storage, so a check of the disk does not lean on the code
// under test. A file that cannot be opened gives an empty string, which then fails the comparison
// with the expected text.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
// Plants content directly, including content Storage would not write. It replaces an existing
// file, makes no folders and reports no failure.
void Spit(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Keeps expected errors off stderr and collects them for the length of a scope. The subscriber
// captures this, so the object must stay where it was made, and the destructor has to unsubscribe
// before the errors vector goes away.
struct QuietLog {
    QuietLog() {
        Debug::SetEchoToStderr(false);
        token = Debug::LogMessageReceived().Subscribe([this](const std::string& m, const std::string&, LogType t) {
            if (t == LogType::Error) errors.push_back(m);
        });
    }
    ~QuietLog() {
        Debug::LogMessageReceived().Unsubscribe(token);
        Debug::SetEchoToStderr(true);
    }
    std::vector<std::string> errors;
    int token = 0;
};

TEST(Storage, WriteReplacesWholeFileAndLeavesNoTemporary) {
    TempDataDir dir;
    std::string path = dir.File("a.txt");
    // The first text is longer on purpose: writing "short" over it in place would leave the tail
    // of the old text behind.
    ASSERT_TRUE(Storage::WriteAllText(path, "a long first version of the text").ok());
    ASSERT_TRUE(Storage::WriteAllText(path, "short").ok());
    EXPECT_EQ(Slurp(path), "short");
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir.path())) {
        (void)entry;
        ++files;
    }
    // Two writes and a single directory entry: no temporary file is left beside the target.
    EXPECT_EQ(files, 1);
    auto read = Storage::ReadAllText(path);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value(), "short");
}

TEST(Storage, CrashBeforeRenameKeepsTheOldFile) {
    TempDataDir dir;
    std::string path = dir.File("save.json");
    ASSERT_TRUE(Storage::WriteAllText(path, "old").ok());
    // The switch stays on until it is turned off, so it encloses just the one write. That write's
    // status is not examined; what counts is what the disk holds afterwards.
    StorageTesting::SimulateCrashBeforeRename(true);
    Storage::WriteAllText(path, "new");
    StorageTesting::SimulateCrashBeforeRename(false);
    EXPECT_EQ(Slurp(path), "old");
    // The next write succeeds over the leftover temporary file.
    ASSERT_TRUE(Storage::WriteAllText(path, "newer").ok());
    EXPECT_EQ(Slurp(path), "newer");
}

TEST(Storage, MissingFileAndUnwritableFolderAreErrorsNotCrashes) {
    TempDataDir dir;
    EXPECT_FALSE(Storage::ReadAllText(dir.File("none.txt")).ok());
    // Missing folders are made; a folder that is really a file cannot be.
    ASSERT_TRUE(Storage::WriteAllText(dir.File("new/folder/x.txt"), "x").ok());
    // Puts a regular file where the next write needs a folder, so creating the parent folder has
    // to fail.
    Spit(dir.File("plain"), "file");
    EXPECT_FALSE(Storage::WriteAllText(dir.File("plain/x.txt"), "x").ok());
}

TEST(Storage, KeepAsCorruptMovesTheFileAside) {
    TempDataDir dir;
    std::string path = dir.File("bad.json");
    Spit(path, "{not json");
    ASSERT_TRUE(Storage::KeepAsCorrupt(path).ok());
    EXPECT_FALSE(Storage::FileExists(path));
    EXPECT_EQ(Slurp(path + ".corrupt"), "{not json");
}

// Lists one level only, as bare names. A set makes the result independent of the order in which
// the directory is iterated.
std::set<std::string> Names(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

TEST(Storage, APlantedSymlinkIsNeverWrittenThrough) {
    TempDataDir dir;
    std::string victim = dir.File("victim.txt");
    Spit(victim, "precious");
    std::string path = dir.File("save.json");
    // The name an earlier version used for its temporary file, and the target itself.
    std::filesystem::create_symlink(victim, path + ".tmp" + std::to_string(::getpid()));
    ASSERT_TRUE(Storage::WriteAllText(path, "new").ok());
    EXPECT_EQ(Slurp(victim), "precious");
    EXPECT_EQ(Slurp(path), "new");
    std::filesystem::remove(path);
    // Now the target itself is the link. Opening it for writing would change victim.txt, while
    // renaming a finished file over it changes just the directory entry.
    std::filesystem::create_symlink(victim, path);
    ASSERT_TRUE(Storage::WriteAllText(path, "newer").ok());
    EXPECT_EQ(Slurp(victim), "precious") << "the rename replaces the link, not what it points to";
    EXPECT_FALSE(std::filesystem::is_symlink(path));
}

TEST(Storage, TemporaryNamesAreUnpredictableAndLeftoversGoAtTheNextClaim) {
    TempDataDir dir;
    std::string path = dir.File("save.json");
    ASSERT_TRUE(Storage::WriteAllText(path, "old").ok());
    // A temporary that belongs to another file and has no dash after "tmp", to show that the claim
    // below clears that form as well.
    Spit(dir.File("Preferences.json.tmp4242"), "left by an earlier version");
    StorageTesting::SimulateCrashBeforeRename(true);
    Storage::WriteAllText(path, "new 1");
    Storage::WriteAllText(path, "new 2");
    StorageTesting::SimulateCrashBeforeRename(false);
    std::set<std::string> leftovers;
    // rfind with position 0 can match only at the start, so it serves as a "starts with" test.
    for (const std::string& name : Names(dir.path()))
        if (name.rfind("save.json.tmp-", 0) == 0) leftovers.insert(name);
    EXPECT_EQ(leftovers.size(), 2u) << "two interrupted writes used two different names";
    EXPECT_FALSE(leftovers.count("save.json.tmp" + std::to_string(::getpid())));

    ASSERT_TRUE(Storage::ClaimDataFolder().ok());
    // Three leftovers are gone: the two from the interrupted writes and the planted one. The claim
    // adds its lock file and leaves the saved file alone.
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"save.json", Storage::kLockFileName}));
    EXPECT_EQ(Slurp(path), "old");
}

TEST(Storage, ReadsStopAtTheLimitAndSayWhatIsWrong) {
    TempDataDir dir;
    // Each row pairs a path and a limit with a fragment of the expected error. The rows hold names
    // only, so the files can be made after the table.
    const struct {
        std::string path;
        std::size_t limit;
        const char* says;
    } cases[] = {
        {dir.File("huge.txt"), Storage::kMaxReadBytes, "larger than"},
        {dir.path().string(), Storage::kMaxReadBytes, "is a folder"},
        {dir.File("none.txt"), Storage::kMaxReadBytes, "cannot open"},
        {dir.File("big.txt"), 10, "larger than 10 bytes"},
    };
    // The text is 11 bytes long: one too many for the limit of 10 in the table, and exactly right
    // for the limit of 11 further down, which shows that the limit itself is still allowed.
    Spit(dir.File("big.txt"), "eleven byte");
    // One byte above the limit, without taking the space on disk.
    std::filesystem::resize_file((Spit(dir.File("huge.txt"), ""), dir.File("huge.txt")), Storage::kMaxReadBytes + 1);
    for (const auto& c : cases) {
        auto read = Storage::ReadAllText(c.path, c.limit);
        ASSERT_FALSE(read.ok()) << c.path;
        EXPECT_NE(read.error().find(c.says), std::string::npos) << read.error();
    }
    auto exact = Storage::ReadAllText(dir.File("big.txt"), 11);
    ASSERT_TRUE(exact.ok());
    EXPECT_EQ(exact.value(), "eleven byte");
}

// Input read from something that is not a regular file would wait for a
// writer (a FIFO, a terminal) or never end (/dev/zero); each is refused
// before a byte is read. Should a read wait after all, the alarm ends the
// test instead of hanging the suite.
TEST(Storage, OnlyRegularFilesAreReadAndNothingElseIsWaitedOn) {
    TempDataDir dir;
    const std::string fifo = dir.File("levels.json");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // A writer that never writes: a read of the FIFO would wait on it for ever.
    int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    // On Linux, opening a FIFO with O_RDWR does not wait for another end. The open descriptor
    // counts as a writer, so a read would block instead of seeing end of file, which is the case
    // to be tested.
    ASSERT_GE(writer, 0);
    std::filesystem::create_symlink(fifo, dir.File("link.json"));
    const struct {
        std::string path;
        const char* says;
    } cases[] = {
        {fifo, "is a FIFO, not a regular file"},
        {dir.File("link.json"), "is a FIFO, not a regular file"},
        {"/dev/zero", "is a character device, not a regular file"},
        {"/dev/null", "is a character device, not a regular file"},
        {dir.path().string(), "is a folder, not a regular file"},
    };
    ::alarm(10);
    for (const auto& c : cases) {
        auto read = Storage::ReadAllText(c.path);
        ASSERT_FALSE(read.ok()) << c.path;
        // The whole message is compared. For link.json it names the path that was asked for, the
        // link, but describes the FIFO it leads to.
        EXPECT_EQ(read.error(), c.path + " " + c.says);
    }
    ::alarm(0);
    ::close(writer);
    Spit(dir.File("plain.json"), "[]");
    std::filesystem::create_symlink(dir.File("plain.json"), dir.File("to-plain.json"));
    auto plain = Storage::ReadAllText(dir.File("to-plain.json"));
    ASSERT_TRUE(plain.ok()) << plain.error();
    EXPECT_EQ(plain.value(), "[]") << "a symlink to a regular file is read as the file";
}

// Outputs the player names are written into what is there when it is a
// FIFO, a device or a descriptor, and only a regular file (or nothing) is
// replaced; a FIFO nobody reads fails at once.
TEST(Storage, AnOutputIsWrittenIntoWhatIsNotARegularFileAndNeverReplacesIt) {
    TempDataDir dir;
    namespace fs = std::filesystem;
    const std::string fifo = dir.File("out.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // Index 0 is the read end and index 1 the write end. The pipe stands for an output that is
    // only reachable as an open descriptor.
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    Spit(dir.File("target.json"), "earlier");
    fs::create_symlink(dir.File("target.json"), dir.File("link.json"));

    // Nobody reads the FIFO yet: refused, and no waiting for a reader.
    ::alarm(10);
    Status unread = Storage::WriteOutput(fifo, "dump");
    EXPECT_FALSE(unread.ok());
    EXPECT_NE(unread.error().find("nobody is reading the FIFO " + fifo), std::string::npos) << unread.error();
    // A reader from here on.
    int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    // From here on the FIFO has a reader, so a write can succeed. The short texts wait in the
    // kernel's buffer until they are read below, which is why one thread can do both sides.
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(Storage::WriteOutput(fifo, "into the fifo").ok());
    // /dev/fd/N names a descriptor this process already has open, so the text must arrive in the
    // existing pipe.
    ASSERT_TRUE(Storage::WriteOutput("/dev/fd/" + std::to_string(pipeEnds[1]), "into the pipe").ok());
    ::alarm(0);
    char got[64] = {};
    // read fills the buffer while the arguments are evaluated, before the string constructor
    // copies from it. Its return value is the length, so the zero bytes after the text are not
    // included.
    EXPECT_EQ(std::string(got, static_cast<std::size_t>(::read(reader, got, sizeof got))), "into the fifo");
    EXPECT_EQ(std::string(got, static_cast<std::size_t>(::read(pipeEnds[0], got, sizeof got))), "into the pipe");
    EXPECT_TRUE(fs::is_fifo(fifo));
    ::close(reader);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);

    // Through a symlink the file it leads to is replaced, the link kept.
    ASSERT_TRUE(Storage::WriteOutput(dir.File("link.json"), "new").ok());
    // Both halves matter: the link is still a link, and the new text is in the file it points to.
    EXPECT_TRUE(fs::is_symlink(dir.File("link.json")));
    EXPECT_EQ(Slurp(dir.File("target.json")), "new");
    ASSERT_TRUE(Storage::WriteOutput(dir.File("made/new.json"), "fresh").ok());
    EXPECT_EQ(Slurp(dir.File("made/new.json")), "fresh");

    // The folder "none" does not exist either, so the link could only be followed by creating it.
    fs::create_symlink(dir.File("none/none.json"), dir.File("dangling.json"));
    const struct {
        std::string path;
        const char* says;
    } refused[] = {
        {dir.path().string(), "is a folder, not a file to write"},
        {dir.File("dangling.json"), "is a symlink that leads to nothing"},
    };
    for (const auto& c : refused) {
        // CheckOutput has to refuse the same paths as WriteOutput, without needing any text to
        // write.
        EXPECT_FALSE(Storage::CheckOutput(c.path).ok()) << c.path;
        Status s = Storage::WriteOutput(c.path, "x");
        ASSERT_FALSE(s.ok()) << c.path;
        // Position 0 means that the error starts with the path and the reason; more text may
        // follow.
        EXPECT_EQ(s.error().find(c.path + " " + c.says), 0u) << s.error();
    }
    EXPECT_TRUE(fs::is_symlink(dir.File("dangling.json")));
    // Missing folders are made for an ordinary path such as made/new.json, but a refused write
    // must not leave one behind.
    EXPECT_FALSE(fs::exists(dir.File("none")));
}

// A character device of the test's own stands in for /dev/null (only root
// may make one; elsewhere the test runs on /dev/null itself, which a
// non-root process could never replace).
TEST(Storage, AnOutputOntoACharacterDeviceLeavesTheDeviceInPlace) {
    TempDataDir dir;
    std::string device = dir.File("null");
    // There are three outcomes. If the node can be made, the test uses it. If root cannot make it,
    // the test is skipped, because root could replace the real /dev/null. Anyone else falls back
    // to /dev/null.
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        if (::geteuid() == 0) GTEST_SKIP() << "cannot make a device node here";
        device = "/dev/null";
    }
    std::filesystem::create_symlink(device, dir.File("link.json"));
    // The device is written once by its own name and once through the symlink, since each could be
    // replaced in its own way.
    for (const std::string& path : {device, dir.File("link.json")}) {
        Status s = Storage::WriteOutput(path, "gone");
        ASSERT_TRUE(s.ok()) << path << ": " << s.error();
    }
    struct stat info {};
    // The stat call fails if the device was removed, and the mode check fails if a regular file
    // took its place.
    ASSERT_EQ(::stat(device.c_str(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.json")));
}

TEST(Storage, EachFileKeptAsideGetsANameOfItsOwn) {
    TempDataDir dir;
    std::string path = dir.File("bad.json");
    std::filesystem::create_directory(path + ".corrupt");  // a name that is taken by a folder
    for (const char* text : {"first", "second", "third"}) {
        // Each KeepAsCorrupt moves the file away, so every pass starts again with a new bad file
        // at the same path.
        Spit(path, text);
        ASSERT_TRUE(Storage::KeepAsCorrupt(path).ok()) << text;
    }
    EXPECT_TRUE(std::filesystem::is_directory(path + ".corrupt"));
    // The folder occupies the plain ".corrupt" name, so numbering starts at 2: "first" goes to .2,
    // "second" finds that taken and goes to .3, "third" goes to .4. No earlier copy is
    // overwritten.
    EXPECT_EQ(Slurp(path + ".corrupt.2"), "first");
    EXPECT_EQ(Slurp(path + ".corrupt.3"), "second");
    EXPECT_EQ(Slurp(path + ".corrupt.4"), "third");
    // The listing gives the kept copies oldest first, not the folder in the
    // way nor files that only look alike.
    Spit(path + ".corrupt.x", "someone else's");
    Spit(path + ".corrupt.1", "not a name the game gives");
    Spit(dir.File("other.json.corrupt"), "another file's copy");
    EXPECT_EQ(Storage::KeptAsideCopies(path),
              (std::vector<std::string>{path + ".corrupt.2", path + ".corrupt.3", path + ".corrupt.4"}));
    EXPECT_TRUE(Storage::KeptAsideCopies(dir.File("never.json")).empty());
}

TEST(Storage, AFileThatCannotBeKeptAsideIsNotWrittenOver) {
    TempDataDir dir;
    std::string path = dir.File("bad.json");
    Spit(path, "{\"CoinCount\": 99999");
    StorageTesting::SimulateKeepAsideFailure(true);
    EXPECT_FALSE(Storage::KeepAsCorrupt(path).ok());
    // The simulated failure ends before the write below. That write is still refused, so the
    // refusal comes from remembering that this file could not be moved aside.
    StorageTesting::SimulateKeepAsideFailure(false);
    Status write = Storage::WriteAllText(path, "{}");
    EXPECT_FALSE(write.ok());
    EXPECT_NE(write.error().find("not writing over it"), std::string::npos) << write.error();
    EXPECT_EQ(Slurp(path), "{\"CoinCount\": 99999");
}

// A second process on the same folder: it reads, but writes nothing there.
TEST(Storage, ASecondInstanceOnTheDataFolderSavesNothing) {
    TempDataDir dir;
    // The child reports through this pipe when it has tried its claim, so the parent needs no
    // sleep to be second.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        // The child claims the folder, sends the outcome as one character and then pauses, keeping
        // its claim until it is killed.
        char ok = Storage::ClaimDataFolder().ok() ? '1' : '0';
        (void)!::write(ready[1], &ok, 1);
        ::pause();
        ::_exit(0);
    }
    char ok = 0;
    // Blocks until the child has answered. Without this wait the parent could claim first and the
    // roles would be swapped.
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, '1');

    Status second = Storage::ClaimDataFolder();
    EXPECT_FALSE(second.ok());
    EXPECT_NE(second.error().find("another Spindle is using the data folder"), std::string::npos) << second.error();
    EXPECT_FALSE(Storage::WriteAllText(dir.File("SaveData.json"), "[]").ok());
    EXPECT_FALSE(Storage::FileExists(dir.File("SaveData.json")));
    // A sibling whose path begins with the data folder's full path but does not lie inside it, so
    // a plain comparison of string prefixes would wrongly block it.
    std::string elsewhere = dir.path().string() + "-elsewhere/out.json";
    EXPECT_TRUE(Storage::WriteAllText(elsewhere, "{}").ok()) << "files outside the data folder are still written";
    std::filesystem::remove_all(dir.path().string() + "-elsewhere");

    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // waitpid has returned by now, so the child is gone and its lock with it. The same process can
    // claim after an earlier refusal, and its writes into the folder work again.
    EXPECT_TRUE(Storage::ClaimDataFolder().ok()) << "the lock goes with the process that held it";
    EXPECT_TRUE(Storage::WriteAllText(dir.File("SaveData.json"), "[]").ok());
}

TEST(PlayerPrefs, ValuesPersistAcrossReloads) {
    TempDataDir dir;
    PlayerPrefs::SetInt("CoinCount", 250);
    PlayerPrefs::SetString("Language", "German");
    // There is no separate save call before this: the values come back after Reload, so each Set
    // has already reached the file.
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("CoinCount"), 250);
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "German");
    EXPECT_EQ(PlayerPrefs::GetInt("Missing", 7), 7);
    EXPECT_FALSE(PlayerPrefs::HasKey("Missing"));
    PlayerPrefs::DeleteKey("CoinCount");
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("CoinCount"));
    EXPECT_TRUE(PlayerPrefs::HasKey("Language"));
}

TEST(PlayerPrefs, CrashMidWriteKeepsThePreviousValues) {
    TempDataDir dir;
    PlayerPrefs::SetInt("CoinCount", 100);
    StorageTesting::SimulateCrashBeforeRename(true);
    PlayerPrefs::SetInt("CoinCount", 900);
    StorageTesting::SimulateCrashBeforeRename(false);
    // Without the reload the answer could come from memory, which would say nothing about the
    // file.
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("CoinCount"), 100);
}

TEST(PlayerPrefs, UnparsableFileIsKeptAsideAndTheStoreStartsEmpty) {
    // The inputs fail in different ways: an empty file, a cut-off object, plain garbage, and two
    // valid JSON documents, null and an array, that are not objects and so cannot be a store.
    for (const char* text : {"", "{\"CoinCount\": 1", "null", "[1,2]", "garbage"}) {
        TempDataDir dir;
        Spit(dir.File(PlayerPrefs::kFileName), text);
        QuietLog log;
        // This first read is what loads the file, so the QuietLog has to exist before it to catch
        // the error.
        EXPECT_EQ(PlayerPrefs::GetInt("CoinCount", -1), -1) << "'" << text << "'";
        EXPECT_EQ(log.errors.size(), 1u) << "'" << text << "'";
        EXPECT_EQ(Slurp(dir.File(std::string(PlayerPrefs::kFileName) + ".corrupt")), text);
        // The game goes on and its next change is saved.
        PlayerPrefs::SetInt("CoinCount", 5);
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("CoinCount"), 5);
    }
}

// A compact store of some 15 MiB reads within the size limit; written back
// indented it would pass it, and the next start would set it all aside.
TEST(PlayerPrefs, AStoreReadNearTheSizeLimitIsWrittenSoThatItReadsAgain) {
    const struct {
        const char* name;
        // Inserted into the JSON text as written. "1" keeps its length when saved again, while
        // "1e9" grows from 3 to 12 characters.
        const char* value;  // of each filler key
        int coinsAfterReload;
        std::size_t errors;
    } cases[] = {
        {"written compact", "1", 7, 0},
        // 1e9 is kept as a float and written "1000000000.0": too large even compact.
        {"too large to write", "1e9", 5, 1},
    };
    for (const auto& c : cases) {
        TempDataDir dir;
        const std::string path = dir.File(PlayerPrefs::kFileName);
        std::string text = "{\"CoinCount\":5";
        char member[64];
        // Adds members until the text reaches 15 MiB, 15728640 bytes. With "1e9" a member takes 15
        // bytes, so there are about 1.05 million of them; at 24 bytes each when saved, they need
        // about 25 million bytes, above the limit of 16777216.
        for (int i = 0; text.size() < (std::size_t(15) << 20); ++i)
            text.append(member, static_cast<std::size_t>(std::snprintf(member, sizeof member, ",\"k%07d\":%s", i, c.value)));
        // The buffer still holds the last member added. Skipping the comma and the quote leaves
        // the key, "k" and seven digits, which is 8 characters.
        const std::string lastKey = std::string(member + 2, 8);
        Spit(path, text + "}");
        QuietLog log;
        ASSERT_EQ(PlayerPrefs::GetInt("CoinCount"), 5) << c.name;
        PlayerPrefs::SetInt("CoinCount", 7);
        EXPECT_EQ(PlayerPrefs::GetInt("CoinCount"), 7) << c.name << ": the change is kept in memory";
        // Holds in both cases: the first file was rewritten compact, and the second was left as it
        // was because its new text would be too large.
        EXPECT_LE(std::filesystem::file_size(path), Storage::kMaxReadBytes) << c.name;
        PlayerPrefs::Reload();
        // The first case reads back the saved 7. In the second the change lived in memory only, so
        // the reload returns to 5.
        EXPECT_EQ(PlayerPrefs::GetInt("CoinCount"), c.coinsAfterReload) << c.name;
        // Finding the last key shows that the store was read to its end and not cut off at some
        // size.
        EXPECT_TRUE(PlayerPrefs::HasKey(lastKey)) << c.name << ": " << lastKey;
        EXPECT_TRUE(Storage::KeptAsideCopies(path).empty()) << c.name;
        ASSERT_EQ(log.errors.size(), c.errors) << c.name;
        if (c.errors) {
            EXPECT_NE(log.errors[0].find("more than the 16777216 a start reads"), std::string::npos) << log.errors[0];
        }
    }
}

TEST(PlayerPrefs, AStringThatIsNotUtf8DoesNotStopLaterChangesBeingSaved) {
    TempDataDir dir;
    PlayerPrefs::SetInt("CoinCount", 500);
    // The length of 8 covers "label " and two bytes that cannot occur in UTF-8.
    EXPECT_NO_THROW(PlayerPrefs::SetString("TextsJson", std::string("label \xff\xfe", 8)));
    // The store is saved as a whole, so this write has to cope with the bad string again;
    // otherwise one bad value would block every later change.
    EXPECT_NO_THROW(PlayerPrefs::SetInt("CoinCount", 900));
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("CoinCount"), 900);
    // Only the readable start is checked. What stands in place of the two bad bytes is left open.
    EXPECT_EQ(PlayerPrefs::GetString("TextsJson").rfind("label ", 0), 0u);
}

TEST(PlayerPrefs, IntegersBeyond32BitsInTheFileReadAsDefaultsNotWrapped) {
    TempDataDir dir;
    Spit(dir.File(PlayerPrefs::kFileName),
         R"({"CoinCount": 2147483648, "A": 4294967296, "B": -2147483649, "Max": 2147483647, "Min": -2147483648})");
    QuietLog log;
    EXPECT_EQ(PlayerPrefs::GetInt("CoinCount", 0), 0);
    // The default differs from the wrapped result, so the two can be told apart: 4294967296 cut to
    // 32 bits would be 0, not -1. Likewise 2147483648 would wrap to -2147483648 and -2147483649 to
    // 2147483647.
    EXPECT_EQ(PlayerPrefs::GetInt("A", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("B", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("Max"), 2147483647);
    EXPECT_EQ(PlayerPrefs::GetInt("Min"), -2147483648);
    EXPECT_TRUE(log.errors.empty()) << "an odd value is not a corrupt file";
    EXPECT_FALSE(std::filesystem::exists(dir.File(std::string(PlayerPrefs::kFileName) + ".corrupt")));
}

TEST(PlayerPrefs, PreferencesThatCannotBeKeptAsideAreNotReplacedByTheNextChange) {
    TempDataDir dir;
    const std::string truncated = "{\"CoinCount\": 99999, \"Sound";
    Spit(dir.File(PlayerPrefs::kFileName), truncated);
    QuietLog log;
    StorageTesting::SimulateKeepAsideFailure(true);
    EXPECT_EQ(PlayerPrefs::GetInt("CoinCount"), 0);
    // The failure is simulated only while the file is loaded. The later writes are refused because
    // the store's file was never moved aside.
    StorageTesting::SimulateKeepAsideFailure(false);
    ASSERT_EQ(log.errors.size(), 1u);
    // The message must not claim a copy that was not made, and the next check wants it to say that
    // the file stays.
    EXPECT_EQ(log.errors[0].find("keeping it as"), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[0].find("not written over"), std::string::npos) << log.errors[0];
    PlayerPrefs::SetInt("CoinCount", 100);
    EXPECT_EQ(PlayerPrefs::GetInt("CoinCount"), 100) << "the run goes on in memory";
    EXPECT_EQ(Slurp(dir.File(PlayerPrefs::kFileName)), truncated);
    // Every later change fails the same way: said once, not once per change.
    PlayerPrefs::SetInt("CoinCount", 200);
    PlayerPrefs::SetString("Language", "de");
    // One error from loading and one for the three failed saves together.
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_NE(log.errors[1].find("Cannot save preferences"), std::string::npos) << log.errors[1];
}

// Values the store does not hold itself read as absent, and the next write
// keeps them exactly as they were.
TEST(PlayerPrefs, ValuesOfAnotherTypeAreCarriedOverByLaterWrites) {
    TempDataDir dir;
    const char* odd = R"({"A": 1500.0, "B": true, "C": [1, 2], "D": 4294967296, "E": {"x": null}})";
    Spit(dir.File(PlayerPrefs::kFileName), odd);
    QuietLog log;
    // 1500.0 is a whole number but stored as a float, so an integer read treats it as absent.
    EXPECT_EQ(PlayerPrefs::GetInt("A", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("B", "none"), "none");
    PlayerPrefs::SetInt("CoinCount", 10);
    EXPECT_TRUE(log.errors.empty());
    auto written = ParseJson(Slurp(dir.File(PlayerPrefs::kFileName)));
    ASSERT_TRUE(written.ok());
    OrderedJson expected = ParseJson(odd).value();
    // Values are compared after parsing, so changed spacing in the file does not matter, while a
    // changed type or number does.
    for (const auto& [key, value] : expected.items()) EXPECT_EQ(written.value()[key], value) << key;
    EXPECT_EQ(written.value()["CoinCount"], 10);
}

// A file of many such values names the first few and counts the rest in one
// line, and every one of them is still carried over.
TEST(PlayerPrefs, ManyValuesOfAnotherTypeAreNamedFirstAndCountedInOneLine) {
    TempDataDir dir;
    std::string text = "{\"CoinCount\":5";
    for (int i = 0; i < 1000; ++i) text += ",\"k" + std::to_string(i) + "\":true";
    Spit(dir.File(PlayerPrefs::kFileName), text + "}");
    std::vector<std::string> warnings;
    Debug::SetEchoToStderr(false);
    // QuietLog collects errors only, so warnings need a subscriber of their own. It is in place
    // before the first read, because loading is what produces them.
    int token = Debug::LogMessageReceived().Subscribe([&](const std::string& m, const std::string&, LogType t) {
        if (t == LogType::Warning) warnings.push_back(m);
    });
    EXPECT_EQ(PlayerPrefs::GetInt("CoinCount"), 5);
    Debug::LogMessageReceived().Unsubscribe(token);
    Debug::SetEchoToStderr(true);
    // Of the 1000 odd keys, k0 to k9 get a line each and the eleventh line counts the other 990.
    // CoinCount is a proper integer and is not among them.
    ASSERT_EQ(warnings.size(), 11u);
    EXPECT_NE(warnings[0].find("\"k0\" holds true"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[10].find("990 more keys"), std::string::npos) << warnings[10];
    PlayerPrefs::SetInt("CoinCount", 6);
    auto written = ParseJson(Slurp(dir.File(PlayerPrefs::kFileName)));
    ASSERT_TRUE(written.ok());
    // The 1000 carried-over keys and CoinCount.
    EXPECT_EQ(written.value().size(), 1001u);
    EXPECT_EQ(written.value()["k999"], true);
}

// A read of the wrong type is said once per key, not once per frame.
TEST(PlayerPrefs, AReadOfTheWrongTypeIsAWarningOnce) {
    TempDataDir dir;
    // Both values have a type the store can hold, just not the one asked for below, so loading
    // them gives no warning and the reads do.
    Spit(dir.File(PlayerPrefs::kFileName), R"({"CoinCount": "1000000", "Language": 3})");
    std::vector<std::string> warnings;
    Debug::SetEchoToStderr(false);
    int token = Debug::LogMessageReceived().Subscribe([&](const std::string& m, const std::string&, LogType t) {
        if (t == LogType::Warning) warnings.push_back(m);
    });
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(PlayerPrefs::GetInt("CoinCount"), 0);
        EXPECT_EQ(PlayerPrefs::GetString("Language", "English"), "English");
    }
    Debug::LogMessageReceived().Unsubscribe(token);
    Debug::SetEchoToStderr(true);
    // Six mismatched reads give two warnings, one for each key, in the order the keys were first
    // read.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("\"CoinCount\" is not a whole number"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("\"Language\" is not a string"), std::string::npos) << warnings[1];
}

TEST(PlayerPrefs, WrongValueTypesReadAsDefaults) {
    TempDataDir dir;
    // Here the mismatch comes from the store's own setters and not from an edited file; the result
    // is the same, the caller's default.
    PlayerPrefs::SetString("HapticToggle", "yes");
    EXPECT_EQ(PlayerPrefs::GetInt("HapticToggle", 3), 3);
    PlayerPrefs::SetInt("Language", 2);
    EXPECT_EQ(PlayerPrefs::GetString("Language", "English"), "English");
}

}  // namespace
