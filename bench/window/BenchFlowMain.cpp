// bench_flow: the game's scene changes, its start-up and the level list,
// in a 540x960 window under Mesa's software renderer.
//
// - The longest frame of each scene change of the flow, splash -> main menu
//   -> level select -> level 1 -> level 2 -> level select -> main menu,
//   each driven by a press and release over its control: from the tap to
//   half a second after the next scene's first frame, our share of the frame
//   and its wall time, over three rounds of the flow after the splash. Once
//   with interstitials that show for a second and close themselves, once
//   with no ad filling (the game's own share).
// - The time from process start to the first drawn frame of the main menu
//   in which its Play button takes a press (a fresh process each run, timed
//   from before its exec).
// - Our share per frame while the level list is flung to and fro.
//
// `bench_flow --flow ADS` and `bench_flow --startup SCENE` are the children
// of the flow runs and the start-up runs.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/window/CommandLine.h"
#include "bench/window/FlowDriver.h"
#include "bench/window/FrameLoop.h"
#include "bench/window/FrameReport.h"
#include "bench/window/OwnDisplay.h"
#include "bench/window/ScratchData.h"
#include "data/Constants.h"
#include "engine/adsim/AdSim.h"
#include "engine/core/InputScript.h"
#include "engine/core/World.h"
#include "framework/LoadingScreen.h"
#include "level/GameSceneManager.h"
#include "level/LevelCompletePanel.h"
#include "platform/storage.h"
#include "platform/ui.h"
#include "scenes/GameRegistry.h"
#include "tests/e2e/XSession.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
// Frames after an arrival that still count to its change: half a second.
constexpr int kSettle = 30;
constexpr int kStartupRuns = 7;
constexpr int kFlings = 12;
constexpr int kRounds = 3;
constexpr const char* kStartT0 = "SPINDLE_BENCH_T0_NS";

// The controls the flow presses.
const std::string kPlay = "Canvas/SafeArea/MainScreen/PlayButton";
const std::string kLevelList = "Canvas/SafeArea/Levels";
const std::string kFirstLevel = "Canvas/SafeArea/Levels/Content/Level1";
const std::string kLevelSelectBack = "Canvas/SafeArea/BackButton";
const std::string kGameBack = "Canvas/SafeArea/BackButton";

long long SteadyNs() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

bool OpenGame(World& world, FrameLoop& loop, const std::string& scene) {
    world.SetScreenSize(kWidth, kHeight);
    RegisterGame(GameStart{});
    std::string error;
    if (!loop.Open(kWidth, kHeight, error)) {
        std::fprintf(stderr, "bench_flow: %s\n", error.c_str());
        return false;
    }
    if (!world.Boot(scene, PreludeFor(scene))) {
        std::fprintf(stderr, "bench_flow: no scene %s\n", scene.c_str());
        return false;
    }
    return true;
}

// The loading overlay or a full-screen ad: either takes every press while it is up.
bool OverlayUp() {
    LoadingScreen* loading = LoadingScreen::Instance();
    return (loading && loading->gameObject()->activeInHierarchy()) || AdSim::Overlay().has_value();
}

// Whether a press at the control's middle would reach it (nothing over it).
bool TakesInput(const std::string& path) {
    GameObject* control = FindObjectByPath(path);
    Vector2 at;
    if (!FlowDriver::CentreOf(control, at)) return false;
    if (OverlayUp()) return false;
    const std::vector<GameObject*> hits = EventSystem::RaycastAll(at);
    if (hits.empty()) return false;
    for (Transform* t = hits.front()->transform(); t; t = t->parent())
        if (t->gameObject() == control) return true;
    return false;
}

