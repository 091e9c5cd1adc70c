/*
 * Checks that the sound, haptic, coin and tool-unlock settings pass through PrefsManager into the
 * PlayerPrefs store as plain integers, and that they outlive a reload or a failed write. Several
 * tests write through one layer and read through the other, so a changed key or encoding shows up
 * even when setter and getter still agree. PlayerPrefs::Reload stands for a restart: values read
 * after it have to come from the file, not from memory. The crash switch and the file size limit
 * act beyond a single call, so the test that sets one also puts it back.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include "data/PrefsManager.h"
#include "data/SaveLoadManager.h"
#include "tests/data/DataTestSupport.h"

namespace {

class PrefsManagerTest : public DataFolderTest {};

TEST_F(PrefsManagerTest, AFreshInstallReadsOffZeroAndNotBought) {
    EXPECT_FALSE(PrefsManager::GetSoundToggleStatus());
    EXPECT_FALSE(PrefsManager::GetHapticFeedbackToggleStatus());
    EXPECT_EQ(PrefsManager::GetCoinCount(), 0);
    EXPECT_FALSE(PrefsManager::GetToolUnlockStatus("ChiselRound"));
    // Reading writes nothing.
    EXPECT_FALSE(PlayerPrefs::HasKey("SoundToggle"));
    EXPECT_FALSE(Exists(PlayerPrefs::kFileName));
}

TEST_F(PrefsManagerTest, KeysAreTheFixedNames) {
    EXPECT_EQ(PrefsManager::SoundToggleStatusID, "SoundToggle");
    EXPECT_EQ(PrefsManager::HapticFeedbackToggleStatusID, "HapticToggle");
    EXPECT_EQ(PrefsManager::CoinCountID, "CoinCount");
}

// Each flag is stored as 1 or 0 under its key and read as true only for 1.
struct FlagCase {
    const char* key;
    // Plain function pointers, so the lambdas that fix a tool ID in the table below must capture
    // nothing.
    bool (*get)();
    void (*set)(bool);
};

TEST_F(PrefsManagerTest, FlagsStoreOneOrZeroAndReadTrueOnlyForOne) {
    const FlagCase cases[] = {
        {"SoundToggle", PrefsManager::GetSoundToggleStatus, PrefsManager::SetSoundToggleStatus},
        {"HapticToggle", PrefsManager::GetHapticFeedbackToggleStatus, PrefsManager::SetHapticFeedbackToggleStatus},
        {"ChiselRound", [] { return PrefsManager::GetToolUnlockStatus("ChiselRound"); },
         [](bool on) { PrefsManager::SetToolUnlockStatus("ChiselRound", on); }},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.key);
        c.set(true);
        // The fallback -1 is neither stored value, so a key that was never written cannot pass for
        // on or off.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 1);
        EXPECT_TRUE(c.get());
        c.set(false);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 0);
        EXPECT_FALSE(c.get());
        // A getter that tested for non-zero would pass the checks above and fail here.
        PlayerPrefs::SetInt(c.key, 2);
        EXPECT_FALSE(c.get()) << "only 1 means on";
        PlayerPrefs::SetString(c.key, "1");
        EXPECT_FALSE(c.get()) << "a string is not the integer 1";
    }
}

TEST_F(PrefsManagerTest, CoinsAreStoredUnchanged) {
    // The negative and the largest 32-bit value show that the setter neither clamps at zero nor
    // loses range.
    for (int coins : {0, 300, -50, 2147483647}) {
        PrefsManager::SetCoinCount(coins);
        EXPECT_EQ(PrefsManager::GetCoinCount(), coins);
    }
}

TEST_F(PrefsManagerTest, ValuesSurviveARestart) {
    PrefsManager::SetCoinCount(1234);
    PrefsManager::SetSoundToggleStatus(true);
    PrefsManager::SetToolUnlockStatus("ChiselFlat", true);
    PlayerPrefs::Reload();
    EXPECT_EQ(PrefsManager::GetCoinCount(), 1234);
    EXPECT_TRUE(PrefsManager::GetSoundToggleStatus());
    EXPECT_FALSE(PrefsManager::GetHapticFeedbackToggleStatus());
    EXPECT_TRUE(PrefsManager::GetToolUnlockStatus("ChiselFlat"));
    EXPECT_FALSE(PrefsManager::GetToolUnlockStatus("ChiselRound"));
}

TEST_F(PrefsManagerTest, ACrashMidWriteKeepsThePreviousValues) {
    PrefsManager::SetCoinCount(500);
    LogRecorder log;
    StorageTesting::SimulateCrashBeforeRename(true);
    PrefsManager::SetCoinCount(900);
    StorageTesting::SimulateCrashBeforeRename(false);
    // Dropping the values in memory forces the read back to the file, which still holds 500
    // because the write of 900 never reached its rename.
    PlayerPrefs::Reload();
    EXPECT_EQ(PrefsManager::GetCoinCount(), 500);
}

TEST_F(PrefsManagerTest, AToolKeyIsTheIdWithoutPrefix) {
    PrefsManager::SetToolUnlockStatus("Smoother", true);
    EXPECT_EQ(PlayerPrefs::GetInt("Smoother", 0), 1);
    // A tool named like a fixed key would share its value: the tool loader refuses such IDs.
    PrefsManager::SetToolUnlockStatus("CoinCount", true);
    EXPECT_EQ(PrefsManager::GetCoinCount(), 1);
    EXPECT_TRUE(PrefsManager::IsFixedKey("CoinCount"));
    EXPECT_TRUE(PrefsManager::IsFixedKey("TextsJson"));
    EXPECT_FALSE(PrefsManager::IsFixedKey("Smoother"));
}

}  // namespace

namespace {

// Writes that fail the same way (a full disk) are said once, not once per
// change: the message names the file, not the random name of the temporary.
TEST_F(PrefsManagerTest, AFullDiskIsSaidOnceWhileEveryChangeFails) {
    LogRecorder log;
    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write fail with an error that the storage code can report.
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = before;
    // Lowering only the soft limit leaves the hard one alone, so the old value can be set again
    // without extra rights.
    tiny.rlim_cur = 1;  // every write beyond the first byte fails
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    for (int coins = 100; coins <= 500; coins += 100) PrefsManager::SetCoinCount(coins);
    PrefsManager::SetSoundToggleStatus(true);
    auto level = std::make_shared<LevelData>();
    level->LevelNumber = 1;
    for (int stars = 1; stars <= 3; ++stars) {
        level->Stars = stars;
        (void)SaveLoadManager::SaveData({level});
    }
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    // Nine writes fail, six of preferences (five coin counts and the sound flag) and three of
    // level progress, yet there are two errors: one for each file.
    EXPECT_EQ(log.Count(LogType::Error), 2) << log.All();
    EXPECT_EQ(log.Count(LogType::Error, "Preferences.json"), 1) << log.All();
    EXPECT_EQ(log.Count(LogType::Error, "SaveData.json"), 1) << log.All();
    ASSERT_TRUE(SaveLoadManager::SaveData({level}));
    EXPECT_NE(ReadFile("SaveData.json").find("\"Stars\":3"), std::string::npos);
    EXPECT_EQ(PrefsManager::GetCoinCount(), 500) << "the run goes on in memory";
    // Once the disk has room, the next change is written.
    PrefsManager::SetCoinCount(600);
    EXPECT_NE(ReadFile("Preferences.json").find("600"), std::string::npos);
}

}  // namespace
