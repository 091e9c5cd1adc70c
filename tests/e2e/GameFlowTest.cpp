// The whole game in a real window, from a fresh data folder: the splash
// moves on to the main menu; in the shop a rewarded video pays 1000 coins
// and the round chisel is bought; Play leads to the level select, level 1
// is played through its stages by hand (the shipped level-1 pass,
// tests/replays/level1_pass.json, as xdotool presses) to the complete panel,
// and Next Level goes on to level 2. The game is closed and started again on
// the same folder: the unlocked level, the stars, the coins and the bought
// tool are all still there.
//
// Where each control stands on screen comes from a headless copy of the
// game at the window's size, walked through the same screens alongside.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "data/Constants.h"
#include "engine/adsim/AdSim.h"
#include "engine/core/InputScript.h"
#include "engine/headless/HeadlessApp.h"
#include "level/GameSceneManager.h"
#include "level/LevelCompletePanel.h"
#include "platform/json.h"
#include "platform/storage.h"
#include "platform/ui.h"
#include "scenes/GameRegistry.h"
#include "tests/e2e/WindowFixture.h"
#include "tests/e2e/XSession.h"

namespace {

namespace fs = std::filesystem;
using namespace e2e;

constexpr int kWidth = 540, kHeight = 960;
// Loads fill at once; a full-screen ad ends by itself after a second, so
// no interstitial waits for a close the test does not make.
const std::string kAds = "latency=0,fill=1,close=end,duration=1";
const std::string kBoughtTool = "ChiselRound";

using std::chrono::milliseconds;
void Wait(int ms) { std::this_thread::sleep_for(milliseconds(ms)); }

// The game in a headless world of the window's size, with a data folder
// of its own, to say where a control stands in the window.
class Twin {
public:
    Twin(const fs::path& data, const std::string& scene, int level = 0) : app_(1.0f / 60.0f, kWidth, kHeight) {
        fs::create_directories(data);
        Storage::SetPersistentDataPath(data.string());
        AdSim::Configure(*AdSim::ParseConfig(kAds).config);
        GameStart start;
        if (level > 0) start.level = level;
        RegisterGame(start);
        booted_ = app_.world().Boot(scene, PreludeFor(scene));
        Step(10);
    }
    bool booted() const { return booted_; }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            AdSim::Settle();
            app_.StepFrames(1);
        }
    }
    // The control's middle in window pixels from the top left.
    ::testing::AssertionResult Where(const std::string& path, int& x, int& y) {
        GameObject* control = FindObjectByPath(path);
        auto* rect = control && control->activeInHierarchy() ? dynamic_cast<RectTransform*>(control->transform())
                                                             : nullptr;
        if (!rect) return ::testing::AssertionFailure() << "no control " << path << " on screen";
        return Where(*rect, x, y);
    }
    static ::testing::AssertionResult Where(RectTransform& rect, int& x, int& y) {
        const Rect r = rect.screenRect();
        x = static_cast<int>(r.x + r.width * 0.5f);
        y = kHeight - static_cast<int>(r.y + r.height * 0.5f);
        return ::testing::AssertionSuccess();
    }
    bool Tap(const std::string& path) {
        const bool tapped = app_.Tap(path);
        Step(2);
        return tapped;
    }

private:
    HeadlessApp app_;
    bool booted_ = false;
};

class GameFlow : public WindowFixture {
protected:
    GameFlow() : WindowFixture("gameflow") {}
    void TearDown() override {
        if (game_ > 0) Stop(game_);
        WindowFixture::TearDown();
    }

    fs::path data() const { return dir / "data"; }
    fs::path Dump(const std::string& run) const { return dir / (run + ".dump.json"); }
    fs::path Err(const std::string& run) const { return dir / (run + ".err"); }