// One scene change of the flow: its longest frame in each round.
struct Change {
    explicit Change(std::string n) : name(std::move(n)) {}
    std::string name;
    std::vector<LongestFrame> rounds;
    bool ok = true;
    double Median(double LongestFrame::*figure) const {
        std::vector<double> v;
        for (const LongestFrame& r : rounds) v.push_back(r.*figure);
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    double Worst(double LongestFrame::*figure) const {
        double worst = 0;
        for (const LongestFrame& r : rounds) worst = std::max(worst, r.*figure);
        return worst;
    }
};

struct Fling {
    FrameFigures frames;
    LongestFrame longest;
    int swipes = 0;
};

// A quick swipe across the level list and let go, one way then back, with
// the glide after each; then the list back at its start and at rest.
void FlingLevelList(World& world, FrameLoop& loop, Fling& fling) {
    Vector2 middle;
    if (!FlowDriver::CentreOf(kLevelList, middle)) {
        std::fprintf(stderr, "bench_flow: no level list at %s\n", kLevelList.c_str());
        return;
    }
    auto frame = [&] {
        const FrameFigures one = loop.Run(1);
        fling.frames += one;
        fling.longest.Add(one);
    };
    for (int i = 0; i < kFlings; ++i) {
        const float dx = (i % 2 == 0 ? -1.0f : 1.0f) * 45.0f;
        Vector2 at = middle;
        world.input().PushPointer(InputState::PointerEvent::Down, at);
        frame();
        for (int m = 0; m < 6; ++m) {
            at.x += dx;
            world.input().PushPointer(InputState::PointerEvent::Move, at);
            frame();
        }
        world.input().PushPointer(InputState::PointerEvent::Up, at);
        for (int glide = 0; glide < 61; ++glide) frame();  // the release and the glide after it
        ++fling.swipes;
    }
    loop.Run(60);
}

// The level list at its start and at rest, so the first card is on screen
// (the list opens on the level played last).
void ListToStart(FrameLoop& loop) {
    GameObject* list = FindObjectByPath(kLevelList);
    if (auto* scroll = list ? list->GetComponent<ScrollRect>() : nullptr) {
        scroll->velocity = {};
        scroll->SetHorizontalNormalizedPosition(0.0f);
    }
    loop.Run(2);
}

int SceneChanges(const std::string& ads, std::vector<Change>& changes, Fling& fling, double& bootMs) {
    AdSim::Configure(*AdSim::ParseConfig(ads).config);
    World world;
    FrameLoop loop(world);
    FlowDriver flow(world, loop);
    const double bootStart = NowSeconds();
    if (!OpenGame(world, loop, FirstSceneName())) return 2;
    bootMs = 1000.0 * (NowSeconds() - bootStart);  // the window, GL and the first scene's build

    const std::string& menu = Constants::Scene_MainMenu;
    const std::string& select = Constants::Scene_LevelSelect;
    const std::string& game = Constants::Scene_Game;
    using Act = std::function<bool(LongestFrame&)>;
    auto none = [](LongestFrame&) { return true; };
    auto tap = [&](const std::string& path) { return [&flow, path](LongestFrame& l) { return flow.Tap(path, l); }; };
    auto nextLevel = [&](LongestFrame& l) {
        LongestFrame play;
        if (!flow.EndLevel(play)) return false;
        loop.Run(30);  // the Next Level control's pop
        auto* panel = GameSceneManager::Instance()->_GameOverPanel->GetComponent<LevelCompletePanel>();
        return flow.Tap(panel->_NextLevelButton.Get(), l);
    };
    struct Step {
        std::string name;
        Act act;
        std::string to;
        bool listToStart = false;  // before the press, not measured
    };
    const std::vector<Step> cycle = {
        {"MainMenu -> LevelSelect", tap(kPlay), select},
        {"LevelSelect -> SampleScene (level 1)", tap(kFirstLevel), game, true},
        {"SampleScene -> SampleScene (Next Level)", nextLevel, game},
        {"SampleScene -> LevelSelect (back)", tap(kGameBack), select},
        {"LevelSelect -> MainMenu (back)", tap(kLevelSelectBack), menu},
    };
    auto run = [&](Change& change, const Act& act, const std::string& to, bool listToStart = false) {
        // Wait out what would take the press (the ad's second runs on the clock).
        LongestFrame before;
        flow.RunUntil(
            [] {
                if (!OverlayUp()) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                return false;
            },
            1000, before);
        if (listToStart) ListToStart(loop);
        const int loads = flow.loads();
        LongestFrame longest;
        const bool ok = act(longest) && flow.ArriveAt(to, loads, kSettle, longest);
        if (!ok) std::fprintf(stderr, "bench_flow: %s did not arrive\n", change.name.c_str());
        change.ok = change.ok && ok;
        change.rounds.push_back(longest);
        return ok;
    };
    changes.emplace_back("Splash -> MainMenu");
    if (!run(changes.back(), none, menu)) return 1;
    for (const Step& s : cycle) changes.emplace_back(s.name);
    for (int round = 0; round < kRounds; ++round)
        for (std::size_t i = 0; i < cycle.size(); ++i) {
            if (!run(changes[i + 1], cycle[i].act, cycle[i].to, cycle[i].listToStart)) return 1;
            if (round == 0 && cycle[i].to == select && i == 0) FlingLevelList(world, loop, fling);
        }
    return 0;
}

// The child of a start-up run: up to the first frame in which the main
// menu's Play takes a press; prints the milliseconds since the parent's clock.
int StartupChild(const std::string& scene) {
    const char* t0 = std::getenv(kStartT0);
    if (!t0) return 2;
    World world;
    FrameLoop loop(world);
    if (!OpenGame(world, loop, scene)) return 2;
    long long frames = 0;
    for (; frames < 2000 && !TakesInput(kPlay); ++frames) loop.Run(1);
    const double ms = static_cast<double>(SteadyNs() - std::atoll(t0)) / 1e6;
    std::printf("%.3f %lld\n", ms, frames);
    return frames < 2000 ? 0 : 1;
}

struct Startup {
    std::vector<double> ms;
    long long frames = 0;
};

Startup StartupRuns(const char* self, const std::string& scene, const std::filesystem::path& scratch) {
    Startup s;
    for (int i = 0; i < kStartupRuns; ++i) {
        const std::filesystem::path out = scratch / "startup.txt";
        std::FILE* file = std::fopen(out.c_str(), "w");
        if (!file) break;
        const std::string t0 = std::to_string(SteadyNs());
        pid_t child = e2e::Spawn({self, "--startup", scene}, {{kStartT0, t0}}, fileno(file), -1);
        std::fclose(file);
        if (e2e::WaitFor(child, 60.0) != 0) {
            std::fprintf(stderr, "bench_flow: the start-up run of %s failed\n", scene.c_str());
            break;
        }
        double ms = 0;
        long long frames = 0;
        if (std::sscanf(e2e::Slurp(out).c_str(), "%lf %lld", &ms, &frames) == 2) {
            s.ms.push_back(ms);
            s.frames = frames;
        }
    }
    std::sort(s.ms.begin(), s.ms.end());
    return s;
}

std::string Spread(const std::vector<double>& v) {
    if (v.empty()) return "no run";
    char line[128];
    std::snprintf(line, sizeof line, "median %.0f ms (min %.0f, max %.0f, %zu runs)", v[v.size() / 2], v.front(),
                  v.back(), v.size());
    return line;
}

// One run of the flow with these ad settings, its table printed.
int FlowChild(const std::string& ads, const OwnDisplay& display) {
    std::vector<Change> changes;
    Fling fling;
    double bootMs = 0;
    const int rc = SceneChanges(ads, changes, fling, bootMs);

    std::printf("bench_flow: %dx%d, display %s%s, frames of 1/60 s unpaced, %d rounds of the flow, ads %s\n", kWidth,
                kHeight, display.display().c_str(), display.started() ? " (own Xvfb)" : "", kRounds, ads.c_str());
    std::printf("  the longest frame of each scene change, from the tap to %d frames after the arrival:\n", kSettle);
    std::printf("  the median over the rounds and the worst round\n");
    std::printf("  %-42s %12s %12s %12s %12s\n", "change", "ours ms", "worst", "wall ms", "worst");
    double worstOurs = 0, worstWall = 0, medianOurs = 0, medianWall = 0;
    for (const Change& c : changes) {
        std::printf("  %-42s %12.2f %12.2f %12.2f %12.2f%s\n", c.name.c_str(), c.Median(&LongestFrame::oursMs),
                    c.Worst(&LongestFrame::oursMs), c.Median(&LongestFrame::wallMs), c.Worst(&LongestFrame::wallMs),
                    c.ok ? "" : "  (did not arrive)");
        worstOurs = std::max(worstOurs, c.Worst(&LongestFrame::oursMs));
        worstWall = std::max(worstWall, c.Worst(&LongestFrame::wallMs));
        medianOurs = std::max(medianOurs, c.Median(&LongestFrame::oursMs));
        medianWall = std::max(medianWall, c.Median(&LongestFrame::wallMs));
    }
    std::printf("  ours = the world step + the draw phase without its GL calls; wall = the whole frame with its swap\n\n");
    PrintFigure("window opened and the splash built (once)", Format("%.1f ms", bootMs));
    PrintFigure("longest frame of a scene change, ours (median round)", Format("%.2f ms", medianOurs), "< 50 ms");
    PrintFigure("longest frame of a scene change, wall (median round)", Format("%.2f ms", medianWall), "< 50 ms");
    PrintFigure("  the same, worst round: ours", Format("%.2f ms", worstOurs));
    PrintFigure("  the same, worst round: wall", Format("%.2f ms", worstWall));
    if (fling.swipes > 0) {
        const FrameFigures& f = fling.frames;
        PrintFigure("our CPU per frame, flinging the level list",
                    Format("%.3f ms", f.PerFrameMs(f.worldSeconds + f.drawSeconds - f.rendererGlSeconds)), "< 0.5 ms");
        PrintFigure("  = world step (input, scroll, layout)", Format("%.3f ms", f.PerFrameMs(f.worldSeconds)));
        PrintFigure("  + draw phase less its counted GL calls",
                    Format("%.3f ms", f.PerFrameMs(f.drawSeconds - f.rendererGlSeconds)));
        PrintFigure("  frames of it (swipes and glides)", Format("%.0f", static_cast<double>(f.frames)));
        PrintFigure("  wall per frame", Format("%.3f ms", f.PerFrameMs(f.seconds)));
        PrintFigure("  longest frame of it, ours", Format("%.3f ms", fling.longest.oursMs));
    }

    PrintFigure("peak memory of this run (ru_maxrss)", Format("%.1f MB", PeakMemoryMB()));
    std::printf("\n");
    return rc;
}

const char* const kUsage =
    "Usage: bench_flow\n\n"
    "The game's scene changes in a 540x960 window: the longest frame of each change of the flow\n"
    "splash -> main menu -> level select -> level 1 -> level 2 -> level select -> main menu,\n"
    "with interstitials that show for a second and with no ad filling; the time from process\n"
    "start to a main menu that takes a press; our share per frame while the level list is flung.\n"
    "(bench_flow --flow ADS and bench_flow --startup SCENE are the runs it starts of itself.)\n\n";

bool TakesFlowArguments(const std::vector<std::string>& arguments) {
    return arguments.empty() || (arguments.size() == 2 && (arguments[0] == "--flow" || arguments[0] == "--startup"));
}

}  // namespace

