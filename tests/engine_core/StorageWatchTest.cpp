// The hook a backend uses to copy the game's files to where they last: it
// hears of every replaced file once, after the new text is in place, and of
// no write that failed.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/StorageTesting.h"
#include "engine/core/StorageWatch.h"
#include "platform/log.h"
#include "platform/storage.h"
#include "tests/engine_core/TempDir.h"

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Records what the hook heard and what each file held at that moment.
struct Heard {
    Heard() {
        StorageWatch::SetWrittenHook([this](const std::string& path) {
            paths.push_back(path);
            texts.push_back(Slurp(path));
        });
    }
    ~Heard() { StorageWatch::SetWrittenHook({}); }
    std::vector<std::string> paths, texts;
};

TEST(StorageWatch, EachReplacedFileIsHeardOnceWithItsNewTextInPlace) {
    TempDataDir dir;
    Heard heard;
    const std::string path = dir.File("SaveData.json");
    ASSERT_TRUE(Storage::WriteAllText(path, "[1]").ok());
    ASSERT_TRUE(Storage::WriteAllText(path, "[1,2]").ok());
    EXPECT_EQ(heard.paths, (std::vector<std::string>{path, path}));
    EXPECT_EQ(heard.texts, (std::vector<std::string>{"[1]", "[1,2]"}));
}

TEST(StorageWatch, AWriteThatFailsIsNotHeard) {
    TempDataDir dir;
    Heard heard;
    Debug::SetEchoToStderr(false);
    StorageTesting::SimulateCrashBeforeRename(true);
    EXPECT_FALSE(Storage::WriteAllText(dir.File("SaveData.json"), "[1]").ok());
    StorageTesting::SimulateCrashBeforeRename(false);
    Debug::SetEchoToStderr(true);
    EXPECT_TRUE(heard.paths.empty());
}

TEST(StorageWatch, APreferenceChangeIsHeardAsItsFile) {
    TempDataDir dir;
    Heard heard;
    PlayerPrefs::SetInt("CoinCount", 300);
    ASSERT_EQ(heard.paths.size(), 1u);
    EXPECT_EQ(heard.paths[0], dir.File(PlayerPrefs::kFileName));
    EXPECT_NE(heard.texts[0].find("300"), std::string::npos);
}

}  // namespace
