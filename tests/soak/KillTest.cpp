// The real game killed with SIGKILL while it saves. Scripted runs of the
// spindle program pass level 1, skip level after level through the rewarded
// video, switch sound and vibration, and buy tools with the coins of
// rewarded videos, each one saving as it goes; each run is killed at a
// random moment (seeded). After every kill each file in the data folder
// parses as the game writes it, the progress it holds is the progress before
// the run or more (stars, open levels, tools, pieces on the shelf, and
// coins counted with the price of the tools they bought), and the next
// start loads it cleanly, logs no error and leaves no temporary file, the
// shelf's included.
//
// SPINDLE_KILLS (default 30), SPINDLE_KILL_SECONDS (default 60) and
// SPINDLE_KILL_SEED bound and seed the run; `make soak` runs it longer
// against the ASan build of the game.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "data/PrefsManager.h"
#include "data/ToolDataHolder.h"
#include "platform/json.h"
#include "SpindleCommand.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kSkip = "GameOverCanvas/GameOverPanel/CardHolder/Card/RestartLevelButtons/SkipLevel";
constexpr int kLastLevel = 40;
constexpr int kSkipCycle = 600;  // frames from one level's start to the next one's

long long EnvNumber(const char* name, long long fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoll(value) : fallback;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What the data folder holds, read strictly in the form the game writes.
struct Progress {
    std::map<int, int> stars;  // by level number
    std::set<int> open;
    std::set<std::string> tools;
    std::set<std::string> pieces;  // the shelf's files
    long long coins = 0;
    std::string problem;  // why a file did not parse; empty when all did

    int HighestOpen() const { return open.empty() ? 1 : *open.rbegin(); }
};

std::map<std::string, int> ToolPrices() {
    std::map<std::string, int> prices;
    auto tools = ToolDataHolder::Load(std::string(SPINDLE_ASSET_DIR) + "/tools.json");
    if (tools)
        for (const auto& category : tools.value()->ToolCategories)
            for (const auto& tool : category->ToolDatas) prices[tool->ID] = tool->CoinPrice;
    return prices;
}

Progress Read(const fs::path& dir) {
    Progress p;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name == "Spindle.lock" || name.find(".tmp") != std::string::npos) continue;
        if (name == "Shelf" && entry.is_directory()) {
            // The shelf of finished pieces: one JSON file per passed level.
            for (const auto& piece : fs::directory_iterator(entry.path())) {
                const std::string file = piece.path().filename().string();
                if (file.find(".tmp") != std::string::npos) continue;
                auto json = ParseJson(ReadText(piece.path()));
                if (file.size() < 5 || file.substr(file.size() - 5) != ".json" || !json || !json.value().is_object()) {
                    p.problem = "Shelf/" + file + " is not a piece file";
                    return p;
                }
                p.pieces.insert(file);
            }
            continue;
        }
        if (name != "SaveData.json" && name != "Preferences.json") {
            p.problem = "unexpected file " + name;
            return p;
        }
        auto json = ParseJson(ReadText(entry.path()));
        if (!json) {
            p.problem = name + " does not parse: " + json.error();
            return p;
        }
        const OrderedJson& j = json.value();
        if (name == "SaveData.json") {
            if (!j.is_array()) p.problem = "SaveData.json is not an array";
            for (const auto& r : j) {
                if (!r.is_object() || !r.contains("LevelNumber") || !r["LevelNumber"].is_number_integer() ||
                    !r.contains("Stars") || !r["Stars"].is_number_integer() || !r.contains("Locked") ||
                    !r["Locked"].is_boolean()) {
                    p.problem = "SaveData.json has a broken record: " + r.dump();
                    return p;
                }
                const int level = r["LevelNumber"].get<int>();
                p.stars[level] = r["Stars"].get<int>();
                if (!r["Locked"].get<bool>()) p.open.insert(level);
            }
        } else {
            if (!j.is_object()) p.problem = "Preferences.json is not an object";
            for (const auto& [key, value] : j.items()) {
                if (!value.is_number_integer() && !value.is_string()) p.problem = "Preferences.json: " + key;
                if ((key == PrefsManager::SoundToggleStatusID || key == PrefsManager::HapticFeedbackToggleStatusID) &&
                    !(value == 0 || value == 1))
                    p.problem = "Preferences.json: " + key + " is " + value.dump();
                if (key == PrefsManager::CoinCountID && value.is_number_integer()) p.coins = value.get<long long>();
                if (!PrefsManager::IsFixedKey(key) && value.is_number_integer() && value.get<int>() == 1)
                    p.tools.insert(key);
            }
        }
    }
    return p;
}