int main(int argc, char** argv) {
    if (auto code = AnswerCommandLine(argc, argv, std::string(kUsage) + kWindowBenchNotes, TakesFlowArguments))
        return *code;
    OwnDisplay display;
    if (!display.ok()) return 2;
    const ScratchData data("bench-flow");  // saves go here, not to the player's folder
    if (argc == 3 && std::string(argv[1]) == "--startup") {
        return StartupChild(argv[2]);
    }

    if (argc == 3 && std::string(argv[1]) == "--flow") {
        return FlowChild(argv[2], display);
    }

    // The flow twice, each in a process (a window) of its own: with the
    // interstitials a player sees, and with no ad filling, for the game's own share.
    int rc = 0;
    for (const char* ads : {"close=end,duration=1", "fill=0"}) {
        pid_t child = e2e::Spawn({argv[0], "--flow", ads}, {}, -1, -1);
        if (e2e::WaitFor(child, 600.0) != 0) rc = 1;
        std::fflush(stdout);
    }

    const auto scratch = data.path() / "startup";
    std::filesystem::create_directories(scratch);
    const Startup menu = StartupRuns(argv[0], Constants::Scene_MainMenu, scratch);
    PrintFigure("process start to the main menu taking input (--scene MainMenu)", Spread(menu.ms), "< 400 ms");
    const Startup splash = StartupRuns(argv[0], FirstSceneName(), scratch);
    PrintFigure("process start to the main menu taking input, through the splash (unpaced)",
                Spread(splash.ms) + Format(", %.0f frames", static_cast<double>(splash.frames)));
    PrintFigure("  the splash itself lasts", Format("%.2f s of game time", static_cast<double>(splash.frames) / 60.0));
    return rc;
}