    // Starts the game from its first scene in a window; `frames` ends it by itself.
    ::testing::AssertionResult Start(const std::string& run, const std::string& frames = "100000") {
        FILE* err = std::fopen(Err(run).c_str(), "w");
        game_ = Spawn({SPINDLE_BINARY, "--window", "540x960", "--frames", frames, "--ads", kAds, "--data-dir",
                       data().string(), "--dump", Dump(run).string(), "--screenshot",
                       (dir / (run + ".png")).string()},
                      {{"DISPLAY", server.display()}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}}, -1,
                      fileno(err));
        std::fclose(err);
        window_ = FindWindow(server.display(), "Spindle");
        if (window_.empty())
            return ::testing::AssertionFailure() << "no Spindle window; stderr:\n" << Slurp(Err(run));
        return ::testing::AssertionSuccess();
    }
    void Xdo(const std::string& args) { Capture(server.display(), "xdotool " + args); }
    // A click, then `settle` ms for what it starts.
    void Click(int x, int y, int settle = 700) {
        const std::string w = "--window " + window_ + " ";
        Xdo("mousemove " + w + std::to_string(x) + " " + std::to_string(y) + " sleep 0.05 click " + w + "1");
        Wait(settle);
    }
    ::testing::AssertionResult ClickAt(Twin& twin, const std::string& path, int settle = 700) {
        int x = 0, y = 0;
        auto where = twin.Where(path, x, y);
        if (!where) return where;
        Click(x, y, settle);
        twin.Tap(path);
        return ::testing::AssertionSuccess();
    }
    // Ends the run as a quit (the last frame is shot, the dump written).
    void Quit() {
        Stop(game_);
        game_ = -1;
    }
    // Waits for a run started with --frames to end by itself.
    bool Ended(double seconds) {
        const bool ended = WaitFor(game_, seconds) == 0;
        game_ = -1;
        return ended;
    }

    // Plays the level-1 pass in the window: taps where the twin has the
    // controls, the chisel pushes as presses, every few pushes merged.
    void PlayLevelOne(Twin& twin);

    pid_t game_ = -1;
    std::string window_;
};

void GameFlow::PlayLevelOne(Twin& twin) {
    Json replay = Json::parse(Slurp("tests/replays/level1_pass.json"));
    ASSERT_TRUE(replay.is_array());
    constexpr int kPushesPerStep = 6;
    std::string chain;
    int pending = 0, dxSum = 0, dySum = 0, homeX = 0, homeY = 0, taps = 0, pushes = 0;
    const std::string w = "--window " + window_ + " ";
    auto flushChain = [&] {
        if (!chain.empty()) Xdo(chain);
        chain.clear();
    };
    auto flushPush = [&] {
        if (pending) {
            chain += "mousemove " + w + std::to_string(homeX) + " " + std::to_string(homeY) + " sleep 0.04 ";
            chain += "mousedown " + w + "1 sleep 0.04 ";
            chain += "mousemove " + w + std::to_string(homeX + dxSum) + " " + std::to_string(homeY + dySum) +
                     " sleep 0.04 ";
            chain += "mouseup " + w + "1 sleep 0.04 ";
            if (++pushes % 10 == 0) flushChain();
        }
        pending = dxSum = dySum = 0;
    };
    for (std::size_t i = 0; i < replay.size(); ++i) {
        const Json& e = replay[i];
        if (e.contains("tap")) {
            flushPush();
            flushChain();
            ASSERT_TRUE(ClickAt(twin, e["tap"].get<std::string>(), 600));
            ++taps;
        } else if (e.contains("pointer") && e["pointer"] == "down" && i + 1 < replay.size()) {
            homeX = e["x"].get<int>(), homeY = e["y"].get<int>();
            dxSum += replay[i + 1]["x"].get<int>() - homeX;
            dySum += replay[i + 1]["y"].get<int>() - homeY;
            if (++pending == kPushesPerStep) flushPush();
        }
    }
    flushPush();
    flushChain();
    ASSERT_GE(taps, 6) << "the replay has lost its stages";
}

int Coins(const Json& dump) {
    const Json& prefs = dump["preferences"];
    return prefs.contains("CoinCount") ? prefs["CoinCount"].get<int>() : 0;
}

