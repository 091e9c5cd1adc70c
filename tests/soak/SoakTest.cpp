// A few thousand frames of the soak in every test run: the driver still finds
// controls to tap in every scene and the whole game stays free of logged
// errors and of objects or routines that outlive their scene. `make soak`
// runs it for hours of game time. Faults planted in a run show that each
// check catches what it is for, and says the seed and the step.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/log.h"
#include "platform/scene.h"
#include "tests/soak/SoakDriver.h"

namespace {

TEST(Soak, ShortRunPlaysEveryScene) {
    const SoakOptions options{.seed = 17, .frames = 4000, .afterFrame = {}};
    const SoakFigures figures = RunSoak(options);
    std::printf("%s", Describe(options, figures).c_str());
    ASSERT_EQ(figures.failure, "");
    EXPECT_EQ(figures.frames, options.frames);
    EXPECT_GT(figures.actions.at("tap"), 20);
    EXPECT_GT(figures.actions.at("lathe drag"), 5);
    for (const char* scene : {"MainMenu", "LevelSelect", "SampleScene"})
        EXPECT_GT(figures.arrivals.count(scene), 0u) << "the player never reached " << scene;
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
