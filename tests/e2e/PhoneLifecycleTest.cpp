// The app sent to the background mid-level and brought back, in a real
// window, with the events posted into SDL's queue as a phone's system sends
// them. In the background what must last is on disk: the game, killed
// there without another word, loses nothing. Brought back, the game goes on
// where it was: its carve ends the same as in a run that never left.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/json.h"
#include "tests/e2e/GameShot.h"
#include "tests/e2e/LatheDrag.h"
#include "tests/e2e/XSession.h"

namespace {

namespace fs = std::filesystem;
using namespace e2e;

// The chisel's button (see LatheTest.cpp), then, from frame `from`, a press
// below the log pushed up into it, along by `along` pixels, and let go. The
// chisel follows the finger's movement, not where it lands.
std::string Drag(int from, int along) {
    auto event = [](int frame, const char* kind, int x, int y) {
        return R"({"frame":)" + std::to_string(frame) + R"(,"pointer":")" + kind + R"(","x":)" + std::to_string(x) +
               R"(,"y":)" + std::to_string(y) + "}";
    };
    std::string s = event(from, "down", 270, 700);
    int frame = from + 1;
    for (int y = 690; y >= 400; y -= 10) s += "," + event(frame++, "move", 270, y);
    for (int x = 275; x <= 270 + along; x += 5) s += "," + event(frame++, "move", x, 400);
    return s + "," + event(frame, "up", 270 + along, 400);
}
std::string ChiselTap() {
    const std::string at = R"("x":)" + std::to_string(ChiselButton().x) + R"(,"y":)" + std::to_string(ChiselButton().y);
    return R"({"frame":20,"pointer":"down",)" + at + R"(},{"frame":21,"pointer":"up",)" + at + "}";
}

class PhoneLifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(std::system("command -v Xvfb >/dev/null"), 0) << "Xvfb is needed: run scripts/bootstrap";
        ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path Script(const std::string& name, const std::string& events) {
        fs::path path = dir / (name + ".json");
        std::ofstream(path) << "[" << events << "]";
        return path;
    }
    Xvfb server;
    fs::path dir = fs::temp_directory_path() / ("spindle_lifecycle_" + std::to_string(getpid()));
};

TEST_F(PhoneLifecycle, KilledInTheBackgroundMidLevelTheGameLosesNoProgress) {
    // Progress from earlier play: coins, a bought tool, a level won and the next unlocked.
    const fs::path prefs = dir / "data" / "Preferences.json", saves = dir / "data" / "SaveData.json";
    std::ofstream(prefs) << R"({"CoinCount":1250,"ChiselRound":1})";
    std::ofstream(saves) << R"([{"LevelNumber":1,"Stars":3,"Locked":false},{"LevelNumber":2,"Stars":0,"Locked":false}])";
    const fs::path script = Script("kill", ChiselTap() + "," + Drag(40, 0) + R"(,{"frame":80,"app":"background"})");
    const fs::path errPath = dir / "kill.err";
    FILE* err = std::fopen(errPath.c_str(), "w");
    pid_t game = Spawn({SPINDLE_BINARY, "--scene", "SampleScene", "--frames", "100000", "--script", script.string(),
                        "--data-dir", (dir / "data").string()},
                       {{"DISPLAY", server.display()}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}}, -1,
                       fileno(err));
    std::fclose(err);
    auto deadline = Clock::now() + std::chrono::seconds(30);
    while (Slurp(errPath).find("In the background") == std::string::npos && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::string log = Slurp(errPath);
    // The phone ends it there, with no event.
    ::kill(game, SIGKILL);
    WaitFor(game, 10);
    ASSERT_NE(log.find("In the background"), std::string::npos) << "the game never went to the background:\n" << log;

    auto written = ParseJson(Slurp(prefs));
    ASSERT_TRUE(written.ok()) << Slurp(prefs);
    EXPECT_EQ(written.value()["CoinCount"], 1250);
    EXPECT_EQ(written.value()["ChiselRound"], 1);
    EXPECT_NE(Slurp(prefs), R"({"CoinCount":1250,"ChiselRound":1})") << "the preferences were not written on the way out";
    auto levels = ParseJson(Slurp(saves));
    ASSERT_TRUE(levels.ok()) << Slurp(saves);
    ASSERT_GE(levels.value().size(), 2u);
    EXPECT_EQ(levels.value()[0]["Stars"], 3);
    EXPECT_EQ(levels.value()[1]["Locked"], false);
    for (const auto& entry : fs::directory_iterator(dir / "data"))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path() << " left behind";
}

// Paused, game time stands still: the run that spent 61 frames in the
// background carves exactly as the run that never left, with its second
// drag 61 frames earlier.
TEST_F(PhoneLifecycle, BroughtBackTheGameGoesOnWhereItWas) {
    struct Run {
        const char* name;
        std::string events;
        int frames;
    };
    const Run runs[] = {
        {"away", ChiselTap() + "," + Drag(40, 0) + R"(,{"frame":75,"app":"background"},)" +
                     R"({"frame":135,"app":"foreground"},)" + Drag(140, 60),
         200},
        {"stayed", ChiselTap() + "," + Drag(40, 0) + "," + Drag(79, 60), 139},
    };
    Json carving[2];
    std::string logs[2];
    std::shared_ptr<Texture2D> shots[2];
    for (int i = 0; i < 2; ++i) {
        const fs::path dump = dir / (std::string(runs[i].name) + ".dump.json");
        fs::remove_all(dir / "data");
        auto shot = GameShot(server, dir, runs[i].name,
                             {SPINDLE_BINARY, "--scene", "SampleScene", "--window", "540x960", "--frames",
                              std::to_string(runs[i].frames), "--dt", "0.0166667", "--script",
                              Script(runs[i].name, runs[i].events).string(), "--dump", dump.string()});
        ASSERT_TRUE(shot);
        shots[i] = shot;
        ASSERT_TRUE(fs::exists(dump)) << runs[i].name << ": no dump";
        carving[i] = Json::parse(Slurp(dump))["carving"];
        logs[i] = Slurp(dir / (std::string(runs[i].name) + ".err"));
    }
    EXPECT_NE(logs[0].find("In the foreground: going on"), std::string::npos) << logs[0];
    std::vector<float> away = carving[0]["wood"].get<std::vector<float>>();
    std::vector<float> stayed = carving[1]["wood"].get<std::vector<float>>();
    ASSERT_EQ(away.size(), stayed.size());
    int cutAfter = 0;
    for (std::size_t i = 0; i < away.size(); ++i) {
        EXPECT_FLOAT_EQ(away[i], stayed[i]) << "cell " << i;
        // The second drag went right of the first one's cut (about cells 116..137).
        if (i >= 145 && away[i] < 1.0f) ++cutAfter;
    }
    EXPECT_GT(cutAfter, 5) << "the drag after the return cut nothing";
    // The spinning log shows game time: had it run on in the background, the
    // grain would stand elsewhere.
    int far = 0;
    for (int y = 0; y < shots[0]->height(); ++y)
        for (int x = 0; x < shots[0]->width(); ++x) {
            Color a = At(*shots[0], x, y), b = At(*shots[1], x, y);
            if (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.3f) ++far;
        }
    EXPECT_LT(far, shots[0]->width() * shots[0]->height() / 500) << far << " pixels differ";
}

}  // namespace
