// The app's life as a phone tells it: in the background (or with the window
// out of sight) nothing steps or draws and game time stands still; what must
// last is written; low memory drops only what can be rebuilt; the system's
// end writes and quits. Driven through the script's app events, as a run is.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/InputScript.h"
#include "engine/headless/HeadlessApp.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/storage.h"
#include "platform/texture.h"
#include "tests/engine_core/TempDir.h"

namespace {

struct Ticker : Component {
    int updates = 0;
    void Update() override { ++updates; }
};

// A headless run of an empty scene with a ticking component and a counted draw phase.
struct PausedRig {
    HeadlessApp app;
    Ticker* ticker = nullptr;
    int draws = 0;
    std::vector<bool> pauses;
    int pauseToken = 0;

    PausedRig() {
        app.world().RegisterScene("S", [this] { ticker = GameObject::Create("T")->AddComponent<Ticker>(); });
        EXPECT_TRUE(app.Boot("S"));
        app.world().AddSystem(World::Phase::Draw, [this] { ++draws; });
        pauseToken = Application::PauseChanged().Subscribe([this](bool paused) { pauses.push_back(paused); });
    }
    ~PausedRig() { Application::PauseChanged().Unsubscribe(pauseToken); }
    void Play(const std::string& script) {
        auto parsed = InputScript::Parse(script);
        ASSERT_TRUE(parsed.ok()) << parsed.error();
        app.backend().SetScript(std::move(parsed).value());
    }
};

std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(AppLifecycle, InTheBackgroundNothingStepsOrDrawsAndGameTimeStandsStill) {
    PausedRig rig;
    rig.Play(R"([{"frame": 3, "app": "background"}, {"frame": 8, "app": "foreground"}])");
    rig.app.StepFrames(2);
    const double before = rig.app.world().time();
    rig.app.StepFrames(4);  // frames 3..6: sent away in frame 3's events
    EXPECT_TRUE(rig.app.world().app().paused());
    EXPECT_TRUE(Application::isPaused());
    EXPECT_EQ(rig.app.world().time(), before);
    EXPECT_EQ(rig.ticker->updates, 2);
    EXPECT_EQ(rig.draws, 2);
    rig.app.StepFrames(4);  // frame 8 brings it back; 9 and 10 run
    EXPECT_FALSE(Application::isPaused());
    EXPECT_EQ(rig.ticker->updates, 4);
    EXPECT_EQ(rig.draws, 4);
    EXPECT_NEAR(rig.app.world().time(), 4 * rig.app.frameTime(), 1e-9);
    EXPECT_EQ(rig.pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(rig.app.world().frameCount(), 10);
}

TEST(AppLifecycle, AHiddenWindowAndTheBackgroundAreOnePause) {
    PausedRig rig;
    AppLifecycle& app = rig.app.world().app();
    app.SetWindowHidden(true);
    app.Handle(AppEvent::Background);
    app.Handle(AppEvent::Foreground);
    EXPECT_TRUE(app.paused()) << "the window is still out of sight";
    rig.app.StepFrames(3);
    EXPECT_EQ(rig.ticker->updates, 0);
    app.SetWindowHidden(false);
    rig.app.StepFrames(1);
    EXPECT_EQ(rig.ticker->updates, 1);
    EXPECT_EQ(rig.pauses, (std::vector<bool>{true, false}));
}

// The window's sound output, as far as a pause reaches it.
struct HeldSounds : AudioOutput {
    std::vector<bool> calls;
    int Start(AudioClip&, bool, float) override { return -1; }
    void Stop(int) override {}
    void SetPaused(int, bool) override {}
    void SetVolume(int, float) override {}
    bool IsPlaying(int) override { return false; }
    void SetAllPaused(bool paused) override { calls.push_back(paused); }
};

TEST(AppLifecycle, SoundsAreHeldOnceForBothReasonsAndLetGoWhenBothEnd) {
    PausedRig rig;
    HeldSounds sounds;
    rig.app.world().SetAudioOutput(&sounds);
    AppLifecycle& app = rig.app.world().app();
    app.Handle(AppEvent::Background);
    app.SetWindowHidden(true);
    app.Handle(AppEvent::Foreground);
    EXPECT_EQ(sounds.calls, (std::vector<bool>{true}));
    app.SetWindowHidden(false);
    EXPECT_EQ(sounds.calls, (std::vector<bool>{true, false}));
    rig.app.world().SetAudioOutput(nullptr);
}

TEST(AppLifecycle, AWorldThatGoesWhilePausedLeavesTheProcessUnpaused) {
    {
        PausedRig rig;
        rig.app.world().app().Handle(AppEvent::Background);
        EXPECT_TRUE(Application::isPaused());
    }
    EXPECT_FALSE(Application::isPaused());
}

// A preference write that failed is held in memory; going to the background
// or being ended by the system writes it, since the phone may not ask again.
TEST(AppLifecycle, BackgroundAndTerminateWriteWhatAnEarlierWriteCouldNot) {
    for (const char* event : {"background", "terminate"}) {
        TempDataDir dir;
        const std::string file = dir.File(PlayerPrefs::kFileName);
        std::filesystem::create_directory(file);  // in the way of the rename: the write fails
        Debug::SetEchoToStderr(false);
        PlayerPrefs::SetInt("CoinCount", 450);
        Debug::SetEchoToStderr(true);
        std::filesystem::remove(file);
        PausedRig rig;
        rig.Play(std::string(R"([{"frame": 2, "app": ")") + event + R"("}])");
        rig.app.StepFrames(2);
        ASSERT_TRUE(std::filesystem::is_regular_file(file)) << event;
        EXPECT_NE(Slurp(file).find("450"), std::string::npos) << event << ": " << Slurp(file);
        EXPECT_EQ(rig.app.world().quitRequested, std::string(event) == "terminate") << event;
    }
}

// A write that fails again (a full disk, something in the way) is said as
// it is: the line names the cause and never claims the preferences went out.
TEST(AppLifecycle, BackgroundAndTerminateSayWhenThePreferencesCouldNotBeWritten) {
    for (const char* event : {"background", "terminate"}) {
        TempDataDir dir;
        std::filesystem::create_directory(dir.File(PlayerPrefs::kFileName));  // every rename fails
        std::vector<std::string> lines;
        Debug::SetEchoToStderr(false);
        int token = Debug::LogMessageReceived().Subscribe(
            [&lines](const std::string& m, const std::string&, LogType) { lines.push_back(m); });
        PlayerPrefs::SetInt("CoinCount", 450);
        PausedRig rig;
        rig.Play(std::string(R"([{"frame": 2, "app": ")") + event + R"("}])");
        rig.app.StepFrames(2);
        Debug::LogMessageReceived().Unsubscribe(token);
        Debug::SetEchoToStderr(true);
        std::string said;
        for (const std::string& line : lines)
            if (line.find("paused") != std::string::npos || line.find("ends the app") != std::string::npos) said = line;
        EXPECT_EQ(said.find("preferences written"), std::string::npos) << event << ": " << said;
        EXPECT_NE(said.find("preferences not written ("), std::string::npos) << event << ": " << said;
        EXPECT_NE(said.find(PlayerPrefs::kFileName), std::string::npos) << event << ": " << said;
    }
}

TEST(AppLifecycle, LowMemoryDropsWhatCanBeRebuiltAndKeepsWhatIsInUse) {
    PausedRig rig;
    std::shared_ptr<Texture2D> held = Resources::LoadTexture("sprites/ui/button.png");
    std::weak_ptr<Texture2D> unused = Resources::LoadTexture("sprites/ui/bar_fill.png");
    ASSERT_FALSE(unused.expired()) << "the cache keeps a loaded texture";
    int dropped = 0;
    int cache = rig.app.world().app().AddCache("glyphs", [&] { return static_cast<std::size_t>(++dropped * 7); });
    std::vector<std::string> lines;
    int token = Debug::LogMessageReceived().Subscribe(
        [&](const std::string& text, const std::string&, LogType) { lines.push_back(text); });
    rig.Play(R"([{"frame": 1, "app": "low-memory"}])");
    rig.app.StepFrames(2);
    Debug::LogMessageReceived().Unsubscribe(token);
    rig.app.world().app().RemoveCache(cache);
    EXPECT_TRUE(unused.expired());
    EXPECT_EQ(Resources::LoadTexture("sprites/ui/button.png"), held) << "a texture in use was loaded twice";
    EXPECT_EQ(dropped, 1);
    EXPECT_FALSE(rig.app.world().app().paused());
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("1 unused textures, 7 glyphs"), std::string::npos) << lines.back();
}

}  // namespace
