// bench_memory_window: what the game holds in memory in a 540x960 window
// under Mesa's software renderer (an Xvfb of its own when DISPLAY is unset):
// the peak resident memory of the process after the game has shown every
// screen (goal: under 150 MB), and the live heap after each of ten returns
// to the main menu (goal: the tenth as the first). Prints figures only.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/memory/ScreenTour.h"
#include "bench/window/CommandLine.h"
#include "bench/window/FrameLoop.h"
#include "bench/window/OwnDisplay.h"
#include "bench/window/ScratchData.h"
#include "engine/adsim/AdSim.h"
#include "engine/core/World.h"
#include "platform/storage.h"
#include "scenes/GameRegistry.h"
#include "tests/soak/LiveHeap.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr int kReturns = 10;

int Measure() {
    // Ads that never fill: an ad's overlay would wait for its close control.
    AdSim::Configure({.latency = 0.1, .fill = 0.0, .duration = 1.0, .close = AdSim::CloseMode::End, .seed = 1});
    World world;
    world.SetScreenSize(kWidth, kHeight);
    FrameLoop loop(world);
    std::string error;
    if (!loop.Open(kWidth, kHeight, error)) {
        std::fprintf(stderr, "bench_memory_window: %s\n", error.c_str());
        return 2;
    }
    RegisterGame(GameStart{});
    world.Boot(FirstSceneName(), PreludeFor(FirstSceneName()));
    ScreenTour tour(world, [&loop](int frames) { loop.Run(frames); });
    if (!tour.VisitEveryScreen()) {
        std::fprintf(stderr, "bench_memory_window: %s\n", tour.problem().c_str());
        return 1;
    }
    std::printf("bench_memory_window: peak resident %.1f MB after every screen (goal < 150 MB)\n", PeakMemoryMB());
    long long first = 0;
    for (int i = 1; i <= kReturns; ++i) {
        if (!tour.ReturnToMenu()) {
            std::fprintf(stderr, "bench_memory_window: %s\n", tour.problem().c_str());
            return 1;
        }
        const long long live = LiveHeap::Allocations();
        if (i == 1) first = live;
        std::printf("bench_memory_window: return %2d to the main menu: %lld live allocations, %.1f KB\n", i, live,
                    LiveHeap::Bytes() / 1024.0);
    }
    std::printf("bench_memory_window: live allocations after ten returns %+lld against the first (goal 0); "
                "peak resident %.1f MB\n",
                LiveHeap::Allocations() - first, PeakMemoryMB());
    return 0;
}

const char* const kUsage =
    "Usage: bench_memory_window\n\n"
    "What the game holds in memory in a 540x960 window: the peak resident memory after every\n"
    "screen has been shown (goal under 150 MB), and the live heap after each of ten returns to\n"
    "the main menu (goal: the tenth as the first).\n\n";

}  // namespace

int main(int argc, char** argv) {
    if (auto code = AnswerCommandLine(argc, argv, std::string(kUsage) + kWindowBenchNotes, TakesNone)) return *code;
    OwnDisplay display;
    if (!display.ok()) return 2;
    const ScratchData data("bench-memory");  // saves go here, not to the player's folder
    const int rc = Measure();
    return rc;
}
