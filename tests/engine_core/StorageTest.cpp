// Files and the preference store: atomic replacement, crash safety and
// recovery from files that do not parse.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/StorageTesting.h"
#include "platform/log.h"
#include "tests/engine_core/TempDir.h"

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
void Spit(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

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
    ASSERT_TRUE(Storage::WriteAllText(path, "a long first version of the text").ok());
    ASSERT_TRUE(Storage::WriteAllText(path, "short").ok());
    EXPECT_EQ(Slurp(path), "short");
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir.path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);
    auto read = Storage::ReadAllText(path);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value(), "short");
}

TEST(Storage, CrashBeforeRenameKeepsTheOldFile) {
    TempDataDir dir;
    std::string path = dir.File("save.json");
    ASSERT_TRUE(Storage::WriteAllText(path, "old").ok());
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

TEST(PlayerPrefs, ValuesPersistAcrossReloads) {
    TempDataDir dir;
    PlayerPrefs::SetInt("CoinCount", 250);
    PlayerPrefs::SetString("Language", "German");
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
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("CoinCount"), 100);
}

TEST(PlayerPrefs, UnparsableFileIsKeptAsideAndTheStoreStartsEmpty) {
    for (const char* text : {"", "{\"CoinCount\": 1", "null", "[1,2]", "garbage"}) {
        TempDataDir dir;
        Spit(dir.File(PlayerPrefs::kFileName), text);
        QuietLog log;
        EXPECT_EQ(PlayerPrefs::GetInt("CoinCount", -1), -1) << "'" << text << "'";
        EXPECT_EQ(log.errors.size(), 1u) << "'" << text << "'";
        EXPECT_EQ(Slurp(dir.File(std::string(PlayerPrefs::kFileName) + ".corrupt")), text);
        // The game goes on and its next change is saved.
        PlayerPrefs::SetInt("CoinCount", 5);
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("CoinCount"), 5);
    }
}

TEST(PlayerPrefs, AStringThatIsNotUtf8DoesNotStopLaterChangesBeingSaved) {
    TempDataDir dir;
    PlayerPrefs::SetInt("CoinCount", 500);
    EXPECT_NO_THROW(PlayerPrefs::SetString("TextsJson", std::string("label \xff\xfe", 8)));
    EXPECT_NO_THROW(PlayerPrefs::SetInt("CoinCount", 900));
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("CoinCount"), 900);
    EXPECT_EQ(PlayerPrefs::GetString("TextsJson").rfind("label ", 0), 0u);
}

TEST(PlayerPrefs, IntegersBeyond32BitsInTheFileReadAsDefaultsNotWrapped) {
    TempDataDir dir;
    Spit(dir.File(PlayerPrefs::kFileName),
         R"({"CoinCount": 2147483648, "A": 4294967296, "B": -2147483649, "Max": 2147483647, "Min": -2147483648})");
    QuietLog log;
    EXPECT_EQ(PlayerPrefs::GetInt("CoinCount", 0), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("A", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("B", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("Max"), 2147483647);
    EXPECT_EQ(PlayerPrefs::GetInt("Min"), -2147483648);
    EXPECT_TRUE(log.errors.empty()) << "an odd value is not a corrupt file";
    EXPECT_FALSE(std::filesystem::exists(dir.File(std::string(PlayerPrefs::kFileName) + ".corrupt")));
}

TEST(PlayerPrefs, WrongValueTypesReadAsDefaults) {
    TempDataDir dir;
    PlayerPrefs::SetString("HapticToggle", "yes");
    EXPECT_EQ(PlayerPrefs::GetInt("HapticToggle", 3), 3);
    PlayerPrefs::SetInt("Language", 2);
    EXPECT_EQ(PlayerPrefs::GetString("Language", "English"), "English");
}

}  // namespace
