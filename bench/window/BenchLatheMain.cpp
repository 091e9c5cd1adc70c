// bench_lathe: frame rate of the game scene while the pointed chisel cuts
// the log, against that log drawn alone with the same shader and textures,
// in a 540x960 window under Mesa's software renderer, and what the frame
// costs us outside the driver.

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "bench/window/CommandLine.h"
#include "bench/window/FrameLoop.h"
#include "bench/window/FrameReport.h"
#include "bench/window/LatheScenes.h"
#include "bench/window/OwnDisplay.h"
#include "bench/window/ScratchData.h"
#include "engine/core/World.h"
#include "platform/storage.h"
#include "scenes/GameRegistry.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
// Run before each measured stretch in either scene; the figures these frames return are dropped,
// so scene start-up stays out of the totals.
constexpr int kWarmup = 60;
// Scenes alternate in short rounds, so the drift of a busy machine hits both alike.
constexpr int kRounds = 6;
constexpr int kFramesPerRound = 150;  // 900 measured frames per scene
const std::string kGameScene = "SampleScene";

const char* const kUsage =
    "Usage: bench_lathe\n\n"
    "Frame rate of the game scene while the pointed chisel cuts the log, against that log drawn\n"
    "alone with the same shader and textures, in a 540x960 window, and what a frame costs us\n"
    "outside the driver.\n"
    "SPINDLE_BENCH_SHOTS=DIR also writes a screenshot of the scenes it measures into DIR.\n\n";

}  // namespace

// Returns 2 when the display, window or first scene can't be set up, 1 when a round finds no
// chisel to drive or no log to copy, and 0 otherwise. The targets are only printed beside the
// figures: missing one doesn't change the exit code.
int main(int argc, char** argv) {
    if (auto code = AnswerCommandLine(argc, argv, std::string(kUsage) + kWindowBenchNotes, TakesNone)) return *code;
    OwnDisplay display;
    if (!display.ok()) return 2;
    const ScratchData data("bench-lathe");  // saves go here, not to the player's folder

    World world;
    world.SetScreenSize(kWidth, kHeight);
    RegisterGame(GameStart{});
    // Declared after the world and the display, so it is destroyed before both.
    FrameLoop loop(world);
    std::string error;
    if (!loop.Open(kWidth, kHeight, error)) {
        std::fprintf(stderr, "bench_lathe: %s\n", error.c_str());
        return 2;
    }
    if (!world.Boot(kGameScene, PreludeFor(kGameScene))) {
        std::fprintf(stderr, "bench_lathe: no scene %s\n", kGameScene.c_str());
        return 2;
    }
    // Sums over all rounds, so the ratios below come from whole totals and not from an average of
    // each round's ratio.
    FrameFigures game, alone;
    ChiselDriver chisel(world);
    long long cutting = 0, driven = 0;
    std::string how;
    int logVertices = 0;
    for (int round = 0; round < kRounds; ++round) {
        // Round 0 uses the scene that Boot started; later rounds come here from LogAlone and must
        // load the game again.
        if (round > 0) SceneManager::LoadScene(kGameScene);
        loop.Run(2);  // the scene starts: singletons bound, the level's shape in place
        if (!chisel.Begin(error)) {
            std::fprintf(stderr, "bench_lathe: %s\n", error.c_str());
            return 1;
        }
        how = chisel.how();
        auto step = [&chisel] { chisel.Step(); };
        loop.Run(kWarmup, step);
        // Taken after the warm-up, so that subtracting them leaves only the measured frames' share
        // of the chisel's counts.
        long long cuttingBefore = chisel.cuttingFrames(), framesBefore = chisel.frames();
        if (std::string dir = ScreenshotFolder(); !dir.empty()) loop.ScreenshotAtEndOfRun(dir + "/bench_lathe_game.png");
        game += loop.Run(kFramesPerRound, step);
        cutting += chisel.cuttingFrames() - cuttingBefore;
        driven += chisel.frames() - framesBefore;
        chisel.End();
        // Must be captured while the game scene is still loaded, and after the cutting. LogAlone
        // is then registered from this round's look before it is loaded.
        LogLook look;
        if (!CaptureLogLook(look)) {
            std::fprintf(stderr, "bench_lathe: the game scene has no log to copy\n");
            return 1;
        }
        // Each round overwrites this, so the header line reports the last round's count.
        logVertices = look.vertexCount;
        RegisterLogAlone(look);
        SceneManager::LoadScene("LogAlone");
        loop.Run(kWarmup);
        if (std::string dir = ScreenshotFolder(); !dir.empty()) loop.ScreenshotAtEndOfRun(dir + "/bench_lathe_alone.png");
        alone += loop.Run(kFramesPerRound);
    }

    PrintRunHeader("bench_lathe", kWidth, kHeight, display, loop, kWarmup, kFramesPerRound, kRounds);
    std::printf("  game: %s with %s (%s), finger swept along the log every frame; log alone: %d vertices, "
                "same \"%s\" material\n",
                kGameScene.c_str(), "Tool_ChiselPointed", how.c_str(), logVertices, "log");
    PrintFrameHeader();
    PrintFrameRow("game", game);
    PrintFrameRow("log alone", alone);
    PrintFrameLegend();
    std::printf("\n");
    double ratio = alone.fps() > 0 ? game.fps() / alone.fps() : 0.0;
    PrintFigure("FPS game / log alone", Format("%.1f %%", 100.0 * ratio), ">= 90 %");
    // Log alone is on top here, the reverse of the FPS ratio, so in both a higher figure means the
    // game adds less. With 1.8 ms per frame alone and 2.0 ms in the game it gives 90 %. Without
    // frames or CPU time it stays 0 and nothing is divided by zero.
    const double cpuRatio = game.cpuSeconds > 0 && alone.frames && game.frames
                                ? (alone.cpuSeconds / static_cast<double>(alone.frames)) /
                                      (game.cpuSeconds / static_cast<double>(game.frames))
                                : 0.0;
    PrintFigure("CPU per frame, log alone / game", Format("%.1f %%", 100.0 * cpuRatio));
    PrintFigure("frames the chisel was cutting (game)",
                Format("%.1f %%", driven ? 100.0 * static_cast<double>(cutting) / static_cast<double>(driven) : 0.0));
    // The first pair spells out its type, which lets the second be a plain braced pair.
    for (auto [name, f] : {std::pair<const char*, const FrameFigures*>{"game", &game}, {"log alone", &alone}}) {
        // For example, 0.27 s of world step plus 0.36 s of drawing, less 0.27 s of GL calls,
        // leaves 0.36 s; over 900 frames that is 0.4 ms each.
        double ours = f->PerFrameMs(f->worldSeconds + f->drawSeconds - f->rendererGlSeconds);
        PrintFigure(std::string("our CPU per frame, ") + name, Format("%.3f ms", ours), "< 0.5 ms");
    }
    PrintFigure("  = world step (input, tool, carving, routines, layout)", "");
    PrintFigure("    + draw phase - its clear/upload/draw GL calls", "");
    PrintFigure("mesh bytes uploaded per frame (game)",
                Format("%.0f B", game.frames ? static_cast<double>(game.meshBytes) / static_cast<double>(game.frames) : 0));
    PrintFigure("texture bytes uploaded per frame (game)",
                Format("%.0f B", game.frames ? static_cast<double>(game.textureBytes) / static_cast<double>(game.frames) : 0));
    PrintFigure("peak memory (ru_maxrss)", Format("%.1f MB", PeakMemoryMB()), "< 150 MB");
    return 0;
}