TEST_F(GameFlow, FromTheSplashThroughTheShopAndLevelOneToLevelTwoAndEverythingIsKeptForTheNextStart) {
    ASSERT_EQ(std::system("command -v xdotool >/dev/null"), 0) << "xdotool is needed: run scripts/bootstrap";
    ASSERT_TRUE(Start("first"));
    // The splash plays for about three seconds, then the main menu is up.
    Wait(4500);

    {
        Twin menu(dir / "twin-menu", Constants::Scene_MainMenu);
        ASSERT_TRUE(menu.booted());
        ASSERT_TRUE(ClickAt(menu, "Canvas/SafeArea/MainScreen/ShopButton"));
        // A video for 1000 coins: it runs a second and pays at its end.
        ASSERT_TRUE(ClickAt(menu, "Canvas/SafeArea/ShopScreen/VideoButton", 2500));
        ASSERT_TRUE(ClickAt(menu, "Canvas/SafeArea/ShopScreen/Items/" + kBoughtTool));
        ASSERT_TRUE(ClickAt(menu, "Canvas/SafeArea/ShopScreen/BackButton"));
        // Play: the loading overlay for at least a second, then the level select.
        ASSERT_TRUE(ClickAt(menu, "Canvas/SafeArea/MainScreen/PlayButton", 2500));
    }
    {
        Twin select(dir / "twin-select", Constants::Scene_LevelSelect);
        ASSERT_TRUE(select.booted());
        // Level 1: an interstitial may show for its second, then the overlay's second.
        ASSERT_TRUE(ClickAt(select, "Canvas/SafeArea/Levels/Content/Level1", 4000));
    }
    // One headless world at a time: each twin goes before the next comes.
    Twin level(dir / "twin-level", Constants::Scene_Game, 1);
    ASSERT_TRUE(level.booted());
    // The twin's level ends as a pass, for where Next Level stands; its own
    // stages are walked by the same taps as the window's.
    GameSceneManager* manager = GameSceneManager::Instance();
    ASSERT_NE(manager, nullptr);
    auto* panel = manager->_GameOverPanel ? manager->_GameOverPanel->GetComponent<LevelCompletePanel>() : nullptr;
    ASSERT_NE(panel, nullptr);
    panel->MatchShare = [] { return 0.95f; };
    PlayLevelOne(level);
    if (HasFatalFailure()) return;
    // The count-up, the stars one after another and the coin burst.
    Wait(5000);
    ASSERT_TRUE(manager->IsGameOver()) << "the twin's stages were not walked to the end";
    for (int i = 0; i < 900 && !(panel->_NextLevelButton && panel->_NextLevelButton->activeInHierarchy()); ++i)
        level.Step(1);
    level.Step(60);
    ASSERT_TRUE(panel->_NextLevelButton && panel->_NextLevelButton->activeInHierarchy());
    int x = 0, y = 0;
    ASSERT_TRUE(Twin::Where(*static_cast<RectTransform*>(panel->_NextLevelButton->transform()), x, y));
    // Next Level: an interstitial's second, then the game scene again after half a second.
    Click(x, y, 4000);
    Quit();

    ASSERT_TRUE(fs::exists(Dump("first"))) << "no dump; stderr:\n" << Slurp(Err("first"));
    const Json first = Json::parse(Slurp(Dump("first")));
    ASSERT_EQ(first["scene"], Constants::Scene_Game) << Slurp(Err("first"));
    const Json& progress = first["progress"];
    ASSERT_FALSE(progress["activeLevel"].is_null()) << "no level is active";
    EXPECT_EQ(progress["activeLevel"], 2) << "Next Level did not go on to level 2";
    const Json& levels = progress["levels"];
    ASSERT_GE(levels.size(), 2u);
    const int stars = levels[0]["Stars"].get<int>();
    EXPECT_GE(stars, 1) << "level 1 was not passed";
    EXPECT_EQ(levels[1]["Locked"], false) << "level 2 was not unlocked";
    EXPECT_EQ(first["preferences"][kBoughtTool], 1) << "the round chisel was not bought";
    const int coins = Coins(first);
    const int reward = stars >= 3 ? 300 : stars == 2 ? 200 : stars == 1 ? 100 : 0;
    EXPECT_EQ(coins, 1000 - 300 + reward) << "the video's 1000, less the chisel's 300, plus level 1's reward";

    // Started again on the same folder, up to the main menu and no further.
    ASSERT_TRUE(Start("second", "400"));
    ASSERT_TRUE(Ended(60)) << Slurp(Err("second"));
    ASSERT_TRUE(fs::exists(Dump("second"))) << "no dump; stderr:\n" << Slurp(Err("second"));
    const Json second = Json::parse(Slurp(Dump("second")));
    EXPECT_EQ(second["scene"], Constants::Scene_MainMenu);
    const Json& kept = second["progress"]["levels"];
    ASSERT_GE(kept.size(), 2u);
    EXPECT_EQ(kept[0]["Stars"], stars) << "level 1's stars were lost";
    EXPECT_EQ(kept[1]["Locked"], false) << "level 2 was locked again";
    EXPECT_EQ(second["preferences"][kBoughtTool], 1) << "the bought chisel was lost";
    EXPECT_EQ(Coins(second), coins) << "the coins changed between the runs";
}

}  // namespace
