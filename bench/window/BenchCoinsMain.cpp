// bench_coins: frame rate of the game scene while the level-complete panel
// shows and a 300-coin burst flies into the coin counter, against the log
// drawn alone with the same shader and textures, in a 540x960 window under
// Mesa's software renderer, and what the frame costs us outside the driver.
//
// `bench_coins --shots DIR WxH` instead writes what a player sees of the
// panel in a WxH window: DIR/coins_<W>x<H>_countup.png, _star.png,
// _flight.png and _done.png (one window per run: SDL opens one per process).

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/window/CommandLine.h"
#include "bench/window/FrameLoop.h"
#include "bench/window/FrameReport.h"
#include "bench/window/LatheScenes.h"
#include "bench/window/OwnDisplay.h"
#include "bench/window/ScratchData.h"
#include "engine/core/World.h"
#include "level/CoinEffect.h"
#include "level/GameSceneManager.h"
#include "level/LevelCompletePanel.h"
#include "menus/Star.h"
#include "platform/storage.h"
#include "scenes/GameRegistry.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr int kWarmup = 60;
constexpr int kRounds = 6;
constexpr int kBurstsPerRound = 2;
constexpr int kFramesPerRound = 150;  // of the log alone
constexpr int kCoins = 300;
const std::string kGameScene = "SampleScene";

LevelCompletePanel* Panel() {
    GameSceneManager* manager = GameSceneManager::Instance();
    if (!manager || !manager->_GameOverPanel) return nullptr;
    return manager->_GameOverPanel->GetComponent<LevelCompletePanel>();
}

// Walks the stages with Next until the level ends with a three-star match.
LevelCompletePanel* EndLevel() {
    GameSceneManager* manager = GameSceneManager::Instance();
    LevelCompletePanel* panel = Panel();
    if (!panel) return nullptr;
    panel->MatchShare = [] { return 0.95f; };
    for (int i = 0; i < 20 && !manager->IsGameOver(); ++i) manager->Button_Next();
    return manager->IsGameOver() ? panel : nullptr;
}

// Opens a window of that size on the world and starts the game scene in it;
// false after saying why.
bool OpenGameScene(World& world, FrameLoop& loop, int width, int height) {
    world.SetScreenSize(width, height);
    RegisterGame(GameStart{});
    std::string error;
    if (!loop.Open(width, height, error)) {
        std::fprintf(stderr, "bench_coins: %s\n", error.c_str());
        return false;
    }
    if (!world.Boot(kGameScene, PreludeFor(kGameScene))) {
        std::fprintf(stderr, "bench_coins: no scene %s\n", kGameScene.c_str());
        return false;
    }
    return true;
}

bool StarShown(LevelCompletePanel* panel, int index) {
    return panel->_Stars[static_cast<std::size_t>(index)]->gameObject()->activeSelf();
}

// The panel as a player sees it: mid count-up, a star popping in while the
// coins burst out, and the coins on their way to the counter.
int Screenshots(const std::string& dir, int width, int height) {
    World world;
    FrameLoop loop(world);
    if (!OpenGameScene(world, loop, width, height)) return 2;
    loop.Run(30);
    LevelCompletePanel* panel = EndLevel();
    if (!panel) {
        std::fprintf(stderr, "bench_coins: the game scene has no level complete panel\n");
        return 1;
    }
    const std::string stem = dir + "/coins_" + std::to_string(width) + "x" + std::to_string(height);
    loop.ScreenshotAtEndOfRun(stem + "_countup.png");
    loop.Run(45);
    while (!StarShown(panel, 1)) loop.Run(1);
    loop.ScreenshotAtEndOfRun(stem + "_star.png");
    loop.Run(8);
    loop.ScreenshotAtEndOfRun(stem + "_flight.png");
    loop.Run(30);
    while (!panel->_NextLevelButton->activeInHierarchy()) loop.Run(1);
    loop.ScreenshotAtEndOfRun(stem + "_done.png");
    loop.Run(20);
    std::printf("bench_coins: wrote %s_{countup,star,flight,done}.png\n", stem.c_str());
    return 0;
}

const char* const kUsage =
    "Usage: bench_coins\n"
    "       bench_coins --shots DIR WxH\n\n"
    "Frame rate of the game scene while the level-complete panel shows and a 300-coin burst flies\n"
    "into the coin counter, against the log drawn alone with the same shader and textures, in a\n"
    "540x960 window, and what a frame costs us outside the driver.\n"
    "With --shots, writes what a player sees of the panel in a WxH window instead:\n"
    "DIR/coins_<W>x<H>_countup.png, _star.png, _flight.png and _done.png.\n"
    "SPINDLE_BENCH_SHOTS=DIR also writes a screenshot of the scenes it measures into DIR.\n\n";

bool TakesCoinsArguments(const std::vector<std::string>& arguments) {
    return arguments.empty() || (arguments.size() == 3 && arguments[0] == "--shots");
}

}  // namespace

