/*
 * Checks the typed settings of PrefsManager against the raw PlayerPrefs keys beneath them: two
 * toggles, the coin count and one unlock flag per tool. Values go in through one layer and are
 * read through the other, which pins the stored form as well as the result. Restarts are imitated
 * by PlayerPrefs::Reload(), after which values have to come from the file.
 */
#include <gtest/gtest.h>

#include "data/PrefsManager.h"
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
    // Plain function pointers let one loop drive all three flags. The tool functions need an ID,
    // so lambdas without captures, which convert to such pointers, supply it.
    const char* key;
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
        // The default of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 1);
        EXPECT_TRUE(c.get());
        c.set(false);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 0);
        EXPECT_FALSE(c.get());
        PlayerPrefs::SetInt(c.key, 2);
        EXPECT_FALSE(c.get()) << "only 1 means on";
        PlayerPrefs::SetString(c.key, "1");
        EXPECT_FALSE(c.get()) << "a string is not the integer 1";
    }
}

TEST_F(PrefsManagerTest, CoinsAreStoredUnchanged) {
    // Zero, a debt and the largest 32-bit int go through alike: no clamping happens at this layer.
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

// The second write stops before its rename, so the file still holds 500 and the 900 is gone after
// the reload.
TEST_F(PrefsManagerTest, ACrashMidWriteKeepsThePreviousValues) {
    PrefsManager::SetCoinCount(500);
    LogRecorder log;
    StorageTesting::SimulateCrashBeforeRename(true);
    PrefsManager::SetCoinCount(900);
    StorageTesting::SimulateCrashBeforeRename(false);
    PlayerPrefs::Reload();
    EXPECT_EQ(PrefsManager::GetCoinCount(), 500);
}

TEST_F(PrefsManagerTest, AToolKeyIsTheIdWithoutPrefix) {
    PrefsManager::SetToolUnlockStatus("Smoother", true);
    EXPECT_EQ(PlayerPrefs::GetInt("Smoother", 0), 1);
    // A tool named like a fixed key would share its value: the tool loader refuses such IDs.
    PrefsManager::SetToolUnlockStatus("CoinCount", true);
    // The flag true is stored as 1 under "CoinCount", and that 1 is then read as the number of
    // coins.
    EXPECT_EQ(PrefsManager::GetCoinCount(), 1);
    EXPECT_TRUE(PrefsManager::IsFixedKey("CoinCount"));
    EXPECT_TRUE(PrefsManager::IsFixedKey("TextsJson"));
    EXPECT_FALSE(PrefsManager::IsFixedKey("Smoother"));
}

}  // namespace
