/*
 * Starts the game the way the command line does and checks the state that the first frames find.
 * RegisterGame records the requested start, PreludeFor supplies the step that brings up the
 * persistent objects, and Boot then enters the scene. The tests follow the active level, the saved
 * progress and the single PersistentData instance through that sequence. The last ones read the
 * same state back through ProgressDump, including when there is no data or the save is unreadable.
 */
#include <gtest/gtest.h>

#include "data/Constants.h"
#include "data/PersistentData.h"
#include "data/PrefsManager.h"
#include "data/ProgressDump.h"
#include "data/SaveLoadManager.h"
#include "engine/headless/HeadlessApp.h"
#include "scenes/GameRegistry.h"
#include "scenes/PersistentObjects.h"
#include "tests/data/DataTestSupport.h"

namespace {

// The app is a member, so it is constructed before SetUp switches the data folder. Files and prefs
// a test prepares must therefore be written in the test body, ahead of Start.
class GameStartTest : public DataFolderTest {
protected:
    // Starts the run in `scene` as `spindle --scene <scene> [--level N]` does.
    void Start(const std::string& scene, std::optional<int> level = std::nullopt) {
        RegisterGame(GameStart{level});
        // A failed ASSERT leaves only this helper, not the calling test, so callers check the
        // instance for null before using it.
        ASSERT_TRUE(app.world().Boot(scene, PreludeFor(scene)));
    }
    int PersistentDataCount() { return static_cast<int>(FindObjectsOfType<PersistentData>().size()); }