int main(int argc, char** argv) {
    if (auto code = AnswerCommandLine(argc, argv, std::string(kUsage) + kWindowBenchNotes, TakesCoinsArguments))
        return *code;
    OwnDisplay display;
    if (!display.ok()) return 2;
    const ScratchData data("bench-coins");  // saves go here, not to the player's folder

    if (argc == 4 && std::string(argv[1]) == "--shots") {
        int w = 0, h = 0;
        if (std::sscanf(argv[3], "%dx%d", &w, &h) != 2 || w < 64 || h < 64) {
            std::fprintf(stderr, "bench_coins: --shots DIR WxH, e.g. --shots /tmp 540x960\n");
            return 2;
        }
        return Screenshots(argv[2], w, h);
    }

    World world;
    FrameLoop loop(world);
    if (!OpenGameScene(world, loop, kWidth, kHeight)) return 2;
    FrameFigures burst, panelOnly, alone;
    long long coinFrames = 0;
    int bursts = 0;
    for (int round = 0; round < kRounds; ++round) {
        if (round > 0) SceneManager::LoadScene(kGameScene);
        loop.Run(2);
        LevelCompletePanel* panel = EndLevel();
        if (!panel) {
            std::fprintf(stderr, "bench_coins: the game scene has no level complete panel\n");
            return 1;
        }
        // The panel's own sequence first (count-up, stars, its reward's burst, the
        // fireworks, the controls popping in), so the panel is at rest.
        loop.Run(kWarmup);
        while (panel->_CoinEffect->bursting() || panel->_Fireworks->IsAlive() ||
               !panel->_NextLevelButton->activeInHierarchy())
            loop.Run(1);
        loop.Run(30);  // the Next Level control's pop
        // The same scene and panel with no coins, to tell the burst's cost from the rest.
        panelOnly += loop.Run(kFramesPerRound);
        CoinEffect* coins = panel->_CoinEffect.Get();
        for (int b = 0; b < kBurstsPerRound; ++b) {
            coins->InitCoins(kCoins);
            ++bursts;
            if (std::string dir = ScreenshotFolder(); !dir.empty() && round == 0 && b == 0)
                loop.ScreenshotAtEndOfRun(dir + "/bench_coins_burst.png");
            while (coins->bursting()) {
                coinFrames += static_cast<long long>(coins->coins().size());
                burst += loop.Run(1);
            }
        }
        LogLook look;
        if (!CaptureLogLook(look)) {
            std::fprintf(stderr, "bench_coins: the game scene has no log to copy\n");
            return 1;
        }
        RegisterLogAlone(look);
        SceneManager::LoadScene("LogAlone");
        loop.Run(kWarmup);
        alone += loop.Run(kFramesPerRound);
    }

    std::printf("bench_coins: %dx%d, display %s%s, GL %s, vsync %s, %d bursts of %d coins, %d rounds\n", kWidth,
                kHeight, display.display().c_str(), display.started() ? " (own Xvfb)" : "",
                loop.app().glVersion().c_str(), loop.app().vsync() ? "on" : "off", bursts, kCoins, kRounds);
    std::printf("  burst: %s with the level complete panel up, %d coins bursting out and flying to the counter; "
                "no coins: the same with the panel at rest; log alone: the same log and \"log\" material, "
                "nothing else\n",
                kGameScene.c_str(), kCoins);
    PrintFrameHeader();
    PrintFrameRow("burst", burst);
    PrintFrameRow("no coins", panelOnly);
    PrintFrameRow("log alone", alone);
    PrintFrameLegend();
    std::printf("\n");
    const double ratio = alone.fps() > 0 ? burst.fps() / alone.fps() : 0.0;
    PrintFigure("FPS burst / log alone", Format("%.1f %%", 100.0 * ratio), ">= 80 %");
    PrintFigure("FPS burst / same panel without coins",
                Format("%.1f %%", panelOnly.fps() > 0 ? 100.0 * burst.fps() / panelOnly.fps() : 0.0));
    PrintFigure("coins on screen per burst frame",
                Format("%.0f", burst.frames ? static_cast<double>(coinFrames) / static_cast<double>(burst.frames) : 0));
    for (auto [name, f] : {std::pair<const char*, const FrameFigures*>{"burst", &burst}, {"no coins", &panelOnly},
                           {"log alone", &alone}}) {
        const double ours = f->PerFrameMs(f->worldSeconds + f->drawSeconds - f->rendererGlSeconds);
        PrintFigure(std::string("our CPU per frame, ") + name, Format("%.3f ms", ours), "< 0.5 ms");
    }
    PrintFigure("  = world step (input, routines, coins, layout)", "");
    PrintFigure("    + draw phase - its clear/upload/draw GL calls", "");
    PrintFigure("peak memory (ru_maxrss)", Format("%.1f MB", PeakMemoryMB()), "< 150 MB");
    return 0;
}
