// The shipped replays of level 1, played headless as `--script` plays them:
// one carves well through every stage to the complete panel, one cuts too
// deep and repairs the log through the fix-log button's rewarded video.
// What the run leaves (the dump, the saved-levels file, the coin balance in
// the preference store) must be what the percentage earns.

#include <gtest/gtest.h>

#include <string>

#include "data/GameSettings.h"
#include "data/PrefsManager.h"
#include "data/SaveLoadManager.h"
#include "engine/adsim/AdSim.h"
#include "engine/core/Dump.h"
#include "engine/core/InputScript.h"
#include "engine/headless/HeadlessApp.h"
#include "platform/scene.h"
#include "framework/AndroidManager.h"
#include "level/MatchPercentage.h"
#include "platform/json.h"
#include "platform/storage.h"
#include "scenes/GameRegistry.h"
#include "showcase/Shelf.h"
#include "tests/engine_core/TempDir.h"

namespace {

struct Replayed {
    OrderedJson dump;
    std::string saveFile;
    int storedCoins = -1;
    std::string scene;        // the active scene when the run stopped
    int shelfStars = -1;      // the stars of level 1's piece on the shelf, -1 without one
};

// Plays `events` for `frames` frames with the networks filling at once and
// closing a video at its end, as `--ads latency=0,fill=1,close=end` does.
// What is on disk afterwards is read afresh, as a new start would find it.
Replayed PlayEvents(const std::string& events, long long frames) {
    Replayed out;
    TempDataDir dataDir;
    AdSim::Configure({.latency = 0.0, .fill = 1.0, .close = AdSim::CloseMode::End});
    {
        HeadlessApp app;
        AndroidManager::ResetForTesting();
        RegisterGame(GameStart{});
        auto script = InputScript::Parse(events);
        EXPECT_TRUE(script.ok()) << (script.ok() ? "" : script.error());
        if (!script.ok()) return out;
        app.backend().SetScript(std::move(script).value());
        EXPECT_TRUE(app.world().Boot("SampleScene", PreludeFor("SampleScene")));
        app.StepFrames(static_cast<int>(frames));
        out.dump = Dump::Snapshot(app.world());
        out.scene = SceneManager::GetActiveScene().name();
    }
    auto text = Storage::ReadAllText(SaveLoadManager::FilePath());
    out.saveFile = text ? text.value() : "(no file)";
    if (auto piece = Shelf::Load(1)) out.shelfStars = piece->Stars;
    // The balance as the store holds it on disk.
    PlayerPrefs::Reload();
    out.storedCoins = PrefsManager::GetCoinCount();
    AdSim::Configure({});
    return out;
}

OrderedJson LoadReplay(const std::string& name) {
    auto text = Storage::ReadAllText("tests/replays/" + name);
    EXPECT_TRUE(text) << name;
    auto parsed = text ? ParseJson(text.value()) : ParseJson("[]");
    EXPECT_TRUE(parsed && parsed.value().is_array()) << name;
    return parsed && parsed.value().is_array() ? parsed.value() : OrderedJson::array();
}

// Plays the replay to its last event.
Replayed Play(const std::string& name) {
    const OrderedJson events = LoadReplay(name);
    const long long last = events.empty() ? 0 : events.back()["frame"].get<long long>();
    return PlayEvents(events.dump(), last + 1);
}

// The level list's file after level 1 was passed with three stars: level 2
// unlocked, every other level as authored (locked, no stars).
std::string SavedAfterPassingLevel1(const OrderedJson& levels) {
    std::string text = "[";
    for (const auto& level : levels) {
        const int number = level["LevelNumber"].get<int>();
        if (text.size() > 1) text += ",";
        text += "{\"LevelNumber\":" + std::to_string(number) + ",\"Stars\":" + (number == 1 ? "3" : "0") +
                ",\"Locked\":" + (number <= 2 ? "false" : "true") + "}";
    }
    return text + "]";
}

void ExpectThreeStarPass(const Replayed& run, const std::string& name) {
    const OrderedJson& level = run.dump["level"];
    ASSERT_TRUE(level["gameOver"].get<bool>()) << name << " did not reach the end of the level";
    ASSERT_FALSE(level["percentage"].is_null()) << name << ": the panel never showed";
    const float percentage = level["percentage"].get<float>();
    const int stars = MatchPercentage::StarsFor(percentage);
    EXPECT_EQ(stars, 3) << name << " scored " << percentage << "%";
    EXPECT_EQ(level["stars"].get<int>(), stars) << name;
    ASSERT_GE(stars, 1);
    const int reward = GameSettings::CoinReward[static_cast<std::size_t>(stars) - 1];
    EXPECT_EQ(level["coinsReceived"].get<int>(), reward) << name;
    EXPECT_EQ(run.storedCoins, reward) << name << ": the stored balance did not grow by the reward";
    EXPECT_EQ(run.dump["progress"]["coins"].get<int>(), reward) << name;
    EXPECT_EQ(run.saveFile, SavedAfterPassingLevel1(run.dump["progress"]["levels"])) << name;
}

TEST(LevelReplay, ThePassCarvesLevel1ThroughEveryStageToThreeStars) {
    const Replayed run = Play("level1_pass.json");
    ExpectThreeStarPass(run, "level1_pass.json");
    EXPECT_EQ(run.dump["level"]["stageIndex"].get<int>(), run.dump["level"]["stageCount"].get<int>());
    EXPECT_EQ(run.dump["carving"]["fixLogRequests"].get<int>(), 0) << "the pass cut below the target";
}

TEST(LevelReplay, TheFixCutsTooDeepRepairsThroughTheVideoAndStillPasses) {
    const Replayed run = Play("level1_fix.json");
    const OrderedJson& carving = run.dump["carving"];
    EXPECT_GT(carving["fixLogRequests"].get<int>(), 0) << "the replay never cut below the target";
    const auto& wood = carving["wood"];
    const auto& target = carving["target"];
    ASSERT_EQ(wood.size(), target.size());
    for (std::size_t k = 0; k < wood.size(); ++k)
        EXPECT_GE(wood[k].get<float>(), 1.0f - target[k].get<float>()) << "cell " << k << " was not repaired";
    ExpectThreeStarPass(run, "level1_fix.json");
}

// The pass is the game's the moment the level ends: leaving while the panel
// still counts up (Back and Restart stay live over it), or the phone killing
// the app then, keeps the stars, the unlock and its save, the coins and the
// piece on the shelf.
TEST(LevelReplay, ThePassIsKeptWhenThePlayerLeavesOrTheAppDiesWhileThePanelCounts) {
    const OrderedJson pass = LoadReplay("level1_pass.json");
    long long paintNext = -1;
    OrderedJson played = OrderedJson::array();
    for (const auto& event : pass) {
        if (paintNext >= 0) break;
        played.push_back(event);
        if (event.contains("tap") && event["tap"].get<std::string>() == "Canvas/SafeArea/Paint/Next")
            paintNext = event["frame"].get<long long>();
    }
    ASSERT_GT(paintNext, 0) << "the pass has no Paint Next";
    struct Case {
        const char* name;
        const char* tap;      // 13 frames after the Paint Next, or none
        long long frames;     // frames run after the Paint Next
        const char* scene;    // where the run stops
    };
    const Case cases[] = {
        {"Back", "Canvas/SafeArea/BackButton", 13 + 30, "LevelSelect"},
        {"Restart", "Canvas/SafeArea/RestartButton", 13 + 60, "SampleScene"},
        {"killed right after the Next", nullptr, 1, "SampleScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderedJson events = played;
        if (c.tap) {
            OrderedJson tap = OrderedJson::object();
            tap["frame"] = paintNext + 13;
            tap["tap"] = c.tap;
            events.push_back(tap);
        }
        const Replayed run = PlayEvents(events.dump(), paintNext + c.frames);
        EXPECT_EQ(run.scene, c.scene);
        EXPECT_EQ(run.saveFile, SavedAfterPassingLevel1(run.dump["progress"]["levels"]));
        EXPECT_EQ(run.storedCoins, GameSettings::CoinReward[2]) << "the three-star reward is not in the store";
        EXPECT_EQ(run.shelfStars, 3) << "the piece is not on the shelf";
    }
}

}  // namespace
