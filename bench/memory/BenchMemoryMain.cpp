// bench_memory: what the headless game holds in memory.
//
// - EveryScreen: the peak resident memory of this process after the game has
//   shown every screen (goal: under 48 MB).
// - MenuReturns: the live heap (operator new's allocations and their bytes,
//   counted by the replaced operators of tests/soak/LiveHeap.cpp) after each
//   of ten returns to the main menu from level 1 (goal: the tenth as the
//   first).
//
// Figures only; nothing here passes or fails on them.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/memory/ScreenTour.h"
#include "engine/adsim/AdSim.h"
#include "engine/headless/HeadlessApp.h"
#include "framework/AndroidManager.h"
#include "scenes/GameRegistry.h"
#include "tests/engine_core/TempDir.h"
#include "tests/soak/LiveHeap.h"

namespace {

constexpr int kReturns = 10;

// The game from its splash, headless, on a fresh data folder, with ads that
// never fill (an ad's overlay would wait for its close control).
struct HeadlessGame {
    HeadlessGame() {
        AdSim::Configure({.latency = 0.1, .fill = 0.0, .duration = 1.0, .close = AdSim::CloseMode::End, .seed = 1});
        AndroidManager::ResetForTesting();
        RegisterGame(GameStart{});
        app.world().Boot(FirstSceneName(), PreludeFor(FirstSceneName()));
    }
    ~HeadlessGame() { AdSim::Configure({}); }
    TempDataDir data;
    HeadlessApp app;
    ScreenTour tour{app.world(), [this](int frames) { app.StepFrames(frames); }};
};

void EveryScreen(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessGame game;
        if (!game.tour.VisitEveryScreen()) {
            state.SkipWithError(game.tour.problem().c_str());
            return;
        }
        const double peak = ResidentMemory::PeakKb() / 1024.0;
        state.counters["peak_resident_MB"] = peak;
        state.counters["resident_MB"] = ResidentMemory::NowKb() / 1024.0;
        std::printf("bench_memory: peak resident %.1f MB after every screen (goal < 48 MB)\n", peak);
    }
}

void MenuReturns(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessGame game;
        if (!game.tour.VisitEveryScreen()) {
            state.SkipWithError(game.tour.problem().c_str());
            return;
        }
        long long firstCount = 0, firstBytes = 0, count = 0, bytes = 0;
        for (int i = 1; i <= kReturns; ++i) {
            if (!game.tour.ReturnToMenu()) {
                state.SkipWithError(game.tour.problem().c_str());
                return;
            }
            count = LiveHeap::Allocations();
            bytes = LiveHeap::Bytes();
            if (i == 1) firstCount = count, firstBytes = bytes;
            std::printf("bench_memory: return %2d to the main menu: %lld live allocations, %.1f KB\n", i, count,
                        bytes / 1024.0);
        }
        state.counters["first_return_allocations"] = static_cast<double>(firstCount);
        state.counters["tenth_return_allocations"] = static_cast<double>(count);
        state.counters["growth_allocations"] = static_cast<double>(count - firstCount);
        state.counters["growth_KB"] = (bytes - firstBytes) / 1024.0;
    }
}

}  // namespace

// In this order: the peak of the process is the first tour's.
BENCHMARK(EveryScreen)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(MenuReturns)->Iterations(1)->Unit(benchmark::kMillisecond);