// What `now` has lost of `before`, or empty.
std::string Loss(const Progress& before, const Progress& now, const std::map<std::string, int>& prices) {
    for (const auto& [level, stars] : before.stars)
        if (now.stars.count(level) == 0 || now.stars.at(level) < stars)
            return "level " + std::to_string(level) + " lost stars";
    for (int level : before.open)
        if (!now.open.contains(level)) return "level " + std::to_string(level) + " locked again";
    for (const std::string& tool : before.tools)
        if (!now.tools.contains(tool)) return "tool " + tool + " no longer bought";
    for (const std::string& piece : before.pieces)
        if (!now.pieces.contains(piece)) return "Shelf/" + piece + " is gone";
    auto worth = [&](const Progress& p) {
        long long w = p.coins;
        for (const std::string& tool : p.tools) w += prices.count(tool) ? prices.at(tool) : 0;
        return w;
    };
    if (worth(now) < worth(before))
        return "coins and bought tools are worth " + std::to_string(worth(now)) + ", were " + std::to_string(worth(before));
    return {};
}

struct GameRun {
    std::vector<std::string> args;
    std::string script;  // JSON text, or empty
};

// Level 1 played to three stars by the shipped replay.
GameRun PassLevel1() {
    return {{"--scene", "SampleScene", "--level", "1", "--frames", "2300", "--script",
             std::string(SPINDLE_SOURCE_DIR) + "/tests/replays/level1_pass.json"},
            ""};
}

// Every stage walked with Next, then the level skipped through the rewarded
// video, level after level from `level` on.
GameRun SkipFrom(int level) {
    const int cycles = std::min(8, kLastLevel - level);
    std::string s = "[";
    for (int k = 0; k < cycles; ++k) {
        const int b = k * kSkipCycle;
        for (auto [offset, path] : {std::pair{60, "Canvas/SafeArea/Carve/Next"}, {80, "Canvas/SafeArea/Smooth/Next"},
                                    {100, "Canvas/SafeArea/Polish/Next"}, {120, "Canvas/SafeArea/Paint/Next"}, {300, kSkip.c_str()}})
            s += std::string(s.size() > 1 ? "," : "") + "{\"frame\":" + std::to_string(b + offset) + ",\"tap\":\"" +
                 path + "\"}";
    }
    s += "]";
    return {{"--scene", "SampleScene", "--level", std::to_string(level), "--frames",
             std::to_string(cycles * kSkipCycle + 60)},
            s};
}

// Sound and vibration switched in the settings popup; then in the shop a
// rewarded video for 1000 coins before each tile, both tiles in turn.
GameRun Shop() {
    std::string s = "[";
    int f = 100;
    for (const char* path : {"Canvas/SafeArea/MainScreen/SettingsButton", "PersistentCanvas/SettingsPopup/SafeArea/Panel/SoundRow/SoundButton",
                             "PersistentCanvas/SettingsPopup/SafeArea/Panel/VibrationRow/VibrationButton",
                             "PersistentCanvas/SettingsPopup/SafeArea/Panel/CloseButton", "Canvas/SafeArea/MainScreen/ShopButton"}) {
        s += std::string(s.size() > 1 ? "," : "") + "{\"frame\":" + std::to_string(f) + ",\"tap\":\"" + path + "\"}";
        f += 30;
    }
    for (int k = 0; k < 6; ++k) {
        s += ",{\"frame\":" + std::to_string(f) + ",\"tap\":\"Canvas/SafeArea/ShopScreen/VideoButton\"}";
        f += 60;
        s += ",{\"frame\":" + std::to_string(f) + ",\"tap\":\"Canvas/SafeArea/ShopScreen/Items/" +
             (k % 2 ? "ChiselFlat" : "ChiselRound") + "\"}";
        f += 20;
    }
    s += ",{\"frame\":" + std::to_string(f) + ",\"tap\":\"Canvas/SafeArea/ShopScreen/BackButton\"}]";
    return {{"--scene", "MainMenu", "--frames", std::to_string(f + 30)}, s};
}

