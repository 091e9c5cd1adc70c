// Some thousands of frames of the soak in every test run: the driver still finds
// controls to tap in every scene and the whole game stays free of logged
// errors and of objects or routines that outlive their scene. `make soak`
// runs it for hours of game time. Faults planted in a run show that each
// check catches what it is for, and says the seed and the step.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/scene.h"
#include "tests/soak/SoakArguments.h"
#include "tests/soak/SoakDriver.h"

namespace {

long long Count(const SoakFigures& figures, const std::string& kind) {
    const auto it = figures.actions.find(kind);
    return it == figures.actions.end() ? 0 : it->second;
}

// Short runs of 12000 frames (three and a third minutes of play): in 4000 a
// seed too often spent the whole time in the menus and the settings popup.
constexpr long long kShortRun = 12000;

TEST(Soak, ShortRunPlaysEveryScene) {
    const SoakOptions options{.seed = 17, .frames = kShortRun, .afterFrame = {}};
    const SoakFigures figures = RunSoak(options);
    std::printf("%s", Describe(options, figures).c_str());
    ASSERT_EQ(figures.failure, "");
    EXPECT_EQ(figures.frames, options.frames);
    EXPECT_GT(figures.actions.at("tap"), 20);
    EXPECT_GT(Count(figures, "lathe drag"), 5);
    // Drags start below the log: most, not all, reach it.
    EXPECT_GE(3 * Count(figures, "lathe drag on the log"), Count(figures, "lathe drag"));
    for (const char* scene : {"MainMenu", "LevelSelect", "SampleScene"})
        EXPECT_GT(figures.arrivals.count(scene), 0u) << "the player never reached " << scene;
}

// On its side with scarce ads the player still reaches every scene, cuts on
// the lathe, presses the text extractor's key and taps languages.
TEST(Soak, ShortLandscapeRunWithScarceAds) {
    const SoakOptions options{.seed = 17, .frames = kShortRun, .width = 960, .height = 540, .fill = 0.3, .afterFrame = {}};
    const SoakFigures figures = RunSoak(options);
    std::printf("%s", Describe(options, figures).c_str());
    ASSERT_EQ(figures.failure, "");
    EXPECT_EQ(figures.frames, options.frames);
    EXPECT_GT(Count(figures, "lathe drag"), 5);
    // Drags start below the log: most, not all, reach it.
    EXPECT_GE(3 * Count(figures, "lathe drag on the log"), Count(figures, "lathe drag"));
    for (const char* scene : {"MainMenu", "LevelSelect", "SampleScene"})
        EXPECT_GT(figures.arrivals.count(scene), 0u) << "the player never reached " << scene;
}

// A seed makes the same moves on every processor and with every compiler,
// so a run that fails on one replays on the other: the points of a move are
// drawn one after the other, never as two arguments of one call (GCC
// evaluates those right to left on x86-64 and left to right on ARM). The
// first moves of seed 17 are swipes in the splash, before any control shows.
TEST(Soak, TheSameSeedMakesTheSameMovesOnEveryProcessor) {
    const SoakOptions options{.seed = 17, .frames = 40, .afterFrame = [](long long frame) {
                                  if (frame == 30) Debug::LogError("stop here");
                              }};
    const SoakFigures figures = RunSoak(options);
    for (const char* move : {"swipe from 428,284", "swipe from 402,437", "swipe from 140,552"})
        EXPECT_NE(figures.failure.find(move), std::string::npos) << move << " is not among\n" << figures.failure;
}

TEST(Soak, ArgumentsSetTheRunOrSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        const char* problem;  // a part of the message; empty when the arguments are good
        int width, height;
        double fill;
    };
    const Case cases[] = {
        {{"--window", "960x540", "--fill", "0.3"}, "", 960, 540, 0.3},
        {{"--fill", "0", "--window", "100x4096"}, "", 100, 4096, 0.0},
        {{"--seed", "9", "--frames", "50"}, "", 540, 960, 0.85},
        {{"--window", "960"}, "--window takes WIDTHxHEIGHT", 540, 960, 0.85},
        {{"--window", "960x54"}, "--window takes WIDTHxHEIGHT", 540, 960, 0.85},
        {{"--window", "960x540x2"}, "--window takes WIDTHxHEIGHT", 540, 960, 0.85},
        {{"--window", "-960x540"}, "--window takes WIDTHxHEIGHT", 540, 960, 0.85},
        {{"--fill", "1.5"}, "--fill takes an ad fill rate from 0 to 1", 540, 960, 0.85},
        {{"--fill", "nan"}, "--fill takes an ad fill rate from 0 to 1", 540, 960, 0.85},
        {{"--fill", "0.3x"}, "--fill takes an ad fill rate from 0 to 1", 540, 960, 0.85},
        {{"--fill"}, "--fill needs a value", 540, 960, 0.85},
        {{"--frames", "0"}, "--frames takes a positive number", 540, 960, 0.85},
        {{"--seed", "-1"}, "--seed takes a whole number", 540, 960, 0.85},
        {{"--speed", "2"}, "unknown argument \"--speed\"", 540, 960, 0.85},
    };
    for (const Case& c : cases) {
        SoakOptions options;
        const std::string problem = ParseSoakArguments(c.args, options);
        const std::string what = c.args.front() + " " + (c.args.size() > 1 ? c.args[1] : "");
        if (*c.problem)
            EXPECT_NE(problem.find(c.problem), std::string::npos) << what << ": " << problem;
        else
            EXPECT_EQ(problem, "") << what;
        EXPECT_EQ(options.width, c.width) << what;
        EXPECT_EQ(options.height, c.height) << what;
        EXPECT_EQ(options.fill, c.fill) << what;
    }
}

// A component whose routine never ends: one started on a persistent object
// for each scene stands for a routine that outlives the scene it served.
struct Lingering : Component {};

Routine Forever() {
    for (;;) co_await NextFrame();
}

TEST(Soak, EachCheckStopsTheRunAndNamesTheSeedAndStep) {
    struct Case {
        const char* name;
        long long frames;
        std::function<void(long long)> plant;
        const char* expected;
    };
    std::vector<std::unique_ptr<int>> leaked;
    const Case cases[] = {
        {"an error in the log", 3000,
         [](long long frame) {
             if (frame == 700) Debug::LogError("planted");
         },
         "logged Error: planted"},
        {"an object made while its scene unloads", 3000,
         [](long long frame) {
             if (frame == 700) Debug::LogWarning("Stray was made while its scene unloaded; it is kept in the next scene");
         },
         "an object outlived its scene"},
        {"routines left running on the persistent objects", 24000,
         [](long long frame) {
             if (frame % 2000 != 0) return;
             GameObject* keeper = GameObject::Create("Keeper");
             DontDestroyOnLoad(keeper);
             keeper->AddComponent<Lingering>()->StartRoutine(Forever());
         },
         "routines of the persistent objects grew"},
        {"live allocations that grow", 24000,
         [&leaked](long long frame) {
             if (frame > 2400 && frame % 10 == 0) leaked.push_back(std::make_unique<int>(1));
         },
         "live allocations grew"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoakOptions options{.seed = 5, .frames = c.frames, .afterFrame = c.plant};
        const SoakFigures figures = RunSoak(options);
        EXPECT_NE(figures.failure.find(c.expected), std::string::npos) << figures.failure;
        EXPECT_EQ(figures.failure.rfind("seed 5, step ", 0), 0u) << figures.failure;
        leaked.clear();
    }
}

}  // namespace