    HeadlessApp app;
};

TEST_F(GameStartTest, TheGameSceneStartsWithTheChosenLevelActive) {
    Start(Constants::Scene_Game, 3);
    PersistentData* data = PersistentData::Instance();
    ASSERT_NE(data, nullptr) << "the persistent objects come up before the game scene starts";
    ASSERT_NE(data->ActiveLevelData, nullptr);
    EXPECT_EQ(data->ActiveLevelData->LevelNumber, 3);
    // Compares the pointers themselves: stars and locks changed through the active level must show
    // up in the list that gets saved.
    EXPECT_EQ(data->ActiveLevelData, data->LevelDataHolder->LevelDatas[2]) << "the list's own record, never a copy";
    app.StepFrames(2);
    std::vector<std::string> kept;
    for (GameObject* root : SceneManager::GetPersistentScene().GetRootGameObjects()) kept.push_back(root->name());
    // The comparison includes the order of the root objects, so adding, removing or reordering a
    // persistent object means updating this list.
    ASSERT_EQ(kept, (std::vector<std::string>{"PersistentData", "AdManager", "AudioManager", "LocalizationChanger",
                                              "PersistentCanvas", "DebugScreen"}))
        << "the persistent singletons' objects, and nothing else of the first scene";
    EXPECT_EQ(SceneManager::GetPersistentScene().GetRootGameObjects()[0], data->gameObject());
    EXPECT_EQ(PersistentData::Instance(), data);
}

TEST_F(GameStartTest, WithoutALevelTheFirstOfTheListIsActive) {
    Start(Constants::Scene_Game);
    ASSERT_NE(PersistentData::Instance(), nullptr);
    EXPECT_EQ(PersistentData::Instance()->ActiveLevelData, PersistentData::Instance()->LevelDataHolder->LevelDatas[0]);
}

// CheckStart returns the problem as text, and an empty string means the start is fine. It does not
// block Boot, so the test goes on to boot with level 99 and expects level 1, the first of the
// list. The recorder covers both calls, and the error may appear once in total.
TEST_F(GameStartTest, AnUnknownLevelIsRefusedOnTheCommandLineAndFallsBackInTheGame) {
    LogRecorder log;
    RegisterGame(GameStart{99});
    std::string problem = CheckStart(Constants::Scene_Game);
    EXPECT_NE(problem.find("no level 99"), std::string::npos) << problem;
    EXPECT_NE(problem.find("1, 2, 3"), std::string::npos) << problem;
    ASSERT_TRUE(app.world().Boot(Constants::Scene_Game, PreludeFor(Constants::Scene_Game)));
    ASSERT_NE(PersistentData::Instance(), nullptr);
    EXPECT_EQ(PersistentData::Instance()->ActiveLevelData->LevelNumber, 1);
    EXPECT_EQ(log.Count(LogType::Error, "There is no level 99"), 1) << log.All();
}

// A level given for another scene is not a problem, just a warning: the returned text stays empty
// and the message goes to the log.
TEST_F(GameStartTest, CheckStartAcceptsKnownLevelsAndIgnoresLevelElsewhere) {
    RegisterGame(GameStart{3});
    EXPECT_EQ(CheckStart(Constants::Scene_Game), "");
    LogRecorder log;
    EXPECT_EQ(CheckStart("Splash"), "");
    EXPECT_EQ(log.Count(LogType::Warning, "--level applies only"), 1) << log.All();
    RegisterGame(GameStart{});
    EXPECT_EQ(CheckStart(Constants::Scene_Game), "");
}

TEST_F(GameStartTest, BootingTheGameSceneWithoutThePersistentObjectsWarnsAndGoesOn) {
    LogRecorder log;
    RegisterGame(GameStart{3});
    // This Boot is called without a prelude, unlike the one in Start, so nothing creates the
    // persistent objects. The game scene must still run its frames, and the dump reports the
    // active level as null.
    ASSERT_TRUE(app.Boot(Constants::Scene_Game));
    app.StepFrames(2);
    EXPECT_EQ(PersistentData::Instance(), nullptr);
    EXPECT_EQ(log.Count(LogType::Warning, "without PersistentData"), 1) << log.All();
    EXPECT_EQ(ProgressDump::Section()["activeLevel"], nullptr);
}

TEST_F(GameStartTest, TheFirstSceneHoldsThePersistentDataWithNoLevelActive) {
    Start(FirstSceneName(), 3);
    ASSERT_NE(PersistentData::Instance(), nullptr);
    EXPECT_EQ(PersistentData::Instance()->ActiveLevelData, nullptr) << "a level is picked in the level select";
    EXPECT_EQ(PersistentDataCount(), 1);
}

// The file has to exist before Start, because the records are applied while the persistent objects
// come up. Level 3 has no record and so stays locked as authored.
TEST_F(GameStartTest, SavedProgressIsOnTheListBeforeAnyScreenReadsIt) {
    WriteFile("SaveData.json", R"([{"LevelNumber":1,"Stars":3,"Locked":false},{"LevelNumber":2,"Stars":1,"Locked":false}])");
    Start(Constants::Scene_Game, 2);
    const auto& levels = PersistentData::Instance()->LevelDataHolder->LevelDatas;
    EXPECT_EQ(levels[0]->Stars, 3);
    EXPECT_FALSE(levels[1]->Locked);
    EXPECT_EQ(levels[1]->Stars, 1);
    EXPECT_TRUE(levels[2]->Locked);
}

// Traces one flag through memory and file: level 2 is unlocked, saved, then locked again in
// memory. Loading the scene with a second PersistentData must end with the flag unlocked, which
// can only come from reading the file again. The first instance and its list stay in place, so
// pointers held from before the load remain good.
TEST_F(GameStartTest, ACopyInALaterSceneReappliesTheFileToTheSharedListAndGoes) {
    SceneManager::RegisterScene("WithCopy", [] { BuildPersistentObjects(); });
    Start(FirstSceneName());
    PersistentData* live = PersistentData::Instance();
    ASSERT_NE(live, nullptr);
    auto list = live->LevelDataHolder;
    app.StepFrames(2);

    // Progress written meanwhile (as the game scene does) and then changed in
    // memory only: the copy's creation reads the file into the shared list again.
    list->LevelDatas[1]->Locked = false;
    ASSERT_TRUE(SaveLoadManager::SaveData(list->LevelDatas));
    list->LevelDatas[1]->Locked = true;
    SceneManager::LoadScene("WithCopy");
    // The frames let the scene load take effect and the copy remove itself before the count is
    // taken.
    app.StepFrames(3);

    EXPECT_EQ(PersistentData::Instance(), live);
    EXPECT_EQ(PersistentDataCount(), 1) << "the copy removes itself";
    EXPECT_EQ(live->LevelDataHolder, list);
    EXPECT_FALSE(list->LevelDatas[1]->Locked);
}

// Level 3 is active although its record says locked, so a start from the command line does not
// depend on progress. The saved text still holds its single record after ten frames, which shows
// that starting a level does not rewrite the file.
TEST_F(GameStartTest, TheProgressSectionShowsLevelsCoinsAndTheFile) {
    WriteFile("SaveData.json", R"([{"LevelNumber":1,"Stars":2,"Locked":false}])");
    PrefsManager::SetCoinCount(250);
    PrefsManager::SetToolUnlockStatus("ChiselRound", true);
    Start(Constants::Scene_Game, 3);
    app.StepFrames(10);
    OrderedJson progress = ProgressDump::Section();
    EXPECT_EQ(progress["activeLevel"], 3);
    // Stops the test before the indexing below if the list is shorter than expected.
    ASSERT_GE(progress["levels"].size(), 12u);
    EXPECT_EQ(progress["levels"][0]["LevelNumber"], 1);
    EXPECT_EQ(progress["levels"][0]["Stars"], 2);
    EXPECT_EQ(progress["levels"][0]["Locked"], false);
    EXPECT_EQ(progress["levels"][2]["Locked"], true);
    EXPECT_EQ(progress["coins"], 250);
    EXPECT_EQ(progress["saveFile"], R"([{"LevelNumber":1,"Stars":2,"Locked":false}])");
    bool sawBought = false;
    // The tool is looked up by its ID, so the test does not depend on the order of the tools.
    for (const auto& tool : progress["tools"]) sawBought = sawBought || (tool["ID"] == "ChiselRound" && tool["bought"] == true);
    EXPECT_TRUE(sawBought);
}

TEST_F(GameStartTest, TheProgressSectionCopesWithNoDataAndAnOddFile) {
    // The explicit length of 9 covers the two leading bytes and the seven characters after them.
    // The byte 0xff cannot occur in valid UTF-8, so this checks that the section can still be
    // dumped as JSON text when the save holds such bytes. No scene is started, hence no
    // PersistentData and no levels.
    WriteFile("SaveData.json", std::string("\xff\xfe broken", 9));
    OrderedJson progress = ProgressDump::Section();
    EXPECT_EQ(progress["persistentData"], false);
    EXPECT_TRUE(progress["levels"].empty());
    EXPECT_NO_THROW((void)progress.dump());
}

// LoadData is called for its side effect, moving an unreadable save aside, so its result is
// dropped. Each pass writes a new SaveData.json: the first ends up as .corrupt, and the second
// finds that name taken and becomes .corrupt.2. The section must list both in that order.
TEST_F(GameStartTest, TheProgressSectionListsEveryCopyKeptAside) {
    // Two starts on unreadable saves: the second copy is kept beside the first.
    for (const char* broken : {"[{\"LevelNumber\":", "not json"}) {
        WriteFile("SaveData.json", broken);
        (void)SaveLoadManager::LoadData();
    }
    OrderedJson progress = ProgressDump::Section();
    EXPECT_EQ(progress["corruptFileKept"], true);
    ASSERT_EQ(progress["corruptFilesKept"].size(), 2u) << progress.dump();
    EXPECT_EQ(progress["corruptFilesKept"][0], Path("SaveData.json.corrupt"));
    EXPECT_EQ(progress["corruptFilesKept"][1], Path("SaveData.json.corrupt.2"));
}

}  // namespace
