// Saving survives SIGKILL at any moment: a child process saves progress and
// coins through the real storage code in a loop and is killed at random
// times; afterwards every file parses and holds the state before or after
// the write that was under way, and the next start leaves no temporary file.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "data/PrefsManager.h"
#include "data/SaveLoadManager.h"
#include "platform/json.h"
#include "tests/data/DataTestSupport.h"

namespace {

// What the saving child has begun and finished, shared with the parent.
struct Progress {
    volatile int saveStarted = 0, saveDone = 0;
    volatile int coinsStarted = 0, coinsDone = 0;
};

// State k: the first level's stars are k, so the file says which write it
// holds (the level numbers stay, as a game's list does).
std::vector<std::shared_ptr<LevelData>> StateLevels(int k) {
    std::vector<std::shared_ptr<LevelData>> levels;
    for (int i = 0; i < 3; ++i) {
        auto level = std::make_shared<LevelData>();
        level->LevelNumber = i + 1;
        level->Stars = i == 0 ? k : k % 4;
        level->Locked = k % 2 == 0;
        levels.push_back(level);
    }
    return levels;
}

[[noreturn]] void SaveForever(Progress* p) {
    Debug::SetEchoToStderr(false);
    for (int k = p->saveDone + 1;; ++k) {
        p->saveStarted = k;
        (void)SaveLoadManager::SaveData(StateLevels(k));
        p->saveDone = k;
        p->coinsStarted = k;
        PrefsManager::SetCoinCount(k);
        p->coinsDone = k;
    }
}

class KillTest : public DataFolderTest {};

TEST_F(KillTest, EveryFileHoldsTheOldOrTheNewStateAfterSigkill) {
    void* shared = ::mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* p = new (shared) Progress();
    std::mt19937 random(20261223);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    int kills = 0;
    for (; kills < 100 && std::chrono::steady_clock::now() < deadline; ++kills) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PlayerPrefs::Reload();
            SaveForever(p);
        }
        // Kill at a random moment once the child is saving, so a slow start
        // on a busy machine does not turn every kill into a kill at start-up.
        // Every fifth child first finishes a whole save, so the files move on
        // however slow the disk is; the others may die anywhere in their first.
        const int started = p->saveStarted, done = p->saveDone;
        const bool letOneFinish = kills % 5 == 0;
        while ((letOneFinish ? p->saveDone == done : p->saveStarted == started) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        if (p->saveDone > 0 || Exists("SaveData.json")) {
            auto records = SaveLoadManager::Parse(ReadFile("SaveData.json"));
            ASSERT_TRUE(records.ok()) << "kill " << kills << ": " << records.error();
            ASSERT_EQ(records.value().size(), 3u);
            int k = ParseJson(ReadFile("SaveData.json")).value()[0]["Stars"].get<int>();
            EXPECT_TRUE(k == p->saveDone || k == p->saveStarted)
                << "kill " << kills << ": file holds " << k << ", done " << p->saveDone << ", started " << p->saveStarted;
            // The next run goes on from what the file holds.
            p->saveDone = k;
            p->saveStarted = k;
        }
        if (p->coinsDone > 0 || Exists("Preferences.json")) {
            auto prefs = ParseJson(ReadFile("Preferences.json"));
            ASSERT_TRUE(prefs.ok() && prefs.value().is_object()) << "kill " << kills;
            int coins = prefs.value().value("CoinCount", 0);
            EXPECT_TRUE(coins == p->coinsDone || coins == p->coinsStarted)
                << "kill " << kills << ": file holds " << coins << ", done " << p->coinsDone;
            p->coinsDone = coins;
            p->coinsStarted = coins;
        }
    }
    EXPECT_GE(kills, 20);
    EXPECT_GE(p->saveDone, kills / 5) << "the child saved between kills";
    const int writes = p->saveDone;
    ::munmap(shared, sizeof(Progress));

    // The next start clears what the kills left half written.
    ASSERT_TRUE(Storage::ClaimDataFolder().ok());
    for (auto& entry : std::filesystem::directory_iterator(dir_))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    std::printf("kills: %d, writes of each file: %d\n", kills, writes);
}

}  // namespace
