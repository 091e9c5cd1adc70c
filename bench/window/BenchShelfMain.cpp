// bench_shelf: frame rate of the Shelf screen with 30 pieces on the shelf (a
// page of six drawn, each the game's log mesh of 128 cells and 24 segments
// with the wood shader, turning) against the game's log drawn alone with
// the same shader, in a 540x960 window under Mesa's software renderer.

#include <cmath>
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
#include "showcase/Shelf.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr int kPieces = 30;
constexpr int kWarmup = 60;
// Scenes alternate in short rounds, so the drift of a busy machine hits both alike.
constexpr int kRounds = 6;
constexpr int kFramesPerRound = 150;

// Thirty different pieces, some polished and painted.
void FillShelf() {
    for (int level = 1; level <= kPieces; ++level) {
        Piece piece;
        piece.LevelNumber = level;
        piece.Stars = 1 + level % 3;
        piece.Percentage = 70.0f + static_cast<float>(level % 30);
        for (int k = 0; k < 256; ++k) {
            const float t = static_cast<float>(k) / 255.0f;
            piece.Profile.push_back(0.45f + 0.4f * std::fabs(std::sin(t * 3.14159f * (1.0f + level % 5))));
            piece.Polish.push_back(level % 2 ? 200 : 0);
            piece.Paint.push_back(level % 3 == 0 && k > 128 ? PaintColor{230, 57, 70} : PaintColor{0, 0, 0});
        }
        Shelf::OfferPiece(piece);
    }
}

const char* const kUsage =
    "Usage: bench_shelf\n\n"
    "Frame rate of the Shelf screen with 30 pieces on the shelf (a page of six drawn, turning)\n"
    "against the game's log drawn alone with the same shader, in a 540x960 window.\n"
    "SPINDLE_BENCH_SHOTS=DIR also writes a screenshot of the scenes it measures into DIR.\n\n";

}  // namespace

int main(int argc, char** argv) {
    if (auto code = AnswerCommandLine(argc, argv, std::string(kUsage) + kWindowBenchNotes, TakesNone)) return *code;
    OwnDisplay display;
    if (!display.ok()) return 2;
    const ScratchData data("bench-shelf");  // saves go here, not to the player's folder
    FillShelf();

    World world;
    world.SetScreenSize(kWidth, kHeight);
    RegisterGame(GameStart{});
    FrameLoop loop(world);
    std::string error;
    if (!loop.Open(kWidth, kHeight, error)) {
        std::fprintf(stderr, "bench_shelf: %s\n", error.c_str());
        return 2;
    }
    // The log alone is the game scene's log as it is drawn there.
    if (!world.Boot("SampleScene", PreludeFor("SampleScene"))) {
        std::fprintf(stderr, "bench_shelf: no game scene\n");
        return 2;
    }
    loop.Run(2);
    LogLook look;
    if (!CaptureLogLook(look)) {
        std::fprintf(stderr, "bench_shelf: the game scene has no log to copy\n");
        return 1;
    }
    RegisterLogAlone(look);

    FrameFigures shelf, alone;
    for (int round = 0; round < kRounds; ++round) {
        SceneManager::LoadScene("Shelf");
        loop.Run(kWarmup);
        if (std::string dir = ScreenshotFolder(); !dir.empty()) loop.ScreenshotAtEndOfRun(dir + "/bench_shelf.png");
        shelf += loop.Run(kFramesPerRound);
        SceneManager::LoadScene("LogAlone");
        loop.Run(kWarmup);
        if (std::string dir = ScreenshotFolder(); !dir.empty())
            loop.ScreenshotAtEndOfRun(dir + "/bench_shelf_alone.png");
        alone += loop.Run(kFramesPerRound);
    }

    PrintRunHeader("bench_shelf", kWidth, kHeight, display, loop, kWarmup, kFramesPerRound, kRounds);
    std::printf("  shelf: %d pieces on the shelf, a page of 6 drawn (128 cells x 24 segments each); log alone: %d "
                "vertices, the game's \"log\" material\n",
                kPieces, look.vertexCount);
    PrintFrameHeader();
    PrintFrameRow("shelf", shelf);
    PrintFrameRow("log alone", alone);
    PrintFrameLegend();
    std::printf("\n");
    const double ratio = alone.fps() > 0 ? shelf.fps() / alone.fps() : 0.0;
    PrintFigure("FPS shelf / log alone", Format("%.1f %%", 100.0 * ratio), ">= 60 %");
    PrintFigure("our CPU per frame, shelf",
                Format("%.3f ms", shelf.PerFrameMs(shelf.worldSeconds + shelf.drawSeconds - shelf.rendererGlSeconds)));
    PrintFigure("peak memory (ru_maxrss)", Format("%.1f MB", PeakMemoryMB()), "< 150 MB");
    return 0;
}