// Starts spindle headless on the data folder; its output goes to `log`.
pid_t Start(const fs::path& dir, const GameRun& run, const fs::path& log) {
    std::vector<std::string> args = kSpindleCommand;
    args.insert(args.end(), {"--headless", "--data-dir", dir.string(), "--ads", "latency=0,fill=1,close=end,duration=0.3"});
    args.insert(args.end(), run.args.begin(), run.args.end());
    if (!run.script.empty()) {
        const fs::path script = dir.parent_path() / "script.json";
        std::ofstream(script) << run.script;
        args.insert(args.end(), {"--script", script.string()});
    }
    pid_t child = ::fork();
    if (child == 0) {
        int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    return child;
}

// Waits for the child until `deadline`; true (with its status) if it ended.
bool WaitUntil(pid_t child, Clock::time_point deadline, int& status) {
    for (;;) {
        if (::waitpid(child, &status, WNOHANG) == child) return true;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// Lines of the game's log that say something went wrong.
std::string Complaints(const std::string& log) {
    std::string out;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("[Error]", 0) == 0 || line.rfind("[Exception]", 0) == 0 || line.rfind("[Assert]", 0) == 0 ||
            line.find("corrupt") != std::string::npos || line.find("ERROR") != std::string::npos ||
            line.find("runtime error") != std::string::npos)
            out += line + "\n";
    return out;
}

TEST(KillGame, ProgressSurvivesSigkillAtAnyMoment) {
    const long long kills = EnvNumber("SPINDLE_KILLS", 30);
    const long long seconds = EnvNumber("SPINDLE_KILL_SECONDS", 60);
    const auto seed = static_cast<std::uint32_t>(EnvNumber("SPINDLE_KILL_SEED", 20261224));
    std::mt19937 random(seed);
    const std::map<std::string, int> prices = ToolPrices();
    ASSERT_FALSE(prices.empty());

    const fs::path work = fs::temp_directory_path() / ("spindle-kill-" + std::to_string(::getpid()));
    const fs::path dir = work / "data";
    fs::create_directories(dir);
    const fs::path log = work / "run.log";

    Progress before = Read(dir);
    // How long each kind of run takes whole, so kills fall inside it.
    std::map<int, double> wholeSeconds;
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    int killed = 0, finished = 0, round = 0, midWrite = 0;
    for (; killed < kills && Clock::now() < end; ++round) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
        const int kind = round < 3 ? round : static_cast<int>(random() % 3);
        const GameRun run = kind == 0 ? PassLevel1() : kind == 1 ? SkipFrom(before.HighestOpen()) : Shop();
        const bool measure = !wholeSeconds.count(kind);
        const double window = measure ? 600.0 : wholeSeconds[kind] * 1.1;
        const auto delay = std::chrono::duration<double>(std::uniform_real_distribution<double>(0, window)(random));

        const auto started = Clock::now();
        const pid_t child = Start(dir, run, log);
        ASSERT_GT(child, 0);
        int status = 0;
        if (WaitUntil(child, started + std::chrono::duration_cast<Clock::duration>(delay), status)) {
            ++finished;
            if (measure) wholeSeconds[kind] = std::chrono::duration<double>(Clock::now() - started).count();
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "a whole run failed (status " << status << "):\n" << ReadText(log);
            EXPECT_EQ(Complaints(ReadText(log)), "");
        } else {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            ++killed;
            for (const auto& entry : fs::directory_iterator(dir))
                if (entry.path().filename().string().find(".tmp") != std::string::npos) {
                    ++midWrite;
                    break;
                }
        }

        const Progress now = Read(dir);
        ASSERT_EQ(now.problem, "") << "after " << (killed ? "a kill" : "a run") << " at " << delay.count() << " s";
        ASSERT_EQ(Loss(before, now, prices), "") << "after a kill at " << delay.count() << " s";

        // The next start loads what is there, cleanly, and tidies up.
        const pid_t next = Start(dir, {{"--scene", "MainMenu", "--frames", "3"}, ""}, log);
        ASSERT_TRUE(WaitUntil(next, Clock::now() + std::chrono::seconds(60), status));
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadText(log);
        EXPECT_EQ(Complaints(ReadText(log)), "");
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
        const Progress loaded = Read(dir);
        ASSERT_EQ(loaded.problem, "");
        EXPECT_EQ(Loss(now, loaded, prices), "") << "the next start lost progress";
        before = loaded;
        if (HasFatalFailure() || HasFailure()) break;
    }
    std::printf("kill test: seed %u, %d kills (%d of them mid-write, a temporary file left) and %d whole runs in %d "
                "rounds; levels open %zu, tools %zu, shelf pieces %zu, coins %lld\n",
                seed, killed, midWrite, finished, round, before.open.size(), before.tools.size(), before.pieces.size(),
                before.coins);
    EXPECT_GE(killed, std::min<long long>(kills, 10)) << "too few kills in the time";
    std::error_code ignored;
    fs::remove_all(work, ignored);
}

}  // namespace
